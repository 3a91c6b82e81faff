#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qorFW {

// The text of a record field that names something (a token, a version, an address, a folder):
// a text as it is, a number in its text form, and empty for anything else, absent included.
std::string fieldText(const qor::Value& field);

// True when the record, or a table inside it, has a field whose name is on the log's list of
// secrets (a ticket, a password): such a record is never shown byte for byte.
bool holdsSecretField(const qor::Value& record);

}  // namespace qorFW
