#include "qorFW/ProxyHooks.h"

namespace qorFW {

void proxySetUser(const qor::Value&) {}

}  // namespace qorFW
