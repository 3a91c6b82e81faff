#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

class MonkeyActivity;

// The monkey event's tips popup: one kind node of its layout shown by `popupType`
// (LobbyLogic::MonkeyActivityPopType) with the kind's buttons: warnings, the synthesis
// questions, the prize exchange's questions, phone form and results.
class MonkeyActivityTips : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityTips";

    MonkeyActivityTips(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;

    int kind() const;
    void onPressConfirm();
    void onPressCancle();
    void onPressClose();
    void onPressBack();
    void onPressChoose(int carrier);
    void onPressSubmit();
    void onPressRefill();
    void onPressCopy();
    void onPressBind();
    void onPressRecharge();
    void onPressPlay();
    void onPressSysthesis();

  private:
    void bindCallbacks();
    void showLabel();
    void showKindNode();
    void makePhoneBox();
    void releaseShield() const;
    void refreshViews() const;
    void closeAnimated();
    void removeAtOnce();
    void flashHint(const char* name, double seconds);
    static std::shared_ptr<MonkeyActivity> mainScreen();

    int communicationIndex_ = 0;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
