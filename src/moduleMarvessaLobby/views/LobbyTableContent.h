#pragma once

#include <cstdint>

#include "platform/core/Value.h"

// What the lobby's game table shows: the tiles of the main list or of one game's room level
// with the launch record of each room group, the player rows, the number of rows and the height
// of each row.
namespace moduleMarvessaLobby::lobbyTable {

inline constexpr std::int64_t kPrivateRoomTile = 54;
inline constexpr std::int64_t kFreeCoinTile = 0;
inline constexpr std::int64_t kActivityTile = 1;
inline constexpr std::int64_t kFirstExtraRoomIndex = 10000;

struct MainListFlags {
    bool review = false;
    bool bigPicStyle = false;
    // The distribution lists onlineGameIdFilter and iosreviewGameIdFilter (nil when absent).
    qor::Value onlineFilter;
    qor::Value reviewFilter;
};

struct Tiles {
    qor::Value list = qor::Value::table();
    int rows = 0;
};

// The main list's tiles from the mini-game catalogue. `mainPushGameID` is read, and set to the
// first sorted entry's id when it is nil.
Tiles mainList(const qor::Value& catalogue, const MainListFlags& flags, qor::Value& mainPushGameID);

// The tiles of a game's room level: one head per room group (a deep copy of its server with
// localRoomIndex, socketConfigList, lineNum and, for games 10 and 11, roomSelect), then the two
// extra tiles unless in review mode. An empty list when the game has no rooms.
Tiles roomLevel(std::int64_t gameId, const qor::Value& servers, const qor::Value& gameModule,
                bool review);

// A room head is wide (alone on its row): roomSelect 0 for games 10 and 11, gametype 0 for the
// others.
bool isWideHead(const qor::Value& head);

struct PlayerRows {
    qor::Value rows = qor::Value::table();
    qor::Value guids = qor::Value::table();
    int count = 0;
};

// The online players cut into rows of four, in list order.
PlayerRows playerRows(const qor::Value& playerList);

struct RowSizing {
    bool roomLevel = false;
    bool bigPicStyle = false;
    bool review = false;
    int gameLineNum = 0;
    // The tile list (to find a room row's first tile and count the main list's entries).
    qor::Value tiles;
};

// The height of row `index` (from 0).
double rowHeight(const RowSizing& sizing, int index);

// The touch rules of the table: a tile and a player head take a tap only when the touch never
// moved more than 20 px vertically from its start; a room picture looks at its end point only.
bool isTileTap(double startY, double farthestY, double endY);
bool isRoomTap(double startY, double endY);

}  // namespace moduleMarvessaLobby::lobbyTable
