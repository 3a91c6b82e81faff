#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace testing_support {

struct TableFileRead {
    bool ok = false;
    std::string name;
    qor::Value value;
    std::string error;
};

// Reads the file form that tableWriteToFile writes, "name={ key=value, ... }" and
// "return name", as the script loader of the system would: quoted texts with their escapes,
// numbers, booleans, "[key]" and bare name keys, nested tables.
TableFileRead readTableFile(std::string_view text);

}  // namespace testing_support
