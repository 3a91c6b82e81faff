/*
 * Runs the lobby table's layout functions on hand-built Value data, with no scene behind them. A
 * game catalogue goes through mainList and a server list through roomLevel; both return Tiles,
 * whose list and row count are compared with literals. The Tiles from roomLevel also feed
 * rowHeight, so the two have to agree on rows. Value lists count from 1, while rowHeight takes row
 * numbers from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/LobbyTableContent.h"
#include "platform/core/Value.h"

namespace {

using qor::Value;
namespace table = moduleMarvessaLobby::lobbyTable;

Value catalogue(std::initializer_list<std::pair<int, int>> idsAndOrders) {
    Value cfg = Value::table();
    for (const auto& [id, order] : idsAndOrders) {
        cfg.set(Value(id), Value::record({{"game_id", id}, {"order", order}}));
    }
    return cfg;
}

std::vector<std::string> ids(const Value& tiles) {
    std::vector<std::string> out;
    // Runs from 1 up to and including length(). A tile without game_id is named by its server
    // port, so both kinds fit one list.
    for (std::int64_t i = 1; i <= tiles.length(); ++i) {
        const Value tile = tiles[i];
        out.push_back(tile.has(Value("game_id")) ? tile["game_id"].toText()
                                                 : tile["server_port_"].toText());
    }
    return out;
}

Value server(int game, int port, int roomIndex, int gametype = 0) {
    return Value::record({{"game_id_", game},
                          {"server_port_", port},
                          {"server_addr_", "127.0.0.1"},
                          {"min_money_", 0},
                          {"base_bet_", 100},
                          {"roomIndex", roomIndex},
                          {"gametype", gametype}});
}

TEST(LobbyTableMainList, TilesPicturesAndRowsFollowTheCatalogue) {
    struct Case {
        Value cfg;
        bool review;
        bool bigPic;
        std::vector<std::string> tiles;
        const char* freeCoin;
        int rows;
    };
    // Games come first, then 54; outside review, tiles 0 and 1 close the list. The tiles 10, 108,
    // 11, 54 take one row in the normal style but two with big pictures. In the last case game 10
    // (order 5) leads game 9 (order 1), with push going in as 10; the others follow by order.
    const Case cases[] = {
        {catalogue({{10, 0}, {108, 1}, {11, 2}}),
         false,
         false,
         {"10", "108", "11", "54", "0", "1"},
         "images/DaTing/freeCoin_01.png",
         2},
        {catalogue({{10, 0}, {108, 1}}),
         false,
         false,
         {"10", "108", "54", "0", "1"},
         "images/DaTing/freeCoin_02.png",
         2},
        {catalogue({{10, 0}, {108, 1}, {11, 2}}), true, false, {"10", "108", "11", "54"}, "", 1},
        {catalogue({{10, 0}, {108, 1}}), true, true, {"10", "108", "54"}, "", 2},
        {catalogue({{10, 0}, {108, 1}, {11, 2}}), true, true, {"10", "108", "11", "54"}, "", 2},
        {catalogue({{7, 13}, {8, 16}, {10, 5}, {9, 1}}),
         false,
         true,
         {"10", "9", "7", "8", "54", "0", "1"},
         "images/DaTing/freeCoin_02.png",
         3},
    };
    for (const Case& c : cases) {
        table::MainListFlags flags;
        flags.review = c.review;
        flags.bigPicStyle = c.bigPic;
        Value push = 10;
        const table::Tiles tiles = table::mainList(c.cfg, flags, push);
        EXPECT_EQ(ids(tiles.list), c.tiles);
        EXPECT_EQ(tiles.rows, c.rows);
        // With six tiles this reads index 5, the last but one, which is tile 0. Review lists lack
        // that tile, so there is nothing to compare.
        if (!c.review) {
            EXPECT_EQ(tiles.list[tiles.list.length() - 1]["adPic"], Value(c.freeCoin));
        }
    }
}

TEST(LobbyTableMainList, FiltersFallBackToTheWholeCatalogueAndTheFirstGameBecomesThePushedOne) {
    table::MainListFlags flags;
    // No game is 999, so instead of an empty list both games are kept. push goes in empty and
    // comes back as 10, the game with the lowest order.
    flags.onlineFilter = Value::array({"999"});
    Value push;
    const table::Tiles all = table::mainList(catalogue({{11, 2}, {10, 1}}), flags, push);
    EXPECT_EQ(ids(all.list), (std::vector<std::string>{"10", "11", "54", "0", "1"}));
    EXPECT_EQ(push, Value(10));
    // This filter matches, so only game 11 stays. The review filter names just 10, which neither
    // brings 10 back nor empties the list.
    flags.onlineFilter = Value::array({"11"});
    flags.review = true;
    flags.reviewFilter = Value::array({"10"});
    EXPECT_EQ(ids(table::mainList(catalogue({{11, 2}, {10, 1}}), flags, push).list),
              (std::vector<std::string>{"11", "54"}));
}

TEST(LobbyTableRoomLevel, GroupsHeadsRowsAndLaunchRecords) {
    // Ports 801 and 800 share room 1 and become one tile. Its servers are put in port order, so
    // 800 heads the tile and its launch record although 801 was given first.
    const table::Tiles groups = table::roomLevel(
        12, Value::array({server(12, 801, 1), server(12, 800, 1), server(12, 805, 2)}), "moduleX",
        false);
    ASSERT_EQ(groups.list.length(), 4);
    const Value first = groups.list[1];
    EXPECT_EQ(first["server_port_"], Value(800));
    const Value record = first["socketConfigList"];
    EXPECT_EQ(record["SocketConfigList"][1]["socketPort"], Value(800));
    EXPECT_EQ(record["SocketConfigList"][2]["socketPort"], Value(801));
    EXPECT_EQ(record["initparamList"].length(), 2);
    EXPECT_EQ(record["gameModule"], Value("moduleX"));
    EXPECT_EQ(record["gametype"], Value(0));
    EXPECT_EQ(groups.list[2]["localRoomIndex"], Value(2));

    const table::Tiles eleven = table::roomLevel(
        11, Value::array({server(11, 1, 0), server(11, 2, 1), server(11, 3, 2)}), "m", false);
    EXPECT_EQ(eleven.rows, 3);
    EXPECT_EQ(eleven.list[3]["roomSelect"], Value(0));
    EXPECT_EQ(eleven.list[2]["lineNum"], Value(1));

    const table::Tiles types = table::roomLevel(
        12, Value::array({server(12, 1, 0, 1), server(12, 2, 1, 0), server(12, 3, 2, 1)}), "m",
        true);
    EXPECT_EQ(types.rows, 2);
    EXPECT_EQ(types.list[1]["lineNum"], Value(1));
    EXPECT_EQ(types.list[3]["lineNum"], Value(2));
    EXPECT_EQ(table::roomLevel(12, Value::table(), "m", false).list.length(), 0);
}

TEST(LobbyTableRows, PlayersComeFourToARow) {
    Value players = Value::table();
    for (int i = 1; i <= 6; ++i) {
        players.push(Value::record({{"ply_guid_", 100 + i}}));
    }
    const table::PlayerRows rows = table::playerRows(players);
    // Six players make a full row of four and a second row of two. guids runs on across rows, so
    // entry 6 is the last player.
    EXPECT_EQ(rows.count, 2);
    EXPECT_EQ(rows.rows[2].length(), 2);
    EXPECT_EQ(rows.guids[6], Value(106));
}

TEST(LobbyTableRows, RowHeights) {
    const table::Tiles eleven = table::roomLevel(
        11, Value::array({server(11, 1, 0), server(11, 2, 1), server(11, 3, 2)}), "m", false);
    table::RowSizing room{true, false, false, eleven.rows, eleven.list};
    EXPECT_EQ(table::rowHeight(room, 0), 215);
    EXPECT_EQ(table::rowHeight(room, 1), 245);
    EXPECT_EQ(table::rowHeight(room, 2), 145);
    EXPECT_EQ(table::rowHeight(room, 3), 140);
    table::RowSizing normal{false, false, false, 2, Value::table()};
    EXPECT_EQ(table::rowHeight(normal, 0), 280);
    EXPECT_EQ(table::rowHeight(normal, 1), 140);
    // Outside review the last of the three rows, index 2, drops to 140, as does index 3 beyond it.
    // In review that last row keeps 280.
    table::RowSizing big{false, true, false, 3, Value::array({1, 2, 3, 4, 5, 6})};
    EXPECT_EQ(table::rowHeight(big, 1), 280);
    EXPECT_EQ(table::rowHeight(big, 2), 140);
    EXPECT_EQ(table::rowHeight(big, 3), 140);
    big.review = true;
    EXPECT_EQ(table::rowHeight(big, 2), 280);
}

TEST(LobbyTableTouch, TapOrDrag) {
    // Out 25 px, ending 10 px from the start: a drag on a tile, a tap on a room picture.
    EXPECT_FALSE(table::isTileTap(0, -25, -10));
    // A room tap depends only on where the touch ended; a tile tap also counts how far it strayed
    // on the way. The room limit is inclusive: 20 px passes, 21 does not.
    EXPECT_TRUE(table::isRoomTap(0, -10));
    EXPECT_TRUE(table::isTileTap(0, 20, 20));
    EXPECT_TRUE(table::isRoomTap(0, 20));
    EXPECT_FALSE(table::isRoomTap(0, 21));
}

}  // namespace
