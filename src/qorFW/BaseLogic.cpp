#include "qorFW/BaseLogic.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/NativeBridge.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"

namespace qorFW {
namespace {

constexpr std::string_view kNativeBridgeClass = "com/qorvath/utils/NativeBridge";

void notAvailable(std::string_view operation) {
    platform::Log::error("BaseLogic:" + std::string(operation) + " is not available yet");
}

}  // namespace

BaseLogic::BaseLogic() : sceneManager(std::make_shared<SceneManager>()) {}

BaseLogic::~BaseLogic() = default;

void BaseLogic::prepareRelogin() {
    notAvailable("prepareRelogin");
}

void BaseLogic::blockUI() {
    sceneManager->blockUI();
}

void BaseLogic::blockUI(const BlockUIOptions& options) {
    sceneManager->blockUI(options);
}

void BaseLogic::unblockUI() {
    sceneManager->unblockUI();
}

void BaseLogic::confirmExit() {
    notAvailable("confirmExit");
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

qor::Value BaseLogic::getChannelName(std::string_view key) {
    if (!platform::Device::shared().isAndroid()) {
        return {};
    }
    const auto result = platform::NativeBridge::current().callStaticMethod(
        kNativeBridgeClass, "getChannelName", qor::Value::array({key}), {});
    if (!result.ok) {
        return {};
    }
    return qor::fromJson(result.value.asText()).value["channelName"];
}

}  // namespace qorFW
