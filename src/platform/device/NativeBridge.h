#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// What a static method of the host reported.
struct NativeCallResult {
    // The host made the call.
    bool ok = false;
    // What the method gave back; nil when it gives nothing.
    qor::Value value;
};

// The host bridge: static methods of the host application, called by class and method name
// (upgrade download dialog, start data, channel name, web view, local notifications,
// orientation change). Called on the client's thread; the host calls a callback back on it.
class NativeBridge {
  public:
    // What the host sends back through a callback: one text, JSON as the method defines.
    using Callback = std::function<void(const std::string& text)>;

    virtual ~NativeBridge() = default;

    // `arguments`: the method's arguments in order, as the array part of a table, or one record
    // for methods that take a record; their kinds are their types. `callback` may be empty.
    virtual NativeCallResult callStaticMethod(std::string_view className,
                                              std::string_view methodName,
                                              const qor::Value& arguments, Callback callback) = 0;

    // The bridge of the running client; the desktop stand-in until another is installed.
    static NativeBridge& current();
    // Installs `bridge` and returns the one it replaces; nullptr puts the desktop stand-in back.
    static std::shared_ptr<NativeBridge> install(std::shared_ptr<NativeBridge> bridge);
};

}  // namespace platform
