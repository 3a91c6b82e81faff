/*
 * Keeps the preferences in a sorted map that is filled once from the file, in the constructor. The
 * getters look only at the map; the setters go through put(), which marks the store unsaved when
 * something really changes, and flush() writes the whole map and clears the mark. The client's
 * shared store sits in a slot that shared() fills on first use and installShared() can swap.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// Built on the first call. Both shared() and installShared() reach the slot through this one
// function, so they see the same store.
std::shared_ptr<Preferences>& sharedSlot() {
    static std::shared_ptr<Preferences> slot;
    return slot;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    load();
}

// Fills entries_ directly and not through put(), so unsaved_ stays false and a flush right after
// loading writes nothing. A damaged file therefore stays on disk until a change is flushed over
// it.
void Preferences::load() {
    const auto bytes = Files::shared().readFile(path_);
    if (!bytes) {
        Log::info("preferences: no file at " + path_ + ", starting empty");
        return;
    }
    const auto read = qor::fromJson(*bytes, qor::JsonMode::OwnFile);
    if (!read.ok || !read.value.isTable() || read.value.length() > 0) {
        // The parser's message quotes the file, so it is not logged.
        Log::error("preferences: " + path_ + " is damaged, starting empty");
        return;
    }
    read.value.forEach([this](const qor::Value& key, const qor::Value& value) {
        if (value.isBoolean()) {
            entries_[key.toText()] = value.isTrue();
        } else if (value.isNumber() && value.isInteger()) {
            // Whole numbers are picked out before the general number case, which would take them
            // too and store them as doubles.
            entries_[key.toText()] = value.asInteger();
        } else if (value.isNumber()) {
            entries_[key.toText()] = value.asNumber();
        } else if (value.isText()) {
            entries_[key.toText()] = value.asText();
        } else {
            Log::error("preferences: the value of " + key.toText() + " is not kept (not a scalar)");
        }
    });
}

// Null when the key is missing. The pointer leads into entries_ and is good until that entry is
// erased. The map's std::less<> lets a string_view be looked up without making a string.
const Preferences::Entry* Preferences::find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// Only numbers convert: a stored true reads as the fallback, not as 1, and so does the text "5".
std::int64_t Preferences::getInteger(std::string_view key, std::int64_t fallback) const {
    const Entry* entry = find(key);
    if (entry == nullptr) {
        return fallback;
    }
    if (const auto* n = std::get_if<std::int64_t>(entry)) {
        return *n;
    }
    if (const auto* d = std::get_if<double>(entry)) {
        return qor::Value(*d).asInteger(fallback);
    }
    return fallback;
}

bool Preferences::getBoolean(std::string_view key, bool fallback) const {
    const Entry* entry = find(key);
    const auto* b = entry == nullptr ? nullptr : std::get_if<bool>(entry);
    return b == nullptr ? fallback : *b;
}

double Preferences::getFloat(std::string_view key, double fallback) const {
    const Entry* entry = find(key);
    if (entry == nullptr) {
        return fallback;
    }
    if (const auto* d = std::get_if<double>(entry)) {
        return *d;
    }
    if (const auto* n = std::get_if<std::int64_t>(entry)) {
        // A double holds whole numbers exactly only up to 2^53, so 9007199254740993 reads as
        // 9007199254740992.
        return static_cast<double>(*n);
    }
    return fallback;
}

std::string Preferences::getText(std::string_view key, std::string_view fallback) const {
    const Entry* entry = find(key);
    const auto* s = entry == nullptr ? nullptr : std::get_if<std::string>(entry);
    return s == nullptr ? std::string(fallback) : *s;
}

// Variants are equal only when they hold the same type and value, so replacing the integer 1 with
// the float 1.0 counts as a change, while setting the integer 1 again does not.
void Preferences::put(std::string_view key, Entry value) {
    const Entry* held = find(key);
    if (held != nullptr && *held == value) {
        return;
    }
    entries_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
}

void Preferences::setInteger(std::string_view key, std::int64_t value) {
    put(key, value);
}

void Preferences::setBoolean(std::string_view key, bool value) {
    put(key, value);
}

void Preferences::setFloat(std::string_view key, double value) {
    put(key, value);
}

void Preferences::setText(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool Preferences::has(std::string_view key) const {
    return find(key) != nullptr;
}

// Erasing a missing key is no change and causes no write.
void Preferences::erase(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        entries_.erase(it);
        unsaved_ = true;
    }
}

bool Preferences::flush() {
    if (!unsaved_) {
        return true;
    }
    qor::Value record = qor::Value::table();
    for (const auto& [key, entry] : entries_) {
        // Hands each entry to qor::Value as the type it is held in, so that a boolean is not
        // written as a number.
        std::visit([&](const auto& v) { record.set(qor::Value(key), qor::Value(v)); }, entry);
    }
    const auto json = qor::toJson(record, qor::JsonMode::OwnFile, true);
    if (!json.ok) {
        Log::error("preferences: cannot encode the store: " + json.error);
        return false;
    }
    if (!writeFileAtomically(path_, json.text, 0644, beforeReplace_)) {
        Log::error("preferences: flush to " + path_ + " failed");
        return false;
    }
    // Cleared only after the file was written; after a failure the mark stays and the next flush
    // tries again.
    unsaved_ = false;
    return true;
}

// The slot alone may own the store, so don't keep the reference across a call to installShared().
Preferences& Preferences::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        Files::shared().makeWritableFolder();
        slot = std::make_shared<Preferences>(Files::shared().writablePath() + "/" +
                                             std::string(kFileName));
    }
    return *slot;
}

// Doesn't flush the store it replaces: unsaved changes stay in the returned one, and are lost if
// the caller drops it unflushed. Returns null when no store was bound yet.
std::shared_ptr<Preferences> Preferences::installShared(std::shared_ptr<Preferences> store) {
    auto& slot = sharedSlot();
    auto previous = std::move(slot);
    slot = std::move(store);
    return previous;
}

}  // namespace platform
