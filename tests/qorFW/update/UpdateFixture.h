/*
 * Gives the update tests a device, a clock and an update service of their own, so that the update
 * machine runs in full without a real network. The constructor clears global state, writes the
 * host files and makes the first controller; the destructor clears that state again and puts the
 * settings back. A typical test builds a reply with the helpers, hands it to serve(), and calls
 * start(), which makes a manager with a recording listener and pumps the clock until the scripts
 * start or the machine waits. What happened is then read from the listener, the log and the peer's
 * requests. Tests that go through the whole updater call webServicesOnThePeer() first.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/StageReset.h"
#include "app/ios_main.h"
#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/UpdateListener.h"
#include "qorFW/UpdateManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/RecordingPluginProxy.h"
#include "support/TempDir.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

namespace update_tests {

using qor::Value;

// Writes down what the machine tells it, one line a call.
class TestListener : public qorFW::UpdateListener {
  public:
    void onNextState(std::string_view state) override {
        calls.push_back("state " + std::string(state));
    }
    void showLoadingPercent(double now, double total) override {
        // Whole numbers come out without decimals, so 10 of 100 is written as "percent 10/100".
        calls.push_back("percent " + Value(now).toText() + "/" + Value(total).toText());
    }
    void onAnalyseTimerBegin(std::string_view group, std::string_view key) override {
        calls.push_back("begin " + std::string(group) + "." + std::string(key));
    }
    void onAnalyseTimerEnd(std::string_view group, std::string_view key) override {
        calls.push_back("end " + std::string(group) + "." + std::string(key));
    }
    void onCheckFail(const Value& info) override {
        failInfo = info;
        calls.push_back("fail " + info["failReason"].toText() + " " + info["failState"].toText());
    }
    void onCheckUIState(const Value& info) override {
        checkInfo = info;
        calls.push_back("offer " + info["state"].toText());
    }
    void dispatchEvent(const Value& event) override {
        calls.push_back("event " + event["name"].toText() + " " + event["message"]["ret"].toText());
    }
    // With the 1500 milliseconds the fixture gives the proxy, a start at 1000 makes the total time
    // 500.
    std::int64_t startTimer1() const override { return 1000; }

    // Compares whole lines: "state CheckSDK" matches, "CheckSDK" alone does not.
    bool saw(std::string_view call) const {
        for (const auto& line : calls) {
            if (line == call) {
                return true;
            }
        }
        return false;
    }
    // True once a failure or an offer has been reported. Nothing here clears the two values, so a
    // test that goes on with the same listener sets them back to nil itself if it wants settle()
    // to wait for a new report.
    bool waiting() const { return !failInfo.isNil() || !checkInfo.isNil(); }

    std::vector<std::string> calls;
    Value failInfo;
    Value checkInfo;
};

// One package of the main package as the update service lists it, and its file.
struct PackageFile {
    std::string name;
    int type = 1;
    std::string bytes;
    bool lazy = false;
};

// A fresh device for each test: virtual clock, writable folder, the recording proxy (app
// version code 7), the desktop, an application controller with its plugin manager, and the
// update service and package files on a loopback HTTP peer.
class UpdateFixture : public ::testing::Test {
  protected:
    static constexpr std::string_view kParams = "/get/loading/params";

    // The settings are copied before anything is changed, since webServicesOnThePeer() installs
    // others for the whole process.
    UpdateFixture() : savedSettings_(platform::Settings::shared()) {
        // The application state is global, so what an earlier test left is cleared before this one
        // builds its own.
        app::resetStage(app::StageReset::Everything);
        platform::Device::shared().reset();
        auto& files = platform::Files::shared();
        const std::string host = folder_.file("host");
        files.makeFolder(host);
        files.addSearchPath(host);
        files.addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes");
        // Names the same packet, com.test.lobby, that begin() gives to the manager, and a single
        // plugin. It is in place before makeController() starts the plugin manager.
        std::ofstream(host + "/plugins.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>game</key><array><dict><key>PacketName</key><string>com.test.lobby</string>"
               "</dict></array><key>plugins</key><array><dict><key>name</key><string>"
               "SessionGuest</string><key>type</key><string>5</string></dict></array></dict>"
               "</plist>\n";
        qorFW::loadLogEventDefine();
        // Set before a controller or manager exists; the expected timings are worked out from this
        // value.
        proxy_->milliseconds = 1500;
        makeController();
    }
    ~UpdateFixture() override {
        // Requests are cancelled first, so that no late answer reaches the state being torn down
        // below. The members, the peer among them, are destroyed only after this body.
        platform::Http::shared().cancelAll();
        app::resetStage(app::StageReset::Everything);
        qorFW::ccb.clear();
        qorFW::PageRegistry::shared().clear();
        platform::Device::shared().reset();
        platform::Director::shared().reset();
        platform::Settings::install(savedSettings_);
    }

    // Every web service of every environment on the peer, so that a start of the machine by
    // the loading page, and the lobby stage after it, ask the peer and no other address.
    void webServicesOnThePeer() {
        // The address of the root path, so the parts appended below begin without a slash.
        const std::string base = peer_.url("/");
        Value hosts = Value::table();
        for (const char* host : {"web", "login2", "pay", "activity"}) {
            hosts.set(host, base);
        }
        // The same host table goes under all four names; whichever environment a test selects, the
        // requests end at the peer.
        Value servers = Value::table();
        for (const char* environment : {"official", "test", "mirror", "review"}) {
            servers.set(environment, hosts);
        }
        const Value settings = Value::record({{"servers", servers},
                                              {"CONTACT_URL", base + "contact/service"},
                                              {"httpClientUrl", base},
                                              {"imageCacheBase", base + "imagecache/"},
                                              {"loopbackBase", base}});
        // The settings travel the way a real start gets them, as a file named by an argument. They
        // stay installed until the destructor brings back the saved ones.
        const std::string file = files_.file("settings.json");
        std::ofstream(file) << qor::toJson(settings).text;
        app::installSettings({"--settings=" + file});
    }

    // The updater stage of a start: the endpoints of the update service and the first
    // controller with its plugin manager.
    void makeController() {
        app::loadConfig();
        // Assigned after loadConfig() so that the peer's addresses are the ones that stand when
        // the machine starts.
        app::URL = Value::record({{"APP_UPDATE_INIT_ALL", peer_.url(std::string(kParams))},
                                  {"APP_UPDATE_INIT_ALL_REVIEW", peer_.url("/review/params")}});
        gBaseLogic = std::make_shared<qorFW::BaseLogic>();
        gBaseLogic->initPluginManager();
        // A second owner of the controller lets a test see whether the lobby stage has put a new
        // one into gBaseLogic. Because the old object stays alive, a new one cannot get the same
        // address and compare equal by chance.
        updaterController_ = gBaseLogic;
    }

    // Writes a zip of `entries` (name, content) and gives its bytes.
    std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
        testing_support::ZipBuilder zip;
        for (const auto& [name, content] : entries) {
            zip.file(name, content);
        }
        // The counter gives each archive a name of its own, zip1.zip, zip2.zip and so on, so no
        // call overwrites another's file.
        const std::string path = files_.file("zip" + std::to_string(++zips_) + ".zip");
        EXPECT_TRUE(zip.write(path));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Serves the files and gives their version_files map.
    Value versionFiles(const std::vector<PackageFile>& packages) {
        auto map = Value::table();
        for (const auto& package : packages) {
            const std::string path = "/pkg/" + package.name + ".zip";
            peer_.reply(path, 200, package.bytes, "application/zip");
            auto record =
                Value::record({{"name", package.name},
                               {"v", platform::crypto::md5Hex(package.bytes)},
                               {"type", package.type},
                               {"ext", package.name},
                               {"path", peer_.url(path)},
                               {"size", static_cast<std::int64_t>(package.bytes.size())}});
            // The key is left out for ordinary packages instead of being set to 0.
            if (package.lazy) {
                record.set("isLazy", 1);
            }
            map.set(package.name, record);
        }
        return map;
    }

    // The usual package: a code zip with a layout, and a resource zip with a picture.
    Value mainPackage() {
        return versionFiles(
            {{"script", 0, zipBytes({{"interfaces/Lobby.json", "{\"from\":\"download\"}"}})},
             {"images", 1, zipBytes({{"images/new.png", "picture"}})}});
    }

    // The id 41 is the game id the machine sends in its request form.
    static Value gameEntry(const Value& versionCode, const Value& files, int forceupdate = 0) {
        return Value::record({{"game_id", 41},
                              {"version", "2.0"},
                              {"versioncode", versionCode},
                              {"version_files", files},
                              {"forceupdate", forceupdate}});
    }

    // A complete loading-parameters reply: no newer app, online parameters, the entries.
    static Value reply(const Value& gameconfig, const Value& versionupdate = Value()) {
        // The app of the fixture has version code 7. The default "vn" of 7 is therefore no newer
        // app and makes no offer, and the "ver_code" of 6 belongs to another version, so it sets
        // no review mark.
        return Value::record(
            {{"versionupdate", versionupdate.isNil()
                                   ? Value::record({{"vs", "1.0.1"}, {"vn", 7}, {"url", ""}})
                                   : versionupdate},
             {"gameconfig", gameconfig},
             {"onlineparam", Value::record({{"ver_code", 6}, {"ios_review", 0}})}});
    }

    // A later call replaces the answer for the same path, which is how the retry tests turn a
    // failing service into a working one.
    void serve(const Value& body) {
        peer_.reply(std::string(kParams), 200, qor::toJson(body).text, "application/json");
    }

    // One start: the updater stage made, a manager made, handed its start data and its
    // listener, and run until the scripts start or the machine waits for its listener.
    std::shared_ptr<qorFW::UpdateManager> start() {
        auto manager = begin();
        settle(*manager);
        return manager;
    }

    // A start left running.
    std::shared_ptr<qorFW::UpdateManager> begin() {
        // Each start gets a new controller and a new listener, so calls and answers of an earlier
        // start in the same test do not mix with these.
        makeController();
        listener_ = std::make_shared<TestListener>();
        auto manager = std::make_shared<qorFW::UpdateManager>();
        manager->init(Value::record(
            {{"packageName", "com.test.lobby"},
             {"versionInfo", Value::record({{"version_name", "1.0.1"}, {"version_code", 7}})},
             {"fwVersion", 14061101}}));
        // The listener and the lobby stage are handed over before run(), so that the first
        // reported state is already recorded and the machine has a stage to go to at its end.
        manager->setListener(listener_);
        manager->setLobbyStage(app::ios_main);
        manager->run();
        return manager;
    }

    // Needs a listener from begin(). After the awaited event it pumps another half second, so that
    // calls following directly on it are recorded too.
    void settle(const qorFW::UpdateManager& manager) {
        pump_.until([&] { return manager.gameStarted() || listener_->waiting(); },
                    "the scripts to start or the machine to wait");
        pump_.run(0.5);
    }

    std::size_t requestsTo(std::string_view path) const {
        std::size_t count = 0;
        for (const auto& request : peer_.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    static std::string pref(std::string_view key) {
        return platform::Preferences::shared().getText(key);
    }

    // The order counts: pump_ is built from clock_, so the clock is declared first and, as members
    // are destroyed in reverse, outlives it.
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::RecordingPluginProxy::Installed proxy_;
    testing_support::TempDir files_;
    testing_support::HttpPeer peer_;
    std::shared_ptr<TestListener> listener_;
    int zips_ = 0;
    std::shared_ptr<qorFW::BaseLogic> updaterController_;
    platform::Settings savedSettings_;
};

}  // namespace update_tests
