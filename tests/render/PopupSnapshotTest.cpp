// The lobby's settings, help and customer-service popups and the portrait web page as the
// client opens them over the lobby, drawn and compared with their stored pictures (reviewed by
// eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyHelpLayer.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class PopupSnapshotTest : public render_test::ScreenTest {};

TEST_F(PopupSnapshotTest, TheSettingsPopupWithItsVolumes) {
    openLobby();
    // Two different values, so a popup that mixed up the music and effect volumes would not match
    // the picture. They are set before it opens.
    qor::baseAudio->SetAudioValue(0.3);
    qor::baseAudio->SetEffectValue(0.6);
    lobby().showLobbySetting();
    ASSERT_TRUE(waitForPopup("LobbySettingLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_setting")));
}

TEST_F(PopupSnapshotTest, TheHelpPopupWithItsFirstEntryOpen) {
    openLobby();
    Value items = Value::table();
    items.push(
        Value::record({{"title", "森林派对"},
                       {"content",
                        "森林派对是一款押注小游戏：每局开始前选择您看好的动物下注，转盘停下时指向的"
                        "动物即为本局结果。押中的动物按其倍率赢取金币，倍率越高的动物出现的机会越"
                        "少。每局下注有时间限制，请在倒计时结束前完成下注。"}}));
    // A second entry that is left untouched, so the picture holds an opened entry and an unopened
    // one together.
    items.push(Value::record({{"title", "欢乐斗地主"}, {"content", "三人对战，先出完牌者胜。"}}));
    lobby().showLobbyHelp(items);
    ASSERT_TRUE(waitForPopup("LobbyHelpLayer"));
    const auto view = std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyHelpLayer>(
        popup("LobbyHelpLayer")->view);
    // The way down to the first entry's button goes by node names: the list's container, then
    // item1, then its nd_close bar. Renaming one of these nodes in the layout breaks the test
    // here.
    const auto bar = view->list()->container()->childByName("item1")->childByName("nd_close");
    tap(*bar->childByName("btn_close"));
    // The tap gets two frames to take effect before the flag is read and the picture taken.
    frames(2);
    // Checks the state before the picture, so a tap that missed is reported as such and not as a
    // difference in pixels.
    ASSERT_TRUE(view->openFlags().front());
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_help")));
}

TEST_F(PopupSnapshotTest, TheCustomerServicePopup) {
    openLobby();
    lobby().showCustomerService();
    ASSERT_TRUE(waitForPopup("CustomerService"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("customer_service")));
}

// The desktop has no web view: the scene shows its layout alone.
TEST_F(PopupSnapshotTest, ThePortraitWebPageBehindItsWebView) {
    openLobby();
    lobby().showWebViewPortrait();
    // The page is not looked up as a popup by name here; a few frames are run and the lobby's own
    // webViewPortrait member tells whether it was made.
    frames(5);
    ASSERT_TRUE(lobby().webViewPortrait);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("web_view_portrait")));
}

}  // namespace
