#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

constexpr std::size_t kCells = 100;
constexpr double kCellHeight = 80;
constexpr double kViewHeight = 400;
// The table's place on the screen: its view covers y 100 to 500.
constexpr Vec2 kTablePosition{0, 100};
// The offset that shows the top row, and the one that shows the bottom row.
constexpr double kTop = kViewHeight - kCells * kCellHeight;
constexpr double kBottom = 0;

class TableViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create("ListScene");
        director.runWithScene(scene);
        time.frame(0.1);
        table = TableView::create(dataSource(), {640, kViewHeight});
        table->setPosition(kTablePosition);
        table->setScrollHandler(
            [this](ScrollView& view) { offsets.push_back(view.contentOffset().y); });
        table->setCellTouchedHandler(
            [this](TableView&, TableViewCell& cell) { touched.push_back(cell.idx()); });
        scene->addChild(table);
        table->reloadData();
    }

    TableViewDataSource dataSource() {
        return {[](TableView&) { return kCells; },
                [](TableView&, std::size_t) {
                    return Size{640, kCellHeight};
                },
                [this](TableView& view, std::size_t index) {
                    asked.push_back(index);
                    auto cell = view.dequeueCell();
                    if (!cell) {
                        cell = TableViewCell::create();
                        cell->setContentSize({640, kCellHeight});
                        ++made;
                    }
                    return cell;
                }};
    }

    // A finger that moves from `from` to `to` in steps of 10 points, then lifts.
    void drag(const Vec2& from, const Vec2& to) {
        auto& touches = director.touchDispatcher();
        touches.touchBegan(from);
        const int steps = static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 10);
        for (int i = 1; i <= steps; ++i) {
            touches.touchMoved(from + (to - from) * (static_cast<double>(i) / steps));
        }
        touches.touchEnded(to);
    }

    // The indices of the cells in sight, from the top.
    std::vector<std::size_t> shown() const {
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < kCells; ++i) {
            if (table->cellAtIndex(i)) {
                indices.push_back(i);
            }
        }
        return indices;
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    std::shared_ptr<Scene> scene;
    std::shared_ptr<TableView> table;
    std::vector<std::size_t> asked;
    std::size_t made = 0;
    std::vector<double> offsets;
    std::vector<std::size_t> touched;
};

}  // namespace

TEST_F(TableViewTest, LoadsTheTopRowsOnlyAndFillsTopDown) {
    EXPECT_EQ(table->numberOfCells(), kCells);
    EXPECT_EQ(table->containerSize(), (Size{640, kCells * kCellHeight}));
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop}));
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 5u);
    // The building positioned the list, and the scroll handler heard of it.
    EXPECT_EQ(offsets, (std::vector<double>{kTop}));
    // Row 0 is the top row: its top edge is the view's top edge.
    const auto first = table->cellAtIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->convertToWorldSpace({0, kCellHeight}).y, kTablePosition.y + kViewHeight);
    EXPECT_EQ(table->cellAtIndex(4)->convertToWorldSpace({0, 0}).y, kTablePosition.y);
    EXPECT_EQ(table->minContainerOffset(), (Vec2{0, kTop}));
    EXPECT_EQ(table->maxContainerOffset(), (Vec2{0, kBottom}));
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeave) {
    struct Step {
        double offset;
        std::vector<std::size_t> shown;
    };
    const std::vector<Step> steps = {
        {kTop + kCellHeight, {1, 2, 3, 4, 5}},
        {kTop + kCellHeight + 40, {1, 2, 3, 4, 5, 6}},
        {kTop + 10 * kCellHeight, {10, 11, 12, 13, 14}},
        {kBottom, {95, 96, 97, 98, 99}},
        {kTop, {0, 1, 2, 3, 4}},
    };
    for (const auto& step : steps) {
        table->setContentOffset({0, step.offset});
        EXPECT_EQ(shown(), step.shown) << "offset " << step.offset;
    }
    // Never more cells than fit into the view at once, partly shown rows included.
    EXPECT_EQ(made, 6u);
    // A scroll across the whole list asks for each row it passes.
    table->setContentOffset({0, kBottom});
    asked.clear();
    for (double y = kTop; y <= kBottom; y += 10) {
        table->setContentOffset({0, y});
    }
    for (std::size_t i = 0; i < kCells; ++i) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), i), asked.end()) << "row " << i;
    }
    EXPECT_EQ(made, 6u);
}

TEST_F(TableViewTest, DragMovesTheOffsetAndTheHandlerSeesEveryStep) {
    offsets.clear();
    // The finger moves up 300 points: the rows follow it.
    drag({320, 150}, {320, 450});
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop + 300}));
    // The first 7 points only tell a drag from a tap; then each step moves the content.
    std::vector<double> expected;
    for (double moved = 10; moved <= 300; moved += 10) {
        expected.push_back(kTop + moved);
    }
    EXPECT_EQ(offsets, expected);
    // Inside the ends nothing moves after the finger lifts.
    time.advance(0.5, 0.05);
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop + 300}));
    EXPECT_EQ(shown(), (std::vector<std::size_t>{3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(touched.empty());
}

TEST_F(TableViewTest, DragPastAnEndBouncesBack) {
    struct Case {
        const char* what;
        double start;
        Vec2 from;
        Vec2 to;
        double end;
    };
    const Case cases[] = {
        {"past the top", kTop, {320, 450}, {320, 150}, kTop},
        {"past the bottom", kBottom, {320, 150}, {320, 450}, kBottom},
    };
    for (const auto& c : cases) {
        table->setContentOffset({0, c.start});
        offsets.clear();
        drag(c.from, c.to);
        const double past = c.start + (c.to.y - c.from.y);
        EXPECT_EQ(table->contentOffset().y, past) << c.what;
        EXPECT_TRUE(table->isAnimating()) << c.what;
        time.advance(ScrollView::kBounceDuration + 0.05, 0.05);
        EXPECT_EQ(table->contentOffset().y, c.end) << c.what;
        EXPECT_FALSE(table->isAnimating()) << c.what;
        // The way back is seen step by step, each nearer the end, the end itself last.
        const auto back = std::find(offsets.begin(), offsets.end(), past);
        ASSERT_NE(back, offsets.end()) << c.what;
        ASSERT_GT(offsets.end() - back, 2) << c.what;
        for (auto it = back + 1; it != offsets.end(); ++it) {
            EXPECT_LT(std::abs(*it - c.end), std::abs(*(it - 1) - c.end)) << c.what;
        }
        EXPECT_EQ(offsets.back(), c.end) << c.what;
    }
}

TEST_F(TableViewTest, TapReachesTheCellUnderTheFinger) {
    // Rows 5 to 9 in sight: row 7 covers y 260 to 340 of the screen.
    table->setContentOffset({0, kTop + 5 * kCellHeight});
    director.touchDispatcher().touchBegan({320, 300});
    director.touchDispatcher().touchEnded({320, 300});
    EXPECT_EQ(touched, (std::vector<std::size_t>{7}));
    // A touch that drags is no tap.
    drag({320, 300}, {320, 340});
    EXPECT_EQ(touched, (std::vector<std::size_t>{7}));
    // Outside the view nothing is touched.
    director.touchDispatcher().touchBegan({320, 520});
    director.touchDispatcher().touchEnded({320, 520});
    EXPECT_EQ(touched, (std::vector<std::size_t>{7}));
}

TEST_F(TableViewTest, ButtonsInACellStillGetTheirTouches) {
    auto button = ControlButton::create();
    button->setPreferredSize({640, kCellHeight});
    button->setAnchorPoint({0, 0});
    std::vector<ControlEvents> events;
    button->addHandler(CCControlEventTouchUpInside,
                       [&](Control&, ControlEvents event, const std::optional<Vec2>&) {
                           events.push_back(event);
                       });
    table->cellAtIndex(0)->addChild(button);
    director.touchDispatcher().touchBegan({320, 460});
    director.touchDispatcher().touchEnded({320, 460});
    EXPECT_EQ(events, (std::vector<ControlEvents>{CCControlEventTouchUpInside}));
    EXPECT_EQ(touched, (std::vector<std::size_t>{0}));
    // The button's cell is reused further down; its button still works there.
    table->setContentOffset({0, kTop + 5 * kCellHeight});
    ASSERT_TRUE(table->cellAtIndex(5));
    EXPECT_EQ(table->cellAtIndex(5)->childrenCount(), 1u);
    director.touchDispatcher().touchBegan({320, 460});
    director.touchDispatcher().touchEnded({320, 460});
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TableViewTest, TouchSwitchedOffIgnoresDragsAndTaps) {
    table->setTouchEnabled(false);
    drag({320, 150}, {320, 450});
    director.touchDispatcher().touchBegan({320, 300});
    director.touchDispatcher().touchEnded({320, 300});
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop}));
    EXPECT_TRUE(touched.empty());
    table->setTouchEnabled(true);
    drag({320, 150}, {320, 450});
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop + 300}));
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetWithinTheNewEnds) {
    table->setContentOffset({0, kTop + 300});
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop + 300}));
    // Fewer rows than the view holds: they rest at the top.
    table->setDataSource({[](TableView&) -> std::size_t { return 3; },
                          [](TableView&, std::size_t) {
                              return Size{640, kCellHeight};
                          },
                          [](TableView& view, std::size_t) {
                              auto cell = view.dequeueCell();
                              return cell ? cell : TableViewCell::create();
                          }});
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kViewHeight - 3 * kCellHeight}));
    EXPECT_EQ(shown(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, kCellHeight}).y,
              kTablePosition.y + kViewHeight);
}

TEST_F(TableViewTest, AnimatedOffsetArrivesAfterTheBounceTime) {
    offsets.clear();
    table->setContentOffset({0, kTop + 800}, true);
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop}));
    time.advance(0.05, 0.05);
    EXPECT_GT(table->contentOffset().y, kTop);
    EXPECT_LT(table->contentOffset().y, kTop + 800);
    time.advance(0.15, 0.05);
    EXPECT_EQ(table->contentOffset(), (Vec2{0, kTop + 800}));
    EXPECT_EQ(offsets.back(), kTop + 800);
    EXPECT_EQ(shown(), (std::vector<std::size_t>{10, 11, 12, 13, 14}));
}
