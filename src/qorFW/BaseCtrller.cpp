#include "qorFW/BaseCtrller.h"

#include "platform/core/Log.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/PageLogic.h"

namespace qorFW {

BaseCtrller::BaseCtrller(std::string pageName, std::string moduleName, qor::Value initParam)
    : pageName(std::move(pageName)),
      moduleName(std::move(moduleName)),
      initParam(std::move(initParam)) {}

BaseCtrller::~BaseCtrller() = default;

void BaseCtrller::removeAllEvent() {
    const auto owner = logic.lock();
    if (!owner) {
        return;
    }
    for (const auto& [eventName, handle] : handlerPool.entries()) {
        owner->removeEventListener(eventName, handle);
    }
}

void BaseCtrller::addLogicEvent(std::string eventName, LogicListener listener) {
    const auto owner = logic.lock();
    if (!owner) {
        echoError("%s", "no logic to listen to " + eventName + " on " + pageName);
        return;
    }
    std::weak_ptr<BaseCtrller> weak = weak_from_this();
    owner->addLogicEvent(
        std::move(eventName),
        [weak, listener = std::move(listener)](const qor::Value& event) {
            if (const auto self = weak.lock()) {
                listener(*self, event);
            }
        },
        handlerPool);
}

}  // namespace qorFW
