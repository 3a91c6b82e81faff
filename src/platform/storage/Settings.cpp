/*
 * Chooses the settings file and builds the settings from it. A start runs chooseFile, then load,
 * which lays the file over a copy of the defaults, then install, which puts the result where
 * shared() finds it. Problems with the file never stop the client: they are logged and the
 * defaults stay in force.
 */
#include "platform/storage/Settings.h"

#include <cstdlib>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

Settings& sharedSettings() {
    static Settings settings;
    return settings;
}

// Lays `over` onto `into`; `path` names the member for log lines (never its value).
void layOver(qor::Value& into, const qor::Value& over, const std::string& path) {
    over.forEach([&](const qor::Value& key, const qor::Value& value) {
        const std::string name = path.empty() ? key.toText() : path + "." + key.toText();
        const qor::Value current = into.get(key);
        if (current.isTable() && value.isTable()) {
            // Nothing is set back into `into` after this: the merge counts on a copied table Value
            // still naming the same table.
            qor::Value merged = current;
            layOver(merged, value, name);
        } else if (current.isNil() || current.kind() == value.kind()) {
            // A member without a default is added; one with a default must match its kind, so the
            // text "80" does not replace the number 80.
            into.set(key, value);
        } else {
            Log::error("settings: " + name + " has the wrong kind; the default is kept");
        }
    });
}

}  // namespace

std::string Settings::chooseFile(const std::vector<std::string>& arguments,
                                 const std::string& defaultFile) {
    std::string chosen;
    // Runs to the end so that the last option wins. A bare "--settings=" is passed over and
    // doesn't cancel an earlier one.
    for (const auto& argument : arguments) {
        if (argument.starts_with(kOption) && argument.size() > kOption.size()) {
            chosen = argument.substr(kOption.size());
        }
    }
    if (!chosen.empty()) {
        return chosen;
    }
    const char* environment = std::getenv(kEnvironment);
    // A variable that is set but empty counts as not set.
    if (environment != nullptr && environment[0] != '\0') {
        return environment;
    }
    return defaultFile;
}

Settings Settings::load(const qor::Value& defaults, const std::string& file) {
    Settings settings;
    // The deep copy keeps the merge from changing the caller's defaults.
    settings.values_ = defaults.isTable() ? defaults.deepCopy() : qor::Value::table();
    const auto bytes = Files::shared().readFile(file);
    if (!bytes) {
        Log::error("settings: cannot read " + file + "; the built-in defaults are used");
        return settings;
    }
    const auto read = qor::fromJson(*bytes);
    // The parser's message quotes the file, which may hold keys, so it is not logged.
    if (!read.ok || !read.value.isTable() || read.value.length() > 0) {
        Log::error("settings: " + file + " is not a JSON object; the built-in defaults are used");
        return settings;
    }
    layOver(settings.values_, read.value, "");
    // Set only after the merge, so a file that was refused leaves it empty.
    settings.file_ = file;
    Log::info("settings read from " + file);
    return settings;
}

const Settings& Settings::shared() {
    return sharedSettings();
}

// Assigns into the one static object, so references from shared() stay valid and show the new
// settings.
void Settings::install(Settings settings) {
    sharedSettings() = std::move(settings);
}

}  // namespace platform
