// The lobby logic's coin texts and the pictures of levels.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "qorFW/BaseFunctions/Logging.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// Keeps a level within the pictures its callers name: with a highest level of 20, 25 becomes 20
// and -3 becomes 0.
std::int64_t clampLevel(const Value& level, std::int64_t highest) {
    const std::int64_t value = level.toNumber().asInteger();
    return std::clamp<std::int64_t>(value, 0, highest);
}

// One decimal, cut: 123456 in units of 10000 is "12.3"; a zero decimal is dropped.
std::string cutToTenths(std::int64_t amount, std::int64_t unit) {
    // Whole division cuts and does not round: 199999 with unit 10000 gives 199 tenths, so "19.9"
    // and not "20". The unit must be at least 10, or the divisor becomes 0.
    const std::int64_t tenths = amount / (unit / 10);
    const std::int64_t whole = tenths / 10;
    const std::int64_t decimal = tenths % 10;
    return decimal == 0 ? std::to_string(whole)
                        : std::to_string(whole) + "." + std::to_string(decimal);
}

// 2^63: the first double beyond the 64-bit integers.
constexpr double kBeyondCoins = 9223372036854775808.0;

// The whole coins of an amount, its fraction cut toward 0; nothing for an amount beyond 64 bits
// or not finite.
std::optional<std::int64_t> wholeCoins(const Value& number) {
    // Integers skip the way through double, which could not hold every value above 2^53 exactly.
    if (number.isInteger()) {
        return number.asInteger();
    }
    const double value = number.asNumber();
    // Must come before the cast: converting a double outside the range of the target integer is
    // undefined in C++.
    if (!std::isfinite(value) || std::fabs(value) >= kBeyondCoins) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

// ---- formatting and pictures ------------------------------------------------------------------

Value LobbyLogic::GetMoneyShortString(const Value& amount, int style) {
    // The result is of mixed kind: the input itself if it is no number or no valid amount, a
    // number below 100000, and a text from there on. Style 1 selects the Chinese units, any other
    // style the letters.
    const Value number = amount.toNumber();
    if (number.isNil()) {
        return amount;
    }
    const std::optional<std::int64_t> coins = wholeCoins(number);
    if (!coins) {
        qorFW::echoError("GetMoneyShortString: %s is no amount of coins", amount.toText());
        return amount;
    }
    // Small amounts, negative ones included, stay numbers without a unit: 99999 stays 99999, while
    // 100000 becomes "10W".
    if (*coins < 100000) {
        return number;
    }
    // The larger unit is tested first, since such amounts would pass for the smaller one too.
    // 99999999 still gives "9999.9W" and 100000000 gives "1Y".
    if (*coins >= 100000000) {
        return cutToTenths(*coins, 100000000) + (style == 1 ? "亿" : "Y");
    }
    return cutToTenths(*coins, 10000) + (style == 1 ? "万" : "W");
}

// Sorts a level into four borders with inclusive upper bounds: 6 gives 1, 7 and 14 give 2, 15 and
// 17 give 3, 18 and above give 4. File name and colour both rest on this index.
int LobbyLogic::GetPhotoEdgeIndex(const Value& level) {
    const double value = level.toNumber().asNumber();
    if (value <= 6) {
        return 1;
    }
    if (value <= 14) {
        return 2;
    }
    if (value <= 17) {
        return 3;
    }
    return 4;
}

// Levels outside 0 to 10 take the nearest picture, so 12 shows the one for 10.
std::string LobbyLogic::GetVipIcon(std::int64_t vipLevel) {
    return "images/VIP/viplbl" + std::to_string(clampLevel(Value(vipLevel), 10)) + ".png";
}

std::string LobbyLogic::GetPhotoEdgeFileName(const Value& level) {
    return "images/Level/border_head_vip_" + std::to_string(GetPhotoEdgeIndex(level)) + ".png";
}

// Goes by the same index as GetPhotoEdgeFileName, so a change of the bounds moves picture and
// colour together. Index 1 falls to the default, white.
platform::Color3B LobbyLogic::GetPhotoEdgeColor(const Value& level) {
    switch (GetPhotoEdgeIndex(level)) {
        case 2:
            return {0, 210, 255};
        case 3:
            return {174, 34, 71};
        case 4:
            return {244, 175, 9};
        default:
            return {255, 255, 255};
    }
}

// The name and the icon share the limits 0 to 20; a new level picture needs both limits raised.
std::string LobbyLogic::GetLevelName(const Value& level) {
    return "images/Level/level_name_" + std::to_string(clampLevel(level, 20)) + ".png";
}

std::string LobbyLogic::GetLevelIcon(const Value& level) {
    return "images/Level/level_icon_" + std::to_string(clampLevel(level, 20)) + ".png";
}

// Gives the same path as GetVipIcon, with the same limits.
std::string LobbyLogic::vipIcon(std::int64_t vipLevel) const {
    return GetVipIcon(vipLevel);
}

}  // namespace moduleMarvessaLobby
