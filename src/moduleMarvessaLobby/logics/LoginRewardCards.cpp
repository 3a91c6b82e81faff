/*
 * Works out how the login reward cards look: state, place, title and pictures follow from the day
 * number, counted from 1, and a few values passed in. Nothing is kept between calls; a Hint, as
 * forestHint() returns it, is handed on to coinPicture().
 */
#include "moduleMarvessaLobby/logics/LoginRewardCards.h"

#include <array>

namespace moduleMarvessaLobby {
namespace {

constexpr int kWeek = 7;
constexpr std::array<double, 4> kUpperX{-220, -84, 84, 220};
constexpr std::array<double, 3> kLowerX{-173.5, 0, 173.5};
constexpr double kUpperY = 80;
constexpr double kLowerY = 340;
constexpr double kFurtherLeft = 140;
constexpr double kFurtherStep = 170;
constexpr double kFurtherY = 260;

}  // namespace

// With today = 3, days 1 and 2 are claimed, 3 is today's and 4 is later. Only today = 0 looks at
// days, and a missing value counts as 1.
LoginRewardCards::State LoginRewardCards::stateOf(int day, int today, std::optional<int> days) {
    if (today == 0) {
        const int claimed = days.value_or(1);
        return day <= claimed ? State::Claimed : State::Later;
    }
    // Past the week, day 7 stays today's card, so it never turns to claimed.
    if (today > kWeek) {
        return day < kWeek ? State::Claimed : State::Today;
    }
    if (day < today) {
        return State::Claimed;
    }
    return day == today ? State::Today : State::Later;
}

LoginRewardCards::Hint LoginRewardCards::forestHint(bool vip, int today, int counter) {
    if (vip) {
        return Hint::None;
    }
    if (today == 0 && counter == 1) {
        return Hint::First;
    }
    if (today == 0 && counter == 2) {
        return Hint::Second;
    }
    if (today == 1 && counter <= 1) {
        return Hint::First;
    }
    if (today == 2 && counter == 1) {
        return Hint::Second;
    }
    return Hint::None;
}

// Places are given from the area's centre and down from its top.
platform::Vec2 LoginRewardCards::place(int day, const platform::Size& area) {
    const double top = area.height;
    if (day >= 1 && day <= 4) {
        return {area.width / 2 + kUpperX[day - 1], top - kUpperY};
    }
    if (day >= 5 && day <= kWeek) {
        return {area.width / 2 + kLowerX[day - 5], top - kLowerY};
    }
    // Day 8 lands at x = 140 + 3 * 170 = 650, measured from the left edge, not the centre.
    return {kFurtherLeft + (day - 5) * kFurtherStep, top - kFurtherY};
}

// With count = 8, card 8 gets the closing text and card 3 reads "第3天".
std::string LoginRewardCards::title(int day, int count) {
    return day == count ? "更多" : "第" + std::to_string(day) + "天";
}

std::string LoginRewardCards::background(int day) {
    switch (day) {
        case 2:
        case 4:
        case 5:
        case 7:
            return "images/DaysLoginAward/login_7daysAward_coinbg2.png";
        case 6:
            return "images/DaysLoginAward/login_7daysAward_coinbg3.png";
        default:
            return {};
    }
}

// A hint changes day 2 alone.
std::string LoginRewardCards::coinPicture(int day, Hint hint) {
    if (day == 2 && hint != Hint::None) {
        return kHintCoin;
    }
    return "images/DaysLoginAward/login_7daysAward_coin_" + std::to_string(day) + ".png";
}

}  // namespace moduleMarvessaLobby
