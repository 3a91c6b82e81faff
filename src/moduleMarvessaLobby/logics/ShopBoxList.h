#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The rows of the shop's box table, made from the lobby's catalogue lists. Building marks the
// shared box records with their row kind (`shopBoxType`) and second sort key (`oldSeq`), which
// the pay-method chooser reads later.
class ShopBoxList {
  public:
    // Row kinds, as written into `shopBoxType`.
    static constexpr std::int64_t kNewbie = 1;
    static constexpr std::int64_t kMonthCard = 2;
    static constexpr std::int64_t kLastBought = 3;
    static constexpr std::int64_t kCoins = 4;
    static constexpr std::int64_t kProp = 5;

    struct Sources {
        qor::Value coins;
        qor::Value props;
        qor::Value newbies;
        qor::Value monthCards;
        bool newbieBought = false;
        // `monthCardStatus.currentStatus` and `.bVisible`.
        qor::Value monthStatus;
        bool monthVisible = false;
        qor::Value lastBoxId;
    };

    // True when there is nothing to list: no coin, prop or newbie box (month cards do not count).
    static bool isEmpty(const Sources& sources);
    // Newbie boxes, month cards and coin boxes by kind then `oldSeq`, then the props in list
    // order.
    static std::vector<qor::Value> rows(const Sources& sources);
    // The `boxId` of the first order (in reply order) that names a box of `coins`; 0 when none.
    static qor::Value lastBoughtCoinBox(const qor::Value& orders, const qor::Value& coins);
};

}  // namespace moduleMarvessaLobby
