#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// The build's settings (server hosts, keys and salts, numbers the build sets): a JSON object
// read from a settings file and laid over the defaults the app gives. Values of settings are
// never logged: they include keys.
class Settings {
  public:
    static constexpr std::string_view kOption = "--settings=";
    static constexpr const char* kEnvironment = "QOR_SETTINGS";
    // Under the resource root.
    static constexpr std::string_view kDefaultFile = "baseRes/settings.json";

    Settings() : values_(qor::Value::table()) {}

    // The file to read for this start: the last `--settings=FILE` among the arguments, else the
    // environment variable QOR_SETTINGS, else `defaultFile`.
    static std::string chooseFile(const std::vector<std::string>& arguments,
                                  const std::string& defaultFile);
    // A deep copy of `defaults` with the file's members laid over it: records are merged member
    // by member, anything else replaces the default. A member whose kind differs from its
    // default keeps the default. A missing or broken file leaves the defaults, with a log line.
    static Settings load(const qor::Value& defaults, const std::string& file);

    // Nil when the setting is unknown.
    qor::Value get(std::string_view name) const { return values_[name]; }
    const qor::Value& values() const { return values_; }
    // The file the values came from; empty when they are the defaults alone.
    const std::string& file() const { return file_; }

    // The settings of the running client; empty until install().
    static const Settings& shared();
    static void install(Settings settings);

  private:
    qor::Value values_;
    std::string file_;
};

}  // namespace platform
