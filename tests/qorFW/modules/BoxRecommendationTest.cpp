/*
 * Pins the price and coin limits of the box grades, then the choice made by recommendBox: the
 * cheapest covering box from the player's starting grade upward, the top box when none covers the
 * need, or the last bought box when that is dearer. Grade lists are indexed from 1 and hold their
 * boxes by rising price.
 */
#include <gtest/gtest.h>

#include "qorFW/ModuleLaunch.h"

namespace {

using qor::Value;
using qorFW::recommendBox;

Value box(int id, double price, double coins) {
    return Value::record({{"boxid", id}, {"price", price}, {"hasMoneyInPackage", coins}});
}

Value room(double minMoney) {
    return Value::record({{"initparam", Value::record({{"min_money_", minMoney}})}});
}

// Boxes out of price order, over several grades.
Value catalogue() {
    return Value::array({box(5, 600, 6000000), box(1, 6, 60000), box(2, 30, 300000),
                         box(3, 98, 980000), box(6, 2000, 20000000), box(4, 500, 5000000)});
}

TEST(BoxRecommendation, GradesFollowPricesAndCoins) {
    // A price of 10 still belongs to grade 1, while 50, 100 and 500 already sit in grades 3, 4 and
    // 5. A price of 10000 has no grade and gives 0.
    EXPECT_EQ(qorFW::priceGrade(0.5), 1);
    EXPECT_EQ(qorFW::priceGrade(10), 1);
    EXPECT_EQ(qorFW::priceGrade(10.5), 2);
    EXPECT_EQ(qorFW::priceGrade(50), 3);
    EXPECT_EQ(qorFW::priceGrade(100), 4);
    EXPECT_EQ(qorFW::priceGrade(500), 5);
    EXPECT_EQ(qorFW::priceGrade(9999), 6);
    EXPECT_EQ(qorFW::priceGrade(10000), 0);
    EXPECT_EQ(qorFW::startGrade(8000000), 6);
    EXPECT_EQ(qorFW::startGrade(1500000), 4);
    EXPECT_EQ(qorFW::startGrade(150001), 2);
    EXPECT_EQ(qorFW::startGrade(0), 1);
}

TEST(BoxRecommendation, Cases) {
    struct Case {
        const char* name;
        Value boxes;
        double coins;
        Value lastBoxId;
        Value entry;
        Value expected;  // box id, nil for none
    };
    // With 100 coins a player starts at grade 1. For a need of 200000, box 1 gives 60000 and is
    // too small, so box 2 with 300000 is chosen. With 8000000 coins the search starts at grade 6,
    // so box 5 is taken although box 1 would cover the need of 5000.
    const Case cases[] = {
        {"no boxes", Value::table(), 0, Value(), Value(), Value()},
        {"top box gives no more than the need", catalogue(), 0, Value(), room(20000000), 6},
        {"grade 1 player, cheapest covering box", catalogue(), 100, Value(), room(200000), 2},
        {"without initparam the need is 1000", catalogue(), 100, Value(), Value(), 1},
        {"rich player, grade 6 holds the covering box", catalogue(), 8000000, Value(), room(5000),
         5},
        {"no grade covers the need: the top box",
         Value::array({box(1, 6, 600), box(2, 5, 500), box(3, 20000, 9000)}), 0, Value(),
         room(5000), 3},
        {"a dearer last bought box wins", catalogue(), 100, 4, room(200000), 4},
        {"a cheaper last bought box does not", catalogue(), 100, 1, room(200000), 2},
        {"last box id 0 means no purchase", catalogue(), 100, 0, room(200000), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qorFW::BoxChoice choice = recommendBox(c.boxes, c.coins, c.lastBoxId, c.entry);
        EXPECT_EQ(choice.box["boxid"], c.expected);
    }
}

TEST(BoxRecommendation, GradeListsHoldTheBoxesInAscendingPrice) {
    const qorFW::BoxChoice choice = recommendBox(catalogue(), 0, Value(), Value());
    ASSERT_EQ(choice.gradeList.length(), 6);
    EXPECT_EQ(choice.gradeList[1][1]["boxid"], Value(1));
    EXPECT_EQ(choice.gradeList[2][1]["boxid"], Value(2));
    EXPECT_EQ(choice.gradeList[4][1]["boxid"], Value(3));
    EXPECT_EQ(choice.gradeList[5][1]["boxid"], Value(4));
    EXPECT_EQ(choice.gradeList[6][1]["boxid"], Value(5));
    EXPECT_EQ(choice.gradeList[6][2]["boxid"], Value(6));
    // No box has a grade 3 price (box 2 at 30 is grade 2, box 3 at 98 is grade 4), but the list is
    // there, empty.
    EXPECT_EQ(choice.gradeList[3].length(), 0);
    // A second choice depends only on its own list.
    const qorFW::BoxChoice second =
        recommendBox(Value::array({box(9, 1, 100)}), 0, Value(), Value());
    EXPECT_EQ(second.box["boxid"], Value(9));
    EXPECT_EQ(second.gradeList[6].length(), 0);
}

}  // namespace
