#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qor {

enum class JsonMode {
    // Text for a peer: bytes that are not UTF-8 are replaced (and the replacement is logged).
    Peer,
    // The client's own files: every text keeps its bytes exactly. A text that is not UTF-8, or
    // that starts with a NUL byte, is written as a NUL byte followed by its bytes in Base64.
    OwnFile,
};

struct JsonRead {
    bool ok = false;
    Value value;
    std::string error;
};

struct JsonWrite {
    bool ok = false;
    std::string text;
    std::string error;
};

// Never throws. Arrays become the array part of a table, objects keyed tables, null nil.
JsonRead fromJson(std::string_view text, JsonMode mode = JsonMode::Peer);
// Never throws. A table whose keys are exactly 1..n is an array, any other table an object
// (integer keys written as their text; the empty table is {}). A table that holds itself is an
// error; booleans, numbers and texts stand alone.
JsonWrite toJson(const Value& value, JsonMode mode = JsonMode::Peer, bool pretty = false);

}  // namespace qor
