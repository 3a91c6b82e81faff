/*
 * Turns amounts, durations and room records into short display texts. The amount functions read
 * their input through toNumber and hand back the plain text when it is no number or too small to
 * shorten. moneyFormat cuts the decimals, while the other two keep them through tenThousands.
 */
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"

#include <cmath>

#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"

namespace moduleMarvessaLobby::privateRooms {
namespace {

using qor::Value;

constexpr double kTenThousand = 10000;

std::string tenThousands(double amount) {
    return Value::numberText(amount / kTenThousand) + "W";
}

}  // namespace

std::string moneyFormat(const Value& amount) {
    const Value number = amount.toNumber();
    if (number.isNil()) {
        return amount.toText();
    }
    const double value = number.asNumber();
    const double size = std::fabs(value);
    if (size < kTenThousand) {
        return number.toText();
    }
    // Cutting to whole hundreds before the last division prevents rounding up: 12399 gives 123 and
    // then 1.23W. The cut works on the size, so the sign is put back afterwards and -12399 gives
    // -1.23W.
    const double hundredths = number.isInteger()
                                  ? static_cast<double>(std::llabs(number.asInteger()) / 100)
                                  : std::floor(size / 100);
    return std::string(value < 0 ? "-" : "") + Value::numberText(hundredths / 100) + "W";
}

std::string tenThousandsFrom(const Value& amount) {
    const Value number = amount.toNumber();
    if (number.isNil() || number.asNumber() < kTenThousand) {
        return amount.toText();
    }
    return tenThousands(number.asNumber());
}

std::string tenThousandsAbove(const Value& amount) {
    const Value number = amount.toNumber();
    if (number.isNil() || number.asNumber() <= kTenThousand) {
        return amount.toText();
    }
    return tenThousands(number.asNumber());
}

DurationText durationText(double minutes) {
    if (minutes >= 60) {
        // Hours are not rounded: 90 minutes give 1.5.
        return {Value::numberText(minutes / 60), "小时"};
    }
    return {Value::numberText(minutes), "分钟"};
}

std::string myTableLevelText(const Value& room) {
    const double score = std::fabs(room["base_score_"].toNumber().asNumber());
    if (!isTexasGame(room["game_id_"])) {
        return Value::numberText(score) + " 分房";
    }
    // In a Texas room a score of 0 gets its own text; otherwise the score is shown with its
    // double.
    if (score == 0) {
        return "随机房";
    }
    return moneyFormat(Value(score)) + "/" + moneyFormat(Value(score * 2)) + " 分房";
}

double myTableMinutes(const Value& room) {
    const double tableTime = room["table_time_"].toNumber().asNumber();
    const double createTime = room["create_time_"].toNumber().asNumber();
    // A `table_time_` after `create_time_` is taken as an end time in seconds: 1000 to 4600 gives
    // 60 minutes. Otherwise it is already a duration and is returned unchanged.
    return tableTime > createTime ? (tableTime - createTime) / 60 : tableTime;
}

}  // namespace moduleMarvessaLobby::privateRooms
