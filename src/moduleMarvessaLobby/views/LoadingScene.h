#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/time/Scheduler.h"
#include "qorFW/BaseView.h"

namespace platform {
class ClippingRectangleNode;
}

namespace moduleMarvessaLobby {

// What the loading screen does, by the `loadType` of its page parameter.
inline constexpr int LOAD_TYP_LOGIN = 0;
inline constexpr int LOAD_TYP_SWITCH = 1;
inline constexpr int LOAD_TYP_MINIGAME = 2;
inline constexpr int LOAD_TYP_UPDATE = 3;

// The loading screen's view: background, status line, rotating tips, the version line and, for
// the loads of packages, a progress bar clipped to 500 x 40. Its page parameter is shared with
// the controller.
class LoadingScene : public qorFW::BaseView {
  public:
    // The progress bar's visible region at full progress.
    static constexpr double kBarWidth = 500;
    static constexpr double kBarHeight = 40;
    static constexpr double kTipInterval = 3.0;
    static constexpr double kPollInterval = 0.5;

    LoadingScene(std::string pageName, std::string moduleName, qor::Value initParam);

    // "init", "downloading", "finished" or "failed"; empty until one is written. The progress
    // poll acts only while "downloading".
    std::string state;

    int loadType() const;
    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;
    void unschedule() override;

    void setTips(const std::string& text);
    void showHideLoadingBar(const std::string& mode);
    void showLoadingPercent(double now, double total);
    void setLoadingPercent(double fraction);
    void setLoadingPercentText(const std::string& text);
    void removeLoadingPercentText() {}
    void showLabelHint(const std::string& text);
    void onUpdate();
    // Stops the progress poll and the tips; the bar is shown full.
    void stopForFinish();
    // The back-to-lobby button's fading for the modules that hide it.
    void hideBackButton();

  private:
    void buildProgressBar();
    void showStatusLine();
    void addVersionLabel();
    void showRandomTip();
    void armTipTimer();
    void onPressBack();
    void onPressBackLobby();

    std::shared_ptr<platform::ClippingRectangleNode> barClip_;
    platform::Scheduler::TimerId tipTimer_ = 0;
    platform::Scheduler::TimerId pollTimer_ = 0;
    std::minstd_rand random_;
};

}  // namespace moduleMarvessaLobby
