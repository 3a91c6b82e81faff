/*
 * Checks the sound and picture tables that the two load() calls fill, and the frame animations cut
 * from the sheets named in the picture table. A test seeds or loads a global table, asks qorFW for
 * an animation by its key, and compares the frame rectangles with the expected grid. Finished
 * animations land in the Director's animation cache under their key, so a second lookup or a
 * direct cache query shows whether one was stored. Refused lookups are recognised by an empty
 * result, in some tests together with the captured log text.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/init.h"

namespace pages_test {
namespace {

using moduleMarvessaLobby::AudioConfig;
using moduleMarvessaLobby::PicConfig;

// Adds nothing to PagesTest; it gives these tests a suite name of their own while they keep the
// inherited log capture and set-up.
class TablesTest : public PagesTest {};

// Reduces an animation to its frame rectangles in playing order, so a test can compare positions
// in the sheet without touching the frame objects.
std::vector<platform::Rect> rects(const platform::AnimationPtr& animation) {
    std::vector<platform::Rect> found;
    for (const auto& frame : animation->frames()) {
        found.push_back(frame->rect());
    }
    return found;
}

TEST_F(TablesTest, TheSoundTableNamesTheLobbysFilesAndKeepsOtherModulesKeys) {
    // One key belongs to another module and one clashes with the lobby's. After loading, game_win
    // must still have its seeded path, while laba_drop must have changed from old.mp3 to the
    // lobby's file.
    audio_sounds_table = qor::Value::record(
        {{"sound",
          qor::Value::record({{"game_win", "sounds/win.mp3"}, {"laba_drop", "sounds/old.mp3"}})}});
    AudioConfig::load();
    // Loading twice must give the same table as loading once; the exact sizes below would expose
    // duplicated entries.
    AudioConfig::load();
    const qor::Value music = audio_sounds_table["music"];
    const qor::Value sound = audio_sounds_table["sound"];
    EXPECT_EQ(music["bg_music"].asText(), "sounds/sound_cover_back.mp3");
    EXPECT_EQ(music["monkey_bg_music2"].asText(), "sounds/monkeyactivity/monkey_bg2.mp3");
    EXPECT_EQ(sound["laba_drop"].asText(), "sounds/laba_drop.mp3");
    EXPECT_EQ(sound["monkey_stove_voice3"].asText(),
              "sounds/monkeyactivity/monkey_stove_voice3.mp3");
    EXPECT_EQ(sound["game_win"].asText(), "sounds/win.mp3");
    EXPECT_EQ(music.size(), 3U);
    // Nine is the seeded game_win plus eight lobby sounds, laba_drop counting among the eight
    // because it was overwritten and not added.
    EXPECT_EQ(sound.size(), 9U);
    // The lobby's table brings no audio_menu entry, so code that plays that sound depends on
    // someone else having put the key there.
    EXPECT_TRUE(sound["audio_menu"].isNil());
}

TEST_F(TablesTest, ThePictureTableHoldsTheSevenSheetsAndKeepsOtherEntries) {
    pic_table_animation = qor::Value::record({{"ani_game", qor::Value::table()}});
    PicConfig::load();
    PicConfig::load();
    // The seeded ani_game plus the seven sheets of the lobby; the second load adds none.
    EXPECT_EQ(pic_table_animation.size(), 8U);
    EXPECT_TRUE(pic_table_animation["ani_game"].isTable());
    const qor::Value loading = pic_table_animation["loading_bar_ani"];
    EXPECT_EQ(loading["strFile"].asText(), "loading_bar_ani.png");
    EXPECT_EQ(loading["nWFrames"].asInteger(), 1);
    EXPECT_EQ(loading["nHFrames"].asInteger(), 5);
    EXPECT_EQ(pic_table_animation["ani_denglu"]["nDuration"].asInteger(), 200);
    EXPECT_EQ(pic_table_animation["ani_task"]["nTotal"].asInteger(), 14);
    // A width of 0 stands in the table for blockUI, yet its frames come out 100 wide in the next
    // test, so the frame size there cannot be taken from this rectangle.
    EXPECT_EQ(pic_table_animation["blockUI"]["sRect"]["width"].asInteger(), 0);
}

TEST_F(TablesTest, ASheetOfNineInOneRowIsCutIntoItsFramesAndCached) {
    PicConfig::load();
    const auto animation = qorFW::getAnimation("blockUI");
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->delayPerUnit(), 0.1);
    const auto found = rects(animation);
    ASSERT_EQ(found.size(), 9U);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Frame i starts at 100 * i on a single row: frame 0 at x = 0, frame 8 at x = 800.
        EXPECT_EQ(found[i].origin, (platform::Vec2{100.0 * static_cast<double>(i), 0}));
        EXPECT_EQ(found[i].size.width, 100);
        EXPECT_EQ(found[i].size.height, 100);
    }
    // The second call reads no file: the sheet is not even there any more.
    platform::Files::shared().removeSearchPath("qorFW/pages/res");
    EXPECT_EQ(qorFW::getAnimation("blockUI"), animation);
}

TEST_F(TablesTest, AVerticalStripStacksItsFrames) {
    PicConfig::load();
    const auto animation = qorFW::getAnimation("loading_bar_ani");
    ASSERT_TRUE(animation);
    const auto found = rects(animation);
    ASSERT_EQ(found.size(), 5U);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // With one column and five rows, only y moves: frame 4 starts at 50 * 4 = 200.
        EXPECT_EQ(found[i].origin, (platform::Vec2{0, 50.0 * static_cast<double>(i)}));
        EXPECT_EQ(found[i].size.height, 50);
    }
}

TEST_F(TablesTest, AFrameListStopsAtTheFirstNumberPastTheLastFrame) {
    PicConfig::load();
    // The sheet has frames 0 to 8. Numbers 0 and 2 are taken, 9 ends the list, and the valid 1
    // behind it is no longer reached, which leaves two frames. The result is cached under the
    // first argument, not under the sheet's key.
    const auto animation = qorFW::getAnimationWithFrameList("blockUI_part", "blockUI", {},
                                                            std::vector<int>{0, 2, 9, 1});
    ASSERT_TRUE(animation);
    const auto found = rects(animation);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[1].origin.x, 200);
    EXPECT_EQ(platform::Director::shared().animationCache().animationByName("blockUI_part"),
              animation);
}

TEST_F(TablesTest, AFrameListWithANegativeNumberIsRefusedAndNothingIsCached) {
    PicConfig::load();
    // Unlike a number that is too high, a negative one rejects the whole list: the valid frame 0
    // before it does not survive as a shortened animation.
    EXPECT_FALSE(qorFW::getAnimationWithFrameList("blockUI_back", "blockUI", {},
                                                  std::vector<int>{0, -1, 2}));
    EXPECT_TRUE(log_.contains("the frame list of blockUI holds the frame -1"));
    auto& cache = platform::Director::shared().animationCache();
    EXPECT_FALSE(cache.animationByName("blockUI_back"));
    // Reusing the refused name proves that the failure left no entry behind. The valid list yields
    // frame 1, at x = 100.
    const auto animation =
        qorFW::getAnimationWithFrameList("blockUI_back", "blockUI", {}, std::vector<int>{1});
    ASSERT_TRUE(animation);
    EXPECT_EQ(rects(animation).front().origin.x, 100);
}

TEST_F(TablesTest, ASheetRectangleOffsetsTheGridAndAFolderNamesWhereTheSheetIs) {
    pic_table_animation = qor::Value::record(
        {{"part", qor::Value::record(
                      {{"strFile", "list_pic_loading.png"},
                       {"nDuration", 50},
                       {"sRect", qor::Value::record(
                                     {{"x", 300}, {"y", 10}, {"width", 200}, {"height", 90}})},
                       {"nTotal", 4},
                       {"nWFrames", 2},
                       {"nHFrames", 2}})}});
    const auto animation = qorFW::getAnimation("part", "donghua");
    ASSERT_TRUE(animation);
    const auto found = rects(animation);
    ASSERT_EQ(found.size(), 4U);
    // The rectangle of 200 x 90 split into 2 x 2 gives cells of 100 x 45. Frame 3 is the second
    // column of the second row: x = 300 + 100, y = 10 + 45. Frames therefore count along a row
    // first, then down.
    EXPECT_EQ(found[3].origin, (platform::Vec2{400, 55}));
    EXPECT_EQ(found[3].size.width, 100);
    EXPECT_EQ(found[3].size.height, 45);
}

TEST_F(TablesTest, AMissingSheetOrTableGivesNothing) {
    // Asked before PicConfig::load() has run in this test, so the key has no entry to be found
    // under.
    EXPECT_FALSE(qorFW::getAnimation("blockUI"));
    PicConfig::load();
    EXPECT_FALSE(qorFW::getAnimation("ani_roulette"));
    EXPECT_TRUE(log_.contains("file not exists!"));
    EXPECT_FALSE(qorFW::getAnimation("no_such_sheet"));
}

TEST_F(TablesTest, AnEmoticonNeverFetchedBeforeGivesNothingAndAsksTheImageFetcher) {
    pic_table_animation =
        qor::Value::record({{"ani_3", qor::Value::record({{"strFile", "ani_3.png"},
                                                          {"nDuration", 100},
                                                          {"nTotal", 4},
                                                          {"nWFrames", 4},
                                                          {"nHFrames", 1}})}});
    EXPECT_FALSE(qorFW::getAnimation("ani_3"));
    EXPECT_TRUE(log_.contains("biaoqing/ani_3.png"));
    // Empties the log so that the last check sees just the messages of the ani_18 lookup. That key
    // is absent from the table, and the lookup must end before the image fetcher is involved.
    log_.clear();
    EXPECT_FALSE(qorFW::getAnimation("ani_18"));
    EXPECT_FALSE(log_.contains("imgFileDown"));
}

}  // namespace
}  // namespace pages_test
