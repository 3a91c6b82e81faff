/*
 * Checks the dialogs a view opens on top of itself: their mask, their scale-in and the ways they
 * close. Each test starts with an entered scene page and an empty call log. It opens a box with
 * showPopBoxCCB, steps the clock where an animation matters, and then compares the log and the
 * node tree. The view tells the dialog, its owner, about binding, the end of the entrance and the
 * close. Later tests cover boxes inside a given parent node, boxes inside a popup page, and a box
 * opened while another is closing.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "qorFW/BasePopup.h"

namespace pages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBox = "interfaces/TestPopBox.ccbi";

// A dialog that records its hooks and closes itself from its button.
class TestDialog : public qorFW::BasePopup {
  public:
    // The owner keeps only a weak reference to its view. The record passed as data gives the
    // closing tests a value that they can see become nil.
    TestDialog(std::string name, std::weak_ptr<qorFW::BaseView> view)
        : BasePopup(std::move(name), qor::Value::record({{"shown", 1}}), std::move(view)) {
        setCallback("onPressClose", [this](platform::Node*, platform::ControlEvents) {
            record(popupName + ":onPressClose");
            // The button asks the view to close instead of closing the dialog directly; the view
            // then calls back into onClosePopBox. If the view is already gone, the press is only
            // recorded.
            if (const auto shown = relateView.lock()) {
                shown->closePopBox();
            }
        });
    }
    void onAssignVars() override {
        // Writes whether btnClose can be found at this moment, so a log entry with "bound" proves
        // that the layout's nodes were assigned before the hook ran.
        record(popupName + ":onAssignVars " + (member("btnClose") ? "bound" : "unbound"));
    }
    void onAddToScene() override { record(popupName + ":onAddToScene"); }
    void onClosePopBox() override {
        // Recorded before the base call because a closed owner ends up with an empty popupName,
        // and the entry needs the name.
        record(popupName + ":onClosePopBox");
        BasePopup::onClosePopBox();
    }
};

class PopBoxTest : public PagesTest {
  public:
    void SetUp() override {
        PagesTest::SetUp();
        page_ = showScene("Scene");
        view_ = page_->view;
        // Drops the hooks of the scene's own entrance, so the tests can list just what the pop box
        // causes.
        calls().clear();
    }

    std::shared_ptr<TestDialog> dialog(const std::string& name) {
        return std::make_shared<TestDialog>(name, view_);
    }

    std::shared_ptr<qorFW::BasePage> page_;
    std::shared_ptr<qorFW::BaseView> view_;
};

// Covers both ends of the entrance. Right after the call the box sits at the middle of the 640 x
// 1136 screen, (320, 568), at scale 0.1, and only onAssignVars has run. After 0.1 seconds it has
// scale 1 and onAddToScene has followed.
TEST_F(PopBoxTest, APopBoxScalesInOverItsMaskAndTellsItsOwner) {
    const auto owner = dialog("d");
    view_->showPopBoxCCB(kBox, owner);
    const auto box = view_->nodePopBox.lock();
    const auto mask = view_->maskLayerColor.lock();
    ASSERT_TRUE(box && mask);
    EXPECT_EQ(view_->currentPopBox(), owner);
    EXPECT_EQ(box->parent(), view_->rootNode.get());
    EXPECT_EQ(mask->zOrder(), 9998);
    EXPECT_EQ(box->zOrder(), 9999);
    EXPECT_EQ(box->anchorPoint(), (platform::Vec2{0.5, 0.5}));
    EXPECT_EQ(box->position(), (platform::Vec2{320, 568}));
    EXPECT_DOUBLE_EQ(box->scale(), 0.1);
    EXPECT_EQ(dynamic_cast<platform::Scale9Sprite*>(mask.get())->pictureName(), "images/bg.png");
    EXPECT_THAT(calls(), ElementsAre("d:onAssignVars bound"));
    clock_.advance(0.1, 0.05);
    EXPECT_THAT(calls(), ElementsAre("d:onAssignVars bound", "d:onAddToScene"));
    EXPECT_DOUBLE_EQ(box->scale(), 1);
}

TEST_F(PopBoxTest, AGivenZOrderPutsTheMaskThereAndTheBoxAboveIt) {
    // The box goes one above the mask: 99999 gives 100000, just as the default 9998 gives 9999.
    view_->showPopBoxCCB(kBox, dialog("d"), false, 0, 99999);
    EXPECT_EQ(view_->maskLayerColor.lock()->zOrder(), 99999);
    EXPECT_EQ(view_->nodePopBox.lock()->zOrder(), 100000);
}

// Kind 1 uses the null picture and kind 2 makes no mask. The second box opens over the first, so
// the empty maskLayerColor also shows that the first box's mask was not left in place.
TEST_F(PopBoxTest, MaskKinds) {
    view_->showPopBoxCCB(kBox, dialog("clear"), false, 1);
    EXPECT_EQ(
        dynamic_cast<platform::Scale9Sprite*>(view_->maskLayerColor.lock().get())->pictureName(),
        "images/null.png");
    view_->showPopBoxCCB(kBox, dialog("none"), false, 2);
    EXPECT_FALSE(view_->maskLayerColor.lock());
    EXPECT_TRUE(view_->nodePopBox.lock());
}

TEST_F(PopBoxTest, ASecondPopBoxClosesTheFirstBeforeItsLayoutIsLoaded) {
    view_->showPopBoxCCB(kBox, dialog("first"));
    view_->showPopBoxCCB(kBox, dialog("second"));
    // The first box has no onAddToScene entry because the clock never moved and its entrance did
    // not finish.
    EXPECT_THAT(calls(), ElementsAre("first:onAssignVars bound", "first:onClosePopBox",
                                     "second:onAssignVars bound"));
    std::size_t masks = 0;
    // Counted among the root's children, since the view refers only to its latest mask and a
    // leftover one would go unnoticed there.
    for (const auto& child : view_->rootNode->children()) {
        masks += child->zOrder() == 9998 ? 1 : 0;
    }
    EXPECT_EQ(masks, 1U);
}

TEST_F(PopBoxTest, AClickToClosePopBoxClosesWhenATouchOnItsMaskEndsOrMoves) {
    for (const bool moving : {false, true}) {
        const auto owner = dialog("d");
        view_->showPopBoxCCB(kBox, owner, true);
        // Lets the entrance finish, so that its onAddToScene entry falls before the log is
        // cleared.
        clock_.advance(0.2);
        calls().clear();
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan({20, 20});
        if (moving) {
            touches.touchMoved({25, 25});
        } else {
            touches.touchEnded({20, 20});
        }
        clock_.advance(0.2);
        // The touch ends after the box has closed. The single onClosePopBox entry shows that this
        // late end does not close anything a second time.
        touches.touchEnded({25, 25});
        EXPECT_THAT(calls(), ElementsAre("d:onClosePopBox")) << moving;
        EXPECT_FALSE(view_->currentPopBox());
        EXPECT_FALSE(view_->nodePopBox.lock());
        EXPECT_TRUE(log_.contains(moving ? "moved:MASK!" : "ended:MASK!"));
    }
}

TEST_F(PopBoxTest, ATouchThatBeginsOnThePopBoxDoesNotCloseIt) {
    view_->showPopBoxCCB(kBox, dialog("d"), true);
    clock_.advance(0.2);
    // This is the centre of the box, so the touch belongs to the box even though closing by a
    // click on the mask is on.
    touch(320, 568);
    clock_.advance(0.2);
    EXPECT_TRUE(view_->currentPopBox());
}

TEST_F(PopBoxTest, TheOwnersButtonClosesItThroughItsViewOnce) {
    const auto owner = dialog("d");
    view_->showPopBoxCCB(kBox, owner);
    clock_.advance(0.2);
    calls().clear();
    const auto button = owner->member("btnClose");
    ASSERT_TRUE(button);
    // The point (40, 20) is in the button's own space; converting it lets the touch hit the button
    // wherever the layout has put it.
    const auto centre = button->convertToWorldSpace({40, 20});
    touch(centre.x, centre.y);
    // A second close arrives while the first is still under way. It must add no further
    // onClosePopBox, and afterwards the owner has lost its name, data and view.
    view_->closePopBox();
    clock_.advance(0.2);
    EXPECT_THAT(calls(), ElementsAre("d:onPressClose", "d:onClosePopBox"));
    EXPECT_TRUE(owner->popupName.empty());
    EXPECT_TRUE(owner->data.isNil());
    EXPECT_TRUE(owner->relateView.expired());
}

// With a parent given, the mask is kept in popMaskLayerColor and maskLayerColor stays empty. The
// box rests at half the parent's 400 x 300 size, (200, 150). The mask is centred on the screen,
// and with the parent at the origin that is (320, 568) in the parent's space too.
TEST_F(PopBoxTest, InAParentNodeTheMaskIsThePopBoxMaskAndTheBoxSitsAtItsCentre) {
    auto parent = platform::Node::create();
    parent->setContentSize({400, 300});
    view_->rootNode->addChild(parent);
    view_->showPopBoxCCB(kBox, dialog("d"), false, 0, std::nullopt, parent);
    EXPECT_FALSE(view_->maskLayerColor.lock());
    const auto mask = view_->popMaskLayerColor.lock();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->parent(), parent.get());
    EXPECT_EQ(mask->position(), (platform::Vec2{320, 568}));
    EXPECT_EQ(view_->nodePopBox.lock()->position(), (platform::Vec2{200, 150}));
    EXPECT_EQ(view_->popParentView.lock(), parent);
    // Takes the mask off without any clock step, unlike closePopBox on a box, which scales out
    // first.
    view_->realClosePopBox();
    EXPECT_EQ(mask->parent(), nullptr);
    EXPECT_FALSE(view_->popParentView.lock());
}

TEST_F(PopBoxTest, InAParentPlacedAwayFromTheCornerTheMaskStillCoversTheScreen) {
    auto parent = platform::Node::create();
    parent->setContentSize({600, 860});
    parent->setAnchorPoint({0.5, 0.5});
    parent->setPosition(320, 568);
    view_->rootNode->addChild(parent);
    view_->showPopBoxCCB(kBox, dialog("d"), true, 0, std::nullopt, parent);
    const auto mask = view_->popMaskLayerColor.lock();
    ASSERT_TRUE(mask);
    // The parent's lower left corner is at (320 - 300, 568 - 430) = (20, 138). The screen centre
    // (320, 568) is therefore (300, 430) in the parent's space.
    EXPECT_EQ(mask->position(), (platform::Vec2{300, 430}));
    // A touch in the screen's corner lands on the mask and closes the box.
    auto& touches = platform::Director::shared().touchDispatcher();
    // The point (5, 5) lies outside the parent, which begins at (20, 138); a mask of only the
    // parent's size would miss it.
    touches.touchBegan({5, 5});
    touches.touchEnded({5, 5});
    clock_.advance(0.2, 0.05);
    EXPECT_FALSE(view_->currentPopBox());
}

TEST_F(PopBoxTest, AMaskOnlyOwnerClosesAtOnce) {
    const auto owner = dialog("mask");
    view_->addMaskLayer({}, owner, true);
    const auto mask = view_->maskLayerColor.lock();
    ASSERT_TRUE(mask);
    EXPECT_EQ(view_->currentPopBox(), owner);
    EXPECT_FALSE(view_->nodePopBox.lock());
    // Without a box there is nothing to scale out, so the mask is gone before the clock moves.
    view_->closePopBox();
    EXPECT_THAT(calls(), ElementsAre("mask:onClosePopBox"));
    EXPECT_EQ(mask->parent(), nullptr);
}

TEST_F(PopBoxTest, AMaskLayerOverAClosingPopBoxStays) {
    view_->showPopBoxCCB(kBox, dialog("box"));
    view_->closePopBox();
    const auto owner = dialog("mask");
    // Added while the box is still scaling out. When that animation ends within the 0.3 seconds,
    // it must take down only its own box and leave the new mask and owner alone.
    view_->addMaskLayer({}, owner);
    clock_.advance(0.3);
    EXPECT_EQ(view_->currentPopBox(), owner);
    EXPECT_TRUE(view_->maskLayerColor.lock());
    EXPECT_THAT(calls(), ElementsAre("box:onAssignVars bound", "box:onClosePopBox"));
}

// Both closing calls must accept a view that has no pop box and run no hook.
TEST_F(PopBoxTest, ClosingWithNothingOpenDoesNothing) {
    view_->closePopBox();
    view_->realClosePopBox();
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(PopBoxTest, TheBackKeyDoesNothingWhileAPopBoxIsOpen) {
    class BackDialog : public TestDialog {
      public:
        using TestDialog::TestDialog;
    };
    auto owner = dialog("d");
    // The dialog has a back action of its own, so the empty log shows that the key does not reach
    // the dialog either.
    owner->setCallback("onPressBack",
                       [](platform::Node*, platform::ControlEvents) { record("d:onPressBack"); });
    view_->showPopBoxCCB(kBox, owner);
    calls().clear();
    backKey();
    EXPECT_THAT(calls(), IsEmpty());
}

// The dialog is told after the view is unscheduled but before onRemovePage, while its page still
// exists. The controller's listener goes last. No clock step is needed, so removal does not wait
// for a scale-out.
TEST_F(PopBoxTest, ThePagesRemovalClosesItsPopBoxAtOnceInTheTeardownOrder) {
    const auto pop = makePage("Pop");
    pop->addToScene({});
    const auto popView = pop->view;
    auto owner = std::make_shared<TestDialog>("d", popView);
    popView->showPopBoxCCB(kBox, owner, false, 0, std::nullopt, popView->rootNode);
    const auto pageMask = popView->maskLayerColor.lock();
    ASSERT_TRUE(pageMask);
    calls().clear();
    manager().removePopUp("Pop");
    EXPECT_THAT(calls(), ElementsAre("view:unschedule Pop", "d:onClosePopBox",
                                     "view:onRemovePage Pop", "ctrller:removeAllEvent MSG_TEST"));
    EXPECT_EQ(pageMask->parent(), nullptr);
}

TEST_F(PopBoxTest, AScaleOutStillRunningWhenItsPageGoesTouchesNothing) {
    const auto pop = makePage("Pop");
    pop->addToScene({});
    // Held weakly so that the test itself does not keep the view alive; the final check then
    // proves that the unfinished scale-out did not hold it either.
    std::weak_ptr<qorFW::BaseView> popView = pop->view;
    auto owner = std::make_shared<TestDialog>("d", popView);
    pop->view->showPopBoxCCB(kBox, owner, false, 0, std::nullopt, pop->view->rootNode);
    pop->view->closePopBox();
    manager().removePopUp("Pop");
    calls().clear();
    clock_.advance(1);
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_TRUE(popView.expired());
}

// A dialog whose close opens the next one, as a confirm box that leads to another does.
class ChainedDialog : public TestDialog {
  public:
    ChainedDialog(std::string name, std::weak_ptr<qorFW::BaseView> view, std::function<void()> next)
        : TestDialog(std::move(name), std::move(view)), next_(std::move(next)) {}
    void onClosePopBox() override {
        // The dialog finishes its own close first, then opens the next one. The next box thus
        // appears while the view is still inside the close of this one, which is the case the
        // chain test needs.
        TestDialog::onClosePopBox();
        if (next_) {
            next_();
        }
    }

  private:
    std::function<void()> next_;
};

// Three boxes are chained inside a popup page. Each close opens the next box in the middle of the
// view's own cleanup, which must not remove the new box's mask or forget its parent.
TEST_F(PopBoxTest, APopBoxOpenedWhileOneClosesKeepsItsParentAndItsMask) {
    const auto pop = makePage("Pop");
    pop->addToScene({});
    const auto popView = pop->view;
    const auto root = popView->rootNode;
    // The popup page's own mask is in maskLayerColor, while the boxes' masks are in
    // popMaskLayerColor. The two must not be mixed up when a box closes.
    const auto pageMask = popView->maskLayerColor.lock();
    ASSERT_TRUE(pageMask);
    std::vector<std::shared_ptr<platform::Node>> masks;
    std::function<void(int)> open = [&](int index) {
        std::function<void()> next;
        if (index < 3) {
            // The index is captured by value because it is gone once this call returns; open is
            // captured by reference and lives until the test ends.
            next = [&open, index] { open(index + 1); };
        }
        popView->showPopBoxCCB(
            kBox, std::make_shared<ChainedDialog>("box" + std::to_string(index), popView, next),
            false, 0, std::nullopt, root);
        // Strong references keep removed masks alive, so that their missing parent can be checked
        // later.
        masks.push_back(popView->popMaskLayerColor.lock());
    };
    open(1);
    for (std::size_t closed = 1; closed <= 3; ++closed) {
        SCOPED_TRACE(closed);
        popView->closePopBox();
        clock_.advance(0.2);
        // Closing box 1 opens box 2, giving 2 masks; closing box 2 gives 3; closing box 3 opens
        // nothing, so the count stays at 3.
        ASSERT_EQ(masks.size(), std::min<std::size_t>(closed + 1, 3));
        for (std::size_t i = 0; i < closed; ++i) {
            EXPECT_EQ(masks[i]->parent(), nullptr);
        }
        if (closed < 3) {
            EXPECT_EQ(masks[closed]->parent(), root.get());
            EXPECT_EQ(popView->popParentView.lock(), root);
        }
        EXPECT_EQ(pageMask->parent(), page_->scene.lock().get());
    }
    EXPECT_FALSE(popView->currentPopBox());
    EXPECT_FALSE(popView->popParentView.lock());
    // Nothing is left to swallow a tap beside the popup: its own mask closes it.
    touch(50, 50);
    EXPECT_FALSE(manager().popUp("Pop"));
}

}  // namespace
}  // namespace pages_test
