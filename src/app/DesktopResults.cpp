/*
 * Delivers results to the application controller on a one-shot timer, as an answer that arrives
 * after the call has returned. answerItemsLoginLater builds a session result from the login items
 * and passes it to handToControllerLater, which keeps a weak reference to the current controller;
 * deliver then picks the controller method by the kind of result.
 */
#include "app/DesktopResults.h"

#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {
namespace {

// The switch has no default, so a new DesktopResult value needs its own case here or its results
// go nowhere.
void deliver(qorFW::BaseLogic& controller, DesktopResult kind, const qor::Value& result) {
    switch (kind) {
        case DesktopResult::Session:
            controller.onSessionResult(result);
            break;
        case DesktopResult::Pay:
            controller.onPayResult(result);
            break;
        case DesktopResult::Share:
            controller.onShareResult(result);
            break;
        case DesktopResult::HeadImage:
            controller.onHeadImageResult(result);
            break;
    }
}

}  // namespace

// The target is fixed at the time of the call: if another controller has replaced it when the
// timer fires, the new one does not get the result. With no controller at all, an error is logged
// and no timer is set.
void handToControllerLater(DesktopResult kind, qor::Value result, double delay) {
    std::weak_ptr<qorFW::BaseLogic> target = gBaseLogic;
    if (target.expired()) {
        platform::Log::error("desktop plugin substitute: no application controller for the result");
        return;
    }
    platform::Scheduler::shared().scheduleOnce(
        [target = std::move(target), kind, result = std::move(result)](double) {
            if (const auto controller = target.lock()) {
                deliver(*controller, kind, result);
            }
        },
        delay);
}

void answerItemsLoginLater(const platform::PluginProxy::Dictionary& items, qor::Value sessionInfo) {
    constexpr double kDelay = 2.0;
    // Items without a flag, or with one other than "login" and "reset", get no answer at all.
    const auto flag = items.find("flag");
    if (flag == items.end()) {
        return;
    }
    if (flag->second == "login") {
        handToControllerLater(DesktopResult::Session,
                              qor::Value::record({{"SessionResultCode", 0},
                                                  {"msg", "登录成功"},
                                                  {"sessionInfo", std::move(sessionInfo)}}),
                              kDelay);
    } else if (flag->second == "reset") {
        handToControllerLater(
            DesktopResult::Session,
            qor::Value::record({{"SessionResultCode", 10}, {"msg", "重置密码成功"}}), kDelay);
    }
}

}  // namespace app
