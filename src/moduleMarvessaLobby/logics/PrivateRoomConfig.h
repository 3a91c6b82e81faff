#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

// What the private-room hub and creation page share: the room types and durations a
// private-room server offers in its `ext_param_`, the room kinds and levels, the game module of
// a table, and the launch records that start a table through the loading screen.
namespace moduleMarvessaLobby::privateRooms {

enum class RoomKind { jdnn = 1, kpqz = 2, fkjz = 3 };

inline constexpr int kLevelCount = 5;

// The room types of a server, one record per column of its `privateConfig` (1-based list);
// every field but `name` and `cost` as a number, a value that is no number left out.
qor::Value parseRoomTypeConfig(const qor::Value& server);
// The durations in seconds of its `privateRoomTimeList`, pieces that are no number left out.
qor::Value parseRoomTimeConfig(const qor::Value& server);

// `jdnn` for a bull-game table of rule 0, `kpqz` for one of another rule, else `fkjz`.
RoomKind roomKindOf(const qor::Value& gameId, const qor::Value& gameRule);
// The 1-based position of the base score in a kind's base-bet list, compared as numbers; 1 when
// it is not there.
int levelByBaseScore(const qor::Value& baseBets, const qor::Value& baseScore);
// A kind's base-bet list, level by level: the `base_bet` values of the room types of the first
// private-room server of that kind (a bull-game server's kind by its `isLaiZi`, 4 for `kpqz`;
// any other server's `fkjz`); empty when no server is of that kind.
qor::Value levelBaseBets(const qor::Value& servers, RoomKind kind);
// A level's icon under images/SiRenPaiJu/RoomLevel/ and its name; a level outside 1..5 reads as 1.
std::string levelIcon(int level);
std::string_view levelName(int level);

bool isTexasGame(const qor::Value& gameId);
bool isBullGame(const qor::Value& gameId);
bool isThreeCardGame(const qor::Value& gameId);
// The module of a created table; nil for a game outside the families.
qor::Value createdGameModule(const qor::Value& gameId);
// The module that plays a joined table: every game outside the families plays the bull module.
std::string joinedGameModule(const qor::Value& gameId);

// The create request a game module reads from `room_param`.
struct CreateRequest {
    qor::Value roomName;
    qor::Value baseScore;
    qor::Value tableMinutes;
    qor::Value gameRule;
    qor::Value admission;
    qor::Value initScore;
};
qor::Value createRoomParam(const CreateRequest& request);
qor::Value joinRoomParam(const qor::Value& inviteCode, const qor::Value& tableId);

// The `socketConfigList` of a private table on a server; a nil module is left out.
qor::Value launchRecord(const qor::Value& server, const qor::Value& baseBet,
                        const qor::Value& gameModule, const qor::Value& roomParam);
// The loading screen's parameter that starts that table.
qor::Value loadingSceneParam(const qor::Value& server, const qor::Value& record);

}  // namespace moduleMarvessaLobby::privateRooms
