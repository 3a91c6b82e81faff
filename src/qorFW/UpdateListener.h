#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Value.h"

namespace qorFW {

// What the start-up update machine tells the one who drives it (the updater): its states, the
// progress, the timings, the failures and the app-upgrade offers. Every call comes on the frame
// loop; the machine waits after onCheckFail and onCheckUIState until it is told to go on.
class UpdateListener {
  public:
    virtual ~UpdateListener() = default;

    // After each transition, before the new state runs. Optional.
    virtual void onNextState(std::string_view /*state*/) {}
    virtual void showLoadingPercent(double now, double total) = 0;
    virtual void onAnalyseTimerBegin(std::string_view group, std::string_view key) = 0;
    virtual void onAnalyseTimerEnd(std::string_view group, std::string_view key) = 0;
    // UpdateFailInfo: canContinue, failReason, failState, msg.
    virtual void onCheckFail(const qor::Value& failInfo) = 0;
    // UpdateCheckInfo: canContinue, state, info {version_name, version_code, download_url, msg,
    // force_update}.
    virtual void onCheckUIState(const qor::Value& checkInfo) = 0;
    // {name, message}: the end of a main package batch.
    virtual void dispatchEvent(const qor::Value& event) = 0;
    // The plugin proxy's millisecond clock when the listener was made.
    virtual std::int64_t startTimer1() const = 0;
    // Switches the listener's loading page to downloading when a foreground download of the
    // main package starts: its view's state "downloading", its progress bar shown. Optional.
    virtual void showDownloading() {}
};

}  // namespace qorFW
