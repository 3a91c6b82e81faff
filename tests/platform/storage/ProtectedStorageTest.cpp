/*
 * Checks the store for secrets, which keeps its own JSON file apart from the preferences and
 * readable by its owner alone. Unlike Preferences it has no separate flush step here: set and
 * erase write at once and return whether that worked. The tests look at file modes, at what a
 * second store reads back, at a write stopped before the replace, and at the log, which must not
 * contain a value.
 */
#include "platform/storage/ProtectedStorage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/storage/AtomicWrite.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"
#include "support/WritableFolder.h"

using platform::ProtectedStorage;

namespace {

// The mask keeps the permission bits and drops the file type. If stat fails, the zeroed struct
// yields 0, which cannot pass for the expected 0600.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class ProtectedStorageTest : public ::testing::Test {
  protected:
    std::string path() const { return folder_.file("protected.json"); }

    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
};

}  // namespace

TEST_F(ProtectedStorageTest, TheFileIsTheOwnersAloneAndApartFromThePreferences) {
    ASSERT_TRUE(ProtectedStorage::shared().set("ply_ticket_", "TICKET-SECRET-1"));
    EXPECT_EQ(ProtectedStorage::shared().path(), path());
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_NE(platform::Preferences::shared().path(), path());
    EXPECT_FALSE(platform::Preferences::shared().has("ply_ticket_"));
}

TEST_F(ProtectedStorageTest, ValuesSurviveANewStartAndEraseIsWritten) {
    // The bytes are not valid UTF-8, so they must survive being stored in JSON unchanged.
    const std::string bytes = std::string("t\xff\x01", 3);
    {
        ProtectedStorage store(path());
        ASSERT_TRUE(store.set("ply_ticket_", "abc"));
        ASSERT_TRUE(store.set("raw", bytes));
        ASSERT_TRUE(store.set("gone", "x"));
        ASSERT_TRUE(store.erase("gone"));
    }
    const ProtectedStorage again(path());
    EXPECT_EQ(again.get("ply_ticket_"), "abc");
    EXPECT_EQ(again.get("raw"), bytes);
    EXPECT_EQ(again.get("gone"), std::nullopt);
}

TEST_F(ProtectedStorageTest, AWriteStoppedBeforeTheReplaceKeepsTheOldSecret) {
    ProtectedStorage store(path());
    ASSERT_TRUE(store.set("ply_ticket_", "old"));
    store.setBeforeReplaceHook([] { return false; });
    EXPECT_FALSE(store.set("ply_ticket_", "new"));
    EXPECT_EQ(ProtectedStorage(path()).get("ply_ticket_"), "old");
    // The leftover already contains the new secret, so it needs the owner-only mode as well,
    // before any replace.
    EXPECT_EQ(modeOf(platform::temporaryFileFor(path())), 0600u);
}

TEST_F(ProtectedStorageTest, AFileOpenToOthersIsClosedOnLoad) {
    std::ofstream(path()) << R"({"ply_ticket_":"abc"})";
    // The mode is set explicitly because the one a new file gets depends on the umask of the
    // process. 0644 lets group and others read.
    ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
    const ProtectedStorage store(path());
    // Loading alone tightens the mode; the store is const and nothing is written through it.
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(store.get("ply_ticket_"), "abc");
}

TEST_F(ProtectedStorageTest, NoValueEverReachesTheLog) {
    {
        ProtectedStorage store(path());
        store.set("ply_ticket_", "SECRET-AAA");
        store.get("ply_ticket_");
    }
    // A damaged file whose parse error would quote its content.
    std::ofstream(path(), std::ios::trunc) << R"({"ply_ticket_": SECRET-BBB})";
    const ProtectedStorage damaged(path());
    EXPECT_EQ(damaged.get("ply_ticket_"), std::nullopt);
    EXPECT_TRUE(log_.contains("is damaged"));
    // Writing into a folder that does not exist fails, and says so without the value.
    ProtectedStorage nowhere(folder_.file("missing/protected.json"));
    EXPECT_FALSE(nowhere.set("ply_ticket_", "SECRET-CCC"));
    EXPECT_TRUE(log_.contains("cannot write"));
    // The three values share the prefix SECRET, so one search covers the normal write, the damaged
    // file and the failed write.
    EXPECT_EQ(log_.text().find("SECRET"), std::string::npos) << log_.text();
}
