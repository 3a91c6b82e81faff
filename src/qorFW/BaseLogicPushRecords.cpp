// The push notices the push dialog has shown, kept as hashed local records: one-time notices
// under "SINGLETUISONG_", repeating ones (with the time they were last shown) under
// "CYCLETUISONG_". A notice whose end time has passed is dropped at the next read.
#include <cmath>
#include <string_view>

#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/HashedRecords.h"
#include "qorFW/BaseLogic.h"

namespace qorFW {
namespace {

constexpr std::string_view kCycleKey = "CYCLETUISONG_";
constexpr std::string_view kSingleKey = "SINGLETUISONG_";

std::int64_t nowSeconds() {
    return static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
}

bool stillValid(const qor::Value& notice, std::int64_t now) {
    const qor::Value end = notice["endTime"];
    return end.isSet() && end.toNumber().asNumber() > static_cast<double>(now);
}

std::int64_t findNotice(const qor::Value& list, const qor::Value& pushNo) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (list[i]["pushNo"].toText() == pushNo.toText()) {
            return i;
        }
    }
    return 0;
}

}  // namespace

qor::Value BaseLogic::readTuiSongInfo(std::string_view name) {
    const qor::Value stored = getLocalData(name);
    if (!stored.isTable()) {
        return qor::Value::table();
    }
    const std::int64_t now = nowSeconds();
    qor::Value kept = qor::Value::table();
    for (std::int64_t i = 1; i <= stored.length(); ++i) {
        if (stillValid(stored[i], now)) {
            kept.push(stored[i]);
        }
    }
    if (kept.length() != stored.length()) {
        setLocalData(name, kept);
    }
    return kept;
}

qor::Value BaseLogic::getCycleTuiSongInfo() {
    return readTuiSongInfo(kCycleKey);
}

qor::Value BaseLogic::getSingleTuiSongInfo() {
    return readTuiSongInfo(kSingleKey);
}

void BaseLogic::setCycleTuiSongInfo(const qor::Value& list) {
    if (!list.isNil()) {
        setLocalData(kCycleKey, list);
    }
}

void BaseLogic::setSingleTuiSongInfo(const qor::Value& list) {
    if (!list.isNil()) {
        setLocalData(kSingleKey, list);
    }
}

void BaseLogic::addSingleTuiSongInfo(const qor::Value& notices) {
    qor::Value list = getSingleTuiSongInfo();
    for (std::int64_t i = 1; i <= notices.length(); ++i) {
        list.push(notices[i]);
    }
    setSingleTuiSongInfo(list);
}

// A repeating notice already stored is stamped anew; another is added with the stamp.
void BaseLogic::addCycleTuiSongInfo(const qor::Value& notices) {
    qor::Value list = getCycleTuiSongInfo();
    const std::int64_t now = nowSeconds();
    for (std::int64_t i = 1; i <= notices.length(); ++i) {
        qor::Value notice = notices[i];
        const std::int64_t stored = findNotice(list, notice["pushNo"]);
        if (stored != 0) {
            list[stored]["lastTime"] = now;
            continue;
        }
        notice["lastTime"] = now;
        list.push(notice);
    }
    setCycleTuiSongInfo(list);
}

}  // namespace qorFW
