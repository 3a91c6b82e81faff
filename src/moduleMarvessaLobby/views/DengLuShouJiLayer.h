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

// The phone-account popup: the login tab (phone, password and, once the phone session asked for
// it, an image code with a 4 s refresh lock) and the find-password tab (phone, new password and
// an SMS code with its wall-clock countdown). Logins go to the host's items login.
class DengLuShouJiLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "DengLuShouJiLayer";
    static constexpr int kLoginTab = 1;
    static constexpr int kFindPasswordTab = 2;
    static constexpr int kRefreshLockSeconds = 4;
    static constexpr int kSmsSeconds = 60;

    DengLuShouJiLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void unschedule() override;
    void onRemovePage() override;

    void onPressConfirm();
    void onPressFindPWD();
    void onPressOthers();
    void onPressCode();
    void onPressGetNumCode();
    void onPressMimaConfirm();
    void onPressClose();
    void onPressBack();

    void changeView(int tab);
    void mobileSessionlogin(const std::string& phone, const std::string& code,
                            const std::string& password, const std::string& flag,
                            const std::optional<std::string>& imageCode);
    // Empties both password fields.
    void clearPasswords();
    void stopSmsCountdown();

    int showtab() const { return showtab_; }
    // The edit field of that holder member ("input1" to "input6"); nullptr when missing.
    std::shared_ptr<platform::EditBox> field(std::string_view holder) const;

  private:
    void showTab(int tab);
    void makeFields();
    // The stored bound number, the contact labels, then the entries of the last attempt.
    void prefill();
    void fillContacts();
    void check(std::string_view holder, const platform::EditBox& box);
    void checkPhone(std::string_view mark, const std::string& phone);
    void checkPassword(std::string_view errorText, const std::string& password);
    void startRefreshLock();
    void refreshTick();
    void stopRefreshLock();
    void fetchImageCode();
    void onImageCode(const std::string& file);
    void onSmsReply(const qor::Value& reply);
    void smsTick();
    std::string text(std::string_view holder) const;
    void close();

    int showtab_ = kLoginTab;
    int countDownUpdateCounter_ = kRefreshLockSeconds;
    std::optional<platform::Scheduler::TimerId> countDownScheduler_;
    std::optional<platform::Scheduler::TimerId> serTimeHandler_;
    double smsStartedAt_ = 0;
    bool removed_ = false;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
