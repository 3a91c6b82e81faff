/*
 * Checks the key-value store kept in a JSON file: typed getters and setters work on values in
 * memory, and flush carries them to disk through a temporary file that then replaces the real one.
 * Most tests change one store and open a second one on the same path, which shows what really
 * reached the file. A hook that runs just before the replace lets a test count writes or stop one
 * halfway. The rest cover damaged, missing and partly usable files, and the shared store.
 */
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/storage/AtomicWrite.h"
#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/WritableFolder.h"

using platform::Preferences;

namespace {

// Puts exactly these bytes in place of the old content, going around Preferences, so a test can
// leave content there that the store would not write. The stream closes before the function
// returns, so the file is ready to load.
void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own fixture object, hence its own folder and log. path() has to name the same
// file the shared store picks, which a test below compares.
class PreferencesTest : public ::testing::Test {
  protected:
    std::string path() const { return folder_.file("preferences.json"); }

    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
};

}  // namespace

TEST_F(PreferencesTest, EveryKindRoundTripsThroughTheFile) {
    // 0xff and 0xfe never occur in UTF-8, and a final 0xc3 announces a second byte that does not
    // follow. The NUL is added as a character because a plain literal would be cut off there.
    const std::string notUtf8 = std::string("a\xff\xfe") + '\0' + "z\xc3";
    {
        Preferences store(path());
        store.setInteger("big", std::numeric_limits<std::int64_t>::max());
        store.setInteger("small", std::numeric_limits<std::int64_t>::min());
        store.setBoolean("isMute", true);
        store.setBoolean("off", false);
        store.setFloat("game_audio_value", 0.35);
        store.setFloat("whole", 3.0);
        store.setText("name", "玩家-98");
        store.setText("empty", "");
        store.setText("bytes", notUtf8);
        // The length 4 is given because the constructor without it stops at the first NUL and
        // would make an empty string.
        store.setText("nulFirst", std::string("\0abc", 4));
        store.setText(std::string("key\xff"), "odd key");
        ASSERT_TRUE(store.flush());
    }
    // A second object does the reading, so the values can only have come from the file.
    const Preferences again(path());
    EXPECT_EQ(again.getInteger("big"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(again.getInteger("small"), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(again.getBoolean("isMute"));
    // The default is the opposite of the stored value, so a lost key would show; the empty text
    // below is checked the same way with a fallback.
    EXPECT_FALSE(again.getBoolean("off", true));
    EXPECT_DOUBLE_EQ(again.getFloat("game_audio_value"), 0.35);
    EXPECT_DOUBLE_EQ(again.getFloat("whole"), 3.0);
    EXPECT_EQ(again.getText("name"), "玩家-98");
    EXPECT_TRUE(again.has("empty"));
    EXPECT_EQ(again.getText("empty", "fallback"), "");
    EXPECT_EQ(again.getText("bytes"), notUtf8);
    EXPECT_EQ(again.getText("nulFirst"), std::string("\0abc", 4));
    EXPECT_EQ(again.getText(std::string("key\xff")), "odd key");
}

TEST_F(PreferencesTest, AbsentKeysAndOtherKindsGiveTheDefault) {
    Preferences store(path());
    store.setText("text", "5");
    store.setInteger("number", 7);
    store.setFloat("fraction", -2.75);
    store.setBoolean("flag", true);

    EXPECT_EQ(store.getInteger("missing", 11), 11);
    EXPECT_EQ(store.getText("missing", "none"), "none");
    EXPECT_TRUE(store.getBoolean("missing", true));
    EXPECT_DOUBLE_EQ(store.getFloat("missing", 0.5), 0.5);

    EXPECT_EQ(store.getInteger("text", -1), -1);  // "5" is a text, not a number
    EXPECT_EQ(store.getText("number", "d"), "d");
    EXPECT_FALSE(store.getBoolean("number", false));
    EXPECT_EQ(store.getInteger("flag", 3), 3);
    // Integers and floats read as each other.
    EXPECT_DOUBLE_EQ(store.getFloat("number"), 7.0);
    // The fraction is cut off towards zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(store.getInteger("fraction"), -2);

    store.erase("number");
    EXPECT_FALSE(store.has("number"));
    EXPECT_EQ(store.getInteger("number", 9), 9);
}

TEST_F(PreferencesTest, ChangesReachTheFileOnlyOnFlush) {
    Preferences store(path());
    store.setInteger("bought42", 1);
    // The temporary store loads from disk, where the key is still absent although the first store
    // already holds it in memory.
    EXPECT_FALSE(Preferences(path()).has("bought42"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Preferences(path()).getInteger("bought42"), 1);
}

TEST_F(PreferencesTest, AFlushWritesOnlyAfterAChange) {
    Preferences store(path());
    int writes = 0;
    // Returning true lets the replace go on, so the counter goes up once for each flush that
    // really writes.
    store.setBeforeReplaceHook([&writes] {
        ++writes;
        return true;
    });
    // With nothing changed since loading, a flush succeeds without writing; the count of 1 further
    // down would be 2 otherwise.
    EXPECT_TRUE(store.flush());
    store.setText("miniGameCode_10", "preinstalled");
    store.setInteger("count", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(writes, 1);

    // The same values again, and an erase of what is not there, change nothing.
    store.setText("miniGameCode_10", "preinstalled");
    store.setInteger("count", 2);
    store.erase("absent");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 1);

    // A value of another kind is a change, and so is an erase.
    store.setFloat("count", 2.0);
    ASSERT_TRUE(store.flush());
    store.erase("count");
    ASSERT_TRUE(store.flush());
    // One write for the first two values together, one for the changed kind and one for the erase
    // make 3.
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(Preferences(path()).has("count"));
}

TEST_F(PreferencesTest, AFlushStoppedBeforeTheReplaceKeepsTheOldValues) {
    Preferences store(path());
    store.setText("sessionType", "SessionGuest");
    store.setInteger("everLogin", 1);
    ASSERT_TRUE(store.flush());

    store.setText("sessionType", "SessionPhone");
    store.erase("everLogin");
    // The temporary file is complete when the "crash" comes.
    store.setBeforeReplaceHook([] { return false; });
    // The hook's false ends the flush after the temporary file is written and before it takes the
    // real file's place, so the new values exist only beside the old ones.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(platform::Files::shared().fileExists(platform::temporaryFileFor(path())));

    // Loading must ignore the leftover even though it is complete and newer: only a finished
    // replace makes values count.
    const Preferences afterCrash(path());
    EXPECT_EQ(afterCrash.getText("sessionType"), "SessionGuest");
    EXPECT_EQ(afterCrash.getInteger("everLogin"), 1);

    // The next flush gets through, over the leftover.
    store.setBeforeReplaceHook({});
    // Nothing is set again here: a failed flush has to keep its changes pending, so that this one
    // writes both the new text and the erase.
    ASSERT_TRUE(store.flush());
    const Preferences later(path());
    EXPECT_EQ(later.getText("sessionType"), "SessionPhone");
    EXPECT_FALSE(later.has("everLogin"));
    EXPECT_FALSE(platform::Files::shared().fileExists(platform::temporaryFileFor(path())));
}

TEST_F(PreferencesTest, AGarbageTemporaryFileIsIgnoredOnLoad) {
    {
        Preferences store(path());
        store.setBoolean("superLog", true);
        ASSERT_TRUE(store.flush());
    }
    // The text breaks off inside the value, as a write cut short would leave it; the real file
    // beside it still says true.
    writeRaw(platform::temporaryFileFor(path()), "{\"superLog\": fal");
    EXPECT_TRUE(Preferences(path()).getBoolean("superLog"));
}

TEST_F(PreferencesTest, ADamagedFileStartsEmptyAndSaysSo) {
    // Valid JSON of the wrong shape counts as damaged too: a text, a number or a list at the top
    // holds no keys.
    const std::string damaged[] = {
        "", "{", "{\"a\": 1", "\"just text\"", "42", "[1, 2]", "\xff\xfe\x00garbage", "{\"a\": }",
    };
    for (const auto& content : damaged) {
        writeRaw(path(), content);
        // Cleared on each pass, or the message from an earlier file would satisfy the check for
        // this one.
        log_.clear();
        const Preferences store(path());
        EXPECT_FALSE(store.has("a")) << content;
        EXPECT_EQ(store.getInteger("a", 5), 5) << content;
        EXPECT_TRUE(log_.contains("is damaged, starting empty")) << content;
    }
}

TEST_F(PreferencesTest, AMissingFileStartsEmptyAndSaysSo) {
    const Preferences store(path());
    EXPECT_EQ(store.getText("ENV", "official"), "official");
    EXPECT_TRUE(log_.contains("no file at " + path()));
}

TEST_F(PreferencesTest, NestedValuesInTheFileAreDroppedTheRestKept) {
    // A member of an unsupported kind costs only itself and does not make the whole file damaged;
    // null reads as absent.
    writeRaw(path(), R"({"keep": 1, "nested": {"x": 1}, "none": null})");
    const Preferences store(path());
    EXPECT_EQ(store.getInteger("keep"), 1);
    EXPECT_FALSE(store.has("nested"));
    EXPECT_FALSE(store.has("none"));
}

TEST_F(PreferencesTest, TheSharedStoreLivesInTheWritableFolder) {
    Preferences::shared().setFloat("game_effect_value", 0.5);
    ASSERT_TRUE(Preferences::shared().flush());
    EXPECT_EQ(Preferences::shared().path(), path());
    EXPECT_TRUE(platform::Files::shared().fileExists(path()));

    // A new start of the client reads what the last one flushed.
    Preferences::installShared(nullptr);
    // installShared(nullptr) drops the current store, so this call has to build a new one from the
    // file.
    EXPECT_DOUBLE_EQ(Preferences::shared().getFloat("game_effect_value"), 0.5);
}

TEST_F(PreferencesTest, AFlushIntoAMissingFolderFailsAndKeepsTheValues) {
    Preferences store(folder_.file("gone/preferences.json"));
    store.setInteger("n", 3);
    // The folder is not created on the way; the flush fails and the value stays in memory for a
    // later attempt.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log_.contains("flush to"));
    EXPECT_EQ(store.getInteger("n"), 3);
}
