/*
 * Receives plugin results as JSON text and forwards them to the application controller. Each
 * callback first checks the shared defined flag, then decode turns the text into a record or drops
 * it. Session and payment results go through handLater and arrive after a delay, while head image
 * and share results are passed on within the call. The return value tells only whether the
 * callbacks were defined, not whether the result was accepted.
 */
#include "app/ResultCallbacks.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {
namespace {

constexpr double kResultDelay = 0.5;

// The one flag behind all four callbacks; it starts false, so they refuse until
// defineResultCallbacks has run.
bool& defined() {
    static bool flag = false;
    return flag;
}

// The decoded record, or nothing (with a log line naming the callback) when the text is not a
// JSON record or there is no controller to take it.
std::optional<qor::Value> decode(std::string_view callback, std::string_view json) {
    qorFW::echoInfo("%s", callback);
    // Callers rely on this check: a decoded record means gBaseLogic was set, so they use it
    // without testing again.
    if (!gBaseLogic) {
        qorFW::echoError("%s: no application controller; the result is dropped", callback);
        return std::nullopt;
    }
    const auto read = qor::fromJson(json);
    if (!read.ok || !read.value.isTable()) {
        qorFW::echoError("%s: the result is not a JSON record; it is dropped", callback);
        return std::nullopt;
    }
    return read.value;
}

// A lobby address only from an ip text and a port that reads as a TCP port.
qor::Value lobbyAddress(const qor::Value& sessionInfo) {
    const qor::Value ip = sessionInfo["ip"];
    const qor::Value port = sessionInfo["port"].toNumber();
    // The port may be a text or a number. "7200" is checked as 7200 and passes, while 0 and 65536
    // are refused; the record keeps the port in the form it came in. A nil result means there is
    // no usable address.
    if (!ip.isText() || ip.asText().empty() || !port.isInteger() || port.asInteger() < 1 ||
        port.asInteger() > 65535) {
        return {};
    }
    return qor::Value::record(
        {{"socketType", "TcpSockets"},
         {"lobbySocketConfig",
          qor::Value::record({{"socketIp", ip}, {"socketPort", sessionInfo["port"]}})}});
}

// Holds its own copy of the record, since the callback's text need not outlive the call, and only
// a weak reference to the controller, so a pending result does not keep it alive.
template <class Handle>
void handLater(qor::Value result, Handle handle) {
    const std::weak_ptr<qorFW::BaseLogic> target = gBaseLogic;
    platform::Scheduler::shared().scheduleOnce(
        [target, result = std::move(result), handle](double) {
            if (const auto controller = target.lock()) {
                handle(*controller, result);
            }
        },
        kResultDelay);
}

int refuse(std::string_view callback) {
    qorFW::echoError("%s is not defined yet", callback);
    return 0;
}

}  // namespace

void defineResultCallbacks() {
    defined() = true;
}

void undefineResultCallbacks() {
    defined() = false;
}

bool resultCallbacksDefined() {
    return defined();
}

// The address is set during the call and the result follows 0.5 s later, so the controller already
// has the new address when it handles the session. A result without a sessionInfo record, or with
// an unusable address, leaves the old address in place and is still delivered.
int onSessionResult(std::string_view json) {
    if (!defined()) {
        return refuse("onSessionResult");
    }
    const auto result = decode("onSessionResult", json);
    if (!result) {
        return 1;
    }
    const qor::Value sessionInfo = (*result)["sessionInfo"];
    if (sessionInfo.isTable()) {
        const qor::Value address = lobbyAddress(sessionInfo);
        if (address.isNil()) {
            qorFW::echoError("onSessionResult: no usable lobby address; the address is kept");
        } else {
            gBaseLogic->setSocketConfig(address);
        }
    }
    handLater(*result, [](qorFW::BaseLogic& controller, const qor::Value& record) {
        controller.onSessionResult(record);
    });
    return 1;
}

int onPayResult(std::string_view json) {
    if (!defined()) {
        return refuse("onPayResult");
    }
    if (const auto result = decode("onPayResult", json)) {
        handLater(*result, [](qorFW::BaseLogic& controller, const qor::Value& record) {
            controller.onPayResult(record);
        });
    }
    return 1;
}

// Runs the controller's handler before returning, unlike the session and payment callbacks, so the
// native caller waits for it.
int onHeadImageResult(std::string_view json) {
    if (!defined()) {
        return refuse("onHeadImageResult");
    }
    if (const auto result = decode("onHeadImageResult", json)) {
        gBaseLogic->onHeadImageResult(*result);
    }
    return 1;
}

int onShareResult(std::string_view json) {
    if (!defined()) {
        return refuse("onShareResult");
    }
    if (const auto result = decode("onShareResult", json)) {
        gBaseLogic->onShareResult(*result);
    }
    return 1;
}

}  // namespace app
