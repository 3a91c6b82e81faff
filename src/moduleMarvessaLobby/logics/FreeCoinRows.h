#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// One row of the free-coin list: its pictures, texts and action button.
struct FreeCoinRow {
    int tag = 0;
    std::string backGround;
    std::string typePic;
    std::string title;
    bool hot = false;
    std::string content1;
    std::string content2;
    bool enabled = true;
    // Button backgrounds and title pictures for the normal, pressed and disabled states.
    std::array<std::string, 3> buttons;
    std::array<std::string, 3> titles;

    const std::string& shownTitle() const { return enabled ? titles[0] : titles[2]; }
};

// The rows of the free-coin popup and their adjustments to the player's situation.
class FreeCoinRows {
  public:
    static constexpr int monthCardTag = 1;
    static constexpr int reliefTag = 2;
    static constexpr int phoneBindingTag = 3;
    static constexpr int quickGameTag = 4;
    static constexpr int LoginAwardTag = 5;
    // Below this balance a player with grants left may take the relief.
    static constexpr std::int64_t kReliefBalance = 1000;

    struct Situation {
        bool openTask = true;
        bool review = false;
        bool closeBindingPhone = false;
        // The lobby logic's monthCardStatus {currentStatus, bVisible}.
        qor::Value monthCardStatus;
        std::int64_t reliefTimes = 0;
        std::int64_t money = 0;
        // The login reward's today_: 0 once today's reward is claimed.
        qor::Value loginToday;
    };

    // The rows in their order, left out and adjusted as the situation says.
    static std::vector<FreeCoinRow> build(const Situation& situation);
    // The month card's state on a present row; never brings back a row left out.
    static void adjustMonthCard(std::vector<FreeCoinRow>& rows, const qor::Value& status);
    // The binding row's second line with the promised amount.
    static void adjustBindReward(std::vector<FreeCoinRow>& rows, std::int64_t bindReward);
    static FreeCoinRow* byTag(std::vector<FreeCoinRow>& rows, int tag);
    static const FreeCoinRow* byTag(const std::vector<FreeCoinRow>& rows, int tag);
    // The analytics value of a row's action.
    static std::string actionName(int tag, bool openTask);

  private:
    static void adjustRelief(std::vector<FreeCoinRow>& rows, const Situation& situation);
    static void adjustLoginAward(std::vector<FreeCoinRow>& rows, const qor::Value& today);
};

}  // namespace moduleMarvessaLobby
