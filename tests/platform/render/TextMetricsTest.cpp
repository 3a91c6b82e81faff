/*
 * Checks text measuring and line wrapping with FixedTextMetrics, whose simple widths let the
 * expected numbers be worked out by hand, and then checks FreeTypeTextMetrics loosely against an
 * installed font.
 */
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

#include "platform/render/FreeTypeTextMetrics.h"

using platform::FixedTextMetrics;

TEST(FixedTextMetrics, MeasuresWideAndNarrowCodePoints) {
    const FixedTextMetrics m;
    EXPECT_FLOAT_EQ(m.width("ab", "", 20), 20);
    EXPECT_FLOAT_EQ(m.width("中文", "", 20), 40);
    EXPECT_FLOAT_EQ(m.width("ＡＢ", "", 20), 40);  // full-width Latin
    // The widest line counts: "中a" is 20 + 10 = 30 and "abcd" is 40. Two lines of 24 each give the
    // height 48.
    const auto size = m.measure("中a\nabcd", "", 20);
    EXPECT_FLOAT_EQ(size.width, 40);
    EXPECT_FLOAT_EQ(size.height, 48);
}

TEST(FixedTextMetrics, WrapsMixedChineseAndLatinText) {
    const FixedTextMetrics m;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Size 20: a Chinese character is 20 wide, a Latin letter or space 10; 300 holds 15 wide.
    const Case cases[] = {
        {"欢迎来到游戏大厅，请先登录您的账号然后开始游戏",
         300,
         {"欢迎来到游戏大厅，请先登录您的", "账号然后开始游戏"}},
        // The comma would start the second line: the character before it moves down too.
        {"一二三四五六七八九十一二三四五，六", 300, {"一二三四五六七八九十一二三四", "五，六"}},
        {"Welcome to the game hall 欢迎光临", 300, {"Welcome to the game hall 欢迎", "光临"}},
        {"Welcome to the lobby of games", 190, {"Welcome to the", "lobby of games"}},
        {"abcdefghijklmnopqrstuvwxyz", 100, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
        {"第一行\n\n第三行", 300, {"第一行", "", "第三行"}},
        {"", 300, {""}},
    };
    // In the 190 case "Welcome to the" takes 140 and " lobby" would bring it to 200, so the line
    // breaks at the space and the space disappears. A word wider than the line is cut at the
    // limit, and empty text still gives one empty line.
    for (const auto& c : cases) {
        EXPECT_EQ(m.wrap(c.text, "", 20, c.width), c.lines) << c.text;
    }
}

TEST(FixedTextMetrics, InvalidBytesTakeOnePlaceEach) {
    const FixedTextMetrics m;
    // The literal is split because "\xffb" would be read as one hex escape. The bad byte takes 10,
    // like a narrow letter.
    EXPECT_FLOAT_EQ(m.width("a\xff"
                            "b",
                            "", 20),
                    30);
    EXPECT_FLOAT_EQ(m.width("\xe4\xb8"
                            "a",
                            "", 20),
                    30);  // a cut sequence does not eat 'a'
}

TEST(FreeTypeTextMetrics, RealFontGivesPlausibleAdvances) {
    const auto path = platform::FreeTypeTextMetrics::defaultFontPath();
    ASSERT_FALSE(path.empty()) << "no CJK font installed (tools/setup.sh installs fonts-noto-cjk)";
    const auto m = platform::FreeTypeTextMetrics::open(path);
    ASSERT_NE(m, nullptr);
    const float wide = m->advance(U'中', "", 24);
    const float narrow = m->advance(U'i', "", 24);
    // A Chinese character fills about one em, so its advance is close to the font size of 24.
    EXPECT_NEAR(wide, 24, 1);
    EXPECT_LT(narrow, wide);
    EXPECT_GT(m->lineHeight("", 24), 24);
    EXPECT_EQ(platform::FreeTypeTextMetrics::open("/no/such/font.ttf"), nullptr);
}
