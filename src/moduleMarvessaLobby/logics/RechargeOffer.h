#pragma once

#include <string>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// What the recharge offer shows: the coin box it offers for a need and the box's price line.
class RechargeOffer {
  public:
    // The room case's `popupType`: its own title and the way-out button.
    static constexpr int kRoomCase = 2;
    // A player with at most this many coins is offered free coins as the way out.
    static constexpr double kFreeCoinsAtMost = 1000;

    // The cheapest box whose coins exceed `needMoney`; without one, the first box in list order.
    // Nil for an empty list. The list itself is not reordered.
    static qor::Value chooseBox(const qor::Value& boxes, double needMoney);
    // The price, "元=", the coins in ten thousands (a fraction stays), "万金币".
    static std::string priceLine(const qor::Value& box);
    // The way out leads to free coins: the room case with `minMoney` given and at most 1000.
    static bool offersFreeCoins(const qor::Value& param);
};

}  // namespace moduleMarvessaLobby
