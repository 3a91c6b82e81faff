#include "qorFW/BaseGameLogic.h"

#include "platform/core/Log.h"

namespace qorFW {
namespace {

void notOffered(std::string_view operation) {
    platform::Log::error("game module does not offer " + std::string(operation));
}

}  // namespace

BaseGameLogic::BaseGameLogic() : eventCache(qor::Value::table()) {}

BaseGameLogic::~BaseGameLogic() = default;

void BaseGameLogic::setGameConfig(const qor::Value&) {
    notOffered("setGameConfig");
}

void BaseGameLogic::run(int) {
    notOffered("run");
}

void BaseGameLogic::startGamesocket() {
    notOffered("startGamesocket");
}

void BaseGameLogic::startSocket(const qor::Value&) {
    notOffered("startSocket");
}

bool BaseGameLogic::hasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool BaseGameLogic::callOperation(std::string_view name, const qor::Value& argument) {
    const auto found = operations_.find(name);
    if (found == operations_.end()) {
        return false;
    }
    // A copy, so that the operation may redefine itself while it runs.
    const Operation operation = found->second;
    operation(argument);
    return true;
}

void BaseGameLogic::defineOperation(std::string name, Operation operation) {
    operations_[std::move(name)] = std::move(operation);
}

}  // namespace qorFW
