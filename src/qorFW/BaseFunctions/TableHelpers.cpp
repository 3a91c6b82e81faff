/*
 * Searches, copies, re-keys and completes script-style tables. Table values act as handles, so a
 * destination or options table passed by value is still changed for the caller. The two recursive
 * helpers, copyInto and fill, carry a stack of the tables they are currently inside, which stops
 * them from descending forever into tables that contain themselves.
 */
#include "qorFW/BaseFunctions/TableHelpers.h"

#include <algorithm>
#include <utility>

#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

using OpenTables = std::vector<std::uintptr_t>;

bool isOpen(const OpenTables& open, const qor::Value& table) {
    return std::find(open.begin(), open.end(), table.tableId()) != open.end();
}

// `open` holds only the tables on the current path, not all those seen. With {a: s, b: s} the
// table s is copied twice, while a table found inside itself is logged and left out.
void copyInto(const qor::Value& source, qor::Value destination, OpenTables& open,
              const char* caller) {
    open.push_back(source.tableId());
    for (const auto& [key, value] : source.entries()) {
        if (!value.isTable()) {
            destination.set(key, value);
        } else if (isOpen(open, value)) {
            echoError("%s: a table that holds itself is left out at %s", caller, key);
        } else {
            qor::Value copy = qor::Value::table();
            copyInto(value, copy, open, caller);
            destination.set(key, copy);
        }
    }
    // Removing the finished table lets a sibling that refers to it be copied too.
    open.pop_back();
}

using FilledPairs = std::vector<std::pair<std::uintptr_t, std::uintptr_t>>;

// Only nil counts as missing, so false or 0 set by the caller is kept. Options {a: {x: 1}} with
// defaults {a: {x: 5, y: 2}, b: 3} become {a: {x: 1, y: 2}, b: 3}.
void fill(qor::Value options, const qor::Value& defaults, FilledPairs& filling) {
    const auto pair = std::make_pair(options.tableId(), defaults.tableId());
    // A default table stored directly in the options is the same table on both sides and needs no
    // filling; a pair already being filled marks a cycle.
    if (options.sameTable(defaults) ||
        std::find(filling.begin(), filling.end(), pair) != filling.end()) {
        return;
    }
    filling.push_back(pair);
    for (const auto& [key, value] : defaults.entries()) {
        const qor::Value present = options.get(key);
        if (present.isNil()) {
            options.set(key, value);
        } else if (present.isTable() && value.isTable()) {
            fill(present, value, filling);
        }
    }
    filling.pop_back();
}

}  // namespace

bool in_table(const qor::Value& value, const qor::Value& table) {
    for (const auto& [key, entry] : table.entries()) {
        if (entry == value) {
            return true;
        }
    }
    return false;
}

qor::Value unique(const qor::Value& table, const SameEntry& comparator) {
    qor::Value kept = qor::Value::table();
    std::vector<qor::Value> keptValues;
    for (const auto& [key, entry] : table.entries()) {
        // Without a comparator the first entry passes because nothing is kept yet, and then each
        // later one counts as seen. With an equality comparator the list 1, 1, 2 keeps keys 1 and
        // 3.
        const bool seen = std::any_of(keptValues.begin(), keptValues.end(), [&](const auto& k) {
            return !comparator || comparator(entry, k);
        });
        if (!seen) {
            kept.set(key, entry);
            keptValues.push_back(entry);
        }
    }
    return kept;
}

qor::Value deepcopy(const qor::Value& value) {
    return value.deepCopy();
}

qor::Value table::deepcopy(const qor::Value& value) {
    return value.deepCopy();
}

qor::Value cleanCopy(const qor::Value& value) {
    if (!value.isTable()) {
        return value;
    }
    qor::Value copy = qor::Value::table();
    OpenTables open;
    copyInto(value, copy, open, "cleanCopy");
    return copy;
}

void TwoTableAdd(const qor::Value& source, qor::Value destination) {
    OpenTables open;
    copyInto(source, std::move(destination), open, "TwoTableAdd");
}

qor::Value CreatEnumTable(const std::vector<std::string>& names, std::int64_t start) {
    qor::Value table = qor::Value::table();
    std::int64_t position = 0;
    for (const auto& name : names) {
        // The position is raised before it is added: with start -1 the names A, B, C get 0, 1, 2.
        // A repeated name ends with its later number.
        table.set(qor::Value(name), start + ++position);
    }
    return table;
}

qor::Value tableTransitionKey(const qor::Value& list, std::string_view field) {
    qor::Value keyed = qor::Value::table();
    for (const auto& [position, record] : list.entries()) {
        const qor::Value key = record[field];
        // A fractional number is refused as a key just like a missing field; the remaining records
        // are still processed.
        if (!key.isText() && !key.isInteger()) {
            echoError("tableTransitionKey: record %s has no usable %s", position, field);
            continue;
        }
        qor::Value copy = qor::Value::table();
        TwoTableAdd(record, copy);
        keyed.set(key, copy);
    }
    return keyed;
}

void genParam(qor::Value options, const qor::Value& defaults) {
    if (!options.isTable() || !defaults.isTable()) {
        return;
    }
    FilledPairs filling;
    fill(std::move(options), defaults, filling);
}

}  // namespace qorFW
