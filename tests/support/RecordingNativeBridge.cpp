/*
 * Plays the host's native side for tests: each call is stored with its callback and gets an answer
 * looked up by method name. Installed puts such a bridge in place for a scope, and callBack() lets
 * a test reply to a stored call later.
 */
#include "support/RecordingNativeBridge.h"

namespace testing_support {

// bridge_ is declared before previous_, so it exists by the time install() takes it and hands back
// the bridge to restore.
RecordingNativeBridge::Installed::Installed()
    : bridge_(std::make_shared<RecordingNativeBridge>()),
      previous_(platform::NativeBridge::install(bridge_)) {}

RecordingNativeBridge::Installed::~Installed() {
    platform::NativeBridge::install(previous_);
}

platform::NativeCallResult RecordingNativeBridge::callStaticMethod(std::string_view className,
                                                                   std::string_view methodName,
                                                                   const qor::Value& arguments,
                                                                   Callback callback) {
    calls_.push_back(
        Call{std::string(className), std::string(methodName), arguments, std::move(callback)});
    // The class name plays no part here: methods of the same name in two classes share one answer.
    const auto it = answers_.find(methodName);
    if (it == answers_.end()) {
        return platform::NativeCallResult{true, {}};
    }
    return it->second;
}

void RecordingNativeBridge::setAnswer(std::string_view methodName,
                                      platform::NativeCallResult answer) {
    answers_.insert_or_assign(std::string(methodName), std::move(answer));
}

// Gives copies, which stay valid after clear() or further calls.
std::vector<RecordingNativeBridge::Call> RecordingNativeBridge::callsOf(
    std::string_view methodName) const {
    std::vector<Call> found;
    for (const auto& call : calls_) {
        if (call.methodName == methodName) {
            found.push_back(call);
        }
    }
    return found;
}

// `index` counts through calls(), not through the result of callsOf(). The call stays recorded, so
// its callback can be run again.
bool RecordingNativeBridge::callBack(size_t index, const std::string& text) const {
    if (index >= calls_.size() || !calls_[index].callback) {
        return false;
    }
    // A copy, so that the callback may make further calls on the bridge.
    const Callback callback = calls_[index].callback;
    callback(text);
    return true;
}

}  // namespace testing_support
