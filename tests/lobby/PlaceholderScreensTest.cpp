// Screens that are not built yet: each shows its page name and lets the player go back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PageNodes.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

enum class Way { MaskTap, BackKey, CloseButton };

class Placeholders : public LobbyTest {
  protected:
    Placeholders() { enterLobbyScene(); }

    qorFW::SceneManager& scenes() { return *gBaseLogic->sceneManager; }

    // Begin and end at the same point make a tap. It is sent through the Director's dispatcher and
    // not to a node, so what lies on top and swallows the touch is part of the test.
    static void touch(const platform::Vec2& at) {
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded(at);
    }

    // Checks the panel of a placeholder page and closes it the given way.
    static void checkPanelAndClose(const qorFW::BasePage& page, Way way) {
        ASSERT_TRUE(page.view);
        const auto name = page.view->memberAs<platform::Label>("lblPageName");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->string(), page.pageName);
        const auto button = page.view->member("btnClose");
        ASSERT_TRUE(button);
        const auto panel = button->parent();
        ASSERT_NE(panel, nullptr);
        const platform::Size size = panel->contentSize();
        // Half the content size is the middle in the panel's own coordinates; converted to world
        // space it must fall on the screen's centre, and it also serves as the point of the tap
        // that must not close the page.
        const platform::Vec2 middle = panel->convertToWorldSpace({size.width / 2, size.height / 2});
        EXPECT_EQ(middle, qorFW::screenCentre());
        // A tap on the panel itself keeps it.
        touch(middle);
        EXPECT_TRUE(page.view);
        switch (way) {
            case Way::MaskTap:
                // Beside the panel, between the lobby's header and footer.
                touch({20, 400});
                break;
            case Way::BackKey:
                platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
                break;
            case Way::CloseButton: {
                const platform::Size box = button->contentSize();
                touch(button->convertToWorldSpace({box.width / 2, box.height / 2}));
                break;
            }
        }
    }
};

struct PopupCase {
    std::string pageName;
    std::function<void(LobbyLogic&)> open;
};

TEST_F(Placeholders, APlaceholderPopupShowsItsNameAndClosesByMaskBackKeyAndButton) {
    const PopupCase popups[] = {
        {"GongGaoLayer", [](LobbyLogic& lobby) { lobby.showGaoGaoLayer(); }},
        {"FreeCoinLayer", [](LobbyLogic& lobby) { lobby.showFreeCoinLayer(); }},
    };
    for (const auto& c : popups) {
        // A popup is opened afresh for each way of closing, so one that failed to close would also
        // disturb the round after it.
        for (const Way way : {Way::MaskTap, Way::BackKey, Way::CloseButton}) {
            SCOPED_TRACE(c.pageName + " closed by way " + std::to_string(static_cast<int>(way)));
            c.open(lobby());
            frames(10);
            const auto page = popup(c.pageName);
            ASSERT_TRUE(page);
            checkPanelAndClose(*page, way);
            frames(2);
            EXPECT_FALSE(popup(c.pageName));
            // The local pointer keeps the page object alive after the scene manager has dropped
            // it, which makes it possible to see that the page let go of its view.
            EXPECT_FALSE(page->view);
            EXPECT_EQ(scenes().currentPage, lobby().lobbyScene);
        }
    }
    EXPECT_TRUE(log_.contains("the screen GongGaoLayer is not available yet"));
}

// The lobby's header and footer bands swallow touches for the lobby only: a popup's mask over
// them is drawn on top and takes the tap first.
TEST_F(Placeholders, AMaskTapOverTheLobbysHeaderOrFooterClosesThePopup) {
    // One point lies in the header band and the other in the footer band, outside the middle area
    // where the other popup test taps the mask.
    for (const platform::Vec2 at : {platform::Vec2{20, 1050}, platform::Vec2{20, 60}}) {
        SCOPED_TRACE(at.y);
        lobby().showGaoGaoLayer();
        frames(10);
        ASSERT_TRUE(popup("GongGaoLayer"));
        touch(at);
        frames(2);
        EXPECT_FALSE(popup("GongGaoLayer"));
    }
}

TEST_F(Placeholders, APlaceholderSceneReturnsToTheLobbyByBackKeyAndButton) {
    // The mask tap is left out because this page is a full scene and not a popup over the lobby.
    for (const Way way : {Way::BackKey, Way::CloseButton}) {
        SCOPED_TRACE(static_cast<int>(way));
        lobby().showHelpScene2();
        frames(5);
        const auto page = scenes().currentPage;
        ASSERT_TRUE(page);
        ASSERT_EQ(page->pageName, "HelpScene");
        checkPanelAndClose(*page, way);
        frames(5);
        ASSERT_TRUE(scenes().currentPage);
        EXPECT_EQ(scenes().currentPage->pageName, "LobbyScene");
        // The name alone would also fit a newly built lobby page, so the pointer is compared with
        // the one the lobby logic holds. Orientation and state must be back at the lobby's values
        // too, or later screens would start from those of the help scene.
        EXPECT_EQ(scenes().currentPage, lobby().lobbyScene);
        EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Portrait);
        EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInLobby));
    }
}

}  // namespace
}  // namespace lobby_tests
