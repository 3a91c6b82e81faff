#include "qorFW/SlicedTask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/core/Crypto.h"
#include "platform/time/Scheduler.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using qorFW::SlicedTask;

// Bytes that do not compress, so that a zip of them is as large as they are.
std::string noise(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

class SlicedTaskTest : public ::testing::Test {
  protected:
    // Frames until the work ended, while a 0.1 s timer (the lobby's receive poll) keeps firing.
    int framesUntilDone() {
        int ticks = 0;
        const auto timer = platform::Scheduler::shared().schedule([&](double) { ++ticks; }, 0.1);
        int frames = 0;
        while (!result_ && frames < 100) {
            clock_.frame(0.1);
            ++frames;
            EXPECT_EQ(ticks, frames);
        }
        platform::Scheduler::shared().cancel(timer);
        return frames;
    }

    SlicedTask::Done record() {
        return [this](bool ok) { result_ = ok; };
    }

    testing_support::LogCapture log_;
    testing_support::WritableFolder folder_;
    testing_support::TestClock clock_;
    std::shared_ptr<int> owner_ = std::make_shared<int>();
    std::optional<bool> result_;
    const std::string big_ = noise(3 * SlicedTask::kSliceBytes + 100);
};

TEST_F(SlicedTaskTest, TheMd5OfALargeFileTakesASliceAFrame) {
    const std::string file = folder_.file("big.zip");
    std::ofstream(file, std::ios::binary) << big_;
    SlicedTask::checkFile(owner_, file, platform::crypto::md5Hex(big_), record());
    EXPECT_FALSE(result_.has_value());
    EXPECT_EQ(framesUntilDone(), 4);
    EXPECT_EQ(result_, true);
}

TEST_F(SlicedTaskTest, AMissingFileOrAnEmptyMd5FailsOnTheNextFrame) {
    SlicedTask::checkFile(owner_, folder_.file("none"), "abc", record());
    EXPECT_EQ(framesUntilDone(), 1);
    EXPECT_EQ(result_, false);
    const std::string file = folder_.file("f");
    std::ofstream(file) << "x";
    result_.reset();
    SlicedTask::checkFile(owner_, file, "", record());
    EXPECT_EQ(framesUntilDone(), 1);
    EXPECT_EQ(result_, false);
}

TEST_F(SlicedTaskTest, ALargeArchiveIsUnpackedASliceAFrame) {
    const std::string zip = folder_.file("big.zip");
    ASSERT_TRUE(testing_support::ZipBuilder().file("a/big.bin", big_).write(zip));
    fs::create_directory(folder_.file("out"));
    SlicedTask::unzip(owner_, zip, folder_.file("out"), record());
    EXPECT_GE(framesUntilDone(), 4);
    EXPECT_EQ(result_, true);
    EXPECT_EQ(fs::file_size(folder_.file("out/a/big.bin")), big_.size());
}

TEST_F(SlicedTaskTest, UnpackingOutsideTheWritableFolderIsRefused) {
    const std::string zip = folder_.file("small.zip");
    ASSERT_TRUE(testing_support::ZipBuilder().file("a.txt", "a").write(zip));
    SlicedTask::unzip(owner_, zip, "/tmp", record());
    EXPECT_EQ(framesUntilDone(), 1);
    EXPECT_EQ(result_, false);
    EXPECT_TRUE(log_.contains("unzip refused"));
}

TEST_F(SlicedTaskTest, WorkWhoseOwnerWentStopsSilently) {
    const std::string file = folder_.file("big.zip");
    std::ofstream(file, std::ios::binary) << big_;
    SlicedTask::checkFile(owner_, file, platform::crypto::md5Hex(big_), record());
    clock_.frame(0.1);
    owner_.reset();
    clock_.advance(1.0);
    EXPECT_FALSE(result_.has_value());
    EXPECT_EQ(platform::Scheduler::shared().count(), 0U);
}

}  // namespace
