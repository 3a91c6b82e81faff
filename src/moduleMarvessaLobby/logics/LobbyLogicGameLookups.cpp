// The lobby logic's look-ups over its game catalogue, the stake texts and the game modules'
// message definitions.
#include <cmath>
#include <regex>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Bounds of the opcode range that removeUnvalidOpcode clears.
constexpr int kFirstGameOpcode = 8910;
constexpr int kLastGameOpcode = 8999;

// The last entry of the catalogue with that game id; nil when none.
Value lastEntryOf(const Value& roomsData, const Value& gameId) {
    Value found;
    for (std::int64_t i = 1; i <= roomsData.length(); ++i) {
        // Both ids are compared as numbers, so an id held as numeric text can match too. The loop
        // goes on after a match, which is what lets the last entry win.
        if (Value(roomsData[i]["gameid"]).toNumber() == gameId.toNumber()) {
            found = roomsData[i];
        }
    }
    return found;
}

// A number written with at most two decimals and no trailing zeros.
std::string shortDecimal(double number) {
    // std::to_string writes six decimals: 1.25 becomes "1.250000" and is cut to "1.25". 3 becomes
    // "3." after the zeros are gone, which is why the point is removed next.
    std::string text = std::to_string(std::round(number * 100) / 100);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Gives -1 for a game that is not in the catalogue, whereas the similar look-ups below answer with
// an empty text or 0.
Value LobbyLogic::getGameKindByGameid(const Value& gameId) const {
    const Value entry = lastEntryOf(roomsData, gameId);
    return entry.isNil() ? Value(-1) : entry["gameKind"];
}

// Looks up ids 14 and 18 under 101 and 103, so an entry filed under 14 or 18 itself is not used
// here. An unknown id gives an empty string.
std::string LobbyLogic::getGameModuleByGameid(const Value& gameId) const {
    Value id = gameId.toNumber();
    if (id == Value(14)) {
        id = 101;
    } else if (id == Value(18)) {
        id = 103;
    }
    const Value entry = lastEntryOf(roomsData, id);
    return entry.isNil() ? std::string() : qorFW::fieldText(entry["gameModule"]);
}

// The reverse look-up, limited to entries of gameKind 1. The last match wins and 0 means none, so
// a module listed under other kinds alone gives 0.
Value LobbyLogic::getGameidByGameModule(std::string_view moduleName) const {
    Value found = 0;
    for (std::int64_t i = 1; i <= roomsData.length(); ++i) {
        const Value entry = roomsData[i];
        if (entry["gameModule"].toText() == moduleName &&
            entry["gameKind"].toNumber() == Value(1)) {
            found = entry["gameid"];
        }
    }
    return found;
}

Value LobbyLogic::getRoomLabelByGameid(const Value& gameId) const {
    const Value entry = lastEntryOf(roomsData, gameId);
    return entry.isNil() ? Value("") : entry["roomLabel"];
}

Value LobbyLogic::getIsQuickEnterByGameid(const Value& gameId) const {
    const Value entry = lastEntryOf(roomsData, gameId);
    return entry.isNil() ? Value(0) : entry["quickEnter"];
}

// Returns the entry itself, not a truth value: callers test it for nil and can read its fields.
Value LobbyLogic::isGameExistsInRoomsdata(const Value& gameId) const {
    return lastEntryOf(roomsData, gameId);
}

// Gives the game in the centre and may change it. A current id that is in the catalogue stays.
// Otherwise the second entry is taken, or the first if there is just one; with an empty catalogue
// the old id stays.
int LobbyLogic::getCenterGameid() {
    if (!lastEntryOf(roomsData, centerRoomGameId).isNil()) {
        return centerRoomGameId;
    }
    if (roomsData.length() == 1) {
        centerRoomGameId = static_cast<int>(Value(roomsData[1]["gameid"]).toNumber().asInteger());
    } else if (roomsData.length() >= 2) {
        centerRoomGameId = static_cast<int>(Value(roomsData[2]["gameid"]).toNumber().asInteger());
    }
    return centerRoomGameId;
}

// Does not choose a new centre as getCenterGameid does, so after a change of the catalogue call
// that one first, or an outdated id gives 0 here.
Value LobbyLogic::getCenterGameType() const {
    const Value entry = lastEntryOf(roomsData, centerRoomGameId);
    return entry.isNil() ? Value(0) : entry["gameType"];
}

// Replaces an unknown game id by one from the catalogue: the first entry of the wanted kind, else
// the first entry of all. With an empty catalogue there is nothing to check against and the id is
// returned as it came.
Value LobbyLogic::checkGameidValid(const Value& gameId, const Value& kind) const {
    if (roomsData.length() == 0 || !lastEntryOf(roomsData, gameId).isNil()) {
        return gameId;
    }
    for (std::int64_t i = 1; i <= roomsData.length(); ++i) {
        if (Value(roomsData[i]["gameKind"]).toNumber() == kind.toNumber()) {
            return roomsData[i]["gameid"];
        }
    }
    return roomsData[1]["gameid"];
}

// Maps 17 to 106 and 15 to 107; other ids come back in the form they were passed, not turned into
// numbers.
Value LobbyLogic::getMiniGameIdByMainGameId(const Value& gameId) {
    const Value id = gameId.toNumber();
    if (id == Value(17)) {
        return 106;
    }
    if (id == Value(15)) {
        return 107;
    }
    return gameId;
}

// Answers true while no game or no socket configuration is present, so mahjong is the default
// until a module name says otherwise.
bool LobbyLogic::isMJMainGame() const {
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (!game || !game->curSocketConfigList.isTable()) {
        return true;
    }
    // Built once and reused by later calls. regex_search finds the pattern anywhere in the name
    // and needs a letter before "mj": "abmj" and "abmjx" match, "mj" alone does not.
    static const std::regex kMahjongModule("[A-Za-z]+mj");
    return std::regex_search(game->curSocketConfigList["gameModule"].toText(), kMahjongModule);
}

// Shortens a stake for display. Nil gives 0, a stake below 1000 stays a number, and larger ones
// become text: 20000 is "2万", 12500 is "1.25万".
Value LobbyLogic::formatDizhuStyle(const Value& stake) {
    if (stake.isNil()) {
        return 0;
    }
    const Value number = stake.toNumber();
    const double value = number.asNumber();
    if (value >= 10000) {
        if (std::fmod(value, 10000) == 0) {
            return Value::numberText(static_cast<std::int64_t>(value / 10000)) + "万";
        }
        // This step rounds to two decimals, so 19999 shows as "2万"; the thousands below are cut
        // instead, so 3999 shows as "3千".
        return shortDecimal(value / 10000) + "万";
    }
    if (value >= 1000) {
        return Value::numberText(static_cast<std::int64_t>(std::floor(value / 1000))) + "千";
    }
    return number;
}

// Merges a game module's message definitions into the shared PacketDefine. A file that is not
// found or cannot be read is logged and gives false; otherwise the result is that of the merge.
bool LobbyLogic::addOpcode(std::string_view schemaFile) {
    const platform::Files& files = platform::Files::shared();
    const auto path = files.fullPathFor(schemaFile);
    const auto text = path ? files.readFile(*path) : std::nullopt;
    if (!text) {
        qorFW::echoError("addOpcode: the schema file %s cannot be read", std::string(schemaFile));
        return false;
    }
    return qorFW::PacketDefine::shared().merge(*text);
}

// Works by number range and not by file, so definitions that addOpcode merged with numbers outside
// the range stay in the shared PacketDefine.
void LobbyLogic::removeUnvalidOpcode() {
    qorFW::PacketDefine::shared().removeOpcodes(kFirstGameOpcode, kLastGameOpcode);
}

void LobbyLogic::resetSlideRooms() {
    // The lobby view has no room slider: there is nothing to reset.
}

}  // namespace moduleMarvessaLobby
