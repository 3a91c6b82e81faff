#include "moduleMarvessaLobby/logics/VoucherGoodsRules.h"

#include <cstdio>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/AssistantBoxText.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/TextHelpers.h"

namespace moduleMarvessaLobby {

using qor::Value;

std::optional<std::int64_t> VoucherGoodsRules::voucherCount(const Value& userData) {
    const Value items = userData["ply_items_"];
    const std::int64_t count = items.isTable() ? items.length() : 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Value(items[i]["index_"]).toNumber() == Value(kPhoneVoucherIndex)) {
            return Value(items[i]["num_"]).toNumber().asInteger();
        }
    }
    return std::nullopt;
}

bool VoucherGoodsRules::canExchange(const Value& goods, std::int64_t vouchers) {
    return Value(goods["left"]).toNumber().asInteger() > 0 &&
           vouchers >= Value(goods["vou"]).toNumber().asInteger();
}

std::size_t VoucherGoodsRules::rowCount(std::size_t goods) {
    return (goods + kGoodsPerRow - 1) / kGoodsPerRow;
}

std::string VoucherGoodsRules::goodsListAddress(std::string_view packageName) {
    return qorFW::supplant(Value(app::URL)["GET_ITEM_LIST"].toText(), {"pn", "gameid", "index"},
                           Value::record({{"pn", std::string(packageName)},
                                          {"gameid", app::MAIN_GAME_ID},
                                          {"index", kPhoneVoucherIndex}}));
}

std::string VoucherGoodsRules::recordsAddress(std::string_view uid, std::string_view packageName,
                                              std::string_view key) {
    return qorFW::supplant(
        Value(app::URL)["GET_ITEM_EXCHANGE_RECORD_LIST"].toText(), {"pn", "uid", "ticket"},
        Value::record({{"pn", std::string(packageName)},
                       {"uid", std::string(uid)},
                       {"ticket", AssistantBoxText::exchangeTicket(uid, packageName, key)}}));
}

std::string VoucherGoodsRules::recordTime(std::int64_t seconds) {
    const platform::LocalTime local =
        platform::Clock::current().localTime(static_cast<double>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month,
                  local.day, local.hour, local.minute, local.second);
    return text;
}

}  // namespace moduleMarvessaLobby
