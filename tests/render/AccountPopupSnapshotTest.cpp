// The avatar choice and the real-name form as the client opens them over the lobby, drawn and
// compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "app/buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"
#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "support/HttpPeer.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

constexpr int kNetworkWaitMs = 20;

// The plain faces of the local web services.
std::string facePath(int face) {
    return (std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() / "tools" / "web-services" /
            ("face_" + std::to_string(face) + ".png"))
        .string();
}

class AccountPopupSnapshotTest : public render_test::ScreenTest {
  protected:
    void openLobby() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData =
            Value::record({{"ply_guid_", 10086001},
                           {"ply_nickname_", "快乐的小明"},
                           {"ply_lobby_data_", Value::record({{"money_", 1234567}})}});
        lobby().userHasLogined = true;
        lobby().dispatchLogicEvent("MSG_Socket_UserData", Value::table());
        frames(2);
    }
    bool waitForPopup(const std::string& pageName) {
        for (int i = 0; i < 50 && !popup(pageName); ++i) {
            clock_.frame(0.1);
        }
        for (int i = 0; i < 10; ++i) {
            clock_.frame(0.1);
        }
        return popup(pageName) != nullptr;
    }
    // Short frames until the condition holds; the reply comes from a peer thread.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            platform::Http::shared().waitForActivity(kNetworkWaitMs);
            clock_.frame(0.01);
        }
        return done();
    }
    static void tap(const platform::Node& node) {
        const auto at =
            node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded(at);
    }
    const platform::Image& screen() const { return renderer_->frame(); }

    testing_support::HttpPeer web_;
};

TEST_F(AccountPopupSnapshotTest, TheAvatarChoiceWithFiveFacesAndTheThirdChosen) {
    std::string list = "{";
    for (int face = 1; face <= 5; ++face) {
        list +=
            (face > 1 ? "," : "") + ("\"" + std::to_string(face) + "\":\"" + facePath(face)) + "\"";
    }
    web_.reply("/get/face/all", 200, list + "}", "application/json");
    app::URL = Value::record({{"GETALLHEADIMAGE", web_.url("/get/face/all")}});
    openLobby();
    lobby().showTouXiangGengXin();
    ASSERT_TRUE(waitForPopup("TouXiangGengXinLayer"));
    const auto view = std::dynamic_pointer_cast<moduleMarvessaLobby::TuoXiangGengXinLayer>(
        popup("TouXiangGengXinLayer")->view);
    ASSERT_TRUE(until([&view] { return view->enblieclick; }));
    tap(*view->item(3)->childByName("btnPhoto"));
    ASSERT_EQ(view->selectAvatar, 3);
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("avatar_choice")));
}

TEST_F(AccountPopupSnapshotTest, TheRealNameFormThatCanBeClosed) {
    openLobby();
    lobby().showValidIdentifyInfoPopup(Value::record({{"is_modal", 0}}));
    ASSERT_TRUE(waitForPopup("ValidIdentifyInfoPopup"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("valid_identify_form")));
}

}  // namespace
