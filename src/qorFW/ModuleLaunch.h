#pragma once

#include <string_view>

#include "platform/core/Value.h"

namespace qorFW {

// What the player is told when a module cannot be launched; the lobby goes on.
inline constexpr std::string_view kModuleLaunchFailedMsg = "游戏模块加载失败，请稍后重试";

// The coin box a game's quick shop offers, and the price grades it was chosen from.
struct BoxChoice {
    // Nil when there was no box to choose from.
    qor::Value box;
    // Six lists (grades 1 to 6) of boxes in ascending price.
    qor::Value gradeList;
};

// Chooses the box for a player holding `coins` who enters the game of `gameEntry` (its
// initparam.min_money_ is the coins needed, 1000 without one): the top box when it gives no more
// than the need, else the cheapest box of the player's grade or above that covers the need (the
// top box when none does); the last bought box instead when it costs at least as much.
BoxChoice recommendBox(const qor::Value& boxes, double coins, const qor::Value& lastBoxId,
                       const qor::Value& gameEntry);

// The grade (1 to 6) a player's coins start the search at.
int startGrade(double coins);
// The grade of a box price; 0 above 9999.
int priceGrade(double price);

}  // namespace qorFW
