#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class ControlSlider;
class EditBox;
}  // namespace platform

namespace moduleMarvessaLobby {

class NewSafeSceneCtrller;

// The safe box: both balances and four tabs (deposit, withdraw, change password, records). Coins
// move in whole units of 10000 chosen with a slider; every operation is a lobby request, covered
// by a progress box until its answer replaces it with a result box. One operation is under way
// at a time: from its send to its answer or time-out, a further one sends nothing.
class NewSafeScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "NewSafeScene";
    static constexpr int cNodeInBarTag = 100;
    static constexpr int cNodeOutBarTag = 101;
    static constexpr int cNodeOutEditboxTag = 102;
    static constexpr int cNodeModifyEditbox1Tag = 103;
    static constexpr int cNodeModifyEditbox2Tag = 104;
    static constexpr int cNodeModifyEditbox3Tag = 105;

    enum class Tab { In, Out, Modify, Record };

    NewSafeScene(std::string pageName, std::string moduleName, qor::Value initParam);

    // The VIP level at the moment the page was built.
    std::int64_t vipLevel = 0;

    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;

    void onPressIn();
    void onPressOut();
    void onPressFixCode();
    void onPressRecord();
    void onPressSub();
    void onPressAdd();
    void onPressSave();
    void onPressRemove();
    void onPressModifyAffirm();
    void onPressGetPassword();
    void onPressClose();
    void onPressBack();

    // Answers.
    void updateBaseView();
    void updateInLayer(const qor::Value& ret);
    void updateOutLayer(const qor::Value& ret);
    void updateModifyLayer(const qor::Value& ret);
    void updateRecordLayer(const qor::Value& ret);

    // The progress box (type "progress", ret the operation kind) or a result box (type the
    // answering operation, ret its code), each with a record of its own.
    void showOperateProgress(std::string_view type, const qor::Value& ret);
    void showBindDialog();
    void showGetPasswordDialog();

    // Operation kinds, as the progress box names them.
    static constexpr std::string_view kSave = "save";
    static constexpr std::string_view kRemove = "remove";
    static constexpr std::string_view kModify = "modify";
    static constexpr std::string_view kBind = "bind";
    static constexpr std::string_view kGetPassword = "getpwd";

    // False while an operation is under way; otherwise starts one of the kind, which ends with
    // its answer or, without one, after the time-out.
    bool beginOperation(std::string_view kind);
    // An answer of the kind: it ends its own operation only, not one begun after its time-out.
    void endOperation(std::string_view kind);
    bool operationPending() const { return !operation_.empty(); }

    Tab currentTab() const { return tab_; }
    // The units offered by the deposit or withdraw slider.
    std::int64_t unitsOffered(Tab tab) const;

  private:
    struct SliderTab;
    static const SliderTab& sliderTab(Tab tab);

    std::shared_ptr<NewSafeSceneCtrller> safeCtrller() const;
    qor::Value safeData() const;
    bool safeBound() const;
    void selectTab(Tab tab);
    void markTab(Tab tab);
    std::shared_ptr<platform::Node> pane(Tab tab) const;
    void resetTab(Tab tab);

    // ---- the two slider tabs
    void buildSlider(Tab tab);
    void buildAmountInput(Tab tab);
    std::shared_ptr<platform::ControlSlider> slider(Tab tab) const;
    void resetSlider(Tab tab);
    void onSliderChanged(Tab tab);
    std::int64_t chosenUnits(Tab tab) const;
    void stepSlider(int step);
    void onAmountTyped(Tab tab, platform::EditBox& box);
    // The checks before a deposit or withdrawal: false when one of them took over.
    bool mayMoveCoins(bool deposit);

    // ---- the change-password tab and the records
    void buildPasswordBoxes();
    std::shared_ptr<platform::EditBox> editBox(const char* place, int tag) const;
    void onModifyBoxEvent(int tag, bool began);
    void showTick(int index, bool shown);
    void showHint(int index, bool shown);
    void resetModifyLayer();
    void resetRecordLayer();
    void resetInLayer();
    void resetOutLayer();

    void onOperateTimeout(const std::weak_ptr<qorFW::LayoutOwner>& box);
    void lapseOperation(std::uint64_t serial);
    void logTab(std::string_view key) const;

    Tab tab_ = Tab::In;
    std::array<std::int64_t, 2> units_{0, 0};
    // The kind of the operation under way; empty when there is none.
    std::string operation_;
    std::uint64_t operationSerial_ = 0;
    // By kind, the operations that timed out and whose answers have not come yet.
    std::map<std::string, int, std::less<>> lateAnswers_;
};

}  // namespace moduleMarvessaLobby
