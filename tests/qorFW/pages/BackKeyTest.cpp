/*
 * Checks where a press of the back key ends up, given what is on screen. A table of cases sets up
 * a scene page with a popup, pop box, game module or wait mask, hands the key straight to that
 * page and compares the recorded calls and the log. The cases share one page manager, while the
 * global base logic is made anew for each. Two further tests send keys through the running scene
 * instead, to show that the page is really connected to the keypad.
 */
#include <functional>

#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "platform/scene/Director.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"

namespace pages_test {
namespace {

using ::testing::ElementsAreArray;

// Stands in for the owner of a pop box. Its two flags decide which callbacks exist at all, since
// the routing depends on whether a callback is present and not on what it does.
class Owner : public qorFW::LayoutOwner {
  public:
    Owner(bool back, bool exit) {
        if (back) {
            setCallback("onPressBack", [](platform::Node*, platform::ControlEvents) {
                record("owner:onPressBack");
            });
        }
        if (exit) {
            setCallback("onPressExit", [](platform::Node*, platform::ControlEvents) {
                record("owner:onPressExit");
            });
        }
    }
};

class ExitView : public RecordingView {
  public:
    ExitView(const std::string& pageName, const std::string& moduleName,
             const qor::Value& initParam)
        : RecordingView(pageName, moduleName, initParam) {
        setCallback("onPressExit",
                    [](platform::Node*, platform::ControlEvents) { record("view:onPressExit"); });
    }
};

// Offers judgeExitGame as a named operation, which is how the back key finds it. PlainGame differs
// just in lacking that operation.
class JudgingGame : public qorFW::BaseGameLogic {
  public:
    JudgingGame() {
        defineOperation("judgeExitGame", [](const qor::Value&) { record("game:judgeExitGame"); });
    }
    void onSocketOpen() override {}
};

class PlainGame : public qorFW::BaseGameLogic {
  public:
    void onSocketOpen() override {}
};

class BackKeyTest : public PagesTest {
  public:
    template <class View>
    std::shared_ptr<qorFW::BasePage> scenePage(const std::string& name) {
        // Several table rows reuse the name "Scene" with different view classes, so a new
        // registration has to replace the earlier one. The row with ExitView relies on this after
        // many rows with BackView.
        qorFW::PageRegistry::shared().registerPage<View, RecordingCtrller>(kModule, name);
        qorFW::PageOptions options;
        options.isCodeScene = true;
        auto page = qorFW::BasePage::create(logic_, name, kModule, options);
        page->enterScene(false);
        // Lets the entrance finish. While a transition runs the back key is ignored, and a row
        // would then pass or fail for the wrong reason.
        frames(2);
        return page;
    }
};

struct Route {
    const char* name;
    // Shows the scene page and whatever the case needs; returns the page that gets the key.
    std::function<std::shared_ptr<qorFW::BasePage>(BackKeyTest&)> setup;
    // The exact calls expected after the key, in order; an empty list means that nothing may be
    // called.
    std::vector<std::string> calls;
    // Text that must appear in the log, or null when the exit confirmation must not have been
    // asked for.
    const char* logged;
};

TEST_F(BackKeyTest, RoutingTable) {
    const Route routes[] = {
        {"during a transition",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             // Starts a second entrance and runs no frame after it, so the transition is still
             // going when the key comes. The key goes to the old page, whose view does have a back
             // action that must stay silent.
             t.makePage("Next")->enterScene(false);
             return page;
         },
         {},
         nullptr},
        {"with a pop box open",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             auto box = platform::Node::create();
             page->view->rootNode->addChild(box);
             // Setting nodePopBox alone, with no owner, swallows the key. The rows that use
             // setCurrentPopBox cover a box whose owner can answer.
             page->view->nodePopBox = box;
             return page;
         },
         {},
         nullptr},
        {"current popup with its own back action",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             t.makeBackPage("Pop")->addToScene({});
             return page;
         },
         {"view:onPressBack Pop"},
         nullptr},
        {"current popup without one: the scene page's policy",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             // This popup has no back action, so the key falls through to the scene page below it.
             t.makePage("Pop")->addToScene({});
             return page;
         },
         {"view:onPressBack Scene"},
         nullptr},
        {"current popup without one over the lobby: the exit confirmation",
         [](BackKeyTest& t) {
             // Same popup as in the row before, but the name LobbyScene changes the scene page's
             // policy: the exit confirmation comes up although BackView has its own onPressBack.
             auto page = t.scenePage<BackView>("LobbyScene");
             t.makePage("Pop")->addToScene({});
             return page;
         },
         {},
         "interfaces/TanChu.ccbi"},
        {"pop-box owner with a back action",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             // The owner has both callbacks and just onPressBack is expected, so back is preferred
             // to exit.
             page->view->setCurrentPopBox(std::make_shared<Owner>(true, true));
             return page;
         },
         {"owner:onPressBack"},
         nullptr},
        {"pop-box owner with an exit action only",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             page->view->setCurrentPopBox(std::make_shared<Owner>(false, true));
             return page;
         },
         {"owner:onPressExit"},
         nullptr},
        {"pop-box owner with neither is left alone",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             // BackView could handle the key, yet nothing is called: an owner without callbacks
             // still stops the key from reaching the view.
             page->view->setCurrentPopBox(std::make_shared<Owner>(false, false));
             return page;
         },
         {},
         nullptr},
        {"the view's own back action",
         [](BackKeyTest& t) { return t.scenePage<BackView>("Scene"); },
         {"view:onPressBack Scene"},
         nullptr},
        {"the view's exit action when it has no back action",
         [](BackKeyTest& t) { return t.scenePage<ExitView>("Scene"); },
         {"view:onPressExit"},
         nullptr},
        {"login page: the exit confirmation",
         [](BackKeyTest& t) { return t.scenePage<BackView>("LoginScene"); },
         {},
         "interfaces/TanChu.ccbi"},
        {"game page: the game module decides",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("LobbyScene");
             gBaseLogic->gameLogic = std::make_shared<JudgingGame>();
             // The game module is asked because this page is its gamePage. That comes before the
             // rule for the name LobbyScene, which would otherwise show the exit confirmation.
             gBaseLogic->gameLogic->gamePage = page;
             return page;
         },
         {"game:judgeExitGame"},
         nullptr},
        {"game page of a module without judgeExitGame: nothing",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("LobbyScene");
             gBaseLogic->gameLogic = std::make_shared<PlainGame>();
             // Without judgeExitGame the key ends here; it does not fall back to the exit
             // confirmation.
             gBaseLogic->gameLogic->gamePage = page;
             return page;
         },
         {},
         nullptr},
        {"under the wait mask",
         [](BackKeyTest& t) {
             auto page = t.scenePage<BackView>("Scene");
             // The mask is not taken down again in this test. The row is the last one, so no other
             // row starts beneath it.
             t.manager().blockUI();
             return page;
         },
         {},
         nullptr},
    };
    for (const auto& route : routes) {
        // A fresh base logic keeps the gameLogic of one row from deciding the next.
        gBaseLogic = std::make_shared<qorFW::BaseLogic>();
        const auto page = route.setup(*this);
        // The setup itself records constructor and entrance hooks, so both recorders are emptied
        // right before the key.
        calls().clear();
        log_.clear();
        page->onKeypad(platform::KeyCode::Back);
        EXPECT_THAT(calls(), ElementsAreArray(route.calls)) << route.name;
        if (route.logged != nullptr) {
            EXPECT_TRUE(log_.contains(route.logged)) << route.name;
        } else {
            EXPECT_FALSE(log_.contains("confirmExit")) << route.name;
        }
        if (gBaseLogic->gameLogic) {
            // Lets go of the page, so that the game logic of a finished row no longer leads to it.
            gBaseLogic->gameLogic->gamePage.reset();
        }
    }
}

TEST_F(BackKeyTest, TheBackKeyReachesTheRunningScenePagesRootLayer) {
    scenePage<BackView>("Scene");
    calls().clear();
    backKey();
    EXPECT_THAT(calls(), ElementsAreArray({"view:onPressBack Scene"}));
}

TEST_F(BackKeyTest, TheMenuKeyGoesToTheView) {
    class MenuView : public RecordingView {
      public:
        using RecordingView::RecordingView;
        void onPressKeyMenu() override { record("view:onPressKeyMenu"); }
    };
    scenePage<MenuView>("Scene");
    calls().clear();
    // Goes through the Director's dispatcher and not through onKeypad, so the path from the
    // running scene to the view is covered too.
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Menu);
    EXPECT_THAT(calls(), ElementsAreArray({"view:onPressKeyMenu"}));
}

}  // namespace
}  // namespace pages_test
