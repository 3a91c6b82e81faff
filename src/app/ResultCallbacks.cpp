#include "app/ResultCallbacks.h"

#include <string>

#include "platform/core/Log.h"

namespace app {
namespace {

// The results are handed to the application controller by the start-up of the lobby stage,
// which is not available yet; the result text is not logged, it may hold a session ticket.
int notAvailable(std::string_view callback) {
    platform::Log::info(std::string(callback));
    platform::Log::error(std::string(callback) + " is not available yet; the result is dropped");
    return 1;
}

}  // namespace

int onSessionResult(std::string_view) {
    return notAvailable("onSessionResult");
}

int onPayResult(std::string_view) {
    return notAvailable("onPayResult");
}

int onHeadImageResult(std::string_view) {
    return notAvailable("onHeadImageResult");
}

int onShareResult(std::string_view) {
    return notAvailable("onShareResult");
}

}  // namespace app
