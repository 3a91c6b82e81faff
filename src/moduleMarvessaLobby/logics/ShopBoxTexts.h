#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// What a coin-box row of the shop shows: its texts and which form its deal badge takes.
class ShopBoxTexts {
  public:
    // The deal badge by the ratio of `boxvalue` to `price`.
    enum class Deal {
        // No `boxvalue`: the row keeps the layout's form.
        Unchanged,
        // Above 1.6: the badge with the layout's picture.
        Best,
        // Above 1.3 up to 1.6: the badge with the special-deals picture.
        Special,
        // 1.3 or below: no badge, the plain form.
        Plain,
    };

    static constexpr const char* kSpecialDealPicture =
        "images/ShangCheng/shop_item_special_deals.png";

    // Coins of one yuan of price; the bonus counts in these units too.
    static constexpr std::int64_t kCoinsPerYuan = 10000;

    explicit ShopBoxTexts(const qor::Value& box);

    // The box's coins beyond its price, in ten thousands rounded down, counted in whole coins;
    // never below 0.
    static std::int64_t bonusOf(const qor::Value& box);

    // Price followed by "万金币".
    std::string desc;
    // Price, "W+", the bonus, "W".
    std::string prize;
    // "￥" and the price.
    std::string price;
    Deal deal = Deal::Unchanged;
};

}  // namespace moduleMarvessaLobby
