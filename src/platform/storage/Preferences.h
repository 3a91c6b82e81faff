#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/AtomicWrite.h"

namespace platform {

// The device's key-value preference store: integers, booleans, floats and texts, each read
// with a default. Changes live in memory until flush() writes them all to the store's JSON
// file, which is replaced atomically, so a crash during a flush keeps the previous settings.
// Texts keep their bytes exactly, whether UTF-8 or not. Belongs to the client's one thread.
class Preferences {
  public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Reads the store at `path`; a missing or damaged file gives an empty store and a log line.
    explicit Preferences(std::string path);

    const std::string& path() const { return path_; }

    // A key holding another kind of value reads as the default; integers and floats read as
    // each other (a float cut toward zero).
    std::int64_t getInteger(std::string_view key, std::int64_t fallback = 0) const;
    bool getBoolean(std::string_view key, bool fallback = false) const;
    double getFloat(std::string_view key, double fallback = 0) const;
    std::string getText(std::string_view key, std::string_view fallback = {}) const;

    void setInteger(std::string_view key, std::int64_t value);
    void setBoolean(std::string_view key, bool value);
    void setFloat(std::string_view key, double value);
    void setText(std::string_view key, std::string_view value);

    bool has(std::string_view key) const;
    void erase(std::string_view key);

    // Writes every value to the file; false, with a log line, when it could not. Nothing is
    // written while nothing changed since the last write (a value set to what it holds is no
    // change), so that a flush costs no disk wait then.
    bool flush();
    // Runs between writing the temporary file and replacing the old one (tests stand in a crash).
    void setBeforeReplaceHook(BeforeReplace hook) { beforeReplace_ = std::move(hook); }

    // The client's store, bound on first use to kFileName in the writable folder.
    static Preferences& shared();
    // Makes `store` the shared one and returns the one it replaces; nullptr makes the next
    // shared() bind afresh to the writable folder.
    static std::shared_ptr<Preferences> installShared(std::shared_ptr<Preferences> store);

  private:
    using Entry = std::variant<bool, std::int64_t, double, std::string>;

    void load();
    const Entry* find(std::string_view key) const;
    void put(std::string_view key, Entry value);

    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    // A change the file does not hold yet.
    bool unsaved_ = false;
    BeforeReplace beforeReplace_;
};

}  // namespace platform
