#pragma once

#include <string>

#include "platform/core/Value.h"

// The number and duration texts of the private-room screens.
namespace moduleMarvessaLobby::privateRooms {

// An amount for the hub's level text: from 10000 on in units of 10000 cut to two decimals and
// followed by "W"; a text that is no number as it is.
std::string moneyFormat(const qor::Value& amount);
// value/10000 followed by "W" from 10000 on, not cut (12345 gives 1.2345W).
std::string tenThousandsFrom(const qor::Value& amount);
// The same, only above 10000 (a blind of 10000 reads 10000).
std::string tenThousandsAbove(const qor::Value& amount);

// A duration in minutes as hours with "小时" from 60 on, else minutes with "分钟".
struct DurationText {
    std::string value;
    std::string unit;
};
DurationText durationText(double minutes);

// The my-table node's texts of a room record.
std::string myTableLevelText(const qor::Value& room);
// `table_time_`, or the minutes from `create_time_` when `table_time_` lies after it.
double myTableMinutes(const qor::Value& room);

}  // namespace moduleMarvessaLobby::privateRooms
