/*
 * Runs the updater as a whole: start-up choices from the host configuration, the loading page, its
 * message boxes and the handover to the lobby stage. A test usually prepares the peer's answer and
 * the host files, calls startUpdater() and then showPage(), and from there works on the page
 * through its named members and simulated touches. Where the box matters and not the machine, the
 * service is held and an offer or failure is given straight to the updater. Elsewhere the pump
 * runs until the machine reaches the wanted state. The updater and its controller are globals that
 * a new start can replace, so tests with several starts read them anew.
 */
#include <filesystem>
#include <fstream>

#include "UpdateFixture.h"
#include "app/updater.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/device/PluginProxy.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ConfirmBox.h"
#include "qorFW/SceneManager.h"
#include "support/RecordingNativeBridge.h"

namespace update_tests {
namespace {

// The updater stage as a phone starts it: its loading page (which starts the machine and shows
// the boxes) and the update service of the peer.
class UpdaterTest : public UpdateFixture {
  protected:
    // Done before any start, because the loading page starts the machine by itself and the lobby
    // stage then sends requests of its own.
    UpdaterTest() { webServicesOnThePeer(); }
    ~UpdaterTest() override {
        // The updater goes first, while everything it uses is alive. Then the held replies are let
        // go, so that none is still waiting when the peer is destroyed.
        app::updater.reset();
        peer_.release();
    }

    // Replaces the whole configuration file and must come before startUpdater(). Keys and texts
    // are inserted as they are, so they may hold no characters with a meaning in XML.
    void hostConfig(const std::vector<std::pair<std::string, std::string>>& config) {
        std::string dict = "<dict>";
        for (const auto& [key, text] : config) {
            dict += "<key>" + key + "</key><string>" + text + "</string>";
        }
        std::ofstream(folder_.file("host/config.plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>"
               "config</key>"
            << dict << "</dict></dict></plist>\n";
    }

    app::Updater& startUpdater() {
        app::startUpdater();
        // Noted before the pump runs: with "skipupgrade" the lobby stage follows at once and puts
        // a new controller into gBaseLogic.
        updaterController_ = gBaseLogic;
        pump_.run(0.2);
        // The reference lives only as long as this updater, so a test that starts again goes
        // through app::updater afterwards.
        return *app::updater;
    }

    // The updater's loading page, once it has entered; shown now when the start-up took
    // another way first (the offline-or-online choice).
    void showPage() {
        if (!app::updater->loadingScene) {
            app::updater->showLoadingPage();
        }
        page_ = app::updater->loadingScene;
        // A failing ASSERT leaves just this helper and not the calling test, so page_ can still be
        // null after it.
        ASSERT_TRUE(page_);
        // Gives the page time to enter before its members are read or touched.
        clock_.advance(0.3);
    }
    // The loading-parameters request stays unanswered: the machine waits for it.
    void holdTheService() { peer_.silent(std::string(kParams)); }
    std::shared_ptr<moduleMarvessaLobby::LoadingScene> view() const {
        return std::dynamic_pointer_cast<moduleMarvessaLobby::LoadingScene>(page_->view);
    }
    std::string status() const {
        const auto page = view();
        const auto label = page ? page->memberAs<platform::Label>("lbl_loadResInfo") : nullptr;
        return label ? label->string() : "<none>";
    }
    double barWidth() const {
        const auto page = view();
        if (!page) {
            return -1;
        }
        const auto fill = page->member("spt_processInfo");
        // Progress is drawn by clipping: the fill picture keeps its size, and its parent shows
        // only a part of it. The width of that part is the bar, from 0 to 500.
        const auto* clip = dynamic_cast<platform::ClippingRectangleNode*>(fill->parent());
        return clip ? clip->clippingRegion().size.width : -1;
    }

    // Asks the page each time instead of keeping the box, so after a close or a new offer the
    // helpers below work on the box that is open now.
    std::shared_ptr<qorFW::LayoutOwner> box() const { return page_->view->currentPopBox(); }
    template <class T>
    std::shared_ptr<T> member(const char* name) const {
        const auto owner = box();
        return owner ? owner->memberAs<T>(name) : nullptr;
    }
    std::string buttonTitle(const char* name) const {
        const auto button = member<platform::ControlButton>(name);
        return button ? button->titleForState(platform::ControlState::Normal) : "<none>";
    }
    // Sends a real touch through the dispatcher, begun and ended at the middle of the node in
    // world coordinates, then gives the reaction 0.3 seconds. The node must be in the box that is
    // open at the moment.
    void press(const char* name) {
        const auto node = member<platform::Node>(name);
        ASSERT_TRUE(node);
        const auto size = node->contentSize();
        const auto world = node->convertToWorldSpace({size.width / 2, size.height / 2});
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(world);
        touches.touchEnded(world);
        clock_.advance(0.3);
    }

    // Has the form in which the machine reports an offer. "canContinue" is the opposite of
    // "force_update", so a forced offer cannot be passed over.
    static Value offer(bool forced, const std::string& url = "https://example.com/app") {
        return Value::record({{"canContinue", !forced},
                              {"state", "CheckTotal"},
                              {"info", Value::record({{"version_name", "1.0.2"},
                                                      {"version_code", 8},
                                                      {"download_url", url},
                                                      {"msg", "新版本来了"},
                                                      {"force_update", forced}})}});
    }

    testing_support::RecordingNativeBridge::Installed bridge_;
    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(UpdaterTest, SkipUpgradeHandsOverAtOnceWithoutAPageOrARequest) {
    hostConfig({{"skipupgrade", "1"}});
    startUpdater();
    // The update service is not asked; the lobby stage, started at once, asks for its online
    // parameters on its own.
    for (const auto& request : peer_.requests()) {
        EXPECT_NE(request.path, kParams);
    }
    EXPECT_FALSE(app::updater->loadingScene);
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));
    ASSERT_TRUE(gBaseLogic);
    // The handover made a new controller, so the one noted at the start is no longer the current
    // one.
    EXPECT_NE(gBaseLogic, updaterController_);
    // Skipping the check counts as a success for the lobby stage, unlike the offline choice after
    // a failure.
    EXPECT_TRUE(gBaseLogic->updaterSuccOrFail);
}

TEST_F(UpdaterTest, WithoutSkipTheLoadingPageIsShownAndStartsTheMachineOnce) {
    holdTheService();
    auto& updater = startUpdater();
    ASSERT_TRUE(updater.loadingScene);
    EXPECT_EQ(updater.loadingScene->initParam["loadType"], Value(app::Updater::LOAD_TYP_UPDATE));
    EXPECT_TRUE(log_.contains("INIT UPDATER! My framework version is"));
    showPage();
    EXPECT_EQ(updater.updateManager->state(), "CheckTotal");
    pump_.until([&] { return requestsTo(kParams) == 1; }, "the request");
    EXPECT_EQ(status(), "游戏初始化");
    EXPECT_FALSE(view()->member("btn_backLobby")->isVisible());
    EXPECT_FALSE(view()->member("spt_processInfo")->isVisible());
    EXPECT_TRUE(view()->member("nd_enterGame")->isVisible());
    // The machine has reported 10 of 100, which is 50 of the bar's 500 units.
    EXPECT_EQ(barWidth(), 500 * 0.1);
    // Three more seconds on the page with the request unanswered bring no second one: the page
    // starts the machine a single time.
    clock_.advance(3.0);
    EXPECT_EQ(requestsTo(kParams), 1U);
}

TEST_F(UpdaterTest, TheLoadingPageWordsEachStateUntilTheScriptsStart) {
    // The answer waits until the page is there, however fast the peer is.
    const std::string body = qor::toJson(reply(Value::table())).text;
    peer_.route(std::string(kParams), [body](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply held;
        held.body = body;
        held.contentType = "application/json";
        // The peer keeps this reply back until release(), so the test decides when the machine may
        // go on.
        held.hold = true;
        return held;
    });
    auto& updater = startUpdater();
    showPage();
    // One held reply means that the request has arrived, so the release below cannot come too
    // early.
    pump_.until([&] { return peer_.heldCount() == 1; }, "the request");
    ASSERT_TRUE(view());
    peer_.release();
    pump_.until([&] { return updater.updateManager->gameStarted(); }, "the start");
    EXPECT_EQ(status(), "载入游戏");
    EXPECT_EQ(barWidth(), 0);  // CheckSDK sets the bar back to 0 of 100
    EXPECT_EQ(requestsTo(kParams), 1U);
}

TEST_F(UpdaterTest, AForegroundDownloadShowsItsProgressThenFillsTheBar) {
    const std::string images = zipBytes({{"images/new.png", "picture"}});
    const Value files = versionFiles(
        {{"script", 0, zipBytes({{"interfaces/Lobby.json", "{}"}})}, {"images", 1, images}});
    // The resource package comes only once the peer lets it go.
    peer_.route("/pkg/images.zip", [images](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply held;
        held.body = images;
        held.contentType = "application/zip";
        held.hold = true;
        return held;
    });
    serve(reply(Value::array({gameEntry(22100, files)})));
    auto& updater = startUpdater();
    showPage();
    pump_.until([&] { return view()->state == "downloading"; }, "the download");
    EXPECT_TRUE(view()->member("spt_processInfo")->isVisible());
    EXPECT_TRUE(view()->member("spt_processBg")->isVisible());
    pump_.until([&] { return peer_.heldCount() == 1; }, "the held package");
    // Lets the progress text appear while the second package is still held.
    pump_.run(1.2);
    // A search limited to position 0 is a test for the beginning; the percentage after it depends
    // on the sizes and is left open.
    EXPECT_EQ(status().rfind("正在加载游戏资源：", 0), 0U) << status();
    EXPECT_EQ(status().back(), '%');
    EXPECT_FALSE(updater.updateManager->gameStarted());
    peer_.release();
    pump_.until([&] { return updater.updateManager->gameStarted(); }, "the start");
    EXPECT_EQ(view()->state, "finished");
    // A finished download leaves the bar full, whereas a start without packages ends with it at 0.
    EXPECT_EQ(barWidth(), 500);
    EXPECT_TRUE(log_.contains("scripts start in mode download"));
}

TEST_F(UpdaterTest, TheBackKeyOnTheUpdatersPageEndsTheApp) {
    holdTheService();
    startUpdater();
    showPage();
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
    EXPECT_TRUE(log_.contains("will exit game!!!"));
    EXPECT_TRUE(platform::Director::shared().isEnded());
}

TEST_F(UpdaterTest, FailedDownloadsLeaveTheRetryToTheFailureBox) {
    const Value files = versionFiles({{"script", 0, zipBytes({{"a.json", "{}"}})}});
    // Replaces the good reply that versionFiles() set for the package, so the list is in order and
    // only the download fails.
    peer_.reply("/pkg/script.zip", 404, "gone");
    serve(reply(Value::array({gameEntry(22100, files)})));
    auto& updater = startUpdater();
    showPage();
    pump_.until([&] { return updater.state == "fail"; }, "the failure");
    clock_.advance(0.3);
    ASSERT_TRUE(box());
    EXPECT_EQ(buttonTitle("btnConfirm"), "重试");
    // The page stays in its downloading state; the failure is shown by the box alone, and its
    // button offers the retry.
    EXPECT_EQ(view()->state, "downloading");
    EXPECT_FALSE(updater.updateManager->gameStarted());
}

TEST_F(UpdaterTest, EnvironmentOfTheUpdateCheck) {
    struct Case {
        std::int64_t testUpgrade;
        std::optional<std::int64_t> stored;
        bool useTestEnv;
        int expected;
        std::string name;
    };
    // A "testUpgradeNew" of 3 wins over the stored environment and gives the mirror. With 0 the
    // stored value decides: 11 gives test, 2 gives mirror, and nothing stored gives official. In
    // the last case "usetestenv" wins over the stored 10.
    const std::vector<Case> cases = {
        {3, 11, false, app::ENV_MIRROR, "ENV_MIRROR"},
        {0, 11, false, app::ENV_TEST, "ENV_TEST"},
        {0, 2, false, app::ENV_MIRROR, "ENV_MIRROR"},
        {0, std::nullopt, false, app::ENV_OFFICIAL, "ENV_OFFICIAL"},
        {0, 10, true, app::ENV_TEST, "ENV_TEST"},
    };
    for (const auto& c : cases) {
        auto& preferences = platform::Preferences::shared();
        preferences.setInteger("testUpgradeNew", c.testUpgrade);
        if (c.stored) {
            preferences.setInteger("LAST_PLUGIN_ENV", *c.stored);
        } else {
            // Removed explicitly, since the value stored by the case before would otherwise still
            // be there.
            preferences.erase("LAST_PLUGIN_ENV");
        }
        // Written for every case, also with "0", so that the flag of one case does not last into
        // the next.
        hostConfig({{"usetestenv", c.useTestEnv ? "1" : "0"}});
        startUpdater();
        EXPECT_EQ(app::PLUGIN_ENV, c.expected) << c.testUpgrade;
        EXPECT_TRUE(log_.contains("PLUGIN_ENV is " + std::to_string(c.expected) + " as " + c.name));
        if (c.useTestEnv) {
            // The choice is also stored: the 10 from before has become 11.
            EXPECT_EQ(preferences.getInteger("LAST_PLUGIN_ENV"), 11);
        }
    }
}

TEST_F(UpdaterTest, UpgradeBoxesByPlatformAndForce) {
    struct Case {
        std::string_view platformName;
        bool forced;
        std::string cancel;
        bool cancelShown;
    };
    // A forced offer words its second button as closing the game, and on iOS hides it. An optional
    // one words it as not upgrading for now and shows it.
    const std::vector<Case> cases = {
        {platform::Device::kIos, true, "关闭游戏", false},
        {platform::Device::kAndroid, true, "关闭游戏", true},
        {platform::Device::kAndroid, false, "暂不升级", true},
    };
    holdTheService();
    for (const auto& c : cases) {
        platform::Device::shared().setPlatformName(c.platformName);
        startUpdater();
        showPage();
        // The service is held, so the machine makes no offer of its own and this one decides what
        // the box shows.
        app::updater->onCheckUIState(offer(c.forced));
        clock_.advance(0.3);
        ASSERT_TRUE(std::dynamic_pointer_cast<qorFW::ConfirmBox>(box()));
        EXPECT_EQ(member<platform::Label>("labelTips")->string(), "新版本来了");
        EXPECT_EQ(buttonTitle("btnConfirm"), "现在更新");
        EXPECT_EQ(buttonTitle("BtnCancel"), c.cancel);
        EXPECT_EQ(member<platform::Node>("BtnCancel")->isVisible(), c.cancelShown);
    }
}

TEST_F(UpdaterTest, OnlyWebAddressesAreOpenedForTheUpgrade) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Only http and https count, and the scheme is compared without regard to case, so "HTTP:"
    // passes. Script, file and store-install addresses are refused, and so is an empty one.
    const std::vector<Case> cases = {{"https://example.com/app", true},
                                     {"HTTP://example.com/app", true},
                                     {"javascript:alert(1)", false},
                                     {"file:///etc/passwd", false},
                                     {"itms-services://?action=download", false},
                                     {"", false}};
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    holdTheService();
    startUpdater();
    showPage();
    for (const auto& c : cases) {
        // Empties the list of opened addresses, so each case counts from 0. The reset also drops
        // the platform, which is why it is set again.
        platform::Device::shared().reset();
        platform::Device::shared().setPlatformName(platform::Device::kIos);
        app::updater->onCheckUIState(offer(true, c.url));
        clock_.advance(0.3);
        press("btnConfirm");
        const auto& opened = platform::Device::shared().openedUrls();
        EXPECT_EQ(opened.size(), c.opened ? 1U : 0U) << c.url;
        EXPECT_EQ(app::isWebAddress(c.url), c.opened) << c.url;
        // Closes the box of this case, so that the next press meets the button of the next offer.
        page_->view->closePopBox();
        clock_.advance(0.3);
    }
    EXPECT_TRUE(log_.contains("upgrade address is not an http or https address; not opened"));
}

TEST_F(UpdaterTest, AndroidUpgradeGoesToTheHostAndItsCancelAsksAgain) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    // With no "ef" in the entry this is a forced offer.
    serve(reply(Value::table(),
                Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "https://example.com/a.apk"}})));
    auto& updater = startUpdater();
    showPage();
    pump_.until([&] { return !updater.updateInfo.isNil(); }, "the offer");
    clock_.advance(0.3);
    press("btnConfirm");
    const auto calls = bridge_->callsOf("showUpgradeDialog");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].arguments[1], Value("https://example.com/a.apk"));
    // The file name is the MD5 of the address with ".apk" added, so the same address gives the
    // same name each time.
    EXPECT_EQ(calls[0].arguments[4],
              Value(platform::crypto::md5Hex("https://example.com/a.apk") + ".apk"));
    // Answers the most recent native call, which is the upgrade dialog, by its position in the
    // record. The cancelled download leads back to the check, and the service is asked a second
    // time.
    ASSERT_TRUE(bridge_->callBack(bridge_->calls().size() - 1, R"({"event":"cancelDownload"})"));
    pump_.until([&] { return requestsTo(kParams) == 2; }, "the second request");
}

TEST_F(UpdaterTest, AnOfferWhoseAddressCannotBeOpenedStaysWithItsOtherButton) {
    struct Case {
        std::string_view platformName;
        std::string url;
        bool forced;
        std::string logged;
    };
    // Three reasons why nothing can be opened: an address of another kind on Android, a desktop
    // build that installs no upgrade even from a web address, and a forced offer on iOS. In each
    // the box must keep a visible second button, or the user would have no way on.
    const Case cases[] = {
        {platform::Device::kAndroid, "market://details?id=lobby", false,
         "upgrade address is not an http or https address; not opened: "
         "market://details?id=lobby; the offer stays open"},
        {platform::Device::kDesktop, "https://example.com/app", false,
         "the desktop build installs no upgrade; the offer stays open"},
        // A forced offer on iOS has one button only where its address can be opened.
        {platform::Device::kIos, "itms-services://?action=download", true,
         "upgrade address is not an http or https address; not opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        platform::Device::shared().setPlatformName(c.platformName);
        serve(reply(
            Value::table(),
            Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", c.url}, {"ef", c.forced ? 1 : 0}})));
        auto& updater = startUpdater();
        showPage();
        pump_.until([&] { return !updater.updateInfo.isNil(); }, "the offer");
        clock_.advance(0.3);
        press("btnConfirm");
        // A whole second passes after the press, so a box that closed late or a game that started
        // late would be noticed.
        pump_.run(1.0);
        EXPECT_TRUE(log_.contains(c.logged));
        EXPECT_TRUE(bridge_->callsOf("showUpgradeDialog").empty());
        EXPECT_TRUE(platform::Device::shared().openedUrls().empty());
        ASSERT_TRUE(std::dynamic_pointer_cast<qorFW::ConfirmBox>(box()));
        EXPECT_TRUE(member<platform::Node>("BtnCancel")->isVisible());
        EXPECT_FALSE(updater.updateManager->gameStarted());
        press("BtnCancel");
        // The second button keeps its meaning after the failed try: it ends the app for a forced
        // offer and goes on with the start for an optional one.
        if (c.forced) {
            EXPECT_TRUE(platform::Director::shared().isEnded());
        } else {
            pump_.until([&] { return updater.updateManager->gameStarted(); }, "the start");
        }
    }
}

TEST_F(UpdaterTest, DecliningAnOptionalOfferGoesOnAndRefusingAForcedOneEndsTheApp) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    serve(reply(Value::table(),
                Value::record({{"vs", "1.0.2"}, {"vn", 8}, {"url", "u"}, {"ef", 0}})));
    auto& updater = startUpdater();
    showPage();
    pump_.until([&] { return !updater.updateInfo.isNil(); }, "the offer");
    clock_.advance(0.3);
    press("BtnCancel");
    pump_.until([&] { return updater.updateManager->gameStarted(); }, "the start");
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));

    // A second start in the same test. The service is now held, so the forced offer below comes
    // from the test alone, and the reference to the first updater is not used again.
    holdTheService();
    startUpdater();
    showPage();
    app::updater->onCheckUIState(offer(true));
    clock_.advance(0.3);
    press("BtnCancel");
    EXPECT_TRUE(log_.contains("will exit game!!!"));
    EXPECT_TRUE(platform::Director::shared().isEnded());
}

TEST_F(UpdaterTest, OneFailureBoxAtATimeAndItsRetryRepeatsTheState) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    peer_.reply(std::string(kParams), 500, "busy");
    auto& updater = startUpdater();
    showPage();
    pump_.until([&] { return updater.state == "fail"; }, "the failure");
    clock_.advance(0.3);
    ASSERT_TRUE(box());
    EXPECT_EQ(member<platform::Label>("labelTips")->string(), "游戏初始化失败，请检查网络");
    EXPECT_EQ(buttonTitle("btnConfirm"), "重试");
    EXPECT_EQ(buttonTitle("BtnCancel"), "取消");
    const auto first = box();
    // A second failure arrives while the box is open. The comparison is by pointer, so even an
    // equal new box in its place would be noticed.
    updater.onCheckFail(Value::record({{"failReason", "totalUpdateHTTP"}}));
    clock_.advance(0.3);
    EXPECT_EQ(box(), first);

    // The service must answer well before the button is pressed, because the retry sends its
    // request again.
    serve(reply(Value::table()));
    press("btnConfirm");
    pump_.until([&] { return updater.updateManager->gameStarted(); }, "the start after the retry");
    EXPECT_EQ(requestsTo(kParams), 2U);
}

TEST_F(UpdaterTest, OfflineChoiceAfterAFailureStartsWithAFailedCheck) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    // This flag turns the cancel button of the failure box into an entry to the offline game.
    hostConfig({{"openSingleGame", "1"}});
    holdTheService();
    auto& updater = startUpdater();
    showPage();
    updater.onCheckFail(Value::record({{"failReason", "totalUpdateHTTP"}}));
    clock_.advance(0.3);
    EXPECT_EQ(buttonTitle("BtnCancel"), "进入单机");
    press("BtnCancel");
    // The game starts all the same, in the mode without a download, but the failed check stays
    // marked for the lobby stage.
    EXPECT_FALSE(app::updaterSuccOrFail);
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));
}

TEST_F(UpdaterTest, TheDesktopStartThroughTheUpdaterAsksTheServiceThenRunsTheLobbyStage) {
    // The desktop substitute's app is version code 6: no newer app.
    serve(reply(Value::table(), Value::record({{"vs", "1.0.9"}, {"vn", 6}, {"url", ""}})));
    app::startDesktopUpdater(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
    // Noted before the pump runs, as in startUpdater(), so that the controller made by the lobby
    // stage can be told from this one.
    updaterController_ = gBaseLogic;
    ASSERT_TRUE(app::updater);
    pump_.until([] { return app::updater->updateManager->gameStarted(); }, "the start");
    pump_.run(0.2);
    EXPECT_EQ(requestsTo(kParams), 1U);
    EXPECT_EQ(platform::PluginProxy::getInstance()->getVersionName(), "1.0.9");
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));
    ASSERT_TRUE(gBaseLogic);
    EXPECT_NE(gBaseLogic, updaterController_);
    EXPECT_TRUE(gBaseLogic->lobbyLogic);
}

TEST_F(UpdaterTest, TimingsAreKeptInMilliseconds) {
    holdTheService();
    auto& updater = startUpdater();
    proxy_->milliseconds = 2000;
    updater.onAnalyseTimerBegin("LOGIN_STEP_DURA", "UpdaterTotalHttp");
    proxy_->milliseconds = 2350;
    updater.onAnalyseTimerEnd("LOGIN_STEP_DURA", "UpdaterTotalHttp");
    // This timer was never begun. Its end is kept as 0, not as the full clock value.
    updater.onAnalyseTimerEnd("DOWNLOADING", "UpdaterSucc");
    // Begun at 2000 and ended at 2350, so 350 milliseconds.
    EXPECT_EQ(app::StartUpdater["LOGIN_STEP_DURA"]["UpdaterTotalHttp"], Value(350));
    EXPECT_EQ(app::StartUpdater["DOWNLOADING"]["UpdaterSucc"], Value(0));
    updater.onNextState("CheckSDK");
    EXPECT_EQ(updater.state, "CheckSDK");
    EXPECT_EQ(app::stateTips("CheckScripts"), "载入游戏");
    // A state without words of its own gets the general loading text.
    EXPECT_EQ(app::stateTips("whatever"), "正在载入资源");
    EXPECT_EQ(app::failTips(10), "网络不太给力，建议您选择单机游戏或者重试。");
}

}  // namespace
}  // namespace update_tests
