#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LoginRewardCards.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

class LoginRewardCard;

// The login reward popup: a card a day of the consecutive-login award with its state, and the
// claim of today's award. The lobby logic closes it by calling "onPressBack" on connection loss.
class DengLuJiangLiLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "DengLuJiangLiLayer";
    static constexpr const char* kClaimTitle = "马上领取";
    static constexpr const char* kTomorrowTitle = "明天再来";

    DengLuJiangLiLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // Builds the cards of the record {ply_login_award2_, ply_vip_}; `days` from the days answer.
    void buildCards(const qor::Value& data, std::optional<int> days);
    void onPressRecAward();
    void onPressBack();

    int today() const { return today_; }
    LoginRewardCards::Hint hint() const { return hint_; }
    const std::vector<std::shared_ptr<LoginRewardCard>>& cards() const { return cards_; }

  private:
    void showHint();
    void showButtonTitle();

    // `today_` and the counter `<id>_days` as at opening.
    int today_ = 0;
    int AllAwardDays = 0;
    bool vip_ = false;
    LoginRewardCards::Hint hint_ = LoginRewardCards::Hint::None;
    std::vector<std::shared_ptr<LoginRewardCard>> cards_;
    bool closing_ = false;
};

}  // namespace moduleMarvessaLobby
