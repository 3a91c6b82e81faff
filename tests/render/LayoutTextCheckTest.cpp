// Where the layout checker finds a document's texts, measured with the font the client draws
// them in: a CJK character is one font size wide, a line about 1.45 font sizes high.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/layout/LayoutChecker.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/TextMetrics.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

class LayoutTextCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = FreeTypeTextMetrics::open(FreeTypeTextMetrics::defaultFontPath());
        ASSERT_TRUE(font_);
        TextMetrics::install(font_);
    }

    void TearDown() override { TextMetrics::install(nullptr); }

    // The problems of a document whose root is a 200 x 100 panel holding these nodes.
    std::vector<std::string> problemsOf(const std::string& children) const {
        const auto file = std::filesystem::path(dir_.path()) / "baseRes/interfaces/Panel.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"root": {"type": "Node", "size": [200, 100], "children": [)"
                            << children << "]}}";
        return LayoutChecker({dir_.file("baseRes")}).checkDocument("interfaces/Panel.json");
    }

    std::shared_ptr<FreeTypeTextMetrics> font_;
    testing_support::TempDir dir_;
};

TEST_F(LayoutTextCheckTest, TextsThatOverflowOrOverlapAreRefusedWithTheirPlaceAndNumbers) {
    struct Case {
        const char* what;
        std::string children;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"wrapped lines taller than the box",
         R"({"type": "Label", "name": "lblTips", "text": "一二三四五六", "fontSize": 20,
             "size": [100, 30], "position": [100, 50]})",
         "/root/children/0 (lblTips): the text \"一二三四五六\" takes 100 x 58, more than its box "
         "100 x 30"},
        {"a line without a box wider than its panel",
         R"({"type": "Label", "text": "一二三四五六七八九十一", "fontSize": 20, "position": [100, 50]})",
         "/root/children/0: the text \"一二三四五六七八九十一\" covers x -10..210, y 35.5..64.5, "
         "outside its parent's box x 0..200, y 0..100"},
        {"a line with a width only, taller than its panel",
         R"({"type": "Label", "text": "一二三四五六七八", "fontSize": 20, "size": [40, 0],
             "position": [100, 50]})",
         "/root/children/0: the text \"一二三四五六七八\" covers x 80..120, y -8..108"},
        {"a button title wider than its button",
         R"({"type": "ControlButton", "size": [80, 40], "position": [100, 50],
             "titles": {"normal": "进入单机"}, "fontSize": 30})",
         "/root/children/0/titles/normal: the text \"进入单机\" covers x -20..100"},
        {"a pressed title wider than its button",
         R"({"type": "ControlButton", "size": [80, 40], "position": [100, 50],
             "titles": {"normal": "好", "pressed": "一二三四五"}, "fontSize": 20})",
         "/root/children/0/titles/pressed: the text \"一二三四五\""},
        {"a placeholder wider than its edit box",
         R"({"type": "EditBox", "size": [100, 40], "position": [100, 50],
             "placeholder": "请输入手机号码", "fontSize": 20})",
         "/root/children/0/placeholder: the text \"请输入手机号码\" covers x 5..145"},
        {"two labels on one another",
         R"({"type": "Label", "name": "a", "text": "一二", "fontSize": 20, "position": [50, 50]},
            {"type": "Label", "name": "b", "text": "三四", "fontSize": 20, "position": [80, 60]})",
         "/root/children/1 (b): the text at x 60..100, y 45.5..74.5 overlaps the text of "
         "/root/children/0 (a) at x 30..70, y 35.5..64.5"},
        {"a box over a button's title",
         R"({"type": "ControlButton", "size": [100, 50], "position": [100, 30],
             "titles": {"normal": "确定"}, "fontSize": 20},
            {"type": "Label", "text": "", "size": [180, 40], "position": [100, 60]})",
         "/root/children/1: the text at x 10..190, y 40..80 overlaps the text of "
         "/root/children/0"},
        {"a label that overlaps once scaled",
         R"({"type": "Label", "text": "一", "fontSize": 20, "anchor": [0, 0], "position": [10, 10],
             "scale": 3},
            {"type": "Label", "text": "二", "fontSize": 20, "anchor": [0, 0], "position": [50, 10]})",
         "/root/children/1: the text at x 50..70, y 10..39 overlaps the text of /root/children/0 "
         "at x 10..70, y 10..97"},
    };
    for (const auto& c : cases) {
        const auto problems = problemsOf(c.children);
        ASSERT_EQ(problems.size(), 1u) << c.what << (problems.empty() ? "" : ": " + problems[0]);
        EXPECT_NE(problems[0].find("interfaces/Panel.json: " + c.problem), std::string::npos)
            << c.what << ": " << problems[0];
    }
}

TEST_F(LayoutTextCheckTest, TextsThatFitApartOrAreLetGoByPass) {
    const std::string children = R"(
      {"type": "Label", "text": "一二三四", "fontSize": 20, "size": [80, 29], "position": [100, 80]},
      {"type": "Label", "text": "一二三四五六七八九十", "fontSize": 20, "size": [100, 58],
       "position": [100, 30]},
      {"type": "Label", "text": "三四", "fontSize": 20, "position": [100, 80], "visible": false},
      {"type": "ControlButton", "size": [60, 40], "position": [30, 80]},
      {"type": "Node", "position": [190, 50], "children": [
        {"type": "Label", "text": "在一个没有大小的节点里", "fontSize": 20, "position": [0, 0]}]},
      {"type": "Node", "size": [200, 100], "children": [
        {"type": "Label", "text": "另一个父节点", "fontSize": 20, "position": [100, 80]}]},
      {"type": "Label", "text": "一二", "fontSize": 20, "position": [100, 30],
       "layoutCheck": {"allow": "overlap", "reason": "a shadow under the text"}},
      {"type": "Label", "text": "一二三四五六七八九十一二", "fontSize": 20, "size": [100, 30],
       "position": [100, 50],
       "layoutCheck": {"allow": ["overflow", "overlap"], "reason": "placed by the screen"}}
    )";
    const auto problems = problemsOf(children);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
