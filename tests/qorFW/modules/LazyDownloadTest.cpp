/*
 * Follows a lazy package from registration to installed files, with a test peer serving the
 * archive and restart() standing for a new client start. The entry is stored under game id and
 * package name, here 103_sounds, and survives the restart because it is kept in the preferences.
 * It leaves the list once its package is installed or its target is refused; a failed fetch, MD5
 * check or unpacking leaves it there for the next start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Crypto.h"
#include "platform/net/Http.h"
#include "platform/storage/Preferences.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/modules/RecordingDownloadListener.h"
#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/TestPackage.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using modules_test::RecordingDownloadListener;
using qor::Value;
using qorFW::MiniGameRecords;
using qorFW::ResourceManager;
using testing_support::TestPackage;
using testing_support::ZipBuilder;

class LazyDownload : public ::testing::Test {
  protected:
    // Open requests are cancelled here, while the manager, listener and peer they work with still
    // exist.
    ~LazyDownload() override { platform::Http::shared().cancelAll(); }

    std::string target() const { return folder_.file("game/miniGameDownload103/sounds/"); }

    // Registers the game's one lazy package, as an owner does after the catalogue arrived.
    void queue(const TestPackage& content) {
        // The MD5 comes from the package passed in, so a test decides by what it serves whether
        // the check passes.
        Value packages =
            Value::record({{"sounds", Value::record({{"v", content.md5},
                                                     {"type", 1},
                                                     {"ext", "sounds"},
                                                     {"isLazy", 1},
                                                     {"path", peer_.url("/s.zip")}})}});
        manager_->addBatchLazyDownload(packages, ResourceManager::kMiniGameTag, 103, listener_);
    }

    // A new start of the client: the stores are read again from the writable folder.
    void restart() {
        platform::Http::shared().cancelAll();
        // Dropping the shared store makes the next use load it from disk; keeping it would let the
        // list survive in memory alone.
        platform::Preferences::installShared(nullptr);
        manager_ = std::make_shared<ResourceManager>();
    }

    // Starts the lazy downloads and gives them time to end.
    void runLazy() {
        manager_->startLazyDownload();
        pump_.run(3.0);
    }

    Value lazyList() const { return manager_->getLazyDownload(); }

    testing_support::LogCapture log_;
    testing_support::WritableFolder folder_;
    testing_support::TestClock clock_;
    // The pump takes the clock when built, so clock_ must be declared before it.
    testing_support::Pump pump_{clock_};
    testing_support::HttpPeer peer_;
    std::shared_ptr<ResourceManager> manager_ = std::make_shared<ResourceManager>();
    std::shared_ptr<RecordingDownloadListener> listener_ =
        std::make_shared<RecordingDownloadListener>();
    TestPackage sounds_ = TestPackage::fromZip(ZipBuilder().file("sounds/win.ogg", "OGG"));
};

TEST_F(LazyDownload, RegistrationFetchesNothingAndTellsTheOwner) {
    queue(sounds_);
    ASSERT_EQ(listener_->lazyBatches.size(), 1U);
    // A lazy package counts as done for its owner at once, though no request has been made.
    EXPECT_EQ(listener_->lazyBatches[0].second["sounds"]["downloadStatus"],
              Value(qorFW::DOWNLOAD_DONE));
    EXPECT_EQ(lazyList()["103_sounds"]["targetPath"], Value(target()));
    EXPECT_EQ(peer_.requestCount(), 0U);
}

TEST_F(LazyDownload, AnEntryWhoseFetchFailedIsFetchedAtTheNextStart) {
    queue(sounds_);
    restart();
    peer_.reply("/s.zip", 404, "not yet");
    runLazy();
    EXPECT_EQ(peer_.requestCount(), 1U);
    EXPECT_TRUE(lazyList().has("103_sounds"));
    EXPECT_FALSE(fs::exists(target()));

    restart();
    sounds_.serve(peer_, "/s.zip");
    runLazy();
    // The archive has its own sounds folder, hence sounds twice in the path.
    EXPECT_TRUE(fs::exists(target() + "sounds/win.ogg"));
    EXPECT_TRUE(lazyList().empty());
    EXPECT_EQ(platform::Preferences::shared().getText(ResourceManager::kLazyDownloadsKey), "{}");
}

TEST_F(LazyDownload, APackageThatDoesNotMatchItsMd5IsNotRecordedAndIsFetchedAtTheNextStart) {
    queue(sounds_);
    peer_.reply("/s.zip", 200, "something else");
    runLazy();
    EXPECT_TRUE(lazyList().has("103_sounds"));
    // The rejected download must not stay behind in the download folder.
    EXPECT_TRUE(fs::is_empty(manager_->downloadPath));
    EXPECT_TRUE(log_.contains("lazy package 103_sounds failed: -8 资源文件无法对应"));
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(MiniGameRecords::packageToken(103, "sounds"), "");

    restart();
    sounds_.serve(peer_, "/s.zip");
    runLazy();
    EXPECT_EQ(peer_.requestCount(), 2U);
    EXPECT_TRUE(fs::exists(target() + "sounds/win.ogg"));
    EXPECT_TRUE(lazyList().empty());
    EXPECT_EQ(MiniGameRecords::packageToken(103, "sounds"), sounds_.md5);
}

TEST_F(LazyDownload, APackageThatCannotBeUnpackedStaysListed) {
    // Two steps up from game/miniGameDownload103/sounds/ lead to game, so the second entry would
    // land at game/x. The harmless ok.txt must not appear either: one bad entry refuses the
    // package as a whole.
    const TestPackage climbing =
        TestPackage::fromZip(ZipBuilder().file("ok.txt", "ok").file("../../x", "escaped"));
    queue(climbing);
    climbing.serve(peer_, "/s.zip");
    runLazy();
    EXPECT_TRUE(lazyList().has("103_sounds"));
    EXPECT_FALSE(fs::exists(folder_.file("game/x")));
    EXPECT_FALSE(fs::exists(target() + "ok.txt"));
    EXPECT_TRUE(log_.contains("lazy package 103_sounds could not be unpacked"));
}

TEST_F(LazyDownload, AnEmptyStoredListDoesNothing) {
    runLazy();
    EXPECT_TRUE(log_.contains("ResourceManager:NOTHING TO LazyDownload..."));
    EXPECT_EQ(peer_.requestCount(), 0U);
}

TEST_F(LazyDownload, AStoredTargetOutsideTheWritableFolderIsRefused) {
    // Writes the entry straight to the list, since the normal registration works out the target
    // path itself.
    manager_->addLazyDownload("103_sounds", Value::record({{"v", sounds_.md5},
                                                           {"path", peer_.url("/s.zip")},
                                                           {"targetPath", "/tmp/elsewhere/"}}));
    sounds_.serve(peer_, "/s.zip");
    runLazy();
    // Unlike a failed fetch, a refused target removes the entry, so it is not tried again at the
    // next start.
    EXPECT_TRUE(lazyList().empty());
    EXPECT_TRUE(log_.contains("lazy package 103_sounds failed: -10 无法创建目录"));
    EXPECT_FALSE(fs::exists("/tmp/elsewhere/sounds/win.ogg"));
}

}  // namespace
