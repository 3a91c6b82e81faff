/*
 * Checks popup pages: how they enter a scene, how they stack, who receives touches and what takes
 * them away. A test usually enters a scene page, makes a popup with the fixture's helper and adds
 * it with addToScene, which registers it with the scene manager by name. Removal goes through the
 * manager, the page itself, a tap on the mask or a scene change. The results are read from the
 * manager's list, the node tree and the shared call log. The last tests follow how lists lose and
 * regain touch as popups open and close.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"

namespace pages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PopupTest : public PagesTest {
  protected:
    // A popup whose root covers 200 x 200 points from (220, 468), around the screen centre.
    std::shared_ptr<qorFW::BasePage> popup(const std::string& name, bool withBack = false) {
        qorFW::PageOptions options;
        options.targetX = 220;
        options.targetY = 468;
        auto page = withBack ? makeBackPage(name, options) : makePage(name, options);
        // Gives the root an area that touches can hit: x from 220 to 420 and y from 468 to 668.
        // The tests tap (320, 568) for the popup itself and (50, 50) for its mask.
        page->view->rootNode->setContentSize({200, 200});
        return page;
    }

    // Names are listed in the manager's own order, so a comparison also catches a popup that is
    // listed twice.
    std::vector<std::string> popupNames() {
        std::vector<std::string> names;
        for (const auto& page : manager().popUps()) {
            names.push_back(page->pageName);
        }
        return names;
    }
};

TEST_F(PopupTest, WithoutOptionsADarkMaskInTheSceneClosesOnATouchOfTheMask) {
    const auto lobby = showScene("Lobby");
    const auto pop = popup("Pop");
    pop->addToScene({});
    // Locked into a strong reference so the mask can still be asked for its parent after the popup
    // has gone.
    const auto mask = pop->view->maskLayerColor.lock();
    ASSERT_TRUE(mask);
    const auto* picture = dynamic_cast<platform::Scale9Sprite*>(mask.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureName(), "images/bg.png");
    EXPECT_EQ(mask->parent(), lobby->scene.lock().get());
    EXPECT_EQ(mask->zOrder(), 0);
    EXPECT_EQ(pop->view->rootNode->parent(), lobby->scene.lock().get());
    EXPECT_EQ(pop->view->rootNode->position(), (platform::Vec2{220, 468}));
    EXPECT_TRUE(pop->isBlockTouch);
    // Even without a slide, onAddToScene is seen after a frame has run.
    frames(1);
    EXPECT_EQ(calls().back(), "view:onAddToScene Pop");
    touch(50, 50);
    EXPECT_THAT(manager().popUps(), IsEmpty());
    // The test still holds the page, yet its view has been released; code that keeps a closed
    // popup must expect a null view.
    EXPECT_FALSE(pop->view);
    EXPECT_EQ(mask->parent(), nullptr);
}

TEST_F(PopupTest, ATouchOnThePopupItselfNeverClosesIt) {
    showScene("Lobby");
    const auto pop = popup("Pop");
    pop->addToScene({});
    touch(320, 568);
    EXPECT_EQ(manager().popUp("Pop"), pop);
}

// The view's back action replaces the default close. This one only records, so the popup is still
// open afterwards.
TEST_F(PopupTest, ATouchOfTheMaskGoesToTheViewsBackActionWhenItHasOne) {
    showScene("Lobby");
    const auto pop = popup("Pop", true);
    pop->addToScene({});
    touch(50, 50);
    EXPECT_EQ(calls().back(), "view:onPressBack Pop");
    EXPECT_EQ(manager().popUp("Pop"), pop);
}

TEST_F(PopupTest, WithoutClickToCloseTheMaskSwallowsTouchesAndNothingCloses) {
    const auto lobby = showScene("Lobby");
    bool below = false;
    auto under = platform::Node::create();
    // As large as the screen, so a touch that got past the mask would be sure to land here and set
    // below.
    under->setContentSize({640, 1136});
    // A button of the page below.
    under->setTouchHandler(
        [&below](platform::TouchPhase, const platform::Vec2&) {
            below = true;
            return true;
        },
        {platform::Control::kTouchPriority, true});
    lobby->view->rootNode->addChild(under);
    const auto pop = popup("Pop");
    qorFW::PopupOptions options;
    // Turns off only the closing. The mask must still take the touch, or the page underneath would
    // react to it.
    options.clickMaskToClose = false;
    pop->addToScene(options);
    touch(50, 50);
    EXPECT_EQ(manager().popUp("Pop"), pop);
    EXPECT_FALSE(below);
}

TEST_F(PopupTest, IsDarkGivesTheLoadingPictureOnlyOverTheLobby) {
    struct Case {
        const char* scene;
        const char* picture;
    };
    for (const auto& c : {Case{"LobbyScene", "images/TongYong/gl_loading_bg.jpg"},
                          Case{"Other", "images/bg.png"}}) {
        showScene(c.scene);
        const auto pop = popup("Pop");
        qorFW::PopupOptions options;
        options.isDark = true;
        pop->addToScene(options);
        const auto mask = pop->view->maskLayerColor.lock();
        ASSERT_TRUE(mask);
        std::string name;
        // The loading picture is a Sprite and the ordinary mask a Scale9Sprite, so both types are
        // tried. If the mask is neither, the name stays empty and the comparison fails.
        if (const auto* sprite = dynamic_cast<platform::Sprite*>(mask.get())) {
            name = sprite->pictureName();
            EXPECT_EQ(mask->anchorPoint(), (platform::Vec2{0, 0}));
            EXPECT_EQ(mask->contentSize().width, 640);
        } else if (const auto* nine = dynamic_cast<platform::Scale9Sprite*>(mask.get())) {
            name = nine->pictureName();
        }
        EXPECT_EQ(name, c.picture) << c.scene;
        // Frees the name "Pop" for the next round, because a second popup under an open name is
        // refused.
        manager().removePopUp("Pop");
    }
}

// The popup goes into the lobby view's root instead of the scene, and both its root and its mask
// take the given z order. The two extra backgrounds are separate nodes in that same parent, so
// they must be removed along with the popup.
TEST_F(PopupTest, ZOrderAndTheViewAsParentAndTheBlackBackgrounds) {
    const auto lobby = showScene("Lobby");
    const auto pop = popup("Pop");
    qorFW::PopupOptions options;
    options.isAddToView = true;
    options.zorder = 9999;
    options.isAddBlackBg = true;
    pop->addToScene(options);
    const auto& root = lobby->view->rootNode;
    EXPECT_EQ(pop->view->rootNode->parent(), root.get());
    EXPECT_EQ(pop->view->rootNode->zOrder(), 9999);
    EXPECT_EQ(pop->view->maskLayerColor.lock()->zOrder(), 9999);
    const auto second = pop->view->secondMask.lock();
    const auto third = pop->view->thirdMask.lock();
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->parent(), root.get());
    manager().removePopUp("Pop");
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(third->parent(), nullptr);
}

// The view option is overruled when a popup already lies on the scene. Inside the lobby's root the
// box would be drawn beneath that popup whatever its z order, since the order only counts among
// siblings.
TEST_F(PopupTest, APopupForTheViewOpenedOverAPopupOnTheSceneShowsAboveIt) {
    const auto lobby = showScene("Lobby");
    const auto below = popup("Below");
    below->addToScene({});
    const auto box = popup("Box");
    qorFW::PopupOptions options;
    options.isAddToView = true;
    options.zorder = 9999;
    box->addToScene(options);
    const auto scene = lobby->scene.lock();
    ASSERT_TRUE(scene);
    EXPECT_EQ(box->view->rootNode->parent(), scene.get());
    EXPECT_EQ(box->view->maskLayerColor.lock()->parent(), scene.get());
    EXPECT_GT(box->view->rootNode->zOrder(), below->view->rootNode->zOrder());
    const auto root = box->view->rootNode;
    manager().removePopUp("Box");
    EXPECT_EQ(root->parent(), nullptr);
    manager().removePopUp("Below");
}

TEST_F(PopupTest, ASecondPopupOfAnOpenNameIsRefused) {
    showScene("Lobby");
    const auto first = popup("Pop");
    first->addToScene({});
    // Lets the first popup's onAddToScene happen before the log is cleared, so that later entries
    // belong to the second popup.
    frames(1);
    calls().clear();
    const auto second = popup("Pop");
    second->addToScene({});
    frames(2);
    EXPECT_EQ(manager().popUp("Pop"), first);
    EXPECT_THAT(popupNames(), ElementsAre("Pop"));
    EXPECT_FALSE(second->ctrller->running);
    EXPECT_EQ(second->view->rootNode->parent(), nullptr);
    // Making the page already runs the constructors and onAssignVars. The refusal comes in
    // addToScene, so neither the controller's run nor onAddToScene appears.
    EXPECT_THAT(calls(), ElementsAre("view:ctor Pop", "ctrller:ctor Pop", "view:onAssignVars Pop"));
}

// Removing B, which is not on top, leaves C current. Removing C then skips the closed B and falls
// back to A. The last one goes through the page's own removePage, which must update the manager as
// well.
TEST_F(PopupTest, AfterARemovalTheMostRecentlyOpenedPopupStillOpenIsCurrent) {
    showScene("Lobby");
    for (const char* name : {"A", "B", "C"}) {
        popup(name)->addToScene({});
    }
    EXPECT_EQ(manager().currentPop()->pageName, "C");
    manager().removePopUp("B");
    EXPECT_EQ(manager().currentPop()->pageName, "C");
    manager().removePopUp("C");
    EXPECT_EQ(manager().currentPop()->pageName, "A");
    manager().popUp("A")->removePage();
    EXPECT_FALSE(manager().currentPop());
}

TEST_F(PopupTest, RemovingAPopupThatIsNotOpenIsLoggedAndChangesNothing) {
    showScene("Lobby");
    popup("A")->addToScene({});
    // An unknown name must not disturb the popup that is open; the only trace is the log line.
    manager().removePopUp("Nope");
    EXPECT_TRUE(log_.contains("don't have this Nope"));
    EXPECT_THAT(popupNames(), ElementsAre("A"));
}

// The popup belongs to the scene page below it, so replacing that page also releases the popup's
// view, although the test still holds the popup.
TEST_F(PopupTest, PopupsOfAScenePageGoWhenTheNextSceneReplacesIt) {
    showScene("Lobby");
    const auto pop = popup("Pop");
    pop->addToScene({});
    showScene("Shop");
    EXPECT_THAT(manager().popUps(), IsEmpty());
    EXPECT_FALSE(pop->view);
}

// Both scene pages are named "LobbyScene", so an owner compared by name alone would look
// unchanged. The old popup must go all the same, or the fresh "Pop" would be refused as a
// duplicate.
TEST_F(PopupTest, ReenteringAPageOfTheSameNameTakesTheOldPagesPopupsAway) {
    showScene("LobbyScene");
    const auto old = popup("Pop");
    old->addToScene({});
    showScene("LobbyScene");
    EXPECT_THAT(manager().popUps(), IsEmpty());
    EXPECT_FALSE(old->view);
    const auto fresh = popup("Pop");
    fresh->addToScene({});
    EXPECT_EQ(manager().popUp("Pop"), fresh);
    EXPECT_TRUE(fresh->ctrller->running);
}

TEST_F(PopupTest, PopupsOpenedOverTheNextPageDuringTheTransitionStay) {
    showScene("Lobby");
    const auto mine = popup("Mine");
    mine->addToScene({});
    const auto next = makePage("Next", [] {
        qorFW::PageOptions options;
        options.isCodeScene = true;
        return options;
    }());
    // Starts the transition without running its frames. Early therefore opens between the two
    // pages and counts as belonging to the next one, while Mine still belongs to the lobby and
    // goes with it.
    next->enterScene(false);
    const auto early = popup("Early");
    early->addToScene({});
    frames(2);
    EXPECT_THAT(popupNames(), ElementsAre("Early"));
    EXPECT_EQ(manager().currentPop(), early);
}

TEST_F(PopupTest, ForceRemovePopUpsClosesEveryPopup) {
    showScene("LobbyScene");
    for (const char* name : {"A", "B"}) {
        popup(name)->addToScene({});
    }
    manager().forceRemovePopUps();
    EXPECT_THAT(manager().popUps(), IsEmpty());
}

// Each case gives the root's place and scale right after addToScene and how long the entrance
// lasts. The name tells the direction of movement, so "left" starts past the right edge at 640 +
// 200 = 840 and "right" at -200. "up" starts at 1136 + 200 = 1336 and "bottom" at 200 - 1136 =
// -936. A name with no entrance of its own, such as "sideways", behaves like "none".
TEST_F(PopupTest, EntrancesPlaceTheRootAndCallOnAddToSceneAtTheirEnd) {
    struct Case {
        const char* slideIn;
        platform::Vec2 start;
        double seconds;
        double scale;
    };
    // Root 200 x 200 resting at (220, 468) on a 640 x 1136 screen.
    const Case cases[] = {
        {"none", {220, 468}, 0, 1},       {"popup", {220, 468}, 0.5, 1.1},
        {"center", {220, 468}, 0.3, 0.1}, {"bottom", {220, 200 - 1136}, 0.1, 1},
        {"left", {840, 468}, 0.1, 1},     {"right", {-200, 468}, 0.4, 1},
        {"up", {220, 1336}, 0.4, 1},      {"sideways", {220, 468}, 0, 1},
    };
    for (const auto& c : cases) {
        showScene("Lobby");
        const auto pop = popup("Pop");
        qorFW::PopupOptions options;
        options.slideIn = c.slideIn;
        calls().clear();
        pop->addToScene(options);
        // A reference into the view, valid only until removePopUp at the end of the round releases
        // that view.
        const auto& root = pop->view->rootNode;
        EXPECT_EQ(root->position(), c.start) << c.slideIn;
        EXPECT_DOUBLE_EQ(root->scale(), c.scale) << c.slideIn;
        if (c.seconds > 0) {
            // Stops 0.05 seconds short of the end to show that the hook has not come early. For
            // "center" that is 0.25 of 0.3 seconds; the next 0.1 seconds pass the end.
            clock_.advance(c.seconds - 0.05, 0.05);
            EXPECT_NE(calls().back(), "view:onAddToScene Pop") << c.slideIn;
        }
        clock_.advance(0.1, 0.05);
        EXPECT_EQ(calls().back(), "view:onAddToScene Pop") << c.slideIn;
        EXPECT_EQ(root->position(), (platform::Vec2{220, 468})) << c.slideIn;
        EXPECT_NEAR(root->scale(), 1, 1e-9) << c.slideIn;
        manager().removePopUp("Pop");
    }
}

TEST_F(PopupTest, TheCenterEntranceEndsAtItsScale) {
    showScene("Lobby");
    const auto pop = popup("Pop");
    qorFW::PopupOptions options;
    options.slideIn = "center";
    options.slideScale = 0.8;
    pop->addToScene(options);
    // The centre entrance takes 0.3 seconds, so 0.4 is past its end, and the scale rests at the
    // given 0.8 instead of 1.
    clock_.advance(0.4, 0.05);
    EXPECT_NEAR(pop->view->rootNode->scale(), 0.8, 1e-9);
}

TEST_F(PopupTest, BlockPutsTheWaitMaskUpAfterThePopup) {
    showScene("Lobby");
    qorFW::PopupOptions options;
    options.block = true;
    popup("Pop")->addToScene(options);
    // The block is already on when addToScene returns; no frame is needed.
    EXPECT_TRUE(manager().inBlockUI);
}

TEST_F(PopupTest, ThePopupsOwnButtonsWorkOverItsMask) {
    showScene("Lobby");
    const auto pop = popup("Pop");
    bool pressed = false;
    auto button = platform::ControlButton::create("OK", "Helvetica", 24);
    button->setPreferredSize({80, 40});
    button->setAnchorPoint({0, 0});
    // With the root at (220, 468) the button covers (280, 548) to (360, 588) on the screen, so the
    // tap at (300, 568) hits it.
    button->setPosition(60, 80);
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [&pressed](platform::Control&, platform::ControlEvents,
                                  const std::optional<platform::Vec2>&) { pressed = true; });
    pop->view->rootNode->addChild(button);
    pop->addToScene({});
    touch(300, 568);
    EXPECT_TRUE(pressed);
    // The tap must also leave the popup open, so it may not count as a touch of the mask.
    EXPECT_EQ(manager().popUp("Pop"), pop);
}

// Only the topmost popup's list takes touches. Opening Second turns off First's list, and removing
// it turns that list back on while the lobby's table stays off. The table returns only when First
// has gone too.
TEST_F(PopupTest, ListsLoseTheirTouchWhilePopupsAreOpenOverTheLobby) {
    const auto lobby = showScene("LobbyScene");
    const auto table = platform::TableView::create({}, {600, 800});
    lobby->view->rootNode->addChild(table);
    lobby->view->tableView = table;
    const auto first = popup("First");
    const auto firstList = platform::ScrollView::create({100, 100});
    first->view->rootNode->addChild(firstList);
    first->view->scrollView = firstList;
    first->addToScene({});
    EXPECT_FALSE(table->isTouchEnabled());
    EXPECT_TRUE(firstList->isTouchEnabled());
    popup("Second")->addToScene({});
    EXPECT_FALSE(firstList->isTouchEnabled());
    manager().removePopUp("Second");
    EXPECT_TRUE(firstList->isTouchEnabled());
    EXPECT_FALSE(table->isTouchEnabled());
    manager().removePopUp("First");
    EXPECT_TRUE(table->isTouchEnabled());
}

TEST_F(PopupTest, ATapOnTheMaskGivesThePagesListsTheirTouchBack) {
    // Runs for an ordinary page and for the lobby, since both must get their lists back when a tap
    // on the mask closes the popup.
    for (const std::string scene : {"Shop", "LobbyScene"}) {
        SCOPED_TRACE(scene);
        const auto page = showScene(scene);
        const auto table = platform::TableView::create({}, {600, 400});
        const auto scroll = platform::ScrollView::create({600, 400});
        page->view->rootNode->addChild(table);
        page->view->rootNode->addChild(scroll);
        // The page finds its lists through these two fields, so adding the nodes to the root alone
        // would not be enough. Both are set to show that neither is passed over.
        page->view->tableView = table;
        page->view->scrollView = scroll;
        popup("Pop")->addToScene({});
        EXPECT_FALSE(table->isTouchEnabled());
        EXPECT_FALSE(scroll->isTouchEnabled());
        touch(50, 50);
        EXPECT_THAT(manager().popUps(), IsEmpty());
        EXPECT_TRUE(table->isTouchEnabled());
        EXPECT_TRUE(scroll->isTouchEnabled());
    }
}

TEST_F(PopupTest, AnyPagesListsWaitUntilNoPopupIsOpen) {
    const auto shop = showScene("Shop");
    const auto list = platform::ScrollView::create({600, 800});
    shop->view->rootNode->addChild(list);
    shop->view->scrollView = list;
    popup("A")->addToScene({});
    popup("B")->addToScene({});
    EXPECT_FALSE(list->isTouchEnabled());
    // B is still open, so the removal of A must not give the list its touch back.
    manager().removePopUp("A");
    EXPECT_FALSE(list->isTouchEnabled());
    // A removal that finds no popup must not count as a close; otherwise the list would wake up
    // underneath B.
    manager().removePopUp("Nope");
    EXPECT_FALSE(list->isTouchEnabled());
    manager().removePopUp("B");
    EXPECT_TRUE(list->isTouchEnabled());
}

}  // namespace
}  // namespace pages_test
