#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/LoginRewardCards.h"
#include "qorFW/LayoutOwner.h"

namespace platform {
class Node;
}

namespace moduleMarvessaLobby {

// One day card of the login reward: the card layout bound to this owner, showing its day's
// title, amount, state and look.
class LoginRewardCard : public qorFW::LayoutOwner {
  public:
    static constexpr const char* kLayout = "interfaces/DengLuJiangLiKa.ccbi";

    struct Look {
        int day = 1;
        std::string title;
        std::string money;
        LoginRewardCards::State state = LoginRewardCards::State::Later;
        LoginRewardCards::Hint hint = LoginRewardCards::Hint::None;
        // "VIP+" and the extra, or empty when the card shows none.
        std::string vipExtra;
    };

    std::shared_ptr<platform::Node> load();
    void show(const Look& look);

  private:
    void showBackground(int day);
    void fillReceive(const Look& look);
};

}  // namespace moduleMarvessaLobby
