#include "moduleMarvessaLobby/logics/RechargeOffer.h"

#include <algorithm>
#include <vector>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

double numberOf(const Value& value) {
    return value.toNumber().asNumber();
}

}  // namespace

Value RechargeOffer::chooseBox(const Value& boxes, double needMoney) {
    const std::int64_t count = boxes.isTable() ? boxes.length() : 0;
    if (count == 0) {
        return {};
    }
    std::vector<Value> sorted;
    sorted.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        sorted.push_back(boxes[i]);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        return numberOf(a["price"]) < numberOf(b["price"]);
    });
    const auto found = std::find_if(sorted.begin(), sorted.end(), [needMoney](const Value& box) {
        return numberOf(box["hasMoneyInPackage"]) > needMoney;
    });
    return found != sorted.end() ? *found : Value(boxes[1]);
}

std::string RechargeOffer::priceLine(const Value& box) {
    return Value::numberText(numberOf(box["price"])) +
           "元=" + Value::numberText(numberOf(box["hasMoneyInPackage"]) / 10000) + "万金币";
}

bool RechargeOffer::offersFreeCoins(const Value& param) {
    const Value minMoney = param["minMoney"].toNumber();
    return param["popupType"].toNumber() == Value(kRoomCase) && !minMoney.isNil() &&
           minMoney.asNumber() <= kFreeCoinsAtMost;
}

}  // namespace moduleMarvessaLobby
