#include "moduleMarvessaLobby/logics/RobotGameServers.h"

#include "platform/core/Json.h"
#include "platform/storage/Files.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr const char* kConfigFile = "config/robotGameServers.json";
constexpr const char* kRobotName = "雀神";
// The offline host checks no ticket; the robot's record carries this one.
constexpr const char* kRobotTicket = "offline";

}  // namespace

Value RobotGameServers::forGame(const Value& gameId) {
    const platform::Files& files = platform::Files::shared();
    const auto path = files.fullPathFor(kConfigFile);
    const auto text = path ? files.readFile(*path) : std::nullopt;
    if (!text) {
        return {};
    }
    const qor::JsonRead read = qor::fromJson(*text);
    if (!read.ok || !read.value.isTable()) {
        return {};
    }
    const Value servers = read.value[gameId.toText()];
    return servers.isTable() ? servers : Value();
}

void RobotGameServers::fillRobotPlayer(Value& userData, Value& vipData) {
    userData["ply_nickname_"] = kRobotName;
    userData["ply_sex"] = 0;
    userData["ply_ticket_"] = kRobotTicket;
    userData["ply_vip_"] = Value::record({{"level_", 1}, {"status_", 1}});
    userData["ply_lobby_data_"] = Value::record({{"gift_", 0},
                                                 {"lost_", 1},
                                                 {"money_", 1000000},
                                                 {"nickname_", kRobotName},
                                                 {"score_", 0},
                                                 {"sex_", 0},
                                                 {"won_", 1}});
    vipData["vipLevel"] = 1;
}

}  // namespace moduleMarvessaLobby
