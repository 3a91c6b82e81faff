#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qorFW {

// The text of a record field that names something (a token, a version, an address, a folder):
// a text as it is, a number in its text form, and empty for anything else, absent included.
std::string fieldText(const qor::Value& field);

}  // namespace qorFW
