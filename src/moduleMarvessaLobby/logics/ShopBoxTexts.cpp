#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"

#include <cmath>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr double kTenThousand = 10000;
constexpr double kBestRatio = 1.6;
constexpr double kSpecialRatio = 1.3;

ShopBoxTexts::Deal dealOf(const Value& box) {
    const Value value = box["boxvalue"].toNumber();
    const double price = box["price"].toNumber().asNumber();
    if (value.isNil() || price <= 0) {
        return ShopBoxTexts::Deal::Unchanged;
    }
    const double ratio = value.asNumber() / price;
    if (ratio > kBestRatio) {
        return ShopBoxTexts::Deal::Best;
    }
    return ratio > kSpecialRatio ? ShopBoxTexts::Deal::Special : ShopBoxTexts::Deal::Plain;
}

}  // namespace

ShopBoxTexts::ShopBoxTexts(const Value& box) {
    const Value priceValue = box["price"].toNumber();
    const std::string priceText = priceValue.isNil() ? std::string() : priceValue.toText();
    const double coins = box["hasMoneyInPackage"].toNumber().asNumber();
    const double bonus = std::floor((coins - priceValue.asNumber() * kTenThousand) / kTenThousand);
    desc = priceText + "万金币";
    prize = priceText + "W+" + Value(bonus).toText() + "W";
    price = "￥" + priceText;
    deal = dealOf(box);
}

}  // namespace moduleMarvessaLobby
