#include "moduleMarvessaLobby/logics/ScoreLogGroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "qorFW/RecordText.h"

namespace moduleMarvessaLobby::privateRooms {
namespace {

using qor::Value;

constexpr std::int64_t kItemRoomScore = 75;

bool sameGame(const Value& a, const Value& b) {
    return qorFW::fieldText(a["invite_code_"]) == qorFW::fieldText(b["invite_code_"]) &&
           qorFW::fieldText(a["time_"]) == qorFW::fieldText(b["time_"]);
}

Value rowsOf(const Value& results, const Value& head, std::string_view ownGuid) {
    Value own = Value::table();
    Value others = Value::table();
    for (std::int64_t i = 1; i <= results.length(); ++i) {
        const Value row = results[i];
        if (sameGame(row, head)) {
            (qorFW::fieldText(row["ply_guid_"]) == ownGuid ? own : others).push(row);
        }
    }
    for (std::int64_t i = 1; i <= others.length(); ++i) {
        own.push(others[i]);
    }
    return own;
}

}  // namespace

Value groupScoreLog(const Value& results, std::string_view ownGuid) {
    Value groups = Value::table();
    std::vector<Value> heads;
    for (std::int64_t i = 1; i <= results.length(); ++i) {
        const Value row = results[i];
        const bool met = std::any_of(heads.begin(), heads.end(),
                                     [&row](const Value& head) { return sameGame(head, row); });
        if (!met) {
            heads.push_back(row);
            groups.push(rowsOf(results, row, ownGuid));
        }
    }
    return groups;
}

std::string scoreLogGameName(const Value& row) {
    const std::string name = qorFW::fieldText(row["game_name_"]);
    if (!name.empty()) {
        return name;
    }
    return isTexasGame(row["game_id_"]) ? "德州扑克" : "牛牛";
}

std::string_view scoreLogRoomType(const Value& row) {
    return row["item_index_"].toNumber() == Value(kItemRoomScore) ? "积分场" : "游戏币场";
}

ResultLook headResult(const Value& itemNum) {
    const double n = itemNum.toNumber().asNumber();
    if (n > 0) {
        return {"赢", 254, 179, 35, "+" + Value::numberText(n), true};
    }
    if (n < 0) {
        return {"输", 166, 166, 165, Value::numberText(n), false};
    }
    return {"平", 140, 178, 150, "0", true};
}

ResultLook rowResult(const Value& itemNum) {
    const double n = itemNum.toNumber().asNumber();
    ResultLook look = headResult(itemNum);
    look.score = (n < 0 ? "-" : "+") + Value::numberText(std::fabs(n));
    return look;
}

}  // namespace moduleMarvessaLobby::privateRooms
