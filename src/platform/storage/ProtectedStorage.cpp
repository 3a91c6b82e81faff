/*
 * Holds secrets as texts in a map read once from the file, in the constructor. Unlike the
 * preferences there is no flush step: set() and erase() change the map and then save() rewrites
 * the whole file before they return, so the caller learns at once whether the secret reached the
 * disk. Log lines name the path, never a key or a value.
 */
#include "platform/storage/ProtectedStorage.h"

#include <sys/stat.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

std::shared_ptr<ProtectedStorage>& sharedSlot() {
    static std::shared_ptr<ProtectedStorage> slot;
    return slot;
}

}  // namespace

ProtectedStorage::ProtectedStorage(std::string path) : path_(std::move(path)) {
    load();
}

void ProtectedStorage::load() {
    const auto bytes = Files::shared().readFile(path_);
    if (!bytes) {
        Log::info("protected storage: no file at " + path_ + ", starting empty");
        return;
    }
    // Comes before the parsing, so that a damaged file has its mode narrowed too.
    tightenMode();
    const auto read = qor::fromJson(*bytes, qor::JsonMode::OwnFile);
    if (!read.ok || !read.value.isTable() || read.value.length() > 0) {
        // Neither the parser's message nor the content is logged: both may quote a secret.
        Log::error("protected storage: " + path_ + " is damaged, starting empty");
        return;
    }
    read.value.forEach([this](const qor::Value& key, const qor::Value& value) {
        // Values of other kinds are skipped without a log line and are gone from the file after
        // the next save.
        if (value.isText()) {
            entries_[key.toText()] = value.asText();
        }
    });
}

// A file copied in with a wider mode is closed to other users before anything else happens.
void ProtectedStorage::tightenMode() const {
    struct stat info {};
    // lstat looks at the link itself, so a link at this path is left alone. The mask drops the
    // file type bits: 0100644 is compared as 0644 and differs from 0600.
    if (::lstat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & 0777) != kFileMode) {
        Log::info("protected storage: " + path_ + " was open to others; mode set to 0600");
        ::chmod(path_.c_str(), kFileMode);
    }
}

std::optional<std::string> ProtectedStorage::get(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Writes even when the value is the same as before. The map is changed first and not rolled back
// on failure, so the next save that succeeds carries this value as well.
bool ProtectedStorage::set(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), std::string(value));
    return save();
}

bool ProtectedStorage::erase(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The key is already absent, so there is nothing to write.
        return true;
    }
    entries_.erase(it);
    return save();
}

bool ProtectedStorage::save() {
    qor::Value record = qor::Value::table();
    for (const auto& [key, value] : entries_) {
        record.set(qor::Value(key), qor::Value(value));
    }
    const auto json = qor::toJson(record, qor::JsonMode::OwnFile);
    if (!json.ok || !writeFileAtomically(path_, json.text, kFileMode, beforeReplace_)) {
        // The encoder's message stays out of the log, since it might quote a secret.
        Log::error("protected storage: cannot write " + path_);
        return false;
    }
    return true;
}

ProtectedStorage& ProtectedStorage::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        Files::shared().makeWritableFolder();
        slot = std::make_shared<ProtectedStorage>(Files::shared().writablePath() + "/" +
                                                  std::string(kFileName));
    }
    return *slot;
}

// The replaced store may be null, when none was bound yet.
std::shared_ptr<ProtectedStorage> ProtectedStorage::installShared(
    std::shared_ptr<ProtectedStorage> store) {
    auto& slot = sharedSlot();
    auto previous = std::move(slot);
    slot = std::move(store);
    return previous;
}

}  // namespace platform
