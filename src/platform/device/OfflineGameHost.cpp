#include "platform/device/OfflineGameHost.h"

namespace platform {
namespace {

std::shared_ptr<OfflineGameHost>& installed() {
    static std::shared_ptr<OfflineGameHost> host;
    return host;
}

}  // namespace

OfflineGameHost* OfflineGameHost::shared() {
    return installed().get();
}

void OfflineGameHost::install(std::shared_ptr<OfflineGameHost> host) {
    installed() = std::move(host);
}

}  // namespace platform
