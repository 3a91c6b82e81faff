#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/AtomicWrite.h"

namespace platform {

// A small store of secrets (the session ticket and the like), apart from the preferences: a
// file that only its owner may read or write (mode 0600), replaced atomically on every change.
// Nothing it holds is ever written to the log. Belongs to the client's one thread.
class ProtectedStorage {
  public:
    static constexpr std::string_view kFileName = "protected.json";
    static constexpr mode_t kFileMode = 0600;

    // Reads the store at `path`; a missing or damaged file gives an empty store and a log line.
    explicit ProtectedStorage(std::string path);

    const std::string& path() const { return path_; }

    std::optional<std::string> get(std::string_view key) const;
    // Both write the file at once; false, with a log line, when the file could not be written
    // (the value is then kept in memory only).
    bool set(std::string_view key, std::string_view value);
    bool erase(std::string_view key);

    void setBeforeReplaceHook(BeforeReplace hook) { beforeReplace_ = std::move(hook); }

    // The client's store, bound on first use to kFileName in the writable folder.
    static ProtectedStorage& shared();
    // Makes `store` the shared one and returns the one it replaces; nullptr makes the next
    // shared() bind afresh to the writable folder.
    static std::shared_ptr<ProtectedStorage> installShared(std::shared_ptr<ProtectedStorage> store);

  private:
    void load();
    void tightenMode() const;
    bool save();

    std::string path_;
    std::map<std::string, std::string, std::less<>> entries_;
    BeforeReplace beforeReplace_;
};

}  // namespace platform
