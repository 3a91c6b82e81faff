/*
 * Lays out short texts and compares the resulting labels with coordinates worked out by hand. A
 * test builds its parameters through param, passes them to formatColorString and reads the
 * returned node back with runsOf, which flattens the child labels into plain records; expectRuns
 * then compares these with an expected list. The expected coordinates rest on the fixed character
 * widths the fixture sets up. The last test does the same for drawColorWord, which takes words
 * that already have a colour, and a box, instead of phrases to highlight.
 */
#include "qorFW/BaseFunctions/ColorString.h"

#include <gtest/gtest.h>

#include "platform/render/TextMetrics.h"
#include "platform/scene/Label.h"

namespace {

using platform::Color3B;
using platform::Label;
using qorFW::ColorStringParam;

// Fixed metrics at size 20: a wide character is 20 wide, any other 10; a line is 24 high, so
// lines are 26 apart.
class ColorStringTest : public ::testing::Test {
  protected:
    // Clearing both hooks before a test drops a measurer that earlier code may have installed.
    // With other character widths the expected breaks and x values would no longer hold.
    void SetUp() override {
        platform::TextMetrics::install(nullptr);
        Label::setMeasurer(nullptr);
    }
};

// These two equal the default colours of ColorStringParam, as the defaults test checks, so param
// does not have to set them.
constexpr Color3B kNormal{0, 0, 0};
constexpr Color3B kHighlight{255, 0, 0};

// With the anchor at (0, 0.5), x is the left edge of a label and y the middle of its height.
struct TextRun {
    std::string text;
    Color3B color;
    double x;
    double y;
};

// Returns the labels in child order, which the tests take as reading order. On the way it checks
// that the tags count 1, 2, 3 without a gap, and that the anchor is the one the expected positions
// are worked out for.
std::vector<TextRun> runsOf(const platform::Node& node) {
    std::vector<TextRun> runs;
    int tag = 0;
    for (const auto& child : node.children()) {
        const auto label = std::dynamic_pointer_cast<Label>(child);
        EXPECT_TRUE(label);
        EXPECT_EQ(label->tag(), ++tag);
        EXPECT_EQ(label->anchorPoint(), (platform::Vec2{0, 0.5}));
        runs.push_back({label->string(), label->color(), label->position().x, label->position().y});
    }
    return runs;
}

// The size check is an ASSERT, so a wrong count leaves this helper before the loop can index past
// the end of expected. It does not end the calling test, which goes on with its next statement.
void expectRuns(const platform::Node& node, const std::vector<TextRun>& expected) {
    const auto runs = runsOf(node);
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i + 1));
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].color, expected[i].color);
        EXPECT_DOUBLE_EQ(runs[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(runs[i].y, expected[i].y);
    }
}

ColorStringParam param(std::string text, double width, std::vector<std::string> highlights = {}) {
    ColorStringParam p;
    p.text = std::move(text);
    p.width = width;
    p.fontSize = 20;
    p.highLightText = std::move(highlights);
    return p;
}

// The first line holds six wide characters, 120, and 金 would make it 140. A change of colour
// starts a new label one unit after the last: 恭喜 covers 0 to 40, so 张三 starts at 41. 金币100 is 2 x
// 20 + 3 x 10 = 70 wide, which puts 枚 at 71.
TEST_F(ColorStringTest, GoldenLayoutOfColouredRunsOverThreeLines) {
    // Line 1 breaks before 金 (wider than 130), line 2 at the carriage return and line feed.
    const auto node = qorFW::formatColorString(
        param("恭喜张三获得金币100枚\r\n请到邮箱领取", 130, {"张三", "金币100", "邮箱"}));
    // Three lines of 26: the node is 78 high; lines sit at 102 - 26 n.
    expectRuns(*node, {
                          {"恭喜", kNormal, 0, 76},
                          {"张三", kHighlight, 41, 76},
                          {"获得", kNormal, 82, 76},
                          {"金币100", kHighlight, 0, 50},
                          {"枚", kNormal, 71, 50},
                          {"请到", kNormal, 0, 24},
                          {"邮箱", kHighlight, 41, 24},
                          {"领取", kNormal, 82, 24},
                      });
    EXPECT_EQ(node->contentSize(), (platform::Size{130, 78}));
    EXPECT_EQ(node->anchorPoint(), (platform::Vec2{0.5, 0.5}));
}

TEST_F(ColorStringTest, ExactWidthEndsTheLineWithTheCharacter) {
    // "今天有大奖" is exactly 100: the highlight placed with it keeps its colour.
    const auto node = qorFW::formatColorString(param("今天有大奖等你来拿", 100, {"大奖"}));
    // 大奖 spans 61 to 101 and so ends past the width of 100. The gaps of one unit between labels do
    // not count when a line break is decided.
    expectRuns(*node, {
                          {"今天有", kNormal, 0, 50},
                          {"大奖", kHighlight, 61, 50},
                          {"等你来拿", kNormal, 0, 24},
                      });
    EXPECT_EQ(node->contentSize(), (platform::Size{100, 52}));
}

// With a width of 15, "a" and "b" together need 20 and are split, while 中 needs 20 by itself and
// is placed all the same.
TEST_F(ColorStringTest, CharacterWiderThanTheWidthTakesALineOfItsOwn) {
    const auto node = qorFW::formatColorString(param("ab中c", 15));
    // Four lines of 26: 104 high; line n at 128 - 26 n.
    expectRuns(*node, {
                          {"a", kNormal, 0, 102},
                          {"b", kNormal, 0, 76},
                          {"中", kNormal, 0, 50},
                          {"c", kNormal, 0, 24},
                      });
    EXPECT_EQ(node->contentSize(), (platform::Size{15, 104}));
}

// The width of 5 is less than that of any character here, so no line can ever fit. The layout must
// still move on by one character per line instead of retrying the same one, and the highlight must
// survive it.
TEST_F(ColorStringTest, WideTextInANarrowBoxEnds) {
    const auto node = qorFW::formatColorString(param("中文字", 5, {"文"}));
    const auto runs = runsOf(*node);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "文");
    EXPECT_EQ(runs[1].color, kHighlight);
}

TEST_F(ColorStringTest, LineBreakPairSplitsTwoWords) {
    struct Case {
        std::string text;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"甲乙\r\n丙丁", {"甲乙", "丙丁"}},
        // The one character after the break still shows.
        {"甲\r\n乙", {"甲", "乙"}},
        // A text that starts with the pair gives no empty label.
        {"\r\n乙丙", {"乙丙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto node = qorFW::formatColorString(param(c.text, 450));
        const auto runs = runsOf(*node);
        ASSERT_EQ(runs.size(), c.labels.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.labels[i]);
            EXPECT_DOUBLE_EQ(runs[i].x, 0);
        }
        // The empty line before a leading break has no label but still counts in the height, so
        // the last case is two lines high like the others.
        EXPECT_DOUBLE_EQ(node->contentSize().height, 52);
        if (runs.size() == 2) {
            EXPECT_DOUBLE_EQ(runs[0].y - runs[1].y, 26);
        }
    }
}

// Without a match the text is not split at all: it stays one label.
TEST_F(ColorStringTest, PhraseNotInTheTextColoursNothing) {
    const auto node = qorFW::formatColorString(param("没有高亮的文字", 450, {"金币", "奖"}));
    expectRuns(*node, {{"没有高亮的文字", kNormal, 0, 24}});
}

// A phrase that is missing must not end the search for the ones listed after it. The x values
// follow from the widths: 一二 is 40, so 三 starts at 41, and 三 is 20, so 四 starts at 62.
TEST_F(ColorStringTest, PhraseNotFoundIsPassedOver) {
    const auto node = qorFW::formatColorString(param("一二三四", 450, {"五", "三"}));
    expectRuns(*node, {
                          {"一二", kNormal, 0, 24},
                          {"三", kHighlight, 41, 24},
                          {"四", kNormal, 62, 24},
                      });
}

TEST_F(ColorStringTest, DefaultsLayOutAnEmptyText) {
    const auto node = qorFW::formatColorString();
    EXPECT_TRUE(node->children().empty());
    // One line of the default size 24: 28.8 high plus 2.
    EXPECT_DOUBLE_EQ(node->contentSize().width, 0);
    EXPECT_NEAR(node->contentSize().height, 30.8, 1e-4);
    const ColorStringParam defaults;
    EXPECT_EQ(defaults.font, "Helvetica");
    EXPECT_DOUBLE_EQ(defaults.width, 450);
    EXPECT_EQ(defaults.color, kNormal);
    EXPECT_EQ(defaults.highLightColor, kHighlight);
}

// "ab中文" is 60 wide and leaves 40 of the 100, room for "cdef"; "g" moves to the next line and
// keeps the colour of its word. Words follow each other without a gap here, at 60 and not 61, and
// the lines are 25 apart, from 40 to 15.
TEST_F(ColorStringTest, ColorWordsWrapAtTheBoxWidth) {
    qorFW::ColorWordParam p;
    p.size = {100, 50};
    p.fontsize = 20;
    p.word = {{"ab中文", {255, 0, 0}}, {"cdefg", {0, 0, 255}}};
    const auto layer = qorFW::drawColorWord(p);
    std::vector<TextRun> runs;
    for (const auto& child : layer->children()) {
        const auto label = std::dynamic_pointer_cast<Label>(child);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->anchorPoint(), (platform::Vec2{0, 0.5}));
        EXPECT_DOUBLE_EQ(label->fontSize(), 20);
        runs.push_back({label->string(), label->color(), label->position().x, label->position().y});
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "ab中文");
    EXPECT_EQ(runs[0].color, (Color3B{255, 0, 0}));
    EXPECT_DOUBLE_EQ(runs[0].x, 0);
    EXPECT_DOUBLE_EQ(runs[0].y, 40);
    EXPECT_EQ(runs[1].text, "cdef");
    EXPECT_DOUBLE_EQ(runs[1].x, 60);
    EXPECT_DOUBLE_EQ(runs[1].y, 40);
    EXPECT_EQ(runs[2].text, "g");
    EXPECT_EQ(runs[2].color, (Color3B{0, 0, 255}));
    EXPECT_DOUBLE_EQ(runs[2].x, 0);
    EXPECT_DOUBLE_EQ(runs[2].y, 15);
}

}  // namespace
