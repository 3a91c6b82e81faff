#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

// Membership, de-duplication, copies, enumerations, re-keying and the filling of option records
// from defaults.
namespace qorFW {

// True when any entry of the table, under any key, equals the value.
bool in_table(const qor::Value& value, const qor::Value& table);

// comparator(entry, kept) true means the entry is the same as one kept before it.
using SameEntry = std::function<bool(const qor::Value& entry, const qor::Value& kept)>;
// The entries for which the comparator finds no entry kept before them, with their keys (a list
// may come back with gaps). Without a comparator only the first entry is kept.
qor::Value unique(const qor::Value& table, const SameEntry& comparator = nullptr);

// A copy all the way down; a table met more than once, shared or in a cycle, is copied once and
// the copy shared the same way. Other values come back as they are.
qor::Value deepcopy(const qor::Value& value);
namespace table {
qor::Value deepcopy(const qor::Value& value);
}  // namespace table

// A deep copy in which every appearance of a table is copied anew. A table that holds itself is
// left out of the copy where it recurs, with an error line.
qor::Value cleanCopy(const qor::Value& value);

// Copies every entry of the source into the destination: a table value becomes a new table there
// filled the same way; entries the source lacks stay.
void TwoTableAdd(const qor::Value& source, qor::Value destination);

// Each name mapped to start + its position (from 1).
qor::Value CreatEnumTable(const std::vector<std::string>& names, std::int64_t start = -1);

// The records keyed by their value of the field, each a copy made as TwoTableAdd makes it; a
// later record with the same value replaces an earlier one. Records without the field are left
// out, with an error line.
qor::Value tableTransitionKey(const qor::Value& list, std::string_view field);

// Completes an option record in place from its defaults: a missing key gets the default (a table
// default as that very table); a table option under a table default is completed the same way.
void genParam(qor::Value options, const qor::Value& defaults);

}  // namespace qorFW
