#pragma once

#include "platform/core/Value.h"

// The distribution flags of the build: per-channel switches and values that shape features
// without a new script package. The host configuration and the online parameters override them
// at start; readers go through app::Distributions.
namespace app {

// A new table of the build's defaults.
qor::Value distributionDefaults();

// The flag table of the run: made from the defaults on first use and kept, so that both stages
// of the start work on the same table.
qor::Value distribution();
// Drops the table; the next distribution() makes a fresh one (a newly started script package,
// and every test).
void resetDistribution();

}  // namespace app
