/*
 * Checks that notices posted by name reach the observers added under that name, in the order they
 * were added, with the name inside the event. Observers are known by handles, which serve to
 * remove them, even from inside a running callback. Most of this uses a local centre; the last
 * test covers the shared one.
 */
#include "platform/device/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::NotificationCenter;

TEST(NotificationCenter, PostedNoticesReachTheirObserversInOrder) {
    NotificationCenter centre;
    std::vector<std::string> seen;
    centre.addObserver(NotificationCenter::kAppEnterBackground,
                       [&](const qor::Value& e) { seen.push_back("1:" + e["name"].asText()); });
    centre.addObserver(NotificationCenter::kAppEnterForeground,
                       [&](const qor::Value& e) { seen.push_back("2:" + e["name"].asText()); });
    centre.addObserver(NotificationCenter::kAppEnterBackground,
                       [&](const qor::Value& e) { seen.push_back("3:" + e["name"].asText()); });

    centre.postNotification("APP_ENTER_BACKGROUND");
    centre.postNotification("APP_ENTER_FOREGROUND");
    // Nobody observes this name, so posting it does nothing.
    centre.postNotification("SOMETHING_ELSE");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:APP_ENTER_BACKGROUND", "3:APP_ENTER_BACKGROUND",
                                              "2:APP_ENTER_FOREGROUND"}));
}

TEST(NotificationCenter, AnObserverMayRemoveItselfAndOthersWhileANoticeRuns) {
    NotificationCenter centre;
    int first = 0;
    int second = 0;
    // The handles exist before the observers because the first callback reads them by reference;
    // they are filled in by the time a notice is posted.
    NotificationCenter::Handle self = 0;
    NotificationCenter::Handle other = 0;
    self = centre.addObserver(NotificationCenter::kAppEnterForeground, [&](const qor::Value&) {
        ++first;
        centre.removeObserver(self);
        // The second observer is removed before its turn in the same notice and must not run any
        // more, so a centre that walked a plain copy of its list would fail here.
        centre.removeObserver(other);
    });
    other = centre.addObserver(NotificationCenter::kAppEnterForeground,
                               [&](const qor::Value&) { ++second; });
    centre.postNotification(NotificationCenter::kAppEnterForeground);
    centre.postNotification(NotificationCenter::kAppEnterForeground);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(centre.hasObserver(NotificationCenter::kAppEnterForeground));
}

TEST(NotificationCenter, TheSharedCentreIsOneInstance) {
    auto& centre = NotificationCenter::shared();
    EXPECT_EQ(&centre, &NotificationCenter::shared());
    bool called = false;
    const auto handle = centre.addObserver(NotificationCenter::kAppEnterBackground,
                                           [&](const qor::Value&) { called = true; });
    NotificationCenter::shared().postNotification(NotificationCenter::kAppEnterBackground);
    // The shared centre lives on after the test, while the callback writes to a local variable, so
    // it has to be removed here.
    centre.removeObserver(handle);
    EXPECT_TRUE(called);
}
