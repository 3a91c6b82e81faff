/*
 * Passes local notification requests to the Android host through callHostBridge and logs the
 * outcome; on other platforms it only logs an error. Each public function packs its arguments into
 * one array-like table, and sendNotifyByAfter turns a delay into a time stamp and goes on through
 * sendNotifyByTS.
 */
#include "qorFW/BaseFunctions/Notifications.h"

#include <cmath>
#include <string>

#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/HostBridge.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

// Calls the Android host's method, or logs that the platform lacks it.
void callAndroid(const std::string& method, const qor::Value& arguments) {
    const platform::Device& device = platform::Device::shared();
    if (device.isAndroid()) {
        if (callHostBridge(method, arguments).ok) {
            echoInfo("call successful");
        } else {
            echoError("call %s android failed!!!!", method);
        }
    } else if (device.isIos()) {
        echoError("ios not support %s now!", method);
    } else {
        echoError("Windows not support %s now!", method);
    }
}

}  // namespace

void sendNotifyByTSAndType(const qor::Value& list) {
    const qor::Value record = qor::Value::record({{"apppush", list}});
    printx("sendNotifyByTSAndType");
    // Depth 3 opens the record, the list under "apppush" and each table in that list.
    var_dump(record, 3);
    // The host receives a single argument, the whole record as JSON text.
    callAndroid("sendNotifyByTSAndType", qor::Value::array({qor::toJson(record).text}));
}

void deleteNotifyByTS(std::int64_t timeStamp) {
    echoInfo("deleteNotifyByTS %d", timeStamp);
    callAndroid("deleteNotifyByTS", qor::Value::array({timeStamp}));
}

void sendNotifyByTS(std::int64_t timeStamp, const qor::Value& a, const qor::Value& b) {
    echoInfo("sendNotifyByTS %d", timeStamp);
    // Set by position: a nil value keeps its place.
    qor::Value arguments = qor::Value::table();
    arguments.set(1, timeStamp);
    arguments.set(2, a);
    arguments.set(3, b);
    callAndroid("sendNotifyByTS", arguments);
}

void sendNotifyByAfter(std::int64_t seconds, const qor::Value& a, const qor::Value& b) {
    const auto now =
        static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
    // The fraction of the current second is dropped: at 100.7 a delay of 60 gives 160.
    sendNotifyByTS(now + seconds, a, b);
}

}  // namespace qorFW
