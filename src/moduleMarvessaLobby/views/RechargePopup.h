#pragma once

#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The recharge offer: the caller's message and the cheapest coin box that covers the need, with
// a buy button and, for a room of the lobby, a way out to free coins or into the game. A
// callback set under "callback" runs when the offer is removed.
class RechargePopup : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "RechargePopup";
    static constexpr const char* kRoomTitle = "images/TongYong/tongyong_no_money_title.png";
    static constexpr const char* kFreeCoinsTitle = "免费金币";
    static constexpr const char* kDescFont = "Helvetica";
    static constexpr double kDescFontSize = 24;
    static constexpr double kConfirmShift = 130;

    RechargePopup(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onPressConfirm();
    void onPressCancle();
    void onPressBack();

    const qor::Value& offeredBox() const { return box_; }

  private:
    bool roomCase() const;
    void showDesc();
    void showBox();
    void showRoomCase();
    void fetchIcon();
    void removeAtOnce();

    qor::Value box_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
