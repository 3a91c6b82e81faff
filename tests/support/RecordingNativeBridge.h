#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/NativeBridge.h"

namespace testing_support {

// A host bridge that records every call and answers from a table: by default a method is
// there (the call is made) and gives nothing. Tests play the host by calling a recorded
// call's callback.
class RecordingNativeBridge final : public platform::NativeBridge {
  public:
    struct Call {
        std::string className;
        std::string methodName;
        qor::Value arguments;
        Callback callback;
    };

    // Installs a fresh recording bridge for the life of a test, then puts the previous back.
    class Installed {
      public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        RecordingNativeBridge& bridge() { return *bridge_; }
        RecordingNativeBridge* operator->() { return bridge_.get(); }

      private:
        std::shared_ptr<RecordingNativeBridge> bridge_;
        std::shared_ptr<platform::NativeBridge> previous_;
    };

    platform::NativeCallResult callStaticMethod(std::string_view className,
                                                std::string_view methodName,
                                                const qor::Value& arguments,
                                                Callback callback) override;

    // What later calls of `methodName` report.
    void setAnswer(std::string_view methodName, platform::NativeCallResult answer);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(std::string_view methodName) const;
    // Calls the callback of the recorded call `index` with `text`; false when it has none.
    bool callBack(size_t index, const std::string& text) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    std::map<std::string, platform::NativeCallResult, std::less<>> answers_;
};

}  // namespace testing_support
