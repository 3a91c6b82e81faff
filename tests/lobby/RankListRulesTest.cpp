// The rank list's rules: kept rows, the faces request and its matching, row texts, tap or scroll.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/RankListRules.h"

namespace {

using moduleMarvessaLobby::RankListRules;
using qor::Value;

// The guid is a Value, so a test can pass an id as an integer or as text. Status 0, the default,
// keeps a row; status 1 gets it dropped.
Value row(std::int64_t index, Value guid, std::int64_t status = 0) {
    return Value::record({{"index_", index}, {"ply_guid_", guid}, {"ply_status_", status}});
}

// Value arrays count from 1, hence the loop from 1 up to and including length().
std::vector<std::int64_t> ranks(const Value& rows) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 1; i <= rows.length(); ++i) {
        out.push_back(Value(rows[i]["index_"]).toNumber().asInteger());
    }
    return out;
}

TEST(RankListRules, RowsOfStatus1AreDroppedAndTheRestSortedByRank) {
    const Value kept = RankListRules::keptRows(
        Value::array({row(3, 30), row(1, 10), row(2, 20, 1), row(5, 50), row(4, 40)}));
    EXPECT_EQ(ranks(kept), (std::vector<std::int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(RankListRules::keptRows(Value::array({row(1, 10, 1)})).length(), 0);
    // A nil list gives an empty one, so a caller can take its length without a check.
    EXPECT_EQ(RankListRules::keptRows(Value()).length(), 0);
}

TEST(RankListRules, FacesAreAskedByEveryIdAndMatchedAsExactDecimalText) {
    // 9007199254740993 is 2^53+1, which a double rounds to 9007199254740992, the id of row 2. Any
    // step through a double would make the two players one.
    Value rows = Value::array({row(1, std::int64_t{9007199254740993}),
                               row(2, std::int64_t{9007199254740992}), row(3, "20001")});
    // Each id is followed by a comma, the last one too.
    EXPECT_EQ(RankListRules::uidsText(rows), "9007199254740993,9007199254740992,20001,");
    RankListRules::applyFaces(
        rows, Value::array({Value::record({{"uid", "9007199254740993"}, {"face", "a.png"}}),
                            Value::record({{"uid", "20001"}, {"face", "b.png"}}),
                            Value::record({{"uid", ""}, {"face", "c.png"}})}));
    EXPECT_EQ(Value(rows[1]["photo"]), Value("a.png"));
    // The reply does not name row 2, so its photo stays nil, and the entry with an empty uid
    // matches no row.
    EXPECT_TRUE(Value(rows[2]["photo"]).isNil());
    EXPECT_EQ(Value(rows[3]["photo"]), Value("b.png"));
}

TEST(RankListRules, CupsForTheFirstThreeAndSevenCharactersOfAName) {
    EXPECT_EQ(RankListRules::cupPicture(1), "images/LobbyRank/pb_rl_cup1.png");
    EXPECT_EQ(RankListRules::cupPicture(3), "images/LobbyRank/pb_rl_cup3.png");
    EXPECT_EQ(RankListRules::cupPicture(4), "");
    // The cut counts characters, not bytes: each of these takes three bytes in UTF-8, so seven
    // bytes would end inside the third.
    EXPECT_EQ(RankListRules::shownName("一二三四五六七八九十"), "一二三四五六七");
    EXPECT_EQ(RankListRules::shownName("abc"), "abc");
}

TEST(RankListRules, AMoveOfMoreThan30PointsIsAScroll) {
    // The distances along both axes are added: 20 + 11 = 31 is a scroll, while 20 + 10 = 30 is
    // still a tap. The straight line here is under 23 points.
    EXPECT_TRUE(RankListRules::isScroll({0, 0}, {20, -11}));
    EXPECT_FALSE(RankListRules::isScroll({0, 0}, {20, 10}));
    EXPECT_FALSE(RankListRules::isScroll({5, 5}, {5, 5}));
}

}  // namespace
