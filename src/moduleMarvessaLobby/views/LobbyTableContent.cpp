/*
 * Turns the game catalogue, one game's servers and the online players into the lists, row counts
 * and row heights of a table. mainList and roomLevel return Tiles, whose list and row count go
 * back into rowHeight through RowSizing, so all three must agree on what fills a row. roomLevel
 * also writes lineNum and roomSelect into its heads for rowHeight and isWideHead to read. No state
 * is kept between calls, and the pushed game id of mainList is the one argument that gets changed.
 */
#include "moduleMarvessaLobby/views/LobbyTableContent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "moduleMarvessaLobby/logics/RoomServerParsing.h"

namespace moduleMarvessaLobby::lobbyTable {
namespace {

using qor::Value;

constexpr double kTapDistance = 20;

double num(const Value& v) {
    return v.toNumber().asNumber();
}

std::vector<Value> itemsOf(const Value& list) {
    std::vector<Value> items;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        items.push_back(list[i]);
    }
    return items;
}

// Both sides are turned into numbers first, so an id kept as text still matches the same id kept
// as a number.
bool listHolds(const Value& list, const Value& id) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (list[i].toNumber() == id.toNumber()) {
            return true;
        }
    }
    return false;
}

std::vector<Value> filtered(const Value& catalogue, const MainListFlags& flags) {
    std::vector<Value> all;
    for (const auto& [id, entry] : catalogue.entries()) {
        all.push_back(entry);
    }
    Value filter;
    // A non-empty online filter wins even in review mode; the review filter counts only when the
    // online one is nil or empty.
    if (flags.onlineFilter.length() > 0) {
        filter = flags.onlineFilter;
    } else if (flags.review) {
        filter = flags.reviewFilter;
    }
    if (filter.length() == 0) {
        return all;
    }
    std::vector<Value> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&filter](const Value& e) { return listHolds(filter, e["game_id"]); });
    // A filter that matches no entry is dropped, so a list of unknown ids does not empty the main
    // list.
    return kept.empty() ? all : kept;
}

// Orders 13 and 16 are taken out before the sort and put back at the end, however large the others
// are: 16, 20, 13, 2 comes out as 2, 20, 13, 16. Equal orders keep their sequence.
std::vector<Value> ordered(std::vector<Value> entries) {
    std::vector<Value> thirteen;
    std::vector<Value> sixteen;
    std::vector<Value> rest;
    for (const Value& e : entries) {
        const Value order = e["order"].toNumber();
        (order == Value(13) ? thirteen : order == Value(16) ? sixteen : rest).push_back(e);
    }
    std::stable_sort(rest.begin(), rest.end(), [](const Value& a, const Value& b) {
        return num(a["order"]) < num(b["order"]);
    });
    rest.insert(rest.end(), thirteen.begin(), thirteen.end());
    rest.insert(rest.end(), sixteen.begin(), sixteen.end());
    return rest;
}

// `n` includes the extra tiles. In the plain style the first row takes up to four tiles and each
// later row two, so 7 tiles give (7 - 4 + 1) / 2 + 1 = 3 rows. In the big-picture style outside
// review an odd count rounds down: 5 tiles make 2 rows, 6 make 3.
int mainListRows(int n, const MainListFlags& flags) {
    if (flags.bigPicStyle) {
        if (flags.review) {
            return (n + 1) / 2;
        }
        return n == 1 ? 1 : n / 2;
    }
    return n <= 4 ? 1 : (n - 4 + 1) / 2 + 1;
}

// The head's launch record; the table's records also carry the head's gametype and isLaiZi,
// which the running game's go-higher check reads.
Value launchRecordOf(const Value& head, const Value& gameModule) {
    // Both lists start with the head's own entry; roomLevel appends those of the group's other
    // servers in step, so the same position in each belongs to the same server.
    const Value initparam = roomServers::initparamOf(head);
    return Value::record({{"SocketConfig", roomServers::socketOf(head)},
                          {"SocketConfigList", Value::array({roomServers::socketOf(head)})},
                          {"initparam", initparam},
                          {"initparamList", Value::array({initparam})},
                          {"min_money_", head["min_money_"]},
                          {"needMoney", head["needMoney"]},
                          {"maxMoney", head["maxMoney"]},
                          {"level", head["level"]},
                          {"gameModule", gameModule},
                          {"currGameInfo", head},
                          {"gametype", head["gametype"]},
                          {"isLaiZi", head["isLaiZi"]}});
}

}  // namespace

Tiles mainList(const Value& catalogue, const MainListFlags& flags, Value& mainPushGameID) {
    std::vector<Value> entries = ordered(filtered(catalogue, flags));
    if (mainPushGameID.isNil() && !entries.empty()) {
        mainPushGameID = entries.front()["game_id"];
    }
    // The pushed game moves to the front and the others stay in sorted order; an id that is not in
    // the list changes nothing.
    std::stable_partition(entries.begin(), entries.end(), [&mainPushGameID](const Value& e) {
        return !mainPushGameID.isNil() && e["game_id"].toNumber() == mainPushGameID.toNumber();
    });
    Tiles tiles;
    for (const Value& e : entries) {
        tiles.list.push(e);
    }
    tiles.list.push(Value::record(
        {{"game_id", kPrivateRoomTile}, {"adPicFile", "images/DaTing/ad_pic_54.png"}}));
    // Counts the games and the private room tile, not yet the two extras. In the plain style three
    // games give 4, which is even, and the _01 pictures; four games give 5 and _02.
    const std::int64_t g = tiles.list.length();
    if (!flags.review) {
        const bool pair = !flags.bigPicStyle && g % 2 == 0;
        const char* suffix = pair ? "_01.png" : "_02.png";
        tiles.list.push(Value::record({{"game_id", kFreeCoinTile},
                                       {"adPic", std::string("images/DaTing/freeCoin") + suffix}}));
        tiles.list.push(Value::record({{"game_id", kActivityTile},
                                       {"adPic", std::string("images/DaTing/huodong") + suffix}}));
    }
    tiles.rows = mainListRows(static_cast<int>(tiles.list.length()), flags);
    return tiles;
}

bool isWideHead(const Value& head) {
    // Games 10 and 11 depend on roomSelect, so roomLevel has to set it before asking.
    const Value game = head["game_id_"].toNumber();
    if (game == Value(10) || game == Value(11)) {
        return head["roomSelect"] == Value(0);
    }
    return head["gametype"].toNumber() == Value(0);
}

Tiles roomLevel(std::int64_t gameId, const Value& servers, const Value& gameModule, bool review) {
    // The deep copy keeps the fields written below out of the caller's server list; anything but a
    // table counts as no rooms.
    std::vector<Value> sorted = itemsOf(servers.isTable() ? servers.deepCopy() : Value::table());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        if (num(a["roomIndex"]) != num(b["roomIndex"])) {
            return num(a["roomIndex"]) < num(b["roomIndex"]);
        }
        return num(a["server_port_"]) < num(b["server_port_"]);
    });
    Tiles tiles;
    if (sorted.empty()) {
        return tiles;
    }
    std::vector<Value> heads;
    int localIndex = 0;
    for (Value& server : sorted) {
        // Comparing with the last head alone works because the sort put servers of one roomIndex
        // side by side, lowest port first. Indexes 1, 1, 2 give two heads, the first with two
        // sockets in its record.
        if (heads.empty() || num(heads.back()["roomIndex"]) != num(server["roomIndex"])) {
            server["localRoomIndex"] = ++localIndex;
            server["socketConfigList"] = launchRecordOf(server, gameModule);
            heads.push_back(server);
            continue;
        }
        Value record = heads.back()["socketConfigList"];
        record["SocketConfigList"].value().push(roomServers::socketOf(server));
        record["initparamList"].value().push(roomServers::initparamOf(server));
    }
    if (gameId == 10 || gameId == 11) {
        for (std::size_t i = 0; i < heads.size(); ++i) {
            // The last group gets 0 and is therefore the wide one.
            heads[i]["roomSelect"] = static_cast<int>(i + 1 == heads.size() ? 0 : 1);
        }
    }
    bool rowFull = true;
    for (Value& head : heads) {
        if (isWideHead(head) || rowFull) {
            ++tiles.rows;
            rowFull = false;
        } else {
            rowFull = true;
        }
        // Numbered from 1, while rowHeight counts from 0 and looks for index + 1.
        head["lineNum"] = tiles.rows;
        tiles.list.push(head);
    }
    if (!review) {
        ++tiles.rows;
        tiles.list.push(Value::record({{"icon", "images/DaTing/freeCoin_02.png"},
                                       {"roomIndex", kFirstExtraRoomIndex},
                                       {"tag", kFreeCoinTile},
                                       {"lineNum", tiles.rows}}));
        tiles.list.push(Value::record({{"icon", "images/DaTing/huodong_02.png"},
                                       {"roomIndex", kFirstExtraRoomIndex + 1},
                                       {"tag", kActivityTile},
                                       {"lineNum", tiles.rows}}));
    }
    return tiles;
}

PlayerRows playerRows(const Value& playerList) {
    PlayerRows rows;
    for (std::int64_t i = 1; i <= playerList.length(); ++i) {
        rows.guids.push(playerList[i]["ply_guid_"]);
        // Position 1, 5, 9 and so on opens a new row, so nine players make rows of 4, 4 and 1; an
        // empty list makes none.
        if ((i - 1) % 4 == 0) {
            rows.rows.push(Value::table());
        }
        rows.rows[rows.rows.length()].value().push(playerList[i]);
    }
    rows.count = static_cast<int>(rows.rows.length());
    return rows;
}

double rowHeight(const RowSizing& sizing, int index) {
    const bool tileRow = index < sizing.gameLineNum;
    if (sizing.roomLevel) {
        if (!tileRow) {
            return 140;
        }
        for (std::int64_t i = 1; i <= sizing.tiles.length(); ++i) {
            const Value tile = sizing.tiles[i];
            if (tile["lineNum"].toNumber() != Value(index + 1)) {
                continue;
            }
            // Has to come before isWideHead, since the extra tiles carry neither gametype nor
            // roomSelect.
            if (num(tile["roomIndex"]) >= kFirstExtraRoomIndex) {
                return 145;
            }
            return isWideHead(tile) ? 245 : 215;
        }
        return 215;
    }
    if (!sizing.bigPicStyle) {
        return index == 0 ? 280 : 140;
    }
    if (sizing.review) {
        return 280;
    }
    if (!tileRow) {
        return 140;
    }
    const bool lastTileRow = index == sizing.gameLineNum - 1;
    // Six tiles in 3 rows get heights 280, 280 and 140; five tiles in 2 rows get 280 twice.
    return lastTileRow && sizing.tiles.length() % 2 == 0 ? 140 : 280;
}

bool isTileTap(double startY, double farthestY, double endY) {
    // Start 100, farthest 130, end 105 fails here because the touch strayed by 30, but passes
    // isRoomTap, which sees only the 5 at the end. Exactly 20 still counts as a tap.
    return std::abs(farthestY - startY) <= kTapDistance && std::abs(endY - startY) <= kTapDistance;
}

bool isRoomTap(double startY, double endY) {
    return std::abs(endY - startY) <= kTapDistance;
}

}  // namespace moduleMarvessaLobby::lobbyTable
