/*
 * Follows pages from creation to removal and pins the exact order of their hooks. A page builds
 * its view and controller at once, but initialises and runs them only when it is shown: a scene
 * page after its entrance, a popup right when it is added. While a scene change is under way,
 * logic events are held back and handed out once the new controller runs, and the old page is torn
 * down before the new one is set up. The last tests cover page names that are redirected to other
 * pages or that have no classes registered. Most tests clear the recorded calls after their setup,
 * so a comparison covers one phase.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"

namespace pages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PagesTest, PageBuiltWithEmptyOptionsIsCodePageWithPlainRootAndSharedParam) {
    const auto page = makePage("Plain");
    ASSERT_TRUE(page->view);
    ASSERT_TRUE(page->ctrller);
    EXPECT_EQ(page->pageName, "Plain");
    EXPECT_EQ(page->moduleName, kModule);
    EXPECT_EQ(page->targetX, 0);
    EXPECT_EQ(page->targetY, 0);
    EXPECT_EQ(page->slideIn, "left");
    EXPECT_TRUE(page->initParam.isTable());
    EXPECT_TRUE(page->initParam.empty());
    // View and controller share one table with the page, so a change made through one of them is
    // seen by all three. An equal copy would not pass.
    EXPECT_TRUE(page->view->initParam.sameTable(page->initParam));
    EXPECT_TRUE(page->ctrller->initParam.sameTable(page->initParam));
    EXPECT_FALSE(page->isScene || page->block || page->isBlockTouch || page->isKeyPadListen);
    // View and controller refer to each other weakly and the page holds both strongly, so the pair
    // forms no ownership cycle.
    EXPECT_EQ(page->view->ctrller.lock(), page->ctrller);
    EXPECT_EQ(page->ctrller->view.lock(), page->view);
    EXPECT_FALSE(page->ctrller->running);
    ASSERT_TRUE(page->view->rootNode);
    // The root is a plain node and not a Layer, because neither isScene nor isKeyPadListen is set
    // for a page built without options.
    EXPECT_EQ(dynamic_cast<platform::Layer*>(page->view->rootNode.get()), nullptr);
    EXPECT_THAT(calls(),
                ElementsAre("view:ctor Plain", "ctrller:ctor Plain", "view:onAssignVars Plain"));
}

TEST_F(PagesTest, FirstScenePageRunsOnceAfterItsEntranceInTheHookOrder) {
    qorFW::PageOptions options;
    options.isCodeScene = true;
    options.cback = [] { record("cback"); };
    const auto page = makePage("First", std::move(options));
    page->enterScene(false);
    // With no page before it, the first scene has nothing to change from, so it becomes current
    // without a transition.
    EXPECT_FALSE(manager().inTransition);
    EXPECT_EQ(manager().currentPage, page);
    frames(3);
    // The run of the controller comes before cback, then held events are handed out, and onEnter
    // follows. A controller can therefore add its listeners in run and still receive the events
    // held for it.
    EXPECT_THAT(calls(), ElementsAre("view:ctor First", "ctrller:ctor First",
                                     "view:onAssignVars First", "view:onInitView First",
                                     "ctrller:run First", "cback", "logic:dispatchCachedEvent",
                                     "ctrller:onEnter First", "view:onFinishedTransition First"));
    EXPECT_TRUE(page->ctrller->running);
    EXPECT_TRUE(page->isScene);
    EXPECT_TRUE(page->isKeyPadListen);
}

TEST_F(PagesTest, SecondScenePageRunsAfterTheTransitionAndTheFirstIsRemoved) {
    const auto first = showScene("First");
    calls().clear();
    qorFW::PageOptions options;
    options.isCodeScene = true;
    const auto second = makePage("Second", std::move(options));
    second->enterScene(false, qorFW::SceneOptions{"fade"});
    EXPECT_TRUE(manager().inTransition);
    // The first page is still alive here: the manager keeps it as oldPage until the transition
    // ends.
    EXPECT_EQ(manager().oldPage.lock(), first);
    EXPECT_FALSE(platform::Director::shared().depthTest());
    // The fade needs between 0.9 and 1.1 seconds. At 0.9 just the building of the second page has
    // been recorded; neither the removal of the first page nor the start of the second has
    // happened.
    clock_.advance(0.9);
    EXPECT_THAT(calls(),
                ElementsAre("view:ctor Second", "ctrller:ctor Second", "view:onAssignVars Second"));
    clock_.advance(0.2);
    EXPECT_THAT(calls(),
                ElementsAre("view:ctor Second", "ctrller:ctor Second", "view:onAssignVars Second",
                            "view:unschedule First", "view:onRemovePage First",
                            "ctrller:removeAllEvent MSG_TEST", "view:onInitView Second",
                            "ctrller:run Second", "logic:dispatchCachedEvent",
                            "ctrller:onEnter Second", "view:onFinishedTransition Second"));
    EXPECT_FALSE(manager().inTransition);
    // The test still holds the page object itself; removal has emptied its view and controller.
    EXPECT_FALSE(first->view);
    EXPECT_FALSE(first->ctrller);
    EXPECT_TRUE(manager().oldPage.expired());
}

TEST_F(PagesTest, EventRaisedDuringTransitionReachesNewControllerAfterRunBeforeOnEnter) {
    showScene("First");
    qorFW::PageOptions options;
    options.isCodeScene = true;
    const auto second = makePage("Second", std::move(options));
    second->enterScene(false);
    calls().clear();
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_TEST"}, {"message", "late"}}));
    // The event is held, not delivered: First is on its way out and Second has not yet added its
    // listener.
    EXPECT_EQ(logic_->cachedCount(), 1U);
    frames(2);
    EXPECT_THAT(calls(), ElementsAre("view:unschedule First", "view:onRemovePage First",
                                     "ctrller:removeAllEvent MSG_TEST", "view:onInitView Second",
                                     "ctrller:run Second", "logic:dispatchCachedEvent",
                                     "ctrller:event Second late", "ctrller:onEnter Second",
                                     "view:onFinishedTransition Second"));
}

TEST_F(PagesTest, LoadingSceneWithLoadTypeOneLeavesTheHeldEventsForTheNextPage) {
    struct Case {
        qor::Value loadType;
        bool replays;
    };
    // Just the integer 1 holds the events back. The text "1" replays them, so the value is
    // compared without conversion from text.
    for (const auto& c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{"1", true}}) {
        showScene("First");
        calls().clear();
        qorFW::PageOptions options;
        options.isCodeScene = true;
        options.initParam = qor::Value::record({{"loadType", c.loadType}});
        makePage("LoadingScene", std::move(options))->enterScene(false);
        // Raised between enterScene and the first frame, so it falls into the transition and is
        // held in all four cases.
        logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_OTHER"}}));
        frames(2);
        const bool replayed =
            std::find(calls().begin(), calls().end(), "logic:dispatchCachedEvent") != calls().end();
        EXPECT_EQ(replayed, c.replays) << c.loadType.toText();
        EXPECT_EQ(logic_->cachedCount(), c.replays ? 0U : 1U) << c.loadType.toText();
        // Empties what the loadType 1 case left behind. Otherwise the next case would start with
        // one held event and its count would be off.
        logic_->dispatchCachedEvent();
    }
}

TEST_F(PagesTest, FirstSceneWithBlockHasTheMaskAtOnceAndNoTransition) {
    qorFW::PageOptions options;
    options.isCodeScene = true;
    const auto page = makePage("First", std::move(options));
    page->enterScene(true);
    EXPECT_TRUE(manager().inBlockUI);
    EXPECT_TRUE(manager().blockUILayer());
    EXPECT_FALSE(manager().inTransition);
    // The mask is already up, so the flag that asks for it after the entrance stays false.
    EXPECT_FALSE(page->block);
}

TEST_F(PagesTest, LaterSceneWithBlockPutsTheMaskUpWhenItsEntranceFinishes) {
    showScene("First");
    qorFW::PageOptions options;
    options.isCodeScene = true;
    const auto page = makePage("Second", std::move(options));
    page->enterScene(true);
    // Here the request is just noted in the flag; the mask itself waits until the transition is
    // over.
    EXPECT_TRUE(page->block);
    EXPECT_FALSE(manager().inBlockUI);
    frames(2);
    EXPECT_TRUE(manager().inBlockUI);
    const auto mask = manager().blockUILayer();
    ASSERT_TRUE(mask);
    // The mask has to hang in the new page's scene, since the old scene goes away with the
    // transition.
    EXPECT_EQ(mask->parent(), page->scene.lock().get());
}

TEST_F(PagesTest, PopupPageHookOrderEndsWithOnAddToSceneAfterItsEntrance) {
    showScene("Lobby");
    calls().clear();
    const auto popup = makePage("Pop");
    qorFW::PopupOptions options;
    options.slideIn = "popup";
    popup->addToScene(options);
    // Unlike a scene page, a popup is initialised and run at once, before its entrance has played.
    EXPECT_THAT(calls(), ElementsAre("view:ctor Pop", "ctrller:ctor Pop", "view:onAssignVars Pop",
                                     "view:onInitView Pop", "ctrller:run Pop"));
    clock_.advance(0.4);
    // Still the five calls from before at 0.4 seconds. The sixth, onAddToScene, is there at 0.5,
    // when the entrance has ended.
    EXPECT_EQ(calls().size(), 5U);
    clock_.advance(0.1);
    EXPECT_EQ(calls().back(), "view:onAddToScene Pop");
    EXPECT_FALSE(popup->isScene);
    EXPECT_TRUE(popup->ctrller->running);
    EXPECT_EQ(popup->targetPageName, "Lobby");
}

TEST_F(PagesTest, RemovalTearsDownInOrderAndLeavesNoViewNorController) {
    showScene("Lobby");
    const auto popup = makePage("Pop");
    popup->addToScene({});
    frames(1);
    calls().clear();
    // Kept so that the root can still be asked for its parent after the page has let it go.
    const auto root = popup->view->rootNode;
    const std::weak_ptr<qorFW::BaseView> view = popup->view;
    // A strong reference this time: the controller has to outlive the removal so that its running
    // flag can be read.
    const auto ctrller = popup->ctrller;
    manager().removePopUp("Pop");
    // The view's timers stop first, then its removal hook runs, and the controller's listeners go
    // last.
    EXPECT_THAT(calls(), ElementsAre("view:unschedule Pop", "view:onRemovePage Pop",
                                     "ctrller:removeAllEvent MSG_TEST"));
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_FALSE(popup->view);
    EXPECT_FALSE(popup->ctrller);
    EXPECT_FALSE(ctrller->running);
    // Nothing else may own the view, the root node kept above included.
    EXPECT_TRUE(view.expired());
    EXPECT_THAT(manager().popUps(), IsEmpty());
    EXPECT_FALSE(manager().currentPop());
}

TEST_F(PagesTest, RemovingTwiceOnlyRepeatsTheBookkeeping) {
    const auto page = showScene("Lobby");
    // The first removal does the real work and its calls are cleared. The second finds neither
    // view nor controller and must record nothing.
    page->removePage();
    calls().clear();
    page->removePage();
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(PagesTest, TwoListenersUnderOneNameBothFireAndBothGoWithThePage) {
    class TwiceCtrller : public RecordingCtrller {
      public:
        using RecordingCtrller::RecordingCtrller;
        void run() override {
            for (const char* which : {"a", "b"}) {
                // The same event name is used twice on purpose. A pool that kept one handler per
                // name would lose "a".
                addLogicEvent("MSG_TWICE", [which](qorFW::BaseCtrller&, const qor::Value&) {
                    record(std::string("twice ") + which);
                });
            }
        }
    };
    qorFW::PageRegistry::shared().registerPage<RecordingView, TwiceCtrller>(kModule, "Twice");
    qorFW::PageOptions options;
    options.isCodeScene = true;
    const auto page = qorFW::BasePage::create(logic_, "Twice", kModule, std::move(options));
    page->enterScene(false);
    frames(2);
    calls().clear();
    logic_->dispatchLogicEvent(qor::Value::record({{"name", "MSG_TWICE"}}));
    EXPECT_THAT(calls(), ElementsAre("twice a", "twice b"));
    EXPECT_EQ(page->ctrller->handlerPool.entries().size(), 2U);
    page->removePage();
    // Removing the page has to take both listeners with it; one left behind would make this true.
    EXPECT_FALSE(logic_->hasEventListener("MSG_TWICE"));
}

TEST_F(PagesTest, PageWithoutRegisteredClassesShowsNothing) {
    const auto page = qorFW::BasePage::create(logic_, "Missing", kModule);
    EXPECT_TRUE(page->isInert());
    EXPECT_FALSE(page->view);
    // Both ways of showing an inert page are tried, and neither may make it the current page.
    page->enterScene(false);
    page->addToScene({});
    EXPECT_FALSE(manager().currentPage);
    EXPECT_TRUE(log_.contains("no view or controller registered for moduleTest.Missing"));
}

TEST_F(PagesTest, LegacyNamesBuildTheLobbyPagesOrNothing) {
    qorFW::PageRegistry::shared().registerPage<RecordingView, RecordingCtrller>(
        "moduleMarvessaLobby", "LobbyCommonPopupLayer");
    // The redirected targets are registered first, because a redirect to a page without classes
    // would give an inert page.
    qorFW::PageRegistry::shared().registerPage<RecordingView, RecordingCtrller>(
        "moduleMarvessaLobby", "LobbySettingLayer");
    // This module has its own YouXiTanChuLayer, which is what exempts it from the redirect tested
    // below.
    qorFW::PageRegistry::shared().registerPage<RecordingView, RecordingCtrller>("moduleMiniQelt",
                                                                                "YouXiTanChuLayer");
    qorFW::PageOptions tip;
    tip.initParam = qor::Value::record({{"msg", "余额不足"}, {"other", 1}});
    // A value that must not survive: the redirected popup is placed at 320, 568 whatever the
    // caller asked for.
    tip.targetX = 7;
    const auto common = qorFW::BasePage::create(logic_, "YouXiTanChuLayer", "moduleMiniX", tip);
    EXPECT_EQ(common->pageName, "LobbyCommonPopupLayer");
    EXPECT_EQ(common->moduleName, "moduleMarvessaLobby");
    // The redirect builds a new parameter table. It carries msg over, fills in the button text,
    // popup type and font size, and drops fields it does not know, such as other.
    EXPECT_EQ(common->initParam["msg"].asText(), "余额不足");
    EXPECT_EQ(common->initParam["btnConfirmText"].asText(), "确定");
    EXPECT_EQ(common->initParam["popupType"].asInteger(), 1);
    EXPECT_EQ(common->initParam["fontSize"].asInteger(), 28);
    EXPECT_TRUE(common->initParam["other"].isNil());
    EXPECT_EQ(common->targetX, 320);
    EXPECT_EQ(common->targetY, 568);

    const auto own = qorFW::BasePage::create(logic_, "YouXiTanChuLayer", "moduleMiniQelt", tip);
    EXPECT_EQ(own->pageName, "YouXiTanChuLayer");
    // Same name and same options, but the module has its own page, so the name stays and the
    // caller's text arrives unchanged.
    EXPECT_EQ(own->initParam["msg"].asText(), "余额不足");

    const auto setting = qorFW::BasePage::create(logic_, "SetupLayer", "moduleMiniX");
    EXPECT_EQ(setting->pageName, "LobbySettingLayer");
    EXPECT_EQ(setting->moduleName, "moduleMarvessaLobby");

    // Entering the fake loading page is handled by the lobby logic, so one has to exist before
    // enterScene is called.
    gBaseLogic->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
    qorFW::PageOptions back;
    back.initParam = qor::Value::record({{"moduleName", "moduleLobby"}});
    const auto fake = qorFW::BasePage::create(logic_, "FakeLoadingSceneCode", "moduleMiniX", back);
    // Inert means that the page has no view of its own, though it keeps the name asked for.
    // Entering it still has an effect, as the lines below show.
    EXPECT_TRUE(fake->isInert());
    EXPECT_EQ(fake->pageName, "FakeLoadingSceneCode");
    fake->enterScene(false);
    // No page of its own: the lobby's way back opens the loading screen, which goes on to the
    // lobby 0.3 s after it entered.
    clock_.advance(0.2);
    EXPECT_TRUE(moduleMarvessaLobby::lobbyLogic()->loadingScene);
    EXPECT_EQ(manager().currentPage, moduleMarvessaLobby::lobbyLogic()->loadingScene);
}

TEST_F(PagesTest, FakeLoadingOfTheBaiRenModuleIsAnOrdinaryPage) {
    qorFW::PageRegistry::shared().registerPage<RecordingView, RecordingCtrller>(
        "moduleMiniBaiRenNIUNIU", "FakeLoadingSceneCode");
    // The same page name as in the test above, which gave an inert page for moduleMiniX. For this
    // module the registered classes are used.
    const auto page =
        qorFW::BasePage::create(logic_, "FakeLoadingSceneCode", "moduleMiniBaiRenNIUNIU");
    EXPECT_FALSE(page->isInert());
    EXPECT_TRUE(page->view);
}

}  // namespace
}  // namespace pages_test
