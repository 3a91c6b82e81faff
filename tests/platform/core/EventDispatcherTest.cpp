/*
 * Pins down how events reach listeners: by the event's "name" field, in the order of registration,
 * with the whole record passed on. Listeners may change the list, or destroy the dispatcher, while
 * a dispatch is running.
 */
#include "platform/core/EventDispatcher.h"

#include <gtest/gtest.h>

using platform::EventDispatcher;
using qor::Value;

TEST(EventDispatcher, CallsListenersOfTheNameInOrder) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("MSG_A", [&](const Value& e) { calls.push_back("1:" + e["x"].toText()); });
    d.addEventListener("MSG_B", [&](const Value&) { calls.push_back("b"); });
    d.addEventListener("MSG_A", [&](const Value&) { calls.push_back("2"); });
    d.dispatchEvent(Value::record({{"name", "MSG_A"}, {"x", 5}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"1:5", "2"}));
}

TEST(EventDispatcher, ListenersMayRemoveThemselvesOthersOrEverything) {
    EventDispatcher d;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only once
    // dispatching starts.
    EventDispatcher::Handle second = 0;
    EventDispatcher::Handle first = d.addEventListener("E", [&](const Value&) {
        calls.push_back(1);
        d.removeEventListener(first);
        d.removeEventListener(second);
    });
    second = d.addEventListener("E", [&](const Value&) { calls.push_back(2); });
    d.addEventListener("E", [&](const Value&) { calls.push_back(3); });
    d.removeEventListener(9999);  // unknown: nothing happens
    const Value event = Value::record({{"name", "E"}});
    d.dispatchEvent(event);
    d.dispatchEvent(event);
    // The first dispatch calls 1, which removes itself and 2 before 2's turn, then 3; the second
    // finds only 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    d.removeAllEventListeners();
    d.dispatchEvent(event);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(EventDispatcher, OwnerDestroyedDuringDispatch) {
    auto owner = std::make_unique<EventDispatcher>();
    int calls = 0;
    owner->addEventListener("E", [&](const Value&) {
        ++calls;
        // The dispatcher is destroyed inside its own dispatch, which must end there: the second
        // listener is not called.
        owner.reset();
    });
    owner->addEventListener("E", [&](const Value&) { ++calls; });
    owner->dispatchEvent(Value::record({{"name", "E"}}));
    EXPECT_EQ(calls, 1);
}
