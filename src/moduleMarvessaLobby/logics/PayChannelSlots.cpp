#include "moduleMarvessaLobby/logics/PayChannelSlots.h"

#include "moduleMarvessaLobby/logics/ShopBoxList.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

bool usesPmList(const Value& box) {
    const Value kind = box["shopBoxType"].toNumber();
    return kind == Value(ShopBoxList::kNewbie) || kind == Value(ShopBoxList::kMonthCard);
}

Value idOf(const Value& entry, bool pmList) {
    return (pmList ? Value(entry["mid"]) : entry).toNumber();
}

}  // namespace

Value PayChannelSlots::channelOf(const Value& payMidList, std::int64_t id) {
    const std::int64_t count = payMidList.isTable() ? payMidList.length() : 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Value(payMidList[i]["mid"]).toNumber() == Value(id)) {
            return payMidList[i];
        }
    }
    return {};
}

std::vector<std::int64_t> PayChannelSlots::narrow(Value box, const Value& payMidList) {
    const bool pmList = usesPmList(box);
    const char* field = pmList ? "pmList" : "payidList";
    const Value channels = box[field];
    Value kept = Value::table();
    std::vector<std::int64_t> ids;
    const std::int64_t count = channels.isTable() ? channels.length() : 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        const Value id = idOf(channels[i], pmList);
        if (id.isNil() || channelOf(payMidList, id.asInteger()).isNil()) {
            continue;
        }
        kept.push(channels[i]);
        if (ids.size() < kSlots) {
            ids.push_back(id.asInteger());
        }
    }
    if (channels.isTable()) {
        box[field] = kept;
    }
    return ids;
}

}  // namespace moduleMarvessaLobby
