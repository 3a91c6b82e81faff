#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

// The score log's rows grouped by game, and the looks of a result.
namespace moduleMarvessaLobby::privateRooms {

// One list of rows per game (same `invite_code_` and `time_`), games in the order first met,
// the player's own rows (`ply_guid_` as decimal text) first, the others in answer order.
qor::Value groupScoreLog(const qor::Value& results, std::string_view ownGuid);

// `game_name_`, else "德州扑克" for game 54, else "牛牛".
std::string scoreLogGameName(const qor::Value& row);
// "积分场" for a score room (item 75), else "游戏币场".
std::string_view scoreLogRoomType(const qor::Value& row);

struct ResultLook {
    std::string_view verdict;  // "赢", "输" or "平"
    unsigned char red, green, blue;
    std::string score;  // "+n", "-n" or "0"
    bool winFont;
};
ResultLook headResult(const qor::Value& itemNum);
// An opened line's row: "+" for 0 and up, "-" below, in the win or lose font.
ResultLook rowResult(const qor::Value& itemNum);

}  // namespace moduleMarvessaLobby::privateRooms
