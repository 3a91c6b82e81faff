#include "qorFW/RecordText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"

namespace qorFW {
namespace {

// Walks the tables of a record once each, so that a table holding itself ends the walk.
bool holdsSecret(const qor::Value& table, std::vector<std::uintptr_t>& seen) {
    if (std::find(seen.begin(), seen.end(), table.tableId()) != seen.end()) {
        return false;
    }
    seen.push_back(table.tableId());
    for (const auto& [key, value] : table.entries()) {
        if (key.isText() && platform::Log::isSecretName(key.asText())) {
            return true;
        }
        if (value.isTable() && holdsSecret(value, seen)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string fieldText(const qor::Value& field) {
    return field.isText() || field.isNumber() ? field.toText() : std::string();
}

bool holdsSecretField(const qor::Value& record) {
    std::vector<std::uintptr_t> seen;
    return record.isTable() && holdsSecret(record, seen);
}

}  // namespace qorFW
