#pragma once

#include <string>

#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The month card popup: it sells the card (or, to a player without the newbie box, the newbie
// box in the same frame) and shows a card holder the remaining days and the claim button. The
// lobby logic may switch an open newbie offer to the month-card look; keep the member names and
// the buy picture's tag.
class MonthCardLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonthCardLayer";
    static constexpr const char* kNewbieBuyPicture = "images/NewbieBox/bg_newbiebox_buy.png";
    static constexpr int kBuyPictureTag = -1;
    static constexpr double kSlideSeconds = 0.3;
    // Box marks handed to the pay-method chooser.
    static constexpr int kMonthCardMark = 1;
    static constexpr int kNewbieMark = 2;

    MonthCardLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // The buy form or the card-holder form by the last month-card status.
    void initBaseInfo();
    void onPressBuy();
    void onPressReceive();
    void onPressClose();
    void onPressMoreInfo();
    void onPressCloseInfo();

    // The month card is offered rather than the newbie box.
    bool offersMonthCard() const;

  private:
    void showRulesLines();
    void clipRules();
    void showOffer();
    bool rulesShown() const;

    double rulesRestY_ = 0;
};

}  // namespace moduleMarvessaLobby
