#include "moduleMarvessaLobby/logics/RoomServerParsing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qorFW/BaseFunctions/Logging.h"

namespace moduleMarvessaLobby::roomServers {
namespace {

using qor::Value;

constexpr std::int64_t kGameCommaSeparated = 16;
constexpr std::int64_t kGameWithSwitchesOn = 13;

// Number keys and the field each sets.
struct NumberKey {
    std::string_view key;
    std::string_view field;
};
constexpr std::array<NumberKey, 11> kNumberKeys = {{{"tax", "needMoney"},
                                                    {"maxmoney", "maxMoney"},
                                                    {"level", "level"},
                                                    {"mindizhu", "mindizhu"},
                                                    {"gametype", "gametype"},
                                                    {"max_player_size", "max_player_size"},
                                                    {"roomIndex", "roomIndex"},
                                                    {"isMing", "isMing"},
                                                    {"isHuDouble", "isHuDouble"},
                                                    {"isBao", "isBao"},
                                                    {"isTask", "isTask"}}};

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void setDefaults(Value& server, bool withSwitches) {
    server["isLaiZi"] = 0;
    server["needMoney"] = 0;
    server["maxMoney"] = 0;
    server["level"] = 0;
    server["mindizhu"] = 0;
    server["max_player_size"] = 1000;
    server["gametype"] = 0;
    server["roomIndex"] = -1;
    if (withSwitches) {
        const int on = Value(server["game_id_"]).toNumber() == Value(kGameWithSwitchesOn) ? 1 : 0;
        for (const char* name : {"isMing", "isHuDouble", "isBao", "isTask"}) {
            server[name] = on;
        }
    }
}

void applyItem(Value& server, std::string_view item) {
    const std::vector<std::string_view> parts = runs(item, ':');
    if (parts.empty()) {
        return;
    }
    const std::string_view key = parts[0];
    const std::string_view bare = trimmed(key);
    if (bare == "laizi") {
        server["isLaiZi"] = 1;
        return;
    }
    if (bare == "race") {
        server["isLaiZi"] = 2;
        return;
    }
    for (const NumberKey& number : kNumberKeys) {
        if (number.key != key) {
            continue;
        }
        const std::string_view text = parts.size() > 1 ? parts[1] : std::string_view();
        const Value value = digitsOf(text);
        server[number.field] = value;
        if (value.isNil() && text.find_first_of("0123456789") != std::string_view::npos) {
            qorFW::echoInfo("room server %s: the %s value %s is too long, left out",
                            Value(server["server_id_"]).toText(), std::string(key),
                            std::string(text));
        }
        return;
    }
}

}  // namespace

std::vector<std::string_view> runs(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

char separatorOf(const Value& gameId) {
    return gameId.toNumber() == Value(kGameCommaSeparated) ? ',' : '|';
}

Value digitsOf(std::string_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::uint64_t number = 0;
    bool any = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (number > (kMax - digit) / 10) {
            return {};
        }
        number = number * 10 + digit;
        any = true;
    }
    return any ? Value(static_cast<std::int64_t>(number)) : Value();
}

void parseExtParam(Value& server, bool withSwitches) {
    setDefaults(server, withSwitches);
    const std::string ext = Value(server["ext_param_"]).toText();
    for (const std::string_view item : runs(ext, separatorOf(server["game_id_"]))) {
        applyItem(server, item);
    }
}

qor::Value socketOf(const qor::Value& server) {
    return qor::Value::record(
        {{"socketIp", server["server_addr_"]}, {"socketPort", server["server_port_"]}});
}

qor::Value initparamOf(const qor::Value& server) {
    return qor::Value::record(
        {{"min_money_", server["min_money_"]}, {"base_bet_", server["base_bet_"]}});
}

}  // namespace moduleMarvessaLobby::roomServers
