#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/ControlEvent.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

class PaiZhuoInfoDialog;
class SiRenPaiJuSceneCtrller;

// The private-room hub: the create and join node (1), the rebate node (2) or the player's own
// table (3), one at a time once the first answer has chosen it; a keypad for the invite code.
class SiRenPaiJuScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "SiRenPaiJuScene";
    static constexpr int kConfirmKey = 10;
    static constexpr int kDeleteKey = 11;

    SiRenPaiJuScene(std::string pageName, std::string moduleName, qor::Value initParam);

    // The player's latest room, as the room-data answer gave it.
    qor::Value roomData = qor::Value::table();
    std::string inviteCode;
    // Set by the my-table join until a failed lookup answer has been handled.
    bool onPressMyTable = false;
    bool isAnimate = false;
    // The created-table dialog while it is shown over the hub.
    std::shared_ptr<PaiZhuoInfoDialog> infoDialog;

    void onInitView() override;
    void unschedule() override;
    void onRemovePage() override;
    void onPressKeyBack() override;

    void onPressCreatePaiJu();
    void onPressJiaRuPaiJu();
    void onPressJoin();
    void onPressGetReward();
    void onPressShareCode();
    void onPressScoreLog();
    void onPressBack();
    void onPressInput();
    void onPressInputNum(int key, platform::ControlEvents event);

    void refreshRoomData();
    void setNode1();
    void setNode2(const qor::Value& rebate);
    // Node 3 for the room, or for roomData without one.
    void setNode3(const qor::Value& room = {});
    // 1, 2 or 3; 0 before an answer chose one.
    int shownNode() const;

    // The code field's text.
    std::string idCodeText() const;
    void closeKeyboard();

    std::shared_ptr<SiRenPaiJuSceneCtrller> hubCtrller() const;

  private:
    void showNode(int node);
    void setIdCode(const std::string& text);
    void showPrompt();
    void deleteOne();
    void startDeleteTimers();
    void stopDeleteTimers();
    void setKeysTouchable(bool touchable);
    void onKeyboardLayerTouch(bool ended, const platform::Vec2& world);
    void slideKeyboard(bool up);

    std::optional<platform::Scheduler::TimerId> deleteDelay_;
    std::optional<platform::Scheduler::TimerId> deleteRepeat_;
};

}  // namespace moduleMarvessaLobby
