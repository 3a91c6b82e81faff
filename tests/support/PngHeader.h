#pragma once

#include <string>

namespace testing_support {

// The bytes of a PNG of that size: its signature and header chunk, all the engine reads.
std::string pngHeader(unsigned width, unsigned height);

}  // namespace testing_support
