// The settings, help and customer-service popups opened from the lobby's settings menu by a
// logged-in player, and the portrait web page that the user agreement leads to.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyHelpLayer.h"
#include "moduleMarvessaLobby/views/LobbySettingLayer.h"
#include "moduleMarvessaLobby/views/WebViewPortrait.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"
#include "support/RecordingNativeBridge.h"
#include "support/RecordingPluginProxy.h"
#include "support/TempDir.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::LobbySettingLayer;

// The fixture drives a whole session: ScenarioTest's start() brings the player into the lobby, and
// the helpers below then find popups by page name and nodes by member name. The plugin proxy is
// replaced by a recording one that the tests both configure (SIM, device type) and query for the
// calls made. A popup helper returns nullptr on a timeout, so each caller asserts the page before
// it dereferences it.
class LobbyPopups : public ScenarioTest {
  protected:
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The swap waits until the lobby is up, so whatever the start sent to plugins is not in
        // this recording. The manager keeps its own copy of the framework version, which is set
        // from the new proxy so that the two agree.
        proxy_ = std::make_shared<testing_support::RecordingPluginProxy>();
        gBaseLogic->KDPluginManager->pluginProxy = proxy_;
        gBaseLogic->KDPluginManager->frameworkVersion = proxy_->frameworkVersion;
    }

    // Read anew from userData at each call, so a test that changes the account must keep the old
    // id itself if it still needs it.
    std::string guid() const { return lobby().userData["ply_guid_"].toText(); }

    // The settings menu's entry, as the player taps it; the popup once its entrance has played.
    std::shared_ptr<qorFW::BasePage> openFromMenu(const char* entry, const char* pageName) {
        // Both calls go to the one view taken here, the page in front before any popup opens. The
        // checks are EXPECT rather than ASSERT because gtest's ASSERT macros return without a
        // value and cannot be used in a function that returns something.
        const auto view = currentPage()->view;
        EXPECT_TRUE(view->call("onPressSetting"));
        EXPECT_TRUE(view->call(entry));
        if (!waitFor([this, pageName] { return popup(pageName) != nullptr; }, pageName)) {
            return nullptr;
        }
        // The popup is looked up again after this second instead of being kept from the wait, so
        // one that vanished during its entrance comes back as nullptr.
        run(1);
        return popup(pageName);
    }
    // Hands back the result of the wait, so the caller can stop with ASSERT_TRUE before it reads
    // values that are written only on closing.
    bool closed(const char* pageName) {
        return waitFor([this, pageName] { return popup(pageName) == nullptr; }, "the closing");
    }
    // Sliders are found by tag below nodeContent, not by member name. The cast yields nullptr if
    // the tag belongs to a node of another type.
    static std::shared_ptr<platform::ControlSlider> slider(const qorFW::BasePage& page, int tag) {
        return std::dynamic_pointer_cast<platform::ControlSlider>(
            page.view->member("nodeContent")->childByTag(tag));
    }
    static bool shown(const qorFW::BasePage& page, const char* member) {
        return page.view->member(member)->isVisible();
    }
    static std::string label(const qorFW::BasePage& page, const char* member) {
        const auto node = std::dynamic_pointer_cast<platform::Label>(page.view->member(member));
        return node ? node->string() : std::string("<none>");
    }
    // Taps the node itself, so the button's own wiring is tested too; view->call() elsewhere goes
    // straight to the named handler.
    static void press(const qorFW::BasePage& page, const char* member) {
        tap(*page.view->member(member));
    }
    // Counts the sound events that carry one label. An event has three arguments: the second is
    // the event name, the third a JSON record with the label under that same name. The size test
    // stands first in the && chain because it guards the indexing after it, so a logEvent call of
    // another shape counts as 0.
    std::size_t eventsWith(const std::string& label) const {
        std::size_t count = 0;
        for (const auto& call : proxy_->callsOf("logEvent")) {
            const bool sound =
                call.arguments.size() == 3 && call.arguments[1] == "SoundSetSceneAction" &&
                qor::fromJson(call.arguments[2]).value["SoundSetSceneAction"] == Value(label);
            count += sound ? 1 : 0;
        }
        return count;
    }

    // Shared with the plugin manager: setting simType or deviceType here changes what the running
    // program sees, and clear() starts a new count.
    std::shared_ptr<testing_support::RecordingPluginProxy> proxy_;
};

// ---- settings ---------------------------------------------------------------------------------

TEST_F(LobbyPopups, MutingKeepsTheVolumesAndUnmutingBringsThemBack) {
    // Set before the popup opens, because its sliders take their first values from the audio
    // manager. The two volumes differ so that a mix-up of music and effects would show.
    qor::baseAudio->SetAudioValue(0.3);
    qor::baseAudio->SetEffectValue(0.6);
    const auto page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
    ASSERT_TRUE(page);
    EXPECT_DOUBLE_EQ(slider(*page, LobbySettingLayer::kMusicSliderTag)->value(), 0.3);
    EXPECT_DOUBLE_EQ(slider(*page, LobbySettingLayer::kEffectSliderTag)->value(), 0.6);
    EXPECT_FALSE(shown(*page, "sptMuteOn"));

    // The first press must save both volumes before it zeroes them, or there would be nothing to
    // return to: 0.3 and 0.6 go into the store as text, then manager and sliders drop to 0.
    press(*page, "btnMute");
    auto& store = platform::Preferences::shared();
    EXPECT_EQ(store.getText("Mute_game_audio_value"), "0.3");
    EXPECT_EQ(store.getText("Mute_game_effect_value"), "0.6");
    EXPECT_EQ(qor::baseAudio->fMusicVal, 0);
    EXPECT_EQ(qor::baseAudio->fEffectVal, 0);
    EXPECT_EQ(slider(*page, LobbySettingLayer::kMusicSliderTag)->value(), 0);
    EXPECT_EQ(slider(*page, LobbySettingLayer::kEffectSliderTag)->value(), 0);
    EXPECT_TRUE(shown(*page, "sptMuteOn"));
    EXPECT_EQ(page->view->member("spMuteIcon")->anchorPoint().x, 0);
    EXPECT_TRUE(store.getBoolean("isMute"));
    // The labels as the system has always sent them: muting reports muteOff.
    EXPECT_EQ(eventsWith("静音关闭"), 1u);

    // The same button now reads the saved texts back: "0.3" becomes music 0.3 and "0.6" effects
    // 0.6, and the slider follows the manager.
    press(*page, "btnMute");
    EXPECT_DOUBLE_EQ(qor::baseAudio->fMusicVal, 0.3);
    EXPECT_DOUBLE_EQ(qor::baseAudio->fEffectVal, 0.6);
    EXPECT_DOUBLE_EQ(slider(*page, LobbySettingLayer::kMusicSliderTag)->value(), 0.3);
    EXPECT_FALSE(shown(*page, "sptMuteOn"));
    EXPECT_EQ(page->view->member("spMuteIcon")->anchorPoint().x, 1);
    // The fallback is true, so a missing key would fail here; only a stored false passes.
    EXPECT_FALSE(store.getBoolean("isMute", true));
    EXPECT_EQ(eventsWith("静音开启"), 1u);
}

// Here isMute is set without the two saved volume texts that a press on the button would have
// left. Unmuting then has nothing to restore and puts both volumes at 0, even the music that stood
// at 0.5, while the mute sign still goes off.
TEST_F(LobbyPopups, UnmutingWithNothingSavedSilencesBoth) {
    auto& store = platform::Preferences::shared();
    store.setBoolean("isMute", true);
    qor::baseAudio->SetAudioValue(0.5);
    const auto page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
    ASSERT_TRUE(page);
    // The stored mute shows on although the sliders' first values are above 0.
    EXPECT_TRUE(shown(*page, "sptMuteOn"));
    press(*page, "btnMute");
    EXPECT_EQ(qor::baseAudio->fMusicVal, 0);
    EXPECT_EQ(qor::baseAudio->fEffectVal, 0);
    EXPECT_FALSE(shown(*page, "sptMuteOn"));
}

// Raising one of the two sliders is enough to end the mute, without a press on the mute button.
// The effect volume follows the slider at once, and isMute is read after the popup has closed.
TEST_F(LobbyPopups, ASliderRaisedWhileMutedShowsMuteOffAndStoresIt) {
    const auto page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
    ASSERT_TRUE(page);
    press(*page, "btnMute");
    ASSERT_TRUE(shown(*page, "sptMuteOn"));
    slider(*page, LobbySettingLayer::kEffectSliderTag)->setValue(0.4);
    EXPECT_FALSE(shown(*page, "sptMuteOn"));
    EXPECT_DOUBLE_EQ(qor::baseAudio->fEffectVal, 0.4);
    press(*page, "btnClose");
    ASSERT_TRUE(closed("LobbySettingLayer"));
    EXPECT_FALSE(platform::Preferences::shared().getBoolean("isMute", true));
    EXPECT_FALSE(lobby().lobbySettingLayer);
}

// The volume keys are written only when the popup goes, the same way for both ways out.
TEST_F(LobbyPopups, TheBackKeyStoresWhatTheCloseButtonStores) {
    // The rounds use different music values, 0.75 for the button and 0.25 for the key, so what the
    // first round stored cannot satisfy the second. Without that, a back key that stores nothing
    // would go unnoticed.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        auto& store = platform::Preferences::shared();
        const auto page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
        ASSERT_TRUE(page);
        const double music = backKey ? 0.25 : 0.75;
        slider(*page, LobbySettingLayer::kMusicSliderTag)->setValue(music);
        slider(*page, LobbySettingLayer::kEffectSliderTag)->setValue(0.5);
        // Moving the slider must not write the key yet. In the first round the store may hold
        // nothing, and the fallback -1 lies outside the volume range; in the second it still holds
        // 0.75.
        EXPECT_NE(store.getFloat(qorFW::AudioManager::kMusicValueKey, -1), music);
        if (backKey) {
            // The second request arrives while the popup is already on its way out and must not
            // disturb the closing or the stored values. The page held by this test keeps the view
            // alive for it.
            page->view->onPressKeyBack();
            page->view->onPressKeyBack();
        } else {
            press(*page, "btnClose");
            press(*page, "btnClose");
        }
        ASSERT_TRUE(closed("LobbySettingLayer"));
        EXPECT_DOUBLE_EQ(store.getFloat(qorFW::AudioManager::kMusicValueKey), music);
        EXPECT_DOUBLE_EQ(store.getFloat(qorFW::AudioManager::kEffectValueKey), 0.5);
        EXPECT_FALSE(store.getBoolean("isMute", true));
    }
}

// The switch is stored under "isMsgOff_" followed by the account's guid, so it is a setting per
// account and not per device. While it is on, a chat request is stopped before it reaches the
// lobby server and the player gets a popup instead.
TEST_F(LobbyPopups, TheChatSwitchBelongsToTheAccountAndStopsItsChatRequests) {
    const std::string first = guid();
    auto page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
    ASSERT_TRUE(page);
    EXPECT_FALSE(shown(*page, "sptMsgOn"));
    press(*page, "btnMsg");
    EXPECT_TRUE(shown(*page, "sptMsgOn"));
    EXPECT_EQ(page->view->member("spMsgIcon")->anchorPoint().x, 0);
    // Flushed at once: the stored file holds it.
    platform::Preferences reread(platform::Preferences::shared().path());
    // A second Preferences object over the same path reads the file, not the memory of the shared
    // one, so a value that was only cached would fail.
    EXPECT_TRUE(reread.getBoolean("isMsgOff_" + first));

    lobby().lobbySocket->send(Value::record(
        {{"opcode", "pt_cl_trumpet_req"}, {"type_", 1}, {"message_", "大家好"}, {"game_id_", 0}}));
    ASSERT_TRUE(
        waitFor([this] { return popup("LobbyCommonPopupLayer") != nullptr; }, "the refusal"));
    EXPECT_TRUE(treeHasText(*popup("LobbyCommonPopupLayer")->view->rootNode,
                            "您已屏蔽聊天消息，请手动去大厅设置中开启。"));
    // Gives a request that slipped through time to reach the server; counting at once could pass
    // too early.
    run(1);
    EXPECT_EQ(lobby_->count("pt_cl_trumpet_req"), 0u);
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    press(*page, "btnClose");
    ASSERT_TRUE(closed("LobbySettingLayer"));

    // Another account on the same device starts with chat on.
    lobby().userData["ply_guid_"] = first + "9";
    // The new popup looks under the changed guid, where nothing was stored, so the switch is off
    // and the icon's anchor is back at 1, although the first account's key still holds true.
    page = openFromMenu("onPressSoundSetting", "LobbySettingLayer");
    ASSERT_TRUE(page);
    EXPECT_FALSE(shown(*page, "sptMsgOn"));
    EXPECT_EQ(page->view->member("spMsgIcon")->anchorPoint().x, 1);
}

// Game modules that ask for their old settings page get this popup.
TEST_F(LobbyPopups, TheLegacySetupPageOpensTheSettingsPopup) {
    qorFW::PageOptions options;
    // The page is asked for as "SetupLayer" of another module but appears under the name
    // LobbySettingLayer, so the wait has to use the new name. The cast then proves the view's
    // class, not just the page's name.
    const auto page = qorFW::BasePage::create(moduleMarvessaLobby::lobbyLogic(), "SetupLayer",
                                              "moduleMiniForest", std::move(options));
    page->addToScene(qorFW::PopupOptions{});
    ASSERT_TRUE(waitFor([this] { return popup("LobbySettingLayer") != nullptr; }, "settings"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LobbySettingLayer>(popup("LobbySettingLayer")->view));
}

// ---- help -------------------------------------------------------------------------------------

TEST_F(LobbyPopups, TheHelpListShowsTheCataloguesTitlesAndCloses) {
    const auto page = openFromMenu("onPressHelp", "LobbyHelpLayer");
    ASSERT_TRUE(page);
    EXPECT_TRUE(treeHasText(*page->view->member("contentLayer"), "森林派对"));
    const auto help = std::dynamic_pointer_cast<moduleMarvessaLobby::LobbyHelpLayer>(page->view);
    // The path runs from the list's container to its first item and that item's bar. Comparing
    // with a vector of one true checks two things: the list has a single entry, and the tap opened
    // it.
    const auto bar = help->list()->container()->childByName("item1")->childByName("nd_close");
    tap(*bar->childByName("btn_close"));
    EXPECT_EQ(help->openFlags(), std::vector<bool>{true});
    page->view->onPressKeyBack();
    ASSERT_TRUE(closed("LobbyHelpLayer"));
    EXPECT_FALSE(lobby().lobbyHelpLayer);
}

// ---- customer service -------------------------------------------------------------------------

TEST_F(LobbyPopups, CustomerServiceShowsTheIdTheDeskAndThePhone) {
    const auto page = openFromMenu("onPressCustomerService", "CustomerService");
    ASSERT_TRUE(page);
    // The id and the desk are compared with the live lobby values, while the phone is a fixed text
    // that also pins the grouping by dashes into 3, 3 and 4 digits.
    EXPECT_EQ(label(*page, "lblDesc1"), "您的ID：" + guid());
    EXPECT_EQ(label(*page, "lblDesc2"), "客服QQ：" + lobby().helpDesk);
    EXPECT_EQ(label(*page, "lblDesc4"), "客服电话：400-012-3456");
    EXPECT_TRUE(shown(*page, "btnProtocol"));
    press(*page, "btnClose");
    ASSERT_TRUE(closed("CustomerService"));
    EXPECT_FALSE(lobby().customerService);
}

// On Android the SIM type decides: 1, "2" and 3 allow a call, as number or text, while a missing
// value, "0" and 4 do not. On iOS the device type decides: iPhone yes, iPad no. The flags
// checkapple and ios_review stop a call that would otherwise go out. The popup closes in every
// case.
TEST_F(LobbyPopups, ThePhoneButtonCallsOnlyWhereACallCanBePlacedAndAlwaysCloses) {
    struct Row {
        const char* what;
        const char* platform;
        Value sim;
        const char* flag;
        const char* device;
        const char* servicePhone;
        // With an empty service phone the label says that the line is not open yet, but the button
        // still calls the default number.
        const char* called;  // nullptr: no call
    };
    const Row rows[] = {
        {"android without SIM", "android", Value(), nullptr, "desktop", "4001112222", nullptr},
        {"android SIM 0", "android", Value("0"), nullptr, "desktop", "4001112222", nullptr},
        {"android SIM 1", "android", Value(1), nullptr, "desktop", "4001112222", "4001112222"},
        {"android SIM text 2", "android", Value("2"), nullptr, "desktop", "4001112222",
         "4001112222"},
        {"android SIM 4", "android", Value(4), nullptr, "desktop", "4001112222", nullptr},
        {"checkapple", "android", Value(1), "checkapple", "desktop", "4001112222", nullptr},
        {"an iPad", "ios", Value(), nullptr, "iPad", "4001112222", nullptr},
        {"an iPhone", "ios", Value(), nullptr, "iPhone", "4001112222", "4001112222"},
        {"an iPhone in review", "ios", Value(), "ios_review", "iPhone", "4001112222", nullptr},
        {"no service phone", "android", Value(3), nullptr, "desktop", "",
         app::DEFAULT_SERVICEPHONE.c_str()},
    };
    auto& flags = gBaseLogic->KDPluginManager->distributions;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::Device::shared().setPlatformName(row.platform);
        proxy_->simType = row.sim;
        proxy_->deviceType = row.device;
        if (row.flag) {
            // The flags differ in type: ios_review is set as a boolean, checkapple as the text
            // "1".
            flags.set(row.flag,
                      std::string_view(row.flag) == "ios_review" ? Value(true) : Value("1"));
        }
        gBaseLogic->servicePhone = row.servicePhone;
        // Cleared for each row, so the size checked below counts this row's calls alone.
        proxy_->clear();
        const auto page = openFromMenu("onPressCustomerService", "CustomerService");
        ASSERT_TRUE(page);
        if (*row.servicePhone == '\0') {
            EXPECT_EQ(label(*page, "lblDesc4"), "客服电话：暂未开通");
        }
        press(*page, "btnPhone");
        // Checked without a wait: the phone button removes the popup at once, unlike the close
        // button and the back key, whose popups shrink first.
        EXPECT_FALSE(popup("CustomerService"));
        const auto calls = proxy_->callsOf("callPhone");
        if (row.called) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls.front().arguments.front(), row.called);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // Platform, SIM, device and phone are overwritten by each row, but a flag would stay set
        // and block the calls expected in later rows, so it is put back to nil.
        if (row.flag) {
            flags.set(row.flag, Value());
        }
    }
}

TEST_F(LobbyPopups, WithoutTheUserAgreementTheConfirmButtonMovesLeft) {
    auto page = openFromMenu("onPressCustomerService", "CustomerService");
    ASSERT_TRUE(page);
    // The position is measured with the agreement button present and compared after reopening, so
    // the test pins the shift of 105 and not an absolute layout value.
    const double x = page->view->member("btnConfirm")->position().x;
    page->view->call("onPressCancle");
    ASSERT_TRUE(closed("CustomerService"));
    gBaseLogic->KDPluginManager->distributions.set("closeUserAgreement", "1");
    page = openFromMenu("onPressCustomerService", "CustomerService");
    ASSERT_TRUE(page);
    EXPECT_FALSE(shown(*page, "btnProtocol"));
    EXPECT_EQ(page->view->member("btnConfirm")->position().x, x - 105);
}

// Every way out runs the callback once, the confirm button's after confirmCallBack.
TEST_F(LobbyPopups, TheRemovalCallbackRunsOnceForEveryWayOut) {
    // Handler names for view->call(), except "back key", which is branched on below.
    // onPressProtocol comes last because it leaves the lobby for the web page.
    const char* const ways[] = {"onPressConfirm", "onPressCancle", "onPressClose",
                                "back key",       "onPressPhone",  "onPressProtocol"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        if (!inLobby() || currentPageName() != "LobbyScene") {
            ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "lobby"));
        }
        std::string order;
        // The first function is confirmCallBack, the second the removal callback. Both append to a
        // string local to this round, so the popup has to be gone before the round ends.
        // Confirming gives "confirm callback ", each other way "callback ".
        lobby().showCustomerService(
            Value::record({{"btnConfirmText", "好的"}, {"btnCancleText", "算了"}}),
            {[&order] { order += "confirm "; }, [&order] { order += "callback "; }});
        ASSERT_TRUE(waitFor([this] { return popup("CustomerService") != nullptr; }, "popup"));
        run(1);
        const auto page = popup("CustomerService");
        const auto confirm =
            std::dynamic_pointer_cast<platform::ControlButton>(page->view->member("btnConfirm"));
        // The titles are read in the pressed and disabled states, which shows that the given texts
        // are set for more than the normal state.
        EXPECT_EQ(confirm->titleForState(platform::ControlState::Pressed), "好的");
        const auto cancel =
            std::dynamic_pointer_cast<platform::ControlButton>(page->view->member("btnCancle"));
        EXPECT_EQ(cancel->titleForState(platform::ControlState::Disabled), "算了");
        // The shrinking ways out are asked twice: the second request does nothing.
        if (std::string_view(way) == "back key") {
            page->view->onPressKeyBack();
            page->view->onPressKeyBack();
        } else if (std::string_view(way) == "onPressClose") {
            page->view->call(way);
            page->view->call(way);
        } else {
            page->view->call(way);
        }
        ASSERT_TRUE(closed("CustomerService"));
        // One more second after the popup is gone, so that a late or repeated callback would still
        // show up in the order.
        run(1);
        EXPECT_EQ(order,
                  std::string_view(way) == "onPressConfirm" ? "confirm callback " : "callback ");
        if (std::string_view(way) == "onPressProtocol") {
            EXPECT_TRUE(lobby().webViewPortrait);
        }
    }
}

// ---- the portrait web page --------------------------------------------------------------------

class PortraitWebPage : public LobbyPopups {
  protected:
    using Call = testing_support::RecordingNativeBridge::Call;

    // The platform name is changed after the base class has reached the lobby, so the login itself
    // runs under the fixture's usual platform.
    void SetUp() override {
        LobbyPopups::SetUp();
        platform::Device::shared().setPlatformName("android");
    }
    // The back-key test puts its own audio manager and engine into global places. The manager is
    // dropped before the engine it plays through, and neither is left for the next test.
    void TearDown() override {
        qor::baseAudio.reset();
        platform::AudioEngine::install(nullptr);
    }

    // The agreement button of the customer-service popup; the host's web view call.
    // Logged out while the popup is open, when `loggedIn` is false.
    const Call* openPage(bool loggedIn = true) {
        // Returns nullptr if the popup, the page or the host call does not come. The result points
        // into opened_, so it is valid only until the next openPage(). The call is copied because
        // the list from callsOf() is a local, and the copy keeps the callback with which tests
        // speak for the web page.
        const auto page = openFromMenu("onPressCustomerService", "CustomerService");
        if (!page) {
            return nullptr;
        }
        // Changed between opening the popup and pressing the button, so the popup opens as usual
        // and only the web page meets the changed state, which shows in its canCommit field.
        lobby().userHasLogined = loggedIn;
        press(*page, "btnProtocol");
        if (!waitFor([this] { return currentPageName() == "WebViewPortrait"; }, "the web page")) {
            return nullptr;
        }
        run(1);
        const auto calls = bridge_->callsOf("showWebView");
        opened_ = calls.empty() ? nullptr : std::make_unique<Call>(calls.back());
        return opened_.get();
    }
    // The third argument of showWebView is the parameter record as JSON text.
    static Value parameters(const Call& call) {
        return qor::fromJson(call.arguments[2].toText()).value;
    }

    testing_support::RecordingNativeBridge::Installed bridge_;
    std::unique_ptr<Call> opened_;
    // Must stay declared before click_: members are initialised in declaration order, and click_
    // creates its file in this directory.
    testing_support::TempDir sounds_;
    const std::string click_ = [this] {
        const std::string file = sounds_.file("click.mp3");
        std::ofstream(file) << "";
        return file;
    }();
};

TEST_F(PortraitWebPage, TheAgreementOpensTheLocalPageOverTheWholeScreenWithTheRecord) {
    // With this flag nil the record has no isShowNewBie at all; the test below sets it to "1" and
    // gets false, so absent and false are separate results.
    gBaseLogic->KDPluginManager->distributions.set("noguidhelp", Value());
    log_.clear();
    const Call* call = openPage();
    ASSERT_TRUE(call);
    EXPECT_FALSE(popup("CustomerService"));
    const std::string address = call->arguments[1].toText();
    // rfind with start 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(address.rfind("file://", 0), 0u);
    EXPECT_NE(address.find("interfaces/webRes/index_41.html"), std::string::npos);
    const platform::Size screen = platform::Director::shared().frameSize();
    EXPECT_EQ(call->arguments[3], Value(0));
    EXPECT_EQ(call->arguments[4], Value(0));
    EXPECT_EQ(call->arguments[5].asNumber(), screen.width);
    EXPECT_EQ(call->arguments[6].asNumber(), screen.height);
    const Value record = parameters(*call);
    EXPECT_EQ(record["firstShow"], Value(1));
    EXPECT_EQ(record["vipaward"], Value(false));
    EXPECT_EQ(record["url"], app::URL["Feedback"]);
    EXPECT_EQ(record["feedbackList"], app::URL["FeedbackList"]);
    EXPECT_EQ(record["pid"].toText(), guid());
    EXPECT_EQ(record["packageName"].toText(), gBaseLogic->packageName);
    EXPECT_EQ(record["canCommit"], Value(true));
    EXPECT_TRUE(record["isShowNewBie"].isNil());
    // The ticket travels in the record alone: not in the address, not in the log.
    const std::string ticket = lobby().userData["ply_ticket_"].toText();
    // An empty ticket would be found in any address, so the search below means something only for
    // a real one.
    ASSERT_FALSE(ticket.empty());
    EXPECT_EQ(record["ticket"].toText(), ticket);
    EXPECT_EQ(address.find(ticket), std::string::npos);
    EXPECT_EQ(logCount(ticket), 0u);
}

TEST_F(PortraitWebPage, TheFlagsPickThePageAndTheRecordsFields) {
    auto& flags = gBaseLogic->KDPluginManager->distributions;
    flags.set("novip", "1");
    flags.set("noguidhelp", "1");
    // Opened while logged out: canCommit turns false, but the page still opens.
    const Call* call = openPage(false);
    ASSERT_TRUE(call);
    EXPECT_NE(call->arguments[1].toText().find("interfaces/webRes/index_ios.html"),
              std::string::npos);
    const Value record = parameters(*call);
    EXPECT_EQ(record["canCommit"], Value(false));
    EXPECT_EQ(record["isShowNewBie"], Value(false));
}

TEST_F(PortraitWebPage, ThePageParameterIsHandedOn) {
    // Goes straight to the lobby logic without the popup. The values 3 and true differ from the 1
    // and false that the agreement button leads to, so they can only come from this record.
    lobby().showWebViewPortrait(Value::record({{"firstShow", 3}, {"vipaward", true}}));
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "WebViewPortrait"; }, "the page"));
    run(1);
    const auto calls = bridge_->callsOf("showWebView");
    ASSERT_FALSE(calls.empty());
    const Value record = parameters(calls.back());
    EXPECT_EQ(record["firstShow"], Value(3));
    EXPECT_EQ(record["vipaward"], Value(true));
}

TEST_F(PortraitWebPage, CloseFromThePageOrTheBackKeyEntersANewLobby) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "CLOSE");
        const auto oldLobby = lobby().lobbyScene;
        ASSERT_TRUE(openPage());
        // Cleared after the page is open, so the counts below cover the closing alone.
        bridge_->clear();
        proxy_->clear();
        const auto page = currentPage();
        // Other texts change nothing.
        opened_->callback("OPEN");
        run(1);
        EXPECT_EQ(currentPageName(), "WebViewPortrait");
        EXPECT_TRUE(bridge_->callsOf("closeWebView").empty());
        if (backKey) {
            // Only the back key plays the click sound. Recording engine and sound table entry are
            // put in place before the new audio manager is built and initialised, and all this
            // happens just before the key, so the single recorded effect is the key's own.
            const auto audio = std::make_shared<platform::RecordingAudioEngine>();
            platform::AudioEngine::install(audio);
            audio_sounds_table["sound"]["audio_menu"] = click_;
            qor::baseAudio = std::make_shared<qorFW::AudioManager>();
            qor::baseAudio->init();
            page->view->onPressKeyBack();
            const auto plays = audio->recordsOf(platform::AudioAction::PlayEffect);
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays.front().path, click_);
        } else {
            opened_->callback("CLOSE");
        }
        // The host's web view is closed within the key press or message itself, before the lobby
        // comes back, so no wait is needed here.
        EXPECT_EQ(bridge_->callsOf("closeWebView").size(), 1u);
        ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
        run(1);
        EXPECT_NE(lobby().lobbyScene, oldLobby);
        EXPECT_FALSE(lobby().webViewPortrait);
        // A message after the page went does nothing.
        opened_->callback("CLOSE");
        run(1);
        // Still 1, the call from the closing itself: the late message has added none.
        EXPECT_EQ(bridge_->callsOf("closeWebView").size(), 1u);
    }
}

}  // namespace
}  // namespace scenario_tests
