#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

// Small records kept in the preference store under key names that cannot be read off the
// record's name, as Base64 text. The key mixes the record name with the build salt PUBLIC_KEY
// and the server environment PLUGIN_ENV, so each environment has its own records. Log lines
// name keys only, never a stored value.
namespace qorFW {

// The first 10 characters of MD5(name + MD5(PUBLIC_KEY) + PLUGIN_ENV digits), lower-case hex.
std::string localDataKey(std::string_view name);

// Stores Base64 of the value's JSON text, then flushes the store.
void setLocalData(std::string_view name, const qor::Value& value);
// The stored value; -1 when no record is stored; nil when it does not decode to JSON.
qor::Value getLocalData(std::string_view name);
// Stores Base64 of the text, then flushes the store.
void setSingleLocalData(std::string_view name, std::string_view text);
// The stored text; -1 when no record is stored (an empty text included).
qor::Value getSingleLocalData(std::string_view name);

}  // namespace qorFW
