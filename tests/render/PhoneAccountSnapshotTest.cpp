// The phone-binding and phone-login popups as the client opens them, drawn and compared with
// their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ScreenFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/BindingLayer.h"
#include "moduleMarvessaLobby/views/DengLuShouJiLayer.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

using moduleMarvessaLobby::BindingLayer;
using moduleMarvessaLobby::DengLuShouJiLayer;

// Opens the phone popups over the lobby, fills their fields as a user would and compares the
// result with stored pictures. The login popup is reached through one helper, while the binding
// popup is opened in its test. For the image code a local peer serves a picture from the source
// tree, and the test runs frames until that picture has become a texture, since the answer comes
// in its own time.
std::string pictureBytes() {
    // Found from the resource root's parent, so it does not depend on the working directory. A
    // file that cannot be opened gives an empty string, not an error.
    const auto file = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() /
                      "tools/web-services/phone_verify.png";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Returns void because a fatal gtest assertion needs it; a missing box ends this helper, not the
// calling test. Text goes in between the begin and end of editing, so the box's edit handling runs
// too.
void type(const std::shared_ptr<platform::EditBox>& box, const std::string& text) {
    ASSERT_TRUE(box);
    box->beginEditing();
    box->insertText(text);
    box->endEditing();
}

class PhoneAccountSnapshotTest : public render_test::ScreenTest {
  protected:
    // Over the lobby, as after a logout and the login choice's phone button.
    std::shared_ptr<DengLuShouJiLayer> openPhoneLogin() {
        openLobby();
        lobby().showDengLuShouJiLayer();
        // Gives nullptr when the popup does not open, and also when the view has another type.
        if (!waitForPopup("DengLuShouJiLayer")) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<DengLuShouJiLayer>(popup("DengLuShouJiLayer")->view);
    }
};

TEST_F(PhoneAccountSnapshotTest, TheBindingPopupWithAPasswordHint) {
    openLobby();
    lobby().showBindingLayer();
    ASSERT_TRUE(waitForPopup("BindingLayer"));
    const auto view = std::dynamic_pointer_cast<BindingLayer>(popup("BindingLayer")->view);
    type(view->box(BindingLayer::cNodeModifyEditbox1Tag), "13800138000");
    // Three letters are typed as the password to bring up the hint; leaving the box ends the edit
    // before the picture is taken.
    type(view->box(BindingLayer::cNodeModifyEditbox2Tag), "abc");
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("binding_popup")));
}

TEST_F(PhoneAccountSnapshotTest, TheLoginTabWithTheImageCodeAndTheStoredEntries) {
    testing_support::HttpPeer web;
    web.reply("/code", 200, pictureBytes(), "image/png");
    // The fixture builds no endpoint table: the one endpoint goes to the peer for this test.
    struct Endpoints {
        // The old table is copied before the constructor's body replaces it, as member
        // initialisers run first. The destructor puts it back even when an ASSERT leaves the test
        // early.
        Value kept = app::URL;
        Endpoints(const std::string& address) {
            app::URL = Value::record({{"PHONEVERIFY", address}});
        }
        ~Endpoints() { app::URL = kept; }
    } endpoints(web.url("/code"));
    // The stored number and password and the need for a code are set before the popup opens, so
    // that it starts with them.
    gBaseLogic->needCode = true;
    gBaseLogic->phoneNumber = "13800138000";
    gBaseLogic->phonePassword = "abc123";
    const auto view = openPhoneLogin();
    ASSERT_TRUE(view);
    const auto picture = std::dynamic_pointer_cast<platform::Sprite>(view->member("spt_code"));
    // The sprite is there before its texture is, so the texture is what to wait for.
    testing_support::framesUntil([&picture] { return picture->texture() != nullptr; },
                                 [this] { frames(); }, "the image code");
    ASSERT_TRUE(picture->texture());
    // The picture's arrival takes a varying number of frames: the refresh lock is let run out.
    clock_.advance(DengLuShouJiLayer::kRefreshLockSeconds + 0.5);
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("phone_login")));
}

TEST_F(PhoneAccountSnapshotTest, TheFindPasswordTabWithAPasswordError) {
    const auto view = openPhoneLogin();
    ASSERT_TRUE(view);
    // The number goes in on the login tab, before the switch; the password field of the other tab
    // is filled after it.
    type(view->field("input1"), "13800138000");
    view->onPressFindPWD();
    type(view->field("input5"), "abc");
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("phone_find_password")));
}

}  // namespace
