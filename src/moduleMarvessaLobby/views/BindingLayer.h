#pragma once

#include <memory>
#include <optional>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseView.h"

namespace platform {
class EditBox;
}

namespace moduleMarvessaLobby {

// The phone-binding popup: the phone number, a password for the phone account and the SMS code,
// each box enabled by a valid entry in the one before; the code's resend countdown; the signed
// binding request, sent as the popup closes.
class BindingLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "BindingLayer";
    static constexpr int cNodeModifyEditbox1Tag = 100;
    static constexpr int cNodeModifyEditbox2Tag = 101;
    static constexpr int cNodeModifyEditbox3Tag = 102;
    static constexpr int kCountdownSeconds = 60;
    // The countdown's running value, shared by every binding popup: 60 whenever none runs.
    static int getCodeTime;

    BindingLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void unschedule() override;
    void onRemovePage() override;

    void onPressGetCode();
    void onPressConfirm();
    void onPressPhoneDelete();
    void onPressPWDDelete();
    void onPressClose();
    void onPressBack();

    std::shared_ptr<platform::EditBox> box(int tag) const;
    bool countdownRuns() const { return timer_.has_value(); }

  private:
    void makeBoxes();
    void onBoxEnded(platform::EditBox& box);
    void phoneEnded(const std::string& phone);
    void passwordEnded(const std::string& password);
    void codeEnded(platform::EditBox& box);
    void showPhoneHint();
    void showPasswordHint(const std::string& fault);
    void tick();
    void stopCountdown();
    void onCodeReply(const qor::Value& reply);
    std::string text(int tag) const;

    std::optional<platform::Scheduler::TimerId> timer_;
    bool removed_ = false;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
