/*
 * Tests the scrolling lists of qorFW: the table layer, the paged layer and the tab view builder.
 * All three place a table view in a container node and store the row data and a type value in that
 * container's user data. The handlers built here find their rows again through the table's parent,
 * so a table has to sit in its container before it can count or fill rows. Building again on the
 * same container replaces what was there, which several tests rely on by reusing one node.
 */
#include <gtest/gtest.h>

#include "platform/scene/Label.h"
#include "qorFW/BaseFunctions/TabView.h"
#include "qorFW/BasePageView.h"
#include "qorFW/BaseTableView.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

namespace {

using platform::Size;
using platform::TableView;
using platform::TableViewCell;
using platform::Vec2;

// Four rows of 50 fill the view's height of 200 exactly; the offset cases are chosen around that
// number.
constexpr double kRowHeight = 50;
constexpr Size kViewSize{300, 200};

// The container's rows as the lobby's lists hold them: records with a `name`.
qor::Value rows(int count, std::string_view prefix = "row") {
    qor::Value list = qor::Value::table();
    for (int i = 1; i <= count; ++i) {
        // Names count from 1, matching the positions in the list: rows(3) gives row1, row2 and
        // row3.
        list.push(qor::Value::record({{"name", std::string(prefix) + std::to_string(i)}}));
    }
    return list;
}

// Requires a table that already has a parent, as the pointer is used unchecked.
qor::Value containerData(const TableView& table) {
    return table.parent()->userData()["data"];
}

// Handlers that reach their rows through the table view's parent, the way a view does.
qorFW::TableViewHandlers rowHandlers(int* scrolls = nullptr) {
    qorFW::TableViewHandlers handlers;
    handlers.numberOfCellsInTableView = [](TableView& table) {
        return static_cast<std::size_t>(containerData(table).length());
    };
    handlers.cellSizeForTable = [](TableView&, std::size_t) {
        // The pair is height first, then width, the reverse of the order in Size.
        return std::pair<double, double>{kRowHeight, kViewSize.width};
    };
    handlers.tableCellAtIndex = [](TableView& table, std::size_t index) {
        // A recycled cell is preferred and a new one made only when none is free.
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
        }
        // A recycled cell still carries the label of its former row. Without this step the labels
        // would pile up, and shownName, which reads the first child, would return the old text.
        cell->removeAllChildren();
        // The table view counts rows from 0 and the list from 1: index 0 reads item 1.
        const qor::Value row = containerData(table)[static_cast<std::int64_t>(index) + 1];
        cell->addChild(platform::Label::create(row["name"].asText()));
        return cell;
    };
    // The handler is left unset unless a counter is passed. The lambda keeps the bare pointer, so
    // the counter must outlive the table.
    if (scrolls) {
        handlers.onTableViewScroll = [scrolls](TableView&) { ++*scrolls; };
    }
    return handlers;
}

// Returns an empty string when the row has no cell or the cell no label. The unchecked cast holds
// because rowHandlers puts nothing but labels into cells.
std::string shownName(const TableView& table, std::size_t index) {
    const auto cell = table.cellAtIndex(index);
    if (!cell || cell->children().empty()) {
        return {};
    }
    return std::static_pointer_cast<platform::Label>(cell->children().front())->string();
}

// Members are destroyed in reverse order, so the container lets go of its tables while the log
// capture and the clock still exist.
class ListLayersTest : public ::testing::Test {
  protected:
    testing_support::TestClock time;
    testing_support::LogCapture log;
    std::shared_ptr<platform::Node> container = platform::Node::create();
};

TEST_F(ListLayersTest, GoToEndAndBeginGiveTheOffsetsOfTheEnds) {
    struct Case {
        int rows;
        Vec2 end;
        Vec2 begin;
    };
    const Case cases[] = {
        // 500 of content in a view of 200: the end is (0, 0), the start 200 - 500.
        {10, {0, 0}, {0, -300}},
        // 100 of content: both align the rows with the top of the view.
        {2, {0, 100}, {0, 100}},
        // Content exactly as high as the view.
        {4, {0, 0}, {0, 0}},
    };
    // The start is the view height minus the content height: 200 - 500 = -300 for ten rows, 200 -
    // 100 = 100 for two. The end is 0, unless the content is shorter than the view; then it equals
    // the start. Each pass builds anew in the same container.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const auto layer = qorFW::BaseTableViewLayer::extend(container);
        layer->initdata(kViewSize, "rank", rows(c.rows), rowHandlers());
        const auto table = layer->tableView();
        ASSERT_TRUE(table);
        layer->goToEnd();
        EXPECT_EQ(table->contentOffset(), c.end);
        layer->goToBegin();
        EXPECT_EQ(table->contentOffset(), c.begin);
    }
}

TEST_F(ListLayersTest, GoToEndsWithoutATableViewDoNothing) {
    const auto layer = qorFW::BaseTableViewLayer::create(container);
    // Asked before any table has been built, and again at the end after resetdata() has removed
    // it; both times the calls must simply return.
    layer->goToEnd();
    layer->goToBegin();
    layer->initdata(kViewSize, "rank", rows(3), rowHandlers());
    // Undoes initdata completely: the table leaves the container, and the type and data entries
    // become nil again.
    layer->resetdata();
    EXPECT_FALSE(layer->tableView());
    EXPECT_EQ(container->childrenCount(), 0u);
    EXPECT_TRUE(container->userData()["type"].isNil());
    EXPECT_TRUE(container->userData()["data"].isNil());
    layer->goToEnd();
    layer->goToBegin();
}

TEST_F(ListLayersTest, RowIndexShowsTheItemAfterIt) {
    const auto layer = qorFW::BaseTableViewLayer::extend(container);
    const qor::Value data = rows(3);
    layer->initdata(kViewSize, "log", data, rowHandlers());
    const auto table = layer->tableView();
    // Tests identity, not equal content: the container refers to the caller's own table of rows,
    // not to a copy.
    EXPECT_TRUE(container->userData()["data"].value().sameTable(data));
    EXPECT_EQ(container->userData()["type"].asText(), "log");
    ASSERT_EQ(table->numberOfCells(), 3u);
    EXPECT_EQ(shownName(*table, 0), "row1");
    EXPECT_EQ(shownName(*table, 2), "row3");
}

TEST_F(ListLayersTest, LayersPlaceTheTableAtTheirOriginAroundItsCentre) {
    const auto tableLayer = qorFW::BaseTableViewLayer::extend(container);
    tableLayer->initdata(kViewSize, "a", rows(1), rowHandlers());
    EXPECT_EQ(tableLayer->tableView()->anchorPoint(), (Vec2{0.5, 0.5}));
    // Together with the centred anchor this puts the middle of the table on the container's
    // origin, so a view of 300 x 200 reaches from (-150, -100) to (150, 100).
    EXPECT_EQ(tableLayer->tableView()->position(), (Vec2{0, 0}));
    EXPECT_EQ(tableLayer->tableView()->viewSize(), kViewSize);
    EXPECT_TRUE(tableLayer->tableView()->isVertical());

    auto other = platform::Node::create();
    // The test keeps no handle on this layer and finds the table through the container's children.
    qorFW::BasePageViewLayer::extend(other)->initdata(kViewSize, "b", rows(1), rowHandlers());
    ASSERT_EQ(other->childrenCount(), 1u);
    const auto table = std::dynamic_pointer_cast<TableView>(other->children().front());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->anchorPoint(), (Vec2{0.5, 0.5}));
    EXPECT_EQ(table->position(), (Vec2{0, 0}));
}

TEST_F(ListLayersTest, ARebuildReplacesTheTable) {
    // A foreign child, such as a placeholder text, is cleared away by the first build too; that is
    // why exactly one child is expected below.
    container->addChild(platform::Label::create("暂无信息"));
    const auto layer = qorFW::BaseTableViewLayer::extend(container);
    layer->initdata(kViewSize, "first", rows(5), rowHandlers());
    // Held weakly to show that the replaced table is really destroyed and not merely detached;
    // neither the layer nor the container may keep it.
    const std::weak_ptr<TableView> first = layer->tableView();
    layer->initdata(kViewSize, "second", rows(2, "new"), rowHandlers());
    ASSERT_EQ(container->childrenCount(), 1u);
    EXPECT_EQ(container->children().front(), layer->tableView());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(layer->tableView()->numberOfCells(), 2u);
    EXPECT_EQ(shownName(*layer->tableView(), 0), "new1");

    // A paged layer on a container already filled by the other kind of layer also ends up with a
    // single table.
    const auto pageLayer = qorFW::BasePageViewLayer::extend(container);
    pageLayer->initdata(kViewSize, "third", rows(1), rowHandlers());
    pageLayer->initdata(kViewSize, "fourth", rows(4), rowHandlers());
    EXPECT_EQ(container->childrenCount(), 1u);
    EXPECT_EQ(container->userData()["type"].asText(), "fourth");
}

TEST_F(ListLayersTest, OnlyThePagedLayerHearsTheScroll) {
    int pagedScrolls = 0;
    int tableScrolls = 0;
    auto paged = platform::Node::create();
    qorFW::BasePageViewLayer::extend(paged)->initdata(kViewSize, "p", rows(10),
                                                      rowHandlers(&pagedScrolls));
    const auto table = std::static_pointer_cast<TableView>(paged->children().front());
    // Building the table may already report scrolls, so the count is taken afterwards and just an
    // increase is required.
    const int before = pagedScrolls;
    table->setContentOffset({0, -100});
    EXPECT_GT(pagedScrolls, before);

    const auto layer = qorFW::BaseTableViewLayer::extend(container);
    layer->initdata(kViewSize, "t", rows(10), rowHandlers(&tableScrolls));
    // The handlers include a scroll handler, but the plain table layer does not pass it on, so the
    // counter stays at 0.
    layer->goToEnd();
    EXPECT_EQ(tableScrolls, 0);
}

TEST_F(ListLayersTest, CreateTabViewSwitchesItsPages) {
    const auto handlers = rowHandlers();
    // The value after the size is stored as the container's type; it may be a number, as here, or
    // a text, as in the test with empty rows.
    const auto today = qorFW::createTabView(container, kViewSize, 1, rows(3, "today"), handlers);
    ASSERT_TRUE(today);
    EXPECT_EQ(today->parent(), container.get());
    EXPECT_EQ(container->userData()["type"].asInteger(), 1);
    EXPECT_EQ(shownName(*today, 0), "today1");
    EXPECT_EQ(today->numberOfCells(), 3u);
    // The widget's own anchor and position stay.
    EXPECT_EQ(today->position(), (Vec2{0, 0}));

    // Switching tabs is simply another call on the same container: the old page goes and the new
    // one is the single child.
    const auto week = qorFW::createTabView(container, kViewSize, 2, rows(6, "week"), handlers);
    ASSERT_EQ(container->childrenCount(), 1u);
    EXPECT_EQ(container->children().front(), week);
    EXPECT_EQ(container->userData()["type"].asInteger(), 2);
    EXPECT_EQ(week->numberOfCells(), 6u);
    // The handlers are the same objects as before, yet they now show the week's rows, because they
    // look the data up in the container on each call.
    EXPECT_EQ(shownName(*week, 0), "week1");
    // A vertical table filled from the top starts at its first row.
    EXPECT_EQ(week->contentOffset(), (Vec2{0, kViewSize.height - 6 * kRowHeight}));

    // Going back builds the first tab anew from the rows passed in.
    const auto back = qorFW::createTabView(container, kViewSize, 1, rows(3, "today"), handlers);
    EXPECT_EQ(container->childrenCount(), 1u);
    EXPECT_EQ(shownName(*back, 2), "today3");
}

TEST_F(ListLayersTest, EmptyRowsGiveATableWithoutRows) {
    const auto table =
        qorFW::createTabView(container, kViewSize, "empty", qor::Value::table(), rowHandlers());
    EXPECT_EQ(table->numberOfCells(), 0u);
    // Without rows there is no cell 0, and asking for it yields an empty pointer.
    EXPECT_FALSE(table->cellAtIndex(0));
}

}  // namespace
