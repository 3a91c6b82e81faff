#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"

#include <cmath>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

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

std::int64_t ShopBoxTexts::bonusOf(const Value& box) {
    // The price in yuan, cents included, as whole coins: 1.11 is 11100, not 11100.000000000002.
    const auto priceCoins =
        static_cast<std::int64_t>(std::llround(box["price"].toNumber().asNumber() * kCoinsPerYuan));
    const std::int64_t coins = box["hasMoneyInPackage"].toNumber().asInteger();
    return coins > priceCoins ? (coins - priceCoins) / kCoinsPerYuan : 0;
}

ShopBoxTexts::ShopBoxTexts(const Value& box) {
    const Value priceValue = box["price"].toNumber();
    const std::string priceText = priceValue.isNil() ? std::string() : priceValue.toText();
    desc = priceText + "万金币";
    prize = priceText + "W+" + std::to_string(bonusOf(box)) + "W";
    price = "￥" + priceText;
    deal = dealOf(box);
}

}  // namespace moduleMarvessaLobby
