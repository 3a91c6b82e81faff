// The avatar choice and the real-name form as the client opens them over the lobby, drawn and
// compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ScreenFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"
#include "platform/net/Http.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"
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
    // Short frames until the condition holds; the reply comes from a peer thread.
    bool until(const std::function<bool()>& done, std::string_view what) {
        return testing_support::framesUntil(
            done,
            [this] {
                platform::Http::shared().waitForActivity(kNetworkWaitMs);
                clock_.frame(0.01);
            },
            what);
    }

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
    ASSERT_TRUE(until([&view] { return view->enblieclick; }, "the faces"));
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
