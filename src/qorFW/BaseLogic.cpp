#include "qorFW/BaseLogic.h"

#include "platform/core/Log.h"

namespace qorFW {
namespace {

void notAvailable(std::string_view operation) {
    platform::Log::error("BaseLogic:" + std::string(operation) + " is not available yet");
}

}  // namespace

BaseLogic::BaseLogic() = default;

BaseLogic::~BaseLogic() = default;

void BaseLogic::prepareRelogin() {
    notAvailable("prepareRelogin");
}

void BaseLogic::unblockUI() {
    notAvailable("unblockUI");
}

void BaseLogic::resetOrderCheckSchedule() {
    notAvailable("resetOrderCheckSchedule");
}

qor::Value BaseLogic::getPayMidList() {
    if (payMidUse.isNil()) {
        notAvailable("LoadpayList");
    }
    return payMidUse;
}

void BaseLogic::addLogEvent(int, std::string_view eventId, const qor::Value&) {
    notAvailable("addLogEvent (" + std::string(eventId) + ")");
}

qor::Value BaseLogic::getChannelName(std::string_view) {
    notAvailable("getChannelName");
    return {};
}

}  // namespace qorFW
