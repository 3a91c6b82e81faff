#pragma once

#include "platform/core/Value.h"

namespace qorFW {

// A hook offered to game modules for the logged-in user; it does nothing.
void proxySetUser(const qor::Value& user);

}  // namespace qorFW
