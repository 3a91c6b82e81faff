#pragma once

#include <optional>
#include <string>

#include "platform/scene/Geometry.h"

namespace moduleMarvessaLobby {

// The rules of the login reward's day cards: each card's state, title, place and look, and the
// forest-VIP hint. Days count from 1 in list order.
class LoginRewardCards {
  public:
    enum class State { Claimed = 0, Today = 1, Later = 2 };
    enum class Hint { None, First, Second };

    static constexpr const char* kLight =
        "images/DaysLoginAward/login_7daysAward_coinbg_light1.png";
    static constexpr const char* kStamp = "images/DaysLoginAward/login_7daysAward_already.png";
    static constexpr const char* kHintCoin = "images/DaysLoginAward/login_7daysAward_coin_10.png";
    static constexpr double kStampRotation = -20;
    static constexpr double kLightTurn = 180;
    static constexpr double kLightTurnSeconds = 1.5;

    // `today` 0: today's award is claimed; N > 0: day N can be claimed now. `days` is the days
    // answer's count, when one came.
    static State stateOf(int day, int today, std::optional<int> days);
    // Never for a VIP player; `today` and `counter` as at opening.
    static Hint forestHint(bool vip, int today, int counter);
    // The card's place in the card area of that size.
    static platform::Vec2 place(int day, const platform::Size& area);
    // "第N天", or "更多" for the last entry of the list.
    static std::string title(int day, int count);
    // The card background; empty keeps the card layout's.
    static std::string background(int day);
    // Day 7's background is mirrored left to right.
    static bool mirrored(int day) { return day == 7; }
    static std::string coinPicture(int day, Hint hint);
};

}  // namespace moduleMarvessaLobby
