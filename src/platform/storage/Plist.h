#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

struct PlistRead {
    bool ok = false;
    qor::Value value;
    std::string error;
};

// Reads XML property lists: dict becomes a keyed table, array the array part of a table,
// string a text, integer and real numbers, true and false booleans. Anything else, or a
// document that is not a well-formed property list, is an error result. Never throws.
class Plist {
  public:
    static PlistRead readFile(const std::string& path);
    static PlistRead parse(std::string_view xml);
};

}  // namespace platform
