#include "qorFW/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/storage/Preferences.h"
#include "qorFW/modules/RecordingDownloadListener.h"
#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/TestPackage.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using modules_test::RecordingDownloadListener;
using qor::Value;
using qorFW::ResourceManager;
using testing_support::TestPackage;
using testing_support::ZipBuilder;

class ResourceManagerTest : public ::testing::Test {
  protected:
    ~ResourceManagerTest() override {
        platform::Http::shared().cancelAll();
        platform::Device::shared().reset();
    }

    std::string gameFolder() const { return folder_.file("game/miniGameDownload103/"); }

    // A package record as the update service lists it.
    Value package(const std::string& path, const TestPackage& content, int type,
                  const std::string& ext) const {
        return Value::record(
            {{"v", content.md5}, {"type", type}, {"ext", ext}, {"path", peer_.url(path)}});
    }

    void start(const Value& packages) {
        manager_->startBatchDownload(packages, ResourceManager::kMiniGameTag, 103, listener_);
    }

    bool ended() const { return !listener_->finished.empty() || !listener_->results.empty(); }

    void runBatch(const Value& packages) {
        start(packages);
        pump_.until([this] { return ended(); }, "the end of the batch");
    }

    testing_support::LogCapture log_;
    testing_support::WritableFolder folder_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    testing_support::HttpPeer peer_;
    std::shared_ptr<ResourceManager> manager_ = std::make_shared<ResourceManager>();
    std::shared_ptr<RecordingDownloadListener> listener_ =
        std::make_shared<RecordingDownloadListener>();
    TestPackage script_ = TestPackage::fromZip(ZipBuilder().file("schema/mini.json", "{}"));
    TestPackage images_ = TestPackage::fromZip(ZipBuilder().file("images/a.png", "png"));
};

TEST_F(ResourceManagerTest, MakesItsCacheFolderAndSamplesTheNetwork) {
    EXPECT_EQ(manager_->downloadPath, folder_.path() + "/download/");
    EXPECT_TRUE(fs::is_directory(manager_->downloadPath));
    EXPECT_TRUE(manager_->netState);
    EXPECT_TRUE(manager_->wifiState);
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    platform::Device::shared().setNetworkReachable(false);
    platform::Device::shared().setWifi(false);
    EXPECT_FALSE(manager_->getNetState());
    EXPECT_FALSE(manager_->getWifiState());
    EXPECT_FALSE(manager_->netState);
    EXPECT_FALSE(std::make_shared<ResourceManager>()->wifiState);
}

TEST_F(ResourceManagerTest, BatchFetchesOnePackageAtATimeAndPlacesThem) {
    script_.serve(peer_, "/pkg/script.zip");
    images_.serve(peer_, "/pkg/images.zip");
    Value packages = Value::record({{"script", package("/pkg/script.zip", script_, 0, "script")},
                                    {"images", package("/pkg/images.zip", images_, 1, "images")}});
    start(packages);
    const Value progress = manager_->checkDlStatus(103);
    EXPECT_EQ(progress["allFilesCount"], Value(2));
    EXPECT_EQ(progress["downloadingFile"], Value("script"));
    EXPECT_EQ(packages["images"]["downloadStatus"], Value(qorFW::DOWNLOAD_WAITING));
    pump_.until([this] { return ended(); }, "the end of the batch");

    ASSERT_EQ(listener_->finished.size(), 1U);
    EXPECT_TRUE(listener_->results.empty());
    EXPECT_EQ(listener_->begins, (decltype(listener_->begins){{103, "miniGameDownload"}}));
    EXPECT_TRUE(listener_->finished[0].second.sameTable(packages));
    const Value script = packages["script"];
    EXPECT_EQ(script["downloadStatus"], Value(qorFW::DOWNLOAD_DONE));
    EXPECT_EQ(script["codeTarget"], Value(gameFolder() + "script/script.zip"));
    EXPECT_TRUE(fs::exists(script["unzipFileName"].asText()));
    EXPECT_EQ(packages["images"]["targetPath"], Value(gameFolder() + "images/"));
    EXPECT_TRUE(fs::is_directory(gameFolder() + "images/"));
    EXPECT_EQ(*platform::crypto::md5FileHex(packages["images"]["unzipFileName"].asText()),
              images_.md5);
    // The batch is forgotten once it ended.
    EXPECT_EQ(manager_->checkDlStatus(103)["allFilesCount"], Value(0));
    EXPECT_EQ(peer_.requestCount(), 2U);
}

TEST_F(ResourceManagerTest, InstalledAndLazyPackagesEndTheBatchAtOnce) {
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")},
                                    {"images", package("/i.zip", images_, 1, "images")}});
    packages["images"]["isLazy"] = 1;
    listener_->tokens["script"] = script_.md5;
    start(packages);
    ASSERT_EQ(listener_->finished.size(), 1U);
    EXPECT_EQ(peer_.requestCount(), 0U);
    const Value lazy = manager_->getLazyDownload();
    EXPECT_EQ(lazy["103_images"]["targetPath"], Value(gameFolder() + "images/"));
    EXPECT_EQ(lazy["103_images"]["v"], Value(images_.md5));
}

TEST_F(ResourceManagerTest, FailuresHaltTheBatchAndARetryFetchesOnlyWhatIsLeft) {
    script_.serve(peer_, "/s.zip");
    peer_.reply("/i.zip", 200, "not the package");
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")},
                                    {"images", package("/i.zip", images_, 1, "images")}});
    runBatch(packages);
    ASSERT_EQ(listener_->results.size(), 1U);
    EXPECT_EQ(listener_->results[0]["ret"], Value(qorFW::kMd5MismatchRet));
    EXPECT_EQ(listener_->results[0]["msg"], Value("资源文件无法对应"));
    EXPECT_EQ(listener_->results[0]["gameId"], Value(103));
    EXPECT_EQ(packages["images"]["downloadStatus"], Value(qorFW::DOWNLOAD_FAILED));
    EXPECT_FALSE(packages["images"].value().has("unzipFileName"));
    const std::string cache =
        manager_->downloadPath + platform::crypto::md5Hex(peer_.url("/i.zip")) + ".zip";
    EXPECT_FALSE(fs::exists(cache));
    // Halted: nothing more is asked for until the owner starts the batch again.
    pump_.run(1.0);
    EXPECT_EQ(peer_.requestCount(), 2U);

    images_.serve(peer_, "/i.zip");
    listener_->results.clear();
    runBatch(packages);
    ASSERT_EQ(listener_->finished.size(), 1U);
    EXPECT_EQ(peer_.requestCount(), 3U);
    EXPECT_EQ(peer_.requests().back().path, "/i.zip");
}

TEST_F(ResourceManagerTest, DownloadsThatDoNotCountAreFailures) {
    struct Case {
        const char* name;
        std::function<void(testing_support::HttpPeer&)> serve;
    };
    const std::string body = script_.bytes;
    const Case cases[] = {
        {"error page", [&](auto& peer) { peer.reply("/s.zip", 404, body); }},
        {"server error", [&](auto& peer) { peer.reply("/s.zip", 500, body); }},
        {"cut short", [&](auto& peer) { peer.cutShort("/s.zip", body, body.size() / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_->results.clear();
        c.serve(peer_);
        Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")}});
        runBatch(packages);
        ASSERT_EQ(listener_->results.size(), 1U);
        EXPECT_EQ(listener_->results[0]["ret"], Value(qorFW::kDownloadFailedRet));
        EXPECT_EQ(listener_->results[0]["msg"], Value("资源文件加载失败，请检查网络或稍后重试"));
        EXPECT_EQ(packages["script"]["downloadStatus"], Value(qorFW::DOWNLOAD_FAILED));
        EXPECT_TRUE(fs::is_empty(manager_->downloadPath));
        EXPECT_TRUE(log_.contains("download fail for " + peer_.url("/s.zip")));
        manager_ = std::make_shared<ResourceManager>();
    }
}

TEST_F(ResourceManagerTest, ADoneRecordIsNotFetchedAgainEvenWithANewToken) {
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")}});
    packages["script"]["downloadStatus"] = qorFW::DOWNLOAD_DONE;
    start(packages);
    EXPECT_EQ(listener_->finished.size(), 1U);
    EXPECT_EQ(peer_.requestCount(), 0U);
}

TEST_F(ResourceManagerTest, ARecordedBatchIsKeptAndLookedUpByName) {
    peer_.silent("/s.zip");
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")}});
    start(packages);
    Value second = Value::record({{"script", package("/s.zip", script_, 0, "script")}});
    start(second);
    EXPECT_TRUE(manager_->downloadInfo[103].sameTable(packages));
    EXPECT_FALSE(second["script"].value().has("downloadStatus"));
}

TEST_F(ResourceManagerTest, StartingARunningBatchAgainFetchesStillOneAtATime) {
    peer_.silent("/s.zip");
    images_.serve(peer_, "/i.zip");
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")},
                                    {"images", package("/i.zip", images_, 1, "images")}});
    start(packages);
    start(packages);
    pump_.run(1.0);
    EXPECT_EQ(peer_.requestCount(), 1U);
    EXPECT_EQ(packages["images"]["downloadStatus"], Value(qorFW::DOWNLOAD_WAITING));
    peer_.release();
    pump_.until([this] { return ended(); }, "the end of the first package");
}

TEST_F(ResourceManagerTest, UnsafeNamesFailTheirPackageWithoutTouchingTheNetwork) {
    for (const auto& [name, ext] : {std::pair{"../x", "script"}, std::pair{"script", "../.."},
                                    std::pair{"script", ".."}, std::pair{"a/b", "script"}}) {
        SCOPED_TRACE(std::string(name) + " " + ext);
        listener_->results.clear();
        manager_ = std::make_shared<ResourceManager>();
        Value packages = Value::record({{name, package("/s.zip", script_, 0, ext)}});
        runBatch(packages);
        ASSERT_EQ(listener_->results.size(), 1U);
        EXPECT_EQ(listener_->results[0]["ret"], Value(qorFW::kNoFolderRet));
        EXPECT_EQ(packages[name]["downloadStatus"], Value(qorFW::DOWNLOAD_FAILED));
    }
    EXPECT_EQ(peer_.requestCount(), 0U);
    EXPECT_TRUE(log_.contains("names an unsafe folder"));
    EXPECT_FALSE(fs::exists(folder_.file("game/x")));
}

TEST_F(ResourceManagerTest, AFolderThatCannotBeMadeIsReported) {
    std::ofstream(folder_.file("game")) << "a file where the folder belongs";
    Value packages = Value::record({{"script", package("/s.zip", script_, 0, "script")}});
    runBatch(packages);
    ASSERT_EQ(listener_->results.size(), 1U);
    EXPECT_EQ(listener_->results[0]["ret"], Value(qorFW::kNoFolderRet));
    EXPECT_EQ(listener_->results[0]["msg"], Value("无法创建目录"));
    EXPECT_TRUE(log_.contains("ResourceManager:CAN'T SET download PATH"));
    EXPECT_FALSE(packages["script"].value().has("downloadStatus"));
}

TEST_F(ResourceManagerTest, OnIosTheListenerIsNotToldOfTheBeginning) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    start(Value::table());
    EXPECT_TRUE(listener_->begins.empty());
    EXPECT_EQ(listener_->finished.size(), 1U);
}

TEST_F(ResourceManagerTest, CheckFileNeedsTheFileAndItsMd5) {
    const std::string file = folder_.file("f.bin");
    std::ofstream(file) << "bytes";
    const std::string md5 = platform::crypto::md5Hex("bytes");
    EXPECT_TRUE(manager_->checkFile(file, md5));
    EXPECT_FALSE(manager_->checkFile(file, ""));
    EXPECT_FALSE(manager_->checkFile(folder_.file("missing"), md5));
    EXPECT_FALSE(manager_->checkFile(file, platform::crypto::md5Hex("other")));
}

TEST_F(ResourceManagerTest, PlannedSizeComesFromTheListedSizes) {
    Value packages = Value::record({{"a", Value::record({{"hasDiff", true}, {"size", "1500"}})},
                                    {"b", Value::record({{"hasDiff", true}, {"size", 500}})},
                                    {"c", Value::record({{"hasDiff", false}, {"size", 9}})}});
    EXPECT_EQ(manager_->getBatchDownloadSize(packages), 2000);
    packages["a"]["hasDiff"] = false;
    packages["b"]["hasDiff"] = false;
    EXPECT_EQ(manager_->getBatchDownloadSize(packages), 10000);
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    testing_support::RecordingPluginProxy::Installed proxy;
    proxy->frameworkVersion = platform::PluginProxy::kRemoteSizeVersion - 1;
    EXPECT_EQ(manager_->getBatchDownloadSize(packages), 0);
    EXPECT_EQ(manager_->frameworkVersion, platform::PluginProxy::kRemoteSizeVersion - 1);
    EXPECT_FALSE(log_.contains("DownloadRequest"));
}

TEST_F(ResourceManagerTest, TheMissingLengthQueryIsLoggedOnce) {
    const Value packages = Value::record({{"a", Value::record({{"hasDiff", true}})}});
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    manager_->setFrameworkVersion(platform::PluginProxy::kRemoteSizeVersion);
    EXPECT_EQ(manager_->getBatchDownloadSize(packages), 0);
    EXPECT_EQ(manager_->getBatchDownloadSize(packages), 0);
    const auto& lines = log_.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("the desktop host has no DownloadRequest") !=
                                       std::string::npos;
                            }),
              1);
}

// ---- Pictures

class ImageFetch : public ResourceManagerTest {
  protected:
    void fetch(const std::string& address, bool useCache) {
        manager_->imgFileDown(
            address, useCache, [this](const std::string& path) { done_.push_back(path); },
            [this](const std::string& what) { failed_.push_back(what); });
    }
    void fetchAndWait(const std::string& address, bool useCache) {
        const std::size_t before = done_.size() + failed_.size();
        fetch(address, useCache);
        pump_.until([&] { return done_.size() + failed_.size() > before; }, "the picture");
    }
    std::string cacheFile(const std::string& address, const std::string& ext) const {
        return manager_->downloadPath + platform::crypto::md5Hex(address) + "." + ext;
    }

    std::vector<std::string> done_;
    std::vector<std::string> failed_;
};

TEST_F(ImageFetch, AStoredPictureIsHandedBackAtOnceWithTheCacheSwitch) {
    peer_.reply("/face.png", 200, "PNG-BYTES", "image/png");
    const std::string address = peer_.url("/face.png");
    fetchAndWait(address, true);
    ASSERT_EQ(done_, std::vector<std::string>{cacheFile(address, "png")});
    std::ifstream in(done_[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PNG-BYTES");
    fetch(address, true);
    EXPECT_EQ(done_.size(), 2U);
    EXPECT_EQ(peer_.requestCount(), 1U);
}

TEST_F(ImageFetch, EmptyAndGifAddressesFailUnchanged) {
    fetch("", true);
    fetch(peer_.url("/anim.gif"), true);
    EXPECT_EQ(failed_, (std::vector<std::string>{"", peer_.url("/anim.gif")}));
    EXPECT_TRUE(done_.empty());
    EXPECT_TRUE(fs::is_empty(manager_->downloadPath));
    EXPECT_EQ(peer_.requestCount(), 0U);
}

TEST_F(ImageFetch, AnErrorPageIsNeverStored) {
    peer_.reply("/missing.png", 404, "<html>not found</html>", "text/html");
    const std::string address = peer_.url("/missing.png");
    fetchAndWait(address, true);
    EXPECT_EQ(failed_, std::vector<std::string>{address});
    EXPECT_FALSE(fs::exists(cacheFile(address, "png")));
    EXPECT_TRUE(log_.contains("download fail for " + address));
}

TEST_F(ImageFetch, OtherExtensionsAreCachedAsJpg) {
    peer_.reply("/p.jpeg", 200, "J");
    peer_.reply("/pkg.zip", 200, "Z");
    fetchAndWait(peer_.url("/p.jpeg"), true);
    fetchAndWait(peer_.url("/pkg.zip"), true);
    EXPECT_EQ(done_, (std::vector<std::string>{cacheFile(peer_.url("/p.jpeg"), "jpg"),
                                               cacheFile(peer_.url("/pkg.zip"), "jpg")}));
}

TEST_F(ImageFetch, WithoutTheCacheSwitchThePictureIsFetchedAgain) {
    peer_.reply("/a.png", 200, "first");
    const std::string address = peer_.url("/a.png");
    fetchAndWait(address, true);
    peer_.reply("/a.png", 404, "gone");
    fetchAndWait(address, false);
    EXPECT_EQ(failed_, std::vector<std::string>{address});
    EXPECT_FALSE(fs::exists(cacheFile(address, "png")));
    EXPECT_EQ(peer_.requestCount(), 2U);
}

TEST_F(ImageFetch, ARequestOfAManagerThatWentCallsNothing) {
    peer_.silent("/slow.png");
    fetch(peer_.url("/slow.png"), true);
    manager_.reset();
    peer_.release();
    pump_.run(1.0);
    EXPECT_TRUE(done_.empty());
    EXPECT_TRUE(failed_.empty());
}

}  // namespace
