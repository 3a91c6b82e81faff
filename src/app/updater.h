#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "qorFW/UpdateListener.h"
#include "qorFW/UpdaterLogic.h"

namespace platform {
class PluginProxy;
}
namespace qorFW {
class BasePage;
class UpdateManager;
}  // namespace qorFW
namespace moduleMarvessaLobby {
class LoadingScene;
}

namespace app {

// The updater stage of a start on a phone: it drives the update machine, words its states on
// the loading page, keeps the start-up timings, offers the app upgrade, and shows the failure
// box with its retry. It is the logic of the loading page in its update mode. Made with
// create(); every method runs on the frame loop and may be called from a callback.
class Updater : public platform::EventDispatcher,
                public qorFW::UpdaterLogic,
                public qorFW::UpdateListener,
                public std::enable_shared_from_this<Updater> {
  public:
    // loadType of the loading page in the update mode.
    static constexpr int LOAD_TYP_UPDATE = 3;
    // Delay of the machine's next step after a box was answered.
    static constexpr double kAnswerDelay = 0.1;

    // Makes the updater and its machine: the plugin manager of the first controller, the
    // platform plugins, the environment of the update check and the machine's start data.
    static std::shared_ptr<Updater> create();
    Updater();
    ~Updater() override;

    void run();
    // The loading page's status line, when the page is shown.
    void setTips(std::string_view text);
    void showLoadingPage();
    // The partner's splash over a white scene, then the loading page.
    void thirdDonghua();
    void exit() override;

    void onNextState(std::string_view state) override;
    void showLoadingPercent(double now, double total) override;
    void onAnalyseTimerBegin(std::string_view group, std::string_view key) override;
    void onAnalyseTimerEnd(std::string_view group, std::string_view key) override;
    void onCheckFail(const qor::Value& failInfo) override;
    void onCheckUIState(const qor::Value& checkInfo) override;
    // Reaches the listeners the loading page registered on the updater.
    void dispatchEvent(const qor::Value& event) override;
    std::int64_t startTimer1() const override { return startTimer1_; }
    void showDownloading() override;

    void dispatchCachedEvent() override {}

    std::shared_ptr<platform::PluginProxy> proxy;
    std::int64_t fwVersion = 0;
    // "init", each state the machine reports, or "fail" while a failure is handled.
    std::string state = "init";
    qor::Value startTimers = qor::Value::table();
    qor::Value endTimers = qor::Value::table();
    std::string packageName;
    std::shared_ptr<qorFW::BasePage> loadingScene;
    // The last app-upgrade offer.
    qor::Value updateInfo;
    // True while the failure box is open.
    bool onDealFail = false;

  protected:
    platform::EventDispatcher& logicDispatcher() override { return *this; }

  private:
    void prepare();
    void afterStartupPicture();
    void chooseEnvironment();
    void confirmUpgrade();
    void answerFailure(bool retry);
    void later(void (qorFW::UpdateManager::*step)());
    // The view of the loading page; none before the page is shown.
    std::shared_ptr<moduleMarvessaLobby::LoadingScene> loadingView() const;
    std::int64_t milliseconds() const;

    std::int64_t startTimer1_ = 0;
};

// The updater of the run; set by startUpdater.
extern std::shared_ptr<Updater> updater;

// The tip of a machine state on the loading page.
std::string_view stateTips(std::string_view state);
// The text of the failure box for the build's main game id.
std::string_view failTips(int mainGameId);
// Whether the upgrade address may be opened: an http or https address.
bool isWebAddress(std::string_view address);
// Whether "现在更新" can open the upgrade address here: a web address on a phone.
bool upgradeCanOpen(std::string_view address);

// The first script of a start on a phone: the configuration, the framework, the globals of the
// updater stage and its first controller, then the updater, which it runs.
void startUpdater();
// The same start on the desktop: the desktop substitute of the plugin proxy and the resource
// folders under `appRoot` first.
void startDesktopUpdater(const std::string& appRoot);

}  // namespace app
