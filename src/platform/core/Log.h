#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Verbose, Info, Error };

// The one log sink of the client. Every line goes to the console and, when a file is set, is
// appended to it. Secrets are masked before a line leaves the sink, whoever wrote it.
class Log {
  public:
    using Observer = std::function<void(LogLevel, const std::string&)>;

    // Writes one line, "[INFO] text" or "[ERR] text"; verbose lines are written as "[VERB] text".
    static void write(LogLevel level, std::string_view text);
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void verbose(std::string_view text) { write(LogLevel::Verbose, text); }

    // Appends every later line to `path`, each prefixed with the wall-clock seconds and a colon.
    // An empty path stops writing to a file.
    static void setFile(std::string path);
    static const std::string& file();

    // Keeps the console quiet (tests); observers and the file still get every line.
    static void setConsoleEnabled(bool enabled);

    // Sees every line after redaction. Returns a handle for removeObserver.
    static int addObserver(Observer observer);
    static void removeObserver(int handle);

    // Masks the values of secret fields and query parameters in a text: query and form pairs
    // (ticket=...), JSON members ("password":"..."), and dump lines (["key"] = ..., key = ...).
    static std::string redact(std::string_view text);
    static bool isSecretName(std::string_view name);
};

}  // namespace platform
