#include <filesystem>

#include "UpdateFixture.h"
#include "platform/storage/Files.h"
#include "qorFW/ResourceManager.h"

namespace update_tests {
namespace {

class MainPackage : public UpdateFixture {
  protected:
    std::string gameFolder() const {
        return platform::Files::shared().writablePath() + "/game/mainGameDownload41/";
    }
    bool searched(const std::string& folder) const {
        for (const auto& path : platform::Files::shared().searchPaths()) {
            if (path == folder || path + "/" == folder) {
                return true;
            }
        }
        return false;
    }
    std::size_t packageRequests() const {
        std::size_t count = 0;
        for (const auto& request : peer_.requests()) {
            count += request.path.rfind("/pkg/", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MainPackage, FirstStartInstallsANewerPackageAndTheSecondHandsItOver) {
    const Value files = mainPackage();
    serve(reply(Value::array({gameEntry(22100, files)})));
    {
        const auto first = start();
        EXPECT_TRUE(first->gameStarted());
        EXPECT_EQ(packageRequests(), 2U);
        EXPECT_TRUE(listener_->saw("event MSG_RES_MODULE_BATCH_DOWNLOAD 0"));
        EXPECT_TRUE(listener_->saw("end DOWNLOADING.UpdaterSucc"));
        EXPECT_EQ(pref("mainGameVersion"), "22100");
        EXPECT_EQ(pref("mainGameCode"), gameFolder() + "script/script.zip");
        EXPECT_EQ(qor::fromJson(pref("mainGameRes")).value[gameFolder() + "images/"], Value(1));
        EXPECT_FALSE(pref("MAIN_VERSION").empty());
        EXPECT_TRUE(platform::Files::shared().fileExists(gameFolder() + "images/images/new.png"));
        EXPECT_TRUE(log_.contains("scripts start in mode download"));
        ASSERT_TRUE(gBaseLogic);
        EXPECT_NE(gBaseLogic, updaterController_);
        EXPECT_TRUE(gBaseLogic->updaterSuccOrFail);
    }

    const auto second = start();
    EXPECT_TRUE(second->gameStarted());
    EXPECT_EQ(packageRequests(), 2U);
    EXPECT_EQ(second->readSubPkgVer(41, "script"), files["script"]["v"].toText());
    EXPECT_EQ(
        platform::Files::shared().searchPaths().front().rfind(gameFolder() + "script/script", 0),
        0U);
    const auto layout = platform::Files::shared().fullPathFor("interfaces/Lobby.json");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(platform::Files::shared().readFile(*layout), "{\"from\":\"download\"}");
    EXPECT_TRUE(platform::Files::shared().fullPathFor("images/new.png").has_value());
    ASSERT_TRUE(gBaseLogic);
    EXPECT_NE(gBaseLogic, updaterController_);
}

TEST_F(MainPackage, DownloadStatusFollowsTheBatch) {
    const auto idle = std::make_shared<qorFW::UpdateManager>();
    EXPECT_EQ(idle->checkDownloadStatus()["downloadingFile"], Value("unknown"));
    EXPECT_EQ(idle->checkDownloadStatus()["allFilesCount"], Value(0));

    const Value files = mainPackage();
    peer_.silent("/pkg/images.zip");
    serve(reply(Value::array({gameEntry(22100, files)})));
    const auto manager = begin();
    pump_.until([&] { return manager->checkDownloadStatus()["finishedFilesCount"] == Value(1); },
                "the first package");
    pump_.run(0.3);
    const Value status = manager->checkDownloadStatus();
    EXPECT_EQ(status["allFilesCount"], Value(2));
    EXPECT_EQ(status["downloadingFile"], Value("images"));
    const double planned = files["script"]["size"].asNumber() + files["images"]["size"].asNumber();
    EXPECT_EQ(status["downloadTotal"], Value(planned));
    EXPECT_FALSE(manager->gameStarted());
    peer_.release();
}

TEST_F(MainPackage, DamagedCodeZipFallsBackToTheBuiltInScripts) {
    serve(reply(Value::array({gameEntry(22100, mainPackage())})));
    start();
    ASSERT_EQ(pref("mainGameVersion"), "22100");
    for (const bool remove : {false, true}) {
        if (remove) {
            platform::Files::shared().removeFile(pref("mainGameCode"));
        } else {
            platform::Files::shared().writeFile(pref("mainGameCode"), "not the package");
        }
        const auto next = start();
        EXPECT_TRUE(next->gameStarted());
        EXPECT_TRUE(log_.contains("is missing or damaged; the built-in scripts start"));
        EXPECT_TRUE(log_.contains("scripts start in mode pre"));
    }
}

TEST_F(MainPackage, ForcedPackageOnWifiDownloadsBeforeTheStart) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    serve(reply(Value::array({gameEntry(22100, mainPackage(), 1)})));
    const auto manager = start();
    EXPECT_EQ(manager->state(), "CheckScripts");
    EXPECT_TRUE(log_.contains("scripts start in mode download"));
    EXPECT_FALSE(log_.contains("scripts start in mode pre"));
    EXPECT_GT(manager->allDownloadSize(), 0);
}

TEST_F(MainPackage, OtherwiseThePackageComesInTheBackgroundForTheNextStart) {
    struct Case {
        int forceupdate;
        bool wifi;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        platform::Device::shared().setPlatformName(platform::Device::kAndroid);
        platform::Device::shared().setWifi(c.wifi);
        platform::Preferences::shared().erase("mainGameVersion");
        platform::Preferences::shared().erase("firstRun");
        serve(reply(Value::array({gameEntry(22100, mainPackage(), c.forceupdate)})));
        const auto manager = start();
        EXPECT_EQ(manager->state(), "SilenceDownload");
        EXPECT_TRUE(log_.contains("scripts start in mode pre"));
        pump_.until([] { return pref("mainGameVersion") == "22100"; }, "the background install");
        EXPECT_FALSE(log_.contains("scripts start in mode download"));
    }
}

TEST_F(MainPackage, FourFailedDownloadsTakeTheFailureRoadAndTheRetryGetsOneMore) {
    const Value files = versionFiles({{"script", 0, zipBytes({{"a.json", "{}"}})}});
    peer_.reply("/pkg/script.zip", 404, "gone");
    serve(reply(Value::array({gameEntry(22100, files)})));
    const auto manager = start();
    EXPECT_EQ(packageRequests(), 4U);
    EXPECT_FALSE(manager->gameStarted());
    EXPECT_EQ(listener_->failInfo["failReason"], Value("downloadFail"));
    EXPECT_EQ(listener_->failInfo["failState"], Value("CheckScripts"));
    EXPECT_EQ(listener_->failInfo["msg"], Value("资源文件加载失败，请检查网络或稍后重试"));
    EXPECT_EQ(pref("mainGameVersion"), "");

    listener_->failInfo = Value();
    manager->runSameState();
    settle(*manager);
    EXPECT_EQ(packageRequests(), 5U);
    EXPECT_EQ(listener_->failInfo["failReason"], Value("downloadFail"));
}

TEST_F(MainPackage, PackageNotMatchingItsMd5IsNotInstalled) {
    auto files = versionFiles({{"script", 0, zipBytes({{"a.json", "{}"}})}});
    files.get("script").set("v", "0123456789abcdef0123456789abcdef");
    serve(reply(Value::array({gameEntry(22100, files)})));
    const auto manager = start();
    EXPECT_EQ(listener_->failInfo["msg"], Value("资源文件无法对应"));
    EXPECT_EQ(pref("mainGameCode"), "");
}

TEST_F(MainPackage, ResourcesThatFailToUnpackAreNotRecordedAsInstalled) {
    testing_support::ZipBuilder bad;
    bad.file("../outside.png", "x");
    const std::string path = files_.file("bad.zip");
    ASSERT_TRUE(bad.write(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Value files =
        versionFiles({{"script", 0, zipBytes({{"a.json", "{}"}})}, {"images", 1, bytes}});
    serve(reply(Value::array({gameEntry(22100, files)})));
    const auto manager = start();
    EXPECT_FALSE(manager->gameStarted());
    EXPECT_EQ(listener_->failInfo["failReason"], Value("downloadFail"));
    EXPECT_EQ(pref("mainGameVersion"), "");
    EXPECT_EQ(pref("mainGameCode"), "");
    EXPECT_EQ(pref("MAIN_VERSION"), "");
    EXPECT_FALSE(platform::Files::shared().fileExists(folder_.file("game/outside.png")));
}

TEST_F(MainPackage, PackageNamesThatAreNotFolderNamesAreNotFetched) {
    for (const char* ext : {"../outside", "a/b", ".."}) {
        auto files = versionFiles({{"script", 0, zipBytes({{"a.json", "{}"}})}});
        files.get("script").set("ext", ext);
        serve(reply(Value::array({gameEntry(22100, files)})));
        listener_.reset();
        const auto manager = start();
        EXPECT_FALSE(manager->gameStarted()) << ext;
        EXPECT_EQ(listener_->failInfo["failReason"], Value("downloadFail")) << ext;
        EXPECT_EQ(packageRequests(), 0U) << ext;
        EXPECT_EQ(pref("mainGameCode"), "") << ext;
    }
    EXPECT_FALSE(platform::Files::shared().folderExists(folder_.file("game/outside")));
}

TEST_F(MainPackage, DecisionsThatStartTheBuiltInScripts) {
    struct Case {
        std::string what;
        Value gameconfig;
        std::string storedVersion;
    };
    auto tooNew = gameEntry(22100, Value::table());
    tooNew.set("extparam", Value::record({{"min_version", "22093"}}));
    const std::vector<Case> cases = {
        {"empty list", Value::table(), ""},
        {"min_version above the built-in", Value::array({tooNew}), ""},
        {"versioncode of the built-in", Value::array({gameEntry("22092", Value::table())}),
         "22092"},
        {"versioncode not a number", Value::array({gameEntry("22x", Value::table())}), ""},
        {"nothing changed",
         Value::array({gameEntry(22100, versionFiles({{"lazy", 1, "z", true}}))}), ""},
    };
    for (const auto& c : cases) {
        platform::Preferences::shared().erase("mainGameVersion");
        serve(reply(c.gameconfig));
        const auto manager = start();
        EXPECT_TRUE(manager->gameStarted()) << c.what;
        EXPECT_EQ(pref("mainGameVersion"), c.storedVersion) << c.what;
        EXPECT_EQ(packageRequests(), 0U) << c.what;
    }
}

TEST_F(MainPackage, LazyPackagesOfCurrentBuiltInScriptsGetTheirFolderSearched) {
    const Value files = versionFiles({{"sounds", 1, "zz", true}, {"script", 0, "code"}});
    serve(reply(Value::array({gameEntry("22092", files)})));
    const auto manager = start();
    EXPECT_TRUE(log_.contains("scripts start in mode pre"));
    EXPECT_EQ(pref("mainGameVersion"), "22092");
    const Value stored = qor::fromJson(pref("mainGameRes")).value;
    EXPECT_EQ(stored[gameFolder() + "sounds/"], Value(1));
    EXPECT_EQ(stored.size(), 1U);
    EXPECT_TRUE(searched(gameFolder() + "sounds/"));
    EXPECT_EQ(packageRequests(), 0U);
}

TEST_F(MainPackage, ALazyPackageOfADownloadIsRecordedOnlyOnceItHasArrived) {
    const std::string sounds = zipBytes({{"sounds/win.ogg", "OGG"}});
    Value files = mainPackage();
    files.set("sounds", versionFiles({{"sounds", 1, sounds, true}})["sounds"]);
    peer_.reply("/pkg/sounds.zip", 200, "not the listed bytes", "application/zip");
    serve(reply(Value::array({gameEntry(22100, files)})));
    start();
    const auto installedToken = [] {
        const auto manager = std::make_shared<qorFW::UpdateManager>();
        return manager->readSubPkgVer(41, "sounds");
    };
    EXPECT_EQ(pref("mainGameVersion"), "22100");
    EXPECT_EQ(installedToken(), "");

    qor::resourceManager->startLazyDownload();
    pump_.until([&] { return log_.contains("lazy package 41_sounds failed"); },
                "the lazy package's answer");
    EXPECT_TRUE(log_.contains("lazy package 41_sounds failed: -8"));
    EXPECT_EQ(installedToken(), "");

    peer_.reply("/pkg/sounds.zip", 200, sounds, "application/zip");
    qor::resourceManager->startLazyDownload();
    pump_.until([&] { return !installedToken().empty(); }, "the lazy package's install");
    EXPECT_TRUE(platform::Files::shared().fileExists(gameFolder() + "sounds/sounds/win.ogg"));
    EXPECT_EQ(installedToken(), files["sounds"]["v"].toText());
}

TEST_F(MainPackage, HandOverHappensOnceAndKeepsTheSuccessFlag) {
    serve(reply(Value::table()));
    const auto manager = start();
    manager->runMain("pre", false);
    EXPECT_TRUE(log_.contains("UpdateManager:runMain has runned!!!!"));
    EXPECT_TRUE(app::updaterSuccOrFail);

    const auto offline = std::make_shared<qorFW::UpdateManager>();
    offline->setLobbyStage(app::ios_main);
    offline->runMain("pre", false);
    EXPECT_FALSE(app::updaterSuccOrFail);
    pump_.run(0.2);
    ASSERT_TRUE(gBaseLogic);
    EXPECT_FALSE(gBaseLogic->updaterSuccOrFail);
}

TEST_F(MainPackage, WithoutALobbyStageTheScriptsStartSaysSoAndKeepsTheController) {
    makeController();
    const auto manager = std::make_shared<qorFW::UpdateManager>();
    manager->runMain("pre", false);
    pump_.run(0.2);
    EXPECT_TRUE(manager->gameStarted());
    EXPECT_TRUE(log_.contains("the scripts start without a lobby stage to run"));
    EXPECT_EQ(gBaseLogic, updaterController_);
}

TEST_F(MainPackage, FirstStartAfterInstallationDropsEarlierResourceFolders) {
    const std::string old = folder_.file("game/mainGameDownload41/images/");
    std::filesystem::create_directories(old);
    auto& prefs = platform::Preferences::shared();
    prefs.setText("mainGameRes", qor::toJson(Value::record({{old, 1}})).text);
    prefs.setText("MAIN_VERSION", "{\"script\":{\"name\":\"script\",\"v\":\"ab\"}}");
    prefs.setText("mainGameCode", "kept");
    const auto manager = std::make_shared<qorFW::UpdateManager>();
    EXPECT_FALSE(platform::Files::shared().folderExists(old));
    EXPECT_EQ(pref("mainGameRes"), "{}");
    EXPECT_EQ(pref("MAIN_VERSION"), "");
    EXPECT_EQ(pref("mainGameCode"), "kept");
    EXPECT_EQ(manager->readSubPkgVer(41, "script"), "");
    EXPECT_EQ(prefs.getInteger("firstRun"), 1);
}

TEST_F(MainPackage, TheOlderCheckAsksItsOwnEndpointAndSkipsTheMinimumVersion) {
    constexpr std::string_view kOldCheck = "/get/game/config";
    struct Case {
        const char* name;
        int status;
        Value body;
        bool started;
        std::string storedVersion;
    };
    const Value tooNew = Value::record({{"game_id", 41},
                                        {"versioncode", app::SCRIPT_VERSION},
                                        {"version_files", Value::table()},
                                        {"extparam", Value::record({{"min_version", 99999}})}});
    const Case cases[] = {
        {"no reply", 500, Value::table(), false, ""},
        {"an empty list", 200, Value::table(), true, ""},
        // The entry applies although its minimum is above the built-in scripts.
        {"an entry above the minimum", 200, Value::array({tooNew}), true,
         std::string(app::SCRIPT_VERSION)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Preferences::shared().erase("mainGameVersion");
        peer_.reply(std::string(kOldCheck), c.status, qor::toJson(c.body).text, "application/json");
        makeController();
        app::URL.set("MAINGAME_VERSION_CTL", peer_.url(std::string(kOldCheck)));
        listener_ = std::make_shared<TestListener>();
        const auto manager = std::make_shared<qorFW::UpdateManager>();
        manager->init(Value::record({{"packageName", "com.test.lobby"}, {"fwVersion", 14061101}}));
        manager->setListener(listener_);
        manager->getMainGameListHTTPConfigOld();
        settle(*manager);

        const auto request = peer_.requests().back();
        EXPECT_EQ(request.path, kOldCheck);
        EXPECT_EQ(request.formValue("pid"), "0");
        EXPECT_EQ(request.formValue("gameid"), "41");
        EXPECT_EQ(request.formValue("pn"), "com.test.lobby");
        EXPECT_EQ(request.formValue("version"), app::VERSION);
        EXPECT_EQ(request.formValue("fwversion"), "14061101");
        EXPECT_EQ(request.formValue("versioncode"), app::SCRIPT_VERSION);
        const std::vector<std::string> timing(listener_->calls.begin(),
                                              listener_->calls.begin() + 4);
        EXPECT_EQ(timing,
                  (std::vector<std::string>{"begin LOGIN_STEP_DURA.UpdaterHTTP", "percent 70/100",
                                            "end LOGIN_STEP_DURA.UpdaterHTTP", "percent 80/100"}));
        EXPECT_EQ(manager->gameStarted(), c.started);
        EXPECT_EQ(pref("mainGameVersion"), c.storedVersion);
        if (!c.started) {
            EXPECT_EQ(listener_->failInfo["failReason"], Value("UpdaterHTTP"));
            EXPECT_EQ(listener_->failInfo["msg"], Value("服务器信息获取失败"));
        }
        pump_.run(0.2);
    }
}

TEST_F(MainPackage, WrittenTokensChangeTheInstalledListInMemoryOnly) {
    auto& prefs = platform::Preferences::shared();
    prefs.setInteger("firstRun", 1);
    const std::string installed = R"({"script":{"name":"script","v":"ab"},"other":{"v":"cd"}})";
    prefs.setText("MAIN_VERSION", installed);
    const auto manager = std::make_shared<qorFW::UpdateManager>();
    manager->writeSubPkgVer(41, "script", "ef");
    manager->writeSubPkgVer(41, "other", "gh");
    EXPECT_EQ(manager->readSubPkgVer(41, "script"), "ef");
    // An entry without a name matches no package.
    EXPECT_EQ(manager->readSubPkgVer(41, "other"), "");
    EXPECT_EQ(pref("MAIN_VERSION"), installed);
}

}  // namespace
}  // namespace update_tests
