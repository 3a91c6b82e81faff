#include "moduleMarvessaLobby/logics/RankListRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qorFW/UTF8.h"

namespace moduleMarvessaLobby {

using qor::Value;

Value RankListRules::keptRows(const Value& rankData) {
    std::vector<Value> rows;
    const std::int64_t count = rankData.isTable() ? rankData.length() : 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        const Value row = rankData[i];
        if (Value(row["ply_status_"]).toNumber() != Value(1)) {
            rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
        return Value(a["index_"]).toNumber().asInteger() <
               Value(b["index_"]).toNumber().asInteger();
    });
    Value kept = Value::table();
    for (const Value& row : rows) {
        kept.push(row);
    }
    return kept;
}

std::string RankListRules::listKey(std::int64_t type) {
    if (type == kRichRank) {
        return "richList";
    }
    return type == kLevelRank ? "levelList" : std::string();
}

std::string RankListRules::decimalId(const Value& id) {
    if (id.isText()) {
        return id.asText();
    }
    return id.isNil() ? std::string() : id.toNumber().toText();
}

std::string RankListRules::uidsText(const Value& rows) {
    std::string text;
    for (std::int64_t i = 1; i <= rows.length(); ++i) {
        text += decimalId(rows[i]["ply_guid_"]) + ",";
    }
    return text;
}

void RankListRules::applyFaces(Value& rows, const Value& faces) {
    const std::int64_t count = faces.isTable() ? faces.length() : 0;
    for (std::int64_t f = 1; f <= count; ++f) {
        const Value face = faces[f];
        const std::string uid = decimalId(face["uid"]);
        for (std::int64_t i = 1; i <= rows.length(); ++i) {
            if (!uid.empty() && decimalId(rows[i]["ply_guid_"]) == uid) {
                rows[i]["photo"] = face["face"];
            }
        }
    }
}

std::string RankListRules::cupPicture(std::int64_t rank) {
    if (rank > 3) {
        return {};
    }
    return "images/LobbyRank/pb_rl_cup" + std::to_string(rank) + ".png";
}

std::string RankListRules::shownName(std::string_view nickname) {
    return qorFW::UTF8::sub(nickname, 1, kNameLength);
}

bool RankListRules::isScroll(const platform::Vec2& began, const platform::Vec2& ended) {
    return std::abs(ended.x - began.x) + std::abs(ended.y - began.y) > kScrollDistance;
}

}  // namespace moduleMarvessaLobby
