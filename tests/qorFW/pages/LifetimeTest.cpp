/*
 * Removes pages while work for them is still pending and checks that none of it reaches them
 * afterwards. Weak references taken before the removal show that view and controller are really
 * destroyed, and the clock then runs past every due time while the recorded calls must stay as
 * expected. A test has to give up its own page references first, as they would keep the objects
 * alive.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "platform/actions/Actions.h"
#include "platform/time/Scheduler.h"
#include "qorFW/PageRegistry.h"

namespace pages_test {
namespace {

using ::testing::IsEmpty;

// A view that leaves work due after its page has gone: a timer of its root, a timer of the
// shared scheduler, and an action on one of its nodes, each of which would touch the view.
class BusyView : public RecordingView {
  public:
    using RecordingView::RecordingView;

    void onInitView() override {
        // The three callbacks capture this weak reference. A strong one would keep the view alive
        // until the last of them had run.
        const std::weak_ptr<BusyView> weak = weakSelf<BusyView>();
        rootNode->scheduleOnce(
            [weak](double) {
                if (const auto view = weak.lock()) {
                    view->touched("root timer");
                }
            },
            1.0);
        // This timer belongs to the shared scheduler and not to a node, so it outlasts the scene's
        // node tree and still fires at 2 seconds. The weak reference is then what stops it.
        platform::Scheduler::shared().scheduleOnce(
            [weak](double) {
                if (const auto view = weak.lock()) {
                    view->touched("pending callback");
                }
            },
            2.0);
        auto badge = platform::Node::create();
        rootNode->addChild(badge);
        badge->runAction(platform::actions::sequence(
            {platform::actions::delay(1.5), platform::actions::call([weak] {
                 if (const auto view = weak.lock()) {
                     view->touched("action");
                 }
             })}));
    }

    void touched(const std::string& by) { record(by + " reached " + pageName); }
};

class LifetimeTest : public PagesTest {};

TEST_F(LifetimeTest, NothingRunsAgainstAViewWhoseSceneExitedWithWorkStillDue) {
    qorFW::PageRegistry::shared().registerPage<BusyView, RecordingCtrller>(kModule, "Busy");
    qorFW::PageOptions options;
    options.isCodeScene = true;
    auto page = qorFW::BasePage::create(logic_, "Busy", kModule, options);
    page->enterScene(false);
    frames(2);
    const std::weak_ptr<qorFW::BaseView> view = page->view;
    auto pop = makePage("Pop");
    qorFW::PopupOptions slow;
    slow.slideIn = "popup";
    pop->addToScene(slow);
    const std::weak_ptr<qorFW::BaseView> popView = pop->view;
    page.reset();
    pop.reset();
    // Stops in the middle of the popup's entrance, so the scene change meets an unfinished slide
    // as well as the view's timers.
    clock_.advance(0.2);
    showScene("Next");
    calls().clear();
    EXPECT_TRUE(view.expired());
    EXPECT_TRUE(popView.expired());
    // Well past the due times of 1, 1.5 and 2 seconds set in onInitView.
    clock_.advance(10);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(LifetimeTest, APopupClosedDuringItsEntranceIsNeverToldItEntered) {
    showScene("Lobby");
    auto pop = makePage("Pop");
    qorFW::PopupOptions slow;
    slow.slideIn = "right";
    pop->addToScene(slow);
    clock_.advance(0.2);
    // Closed 0.2 seconds into the slide. The second that follows would have finished it, and
    // onAddToScene would then show up in the calls.
    manager().removePopUp("Pop");
    calls().clear();
    clock_.advance(1);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(LifetimeTest, AListenerOfARemovedControllerIsNotCalled) {
    auto page = showScene("Lobby");
    const std::weak_ptr<qorFW::BaseCtrller> ctrller = page->ctrller;
    showScene("Next");
    // The scene change removed the page, but this variable still refers to it; it is released
    // before the controller is checked.
    page.reset();
    EXPECT_TRUE(ctrller.expired());
    calls().clear();
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_TEST"}, {"message", "x"}}));
    // Both pages listened for MSG_TEST, and just the one still shown answers.
    EXPECT_THAT(calls(), ::testing::ElementsAre("ctrller:event Next x"));
}

}  // namespace
}  // namespace pages_test
