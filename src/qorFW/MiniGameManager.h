#pragma once

#include "platform/core/Value.h"

namespace qorFW {

// The manager of the mini-game modules: their catalogue, downloads and install records. What
// is here so far is its catalogue, empty until the mini-game list arrives.
class MiniGameManager {
  public:
    // Game id to its miniGameInfo.
    qor::Value miniGameCfg = qor::Value::table();
};

}  // namespace qorFW
