/*
 * Works out the quick shop's texts once, in the constructor, from a box record; titlePicture later
 * builds its path from the stored grade.
 */
#include "moduleMarvessaLobby/logics/QuickShopBox.h"

#include <array>
#include <string_view>

#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::array<std::string_view, 9> kGrades{"初级", "中级", "高级", "超级", "豪华",
                                                  "白金", "翡翠", "特级", "至尊"};

// The order of the list decides, not the place in the name: a name with both 豪华 and 高级 gives 3.
// Reordering the words would change which title picture is shown.
int gradeOf(const std::string& name) {
    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        if (name.find(kGrades[i]) != std::string::npos) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace

QuickShopBox::QuickShopBox(const Value& box) {
    const double priceValue = box["price"].toNumber().asNumber();
    grade = gradeOf(box["boxname"].toText());
    bonus = ShopBoxTexts::bonusOf(box);
    // A price of 6 with a bonus of 2 gives ￥6, 6万 and +2万.
    const std::string priceText = Value::numberText(priceValue);
    price = "￥" + priceText;
    amount = priceText + "万";
    bonusText = "+" + std::to_string(bonus) + "万";
}

std::string QuickShopBox::titlePicture() const {
    return "images/ShangCheng/mini_game_shop_icon_title_" + std::to_string(grade) + ".png";
}

}  // namespace moduleMarvessaLobby
