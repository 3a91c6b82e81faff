// The private rooms' shared rules without their screens: room types and durations of a server,
// levels, table modules, launch records, number and duration texts, sliders, the code field and
// the score log's groups.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "moduleMarvessaLobby/logics/InviteCodeEntry.h"
#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"
#include "moduleMarvessaLobby/logics/ScoreLogGroups.h"
#include "moduleMarvessaLobby/logics/SliderStops.h"

namespace {

namespace pr = moduleMarvessaLobby::privateRooms;
using qor::Value;

// The numbers differ from field to field where it helps, such as 7, 9100, 1000 and 3, so a launch
// record that mixes up two fields fails its test.
Value serverWith(const char* ext) {
    return Value::record({{"server_id_", 7},
                          {"game_id_", 54},
                          {"server_name_", "德州"},
                          {"server_addr_", "127.0.0.1"},
                          {"server_port_", 9100},
                          {"min_money_", 1000},
                          {"ext_param_", ext},
                          {"isLaiZi", 0},
                          {"needMoney", 3},
                          {"maxMoney", 0},
                          {"level", 2}});
}

// Lists count from 1, and position in a column picks the room type. The empty piece in 100--200 is
// skipped, so 200 belongs to type 2. In score the x is no number and leaves a gap at type 1 while
// 300 keeps its place at type 2. The cost stays text, and its single value leaves type 2 without
// one.
TEST(PrivateRoomConfig, ColumnsBecomeRoomTypesNumbersConvertedShortFieldsLeaveGaps) {
    const Value types = pr::parseRoomTypeConfig(
        serverWith("tax:5|privateConfig:name=A-B;base_bet=100--200;cost=5;score=x-300|level:1"));
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[1]["name"], Value("A"));
    EXPECT_EQ(types[1]["base_bet"], Value(100));
    EXPECT_EQ(types[1]["cost"], Value("5"));
    EXPECT_TRUE(types[1]["score"].isNil());
    EXPECT_EQ(types[2]["base_bet"], Value(200));
    EXPECT_TRUE(types[2]["cost"].isNil());
    EXPECT_EQ(types[2]["score"], Value(300));
}

// A cost such as 10#20 holds two numbers and is not converted. The second privateConfig entry adds
// admission to the types the first one began, and the column bad, having no equals sign, is
// ignored.
TEST(PrivateRoomConfig, TexasCostStaysOneTextAndEntriesAddToTheSameColumns) {
    const Value types = pr::parseRoomTypeConfig(
        serverWith("privateConfig:cost=10#20-30#40|privateConfig:admission=5000;bad|x:y"));
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[1]["cost"], Value("10#20"));
    EXPECT_EQ(types[1]["admission"], Value(5000));
}

// Covers a nil server, other entries only, no ext_param_ at all, an entry without a colon or
// without content, and columns without an equals sign or a name. Each gives an empty list, so
// callers can use length() without a check.
TEST(PrivateRoomConfig, MissingConfigGivesNothing) {
    for (const Value& server :
         {Value(), serverWith("tax:5"), Value::record({{"game_id_", 54}}),
          serverWith("privateConfig|privateConfig:"), serverWith("privateConfig:name;=1")}) {
        EXPECT_EQ(pr::parseRoomTypeConfig(server).length(), 0) << server["ext_param_"].toText();
        EXPECT_EQ(pr::parseRoomTimeConfig(server).length(), 0);
    }
}

// Here ab is dropped and leaves no gap, unlike a bad number in a room type column, because a
// duration's position ties it to nothing else.
TEST(PrivateRoomConfig, DurationsKeepTheirOrderAndDropWhatIsNoNumber) {
    const Value times = pr::parseRoomTimeConfig(serverWith("privateRoomTimeList:600-3600-ab"));
    ASSERT_EQ(times.length(), 2);
    EXPECT_EQ(times[1], Value(600));
    EXPECT_EQ(times[2], Value(3600));
}

// Numbers and their text forms match each other, "500" with 500 and 1000 with "1000". A score that
// is not in the list, an empty list and a nil score all give level 1, and a level without a look
// of its own, such as 9, gets the name of level 1.
TEST(PrivateRoomConfig, LevelsByPositionOrOneAndTheirLooks) {
    const Value bets = Value::array({100, "500", 1000});
    const struct {
        Value list;
        Value score;
        int level;
    } cases[] = {{bets, 100, 1}, {bets, 500, 2},           {bets, "1000", 3},
                 {bets, 7, 1},   {Value::table(), 500, 1}, {bets, Value(), 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(pr::levelByBaseScore(c.list, c.score), c.level) << c.score.toText();
    }
    EXPECT_EQ(pr::levelName(1), "青铜房");
    EXPECT_EQ(pr::levelIcon(1), "images/SiRenPaiJu/RoomLevel/1_qingtong_norm.png");
    EXPECT_EQ(pr::levelName(5), "皇冠房");
    EXPECT_EQ(pr::levelName(9), "青铜房");
}

// The level lists come from the first server of each kind; with the bull game unset in this
// build, every server is of kind fkjz.
TEST(PrivateRoomConfig, LevelListsAreTheFirstServerOfTheKindsBaseBets) {
    // The second server's 7-8 must not be added to the list. With 1-100-500 taken alone, 100 is at
    // position 2 and 500 at position 3.
    const Value servers = Value::array(
        {serverWith("privateConfig:base_bet=1-100-500"), serverWith("privateConfig:base_bet=7-8")});
    const Value fkjz = pr::levelBaseBets(servers, pr::RoomKind::fkjz);
    ASSERT_EQ(fkjz.length(), 3);
    EXPECT_EQ(pr::levelByBaseScore(fkjz, 100), 2);
    EXPECT_EQ(pr::levelByBaseScore(fkjz, "500"), 3);
    EXPECT_EQ(pr::levelBaseBets(servers, pr::RoomKind::jdnn).length(), 0);
    EXPECT_EQ(pr::levelBaseBets(Value::table(), pr::RoomKind::fkjz).length(), 0);
    EXPECT_EQ(pr::levelBaseBets(Value::array({serverWith("tax:5")}), pr::RoomKind::fkjz).length(),
              0);
}

// Joining and creating differ for game 10: a join still gets a module name, while a create gets
// nil. The game id may also come as the text "54".
TEST(PrivateRoomConfig, OnlyTexasIsAFamilyWhileTheOtherSettingsAreUnset) {
    EXPECT_EQ(pr::joinedGameModule(54), "moduleTexasPoker");
    EXPECT_EQ(pr::joinedGameModule(10), "moduleMiniNIUNIU");
    EXPECT_EQ(pr::createdGameModule(Value("54")), Value("moduleTexasPoker"));
    EXPECT_TRUE(pr::createdGameModule(10).isNil());
    EXPECT_EQ(pr::roomKindOf(10, 0), pr::RoomKind::fkjz);
    EXPECT_EQ(pr::roomKindOf(54, 0), pr::RoomKind::fkjz);
}

TEST(PrivateRoomConfig, CreateRecordCarriesTheServerAndTheRequest) {
    const Value server = serverWith("privateConfig:base_bet=100");
    // 600.0 / 60 gives the double 10.0, which must compare equal to the integer 10 further down.
    // The nil admission has to stay nil and not turn into 0.
    const Value param = pr::createRoomParam({.roomName = "me",
                                             .baseScore = -100,
                                             .tableMinutes = 600.0 / 60,
                                             .gameRule = 0,
                                             .admission = Value(),
                                             .initScore = 300});
    const Value record = pr::launchRecord(server, -100, "moduleTexasPoker", param);
    EXPECT_EQ(record["isErrjoin"], Value(1));
    EXPECT_EQ(record["SocketConfig"]["socketIp"], Value("127.0.0.1"));
    EXPECT_EQ(record["SocketConfig"]["socketPort"], Value(9100));
    EXPECT_EQ(record["SocketConfig"]["ext_param_"], server["ext_param_"]);
    EXPECT_EQ(record["server_name"], Value("德州"));
    EXPECT_EQ(record["base_bet_"], Value(-100));
    EXPECT_EQ(record["needMoney"], Value(3));
    EXPECT_EQ(record["min_money_"], Value(1000));
    EXPECT_EQ(record["max_money_"], Value(0));
    EXPECT_EQ(record["level"], Value(2));
    const Value create = record["room_param"]["createParm"];
    EXPECT_TRUE(record["room_param"]["isCreateSiRenPaiJu"].isTrue());
    EXPECT_EQ(create["tableTime_"], Value(10));
    EXPECT_EQ(create["baseScore_"], Value(-100));
    EXPECT_TRUE(create["admission"].isNil());
    EXPECT_EQ(create["initScore_"], Value(300));
    const Value loading = pr::loadingSceneParam(server, record);
    EXPECT_EQ(loading["loadType"], Value(2));
    EXPECT_EQ(loading["moduleName"], Value("miniGame"));
    EXPECT_EQ(loading["gameId"], Value(54));
    // This checks for the same table, not an equal one: the loading parameters share the record,
    // so a change made through one is seen through the other.
    EXPECT_TRUE(loading["socketConfigList"].sameTable(record));
}

// The code is kept as text, since as a number 000123 would lose its zeros. With a nil module the
// key is left out altogether, which has() can tell from a key with a value.
TEST(PrivateRoomConfig, JoinRecordCarriesCodeAndTable) {
    const Value param = pr::joinRoomParam("000123", 42);
    EXPECT_TRUE(param["isJoinSiRenPaiJu"].isTrue());
    EXPECT_EQ(param["inviteCode"], Value("000123"));
    EXPECT_EQ(param["joinParm"]["table_id_"], Value(42));
    EXPECT_FALSE(pr::launchRecord(serverWith(""), 0, Value(), param).has(Value("gameModule")));
}

// The money form cuts to two decimals, so 12345 gives 1.23W and 10050 gives 1W, while the other
// two keep all digits, 1.2345W and 1.005W. Those two differ at exactly 10000, where just the first
// of them shortens. Negative amounts are shortened by the money form alone, and text that is no
// number passes through unchanged.
TEST(PrivateRoomTexts, NumberForms) {
    const struct {
        Value amount;
        const char* money;
        const char* from;
        const char* above;
    } cases[] = {{9999, "9999", "9999", "9999"},
                 {10000, "1W", "1W", "10000"},
                 {12345, "1.23W", "1.2345W", "1.2345W"},
                 {15000, "1.5W", "1.5W", "1.5W"},
                 {10100, "1.01W", "1.01W", "1.01W"},
                 {10050, "1W", "1.005W", "1.005W"},
                 {20000, "2W", "2W", "2W"},
                 {-15000, "-1.5W", "-15000", "-15000"},
                 {"abc", "abc", "abc", "abc"},
                 {"12345", "1.23W", "1.2345W", "1.2345W"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pr::moneyFormat(c.amount), c.money) << c.amount.toText();
        EXPECT_EQ(pr::tenThousandsFrom(c.amount), c.from) << c.amount.toText();
        EXPECT_EQ(pr::tenThousandsAbove(c.amount), c.above) << c.amount.toText();
    }
}

// The first two rooms give the table time as minutes. In the third it lies past the create time
// and is an end time: 1005400 - 1000000 is 5400 seconds, or 90 minutes. A base score of 0 reads as
// 随机房, and -100 is shown without its sign.
TEST(PrivateRoomTexts, MyTableLevelAndDuration) {
    const struct {
        Value room;
        const char* level;
        const char* duration;
    } cases[] = {
        {Value::record(
             {{"game_id_", 54}, {"base_score_", 15000}, {"table_time_", 90}, {"create_time_", 90}}),
         "1.5W/3W 分房", "1.5小时"},
        {Value::record(
             {{"game_id_", 54}, {"base_score_", 0}, {"table_time_", 30}, {"create_time_", 60}}),
         "随机房", "30分钟"},
        {Value::record({{"game_id_", 10},
                        {"base_score_", -100},
                        {"table_time_", 1005400},
                        {"create_time_", 1000000}}),
         "100 分房", "1.5小时"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pr::myTableLevelText(c.room), c.level);
        const pr::DurationText d = pr::durationText(pr::myTableMinutes(c.room));
        EXPECT_EQ(d.value + d.unit, c.duration);
    }
}

// Stops are numbered from 1 while dragging positions are in the slider's units. The snap distance
// of 20 is inclusive: 120 and 80 both catch the stop at 100, and 121 catches none.
TEST(SliderStops, DragSnapsWithinTwentyAndReleaseTakesTheNearestNeighbour) {
    const std::array<double, 4> stops = {0, 100, 200, 300};
    EXPECT_EQ(pr::clampedKnobX(400, stops), 300);
    EXPECT_EQ(pr::clampedKnobX(-5, stops), 0);
    EXPECT_EQ(pr::stopUnderKnob(120, stops), 2);
    EXPECT_EQ(pr::stopUnderKnob(80, stops), 2);
    EXPECT_EQ(pr::stopUnderKnob(121, stops), std::nullopt);
    // A release moves at most one stop from the selected one: 300 from stop 2 ends at 3, and 0
    // from stop 4 ends at 3. Halfway between two stops the lower wins, so 150 gives stop 2 from
    // either side.
    const struct {
        double x;
        int selected;
        int stop;
    } cases[] = {{150, 2, 2}, {150, 3, 2}, {240, 2, 3}, {300, 2, 3},
                 {0, 4, 3},   {50, 1, 1},  {60, 1, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(pr::releasedStop(c.x, c.selected, stops), c.stop)
            << c.x << " from " << c.selected;
    }
}

// The counts fit three places a row with one kept free. Two servers and the free place fill one
// row, three servers need a second row and six need a third, and an empty list still gets a row.
TEST(SliderStops, PickerKeepsASlotForComingSoon) {
    const std::array<std::array<int, 2>, 5> cases = {{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {6, 3}}};
    for (const auto& [servers, rows] : cases) {
        EXPECT_EQ(pr::pickerRows(servers), rows) << servers;
    }
}

// The prompt counts as an empty field: the first digit replaces it and deleting does nothing.
// deletedOne tells that case, nullopt, from the removal of the last digit, which gives an empty
// text.
TEST(InviteCodeEntry, DigitsReplaceThePromptAndStopAtSix) {
    const std::string prompt(pr::kInvitePrompt);
    EXPECT_EQ(pr::typedDigit(prompt, '0'), "0");
    EXPECT_EQ(pr::typedDigit("", '3'), "3");
    EXPECT_EQ(pr::typedDigit("00000", '0'), "000000");
    EXPECT_EQ(pr::typedDigit("123456", '7'), "123456");
    EXPECT_EQ(pr::deletedOne(prompt), std::nullopt);
    EXPECT_EQ(pr::deletedOne("12"), "1");
    EXPECT_EQ(pr::deletedOne("1"), "");
}

// The length is checked before the characters, so the prompt gets the message about six digits,
// and 12a456, which has the right length, gets the one about the format.
TEST(InviteCodeEntry, CodesNeedSixDigits) {
    EXPECT_EQ(pr::inviteCodeProblem("000000"), std::nullopt);
    for (const char* text : {"", "12345", "1234567", "输入房间验证码"}) {
        EXPECT_EQ(pr::inviteCodeProblem(text), "请输入6位数字分享码") << text;
    }
    EXPECT_EQ(pr::inviteCodeProblem("12a456"), "验证码格式有误，请输入数字分享码");
}

// The nickname is made from the id, p2 for 2, so that rows of different players differ in both.
Value logRow(const char* code, int time, std::int64_t guid, int score) {
    return Value::record({{"invite_code_", code},
                          {"time_", time},
                          {"ply_guid_", guid},
                          {"ply_nickname_", "p" + std::to_string(guid)},
                          {"item_num_", score}});
}

TEST(ScoreLogGroups, GamesByCodeAndTimeOwnRowsFirst) {
    // This is 2^53 + 1, which a double cannot hold. An id that passed through one would become a
    // neighbouring number, and the player's own rows would no longer be found. The id is handed
    // over as text.
    constexpr std::int64_t kOwn = 9007199254740993;
    const Value results = Value::array({logRow("111111", 1, 1, 5), logRow("111111", 1, 2, -2),
                                        logRow("222222", 1, kOwn, 0), logRow("111111", 1, kOwn, 3),
                                        logRow("111111", 2, 4, 1), logRow("111111", 1, 3, -6)});
    // Code and time together make a game: 111111 at time 1 has four rows, 222222 at time 1 has one
    // and 111111 at time 2 has one. The games follow the order in which they first appear, though
    // their rows are mixed in the input.
    const Value groups = pr::groupScoreLog(results, std::to_string(kOwn));
    ASSERT_EQ(groups.length(), 3);
    const Value first = groups[1];
    ASSERT_EQ(first.length(), 4);
    // The own row came third for this game and moves to the front, while the others keep their
    // order of arrival.
    const std::array<std::int64_t, 4> order = {kOwn, 1, 2, 3};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(first[static_cast<int>(i + 1)]["ply_guid_"], Value(order[i]));
    }
    EXPECT_EQ(groups[2][1]["invite_code_"], Value("222222"));
    EXPECT_EQ(groups[3][1]["time_"], Value(2));
}

// A name that comes with the row wins, so game 10 is shown as 斗 when given that name, and an empty
// name falls back to the game id just as a missing one does.
TEST(ScoreLogGroups, NamesAndResultLooks) {
    EXPECT_EQ(pr::scoreLogGameName(Value::record({{"game_id_", 54}, {"game_name_", ""}})),
              "德州扑克");
    EXPECT_EQ(pr::scoreLogGameName(Value::record({{"game_id_", 10}})), "牛牛");
    EXPECT_EQ(pr::scoreLogGameName(Value::record({{"game_id_", 10}, {"game_name_", "斗"}})), "斗");
    EXPECT_EQ(pr::scoreLogRoomType(Value::record({{"item_index_", 75}})), "积分场");
    EXPECT_EQ(pr::scoreLogRoomType(Value::record({{"item_index_", 0}})), "游戏币场");
    const struct {
        int n;
        const char* verdict;
        const char* head;
        const char* row;
        bool winFont;
    } cases[] = {
        {5, "赢", "+5", "+5", true}, {-3, "输", "-3", "-3", false}, {0, "平", "0", "+0", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(pr::headResult(c.n).verdict, c.verdict);
        EXPECT_EQ(pr::headResult(c.n).score, c.head);
        EXPECT_EQ(pr::rowResult(c.n).score, c.row);
        EXPECT_EQ(pr::rowResult(c.n).winFont, c.winFont);
    }
}

}  // namespace
