#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class EditBox;
}

namespace moduleMarvessaLobby {

// The real-name form of the anti-addiction control: a name and an identity card number, sent to
// the lobby server. With is_modal 1 it has no close button and ignores the back key.
class ValidIdentifyInfoPopup : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "ValidIdentifyInfoPopup";
    static constexpr int kNameLength = 4;
    static constexpr int kNumberLength = 18;

    ValidIdentifyInfoPopup(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onPressConfirm();
    void onPressClose();
    void onPressBack();

    // 17 decimal digits or 14, then one letter or digit.
    static bool isIdentityNumber(std::string_view number);

    std::shared_ptr<platform::EditBox> nameBox() const { return nameBox_.lock(); }
    std::shared_ptr<platform::EditBox> numberBox() const { return numberBox_.lock(); }

  private:
    bool isModal() const;
    std::shared_ptr<platform::EditBox> makeBox(std::string_view area, std::string_view placeholder,
                                               int maxLength);

    std::weak_ptr<platform::EditBox> nameBox_;
    std::weak_ptr<platform::EditBox> numberBox_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
