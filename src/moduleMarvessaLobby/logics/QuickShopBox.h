#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// What the one-box quick shop shows of its box: the grade of its title, its coin texts.
class QuickShopBox {
  public:
    explicit QuickShopBox(const qor::Value& box);

    // The position (1 to 9) of the first grade word of the list that occurs in the box name; 0
    // when none does.
    int grade = 0;
    // The coins beyond the price in ten thousands, rounded down (ShopBoxTexts::bonusOf).
    std::int64_t bonus = 0;
    // "￥" and the price.
    std::string price;
    // The price followed by "万".
    std::string amount;
    // "+", the bonus, "万".
    std::string bonusText;

    // "images/ShangCheng/mini_game_shop_icon_title_<grade>.png".
    std::string titlePicture() const;
};

}  // namespace moduleMarvessaLobby
