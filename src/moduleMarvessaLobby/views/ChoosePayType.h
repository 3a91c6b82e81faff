#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The pay-method chooser: up to three picture buttons, one per pay channel of the box that the
// device supports; a press remembers the channel and hands the box to the lobby's payment.
class ChoosePayType : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "ChoosePayType";
    static constexpr const char* kPicturePrefix = "images/ChoosePayType/ChoosePayType_";

    ChoosePayType(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // The channel of the pressed slot; only the first press counts.
    void onPressBuyType(const platform::Node* button);
    void onPressBack();

    const std::vector<std::int64_t>& slots() const { return slots_; }

  private:
    qor::Value payMidList() const;
    // The box's coin content writes today's date and the amount for the account.
    static void rememberPayday(const qor::Value& box);

    std::vector<std::int64_t> slots_;
    bool chosen_ = false;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
