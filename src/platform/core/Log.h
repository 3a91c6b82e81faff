#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Verbose lines (debug traces) and printed lines (dump items, printx) reach the console as they
// are given; info and error lines carry their level.
enum class LogLevel { Verbose, Print, Info, Error };

// The one log sink of the client. Every line goes to the console and, when a file is set, is
// appended to it. Secrets are masked before a line leaves the sink, whoever wrote it.
class Log {
  public:
    using Observer = std::function<void(LogLevel, const std::string&)>;

    // Writes one line, "[INFO] text" or "[ERR] text"; verbose and printed lines as they are.
    static void write(LogLevel level, std::string_view text);
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void verbose(std::string_view text) { write(LogLevel::Verbose, text); }
    static void print(std::string_view text) { write(LogLevel::Print, text); }
    // True the first time in the run that `key` is given, false ever after: what a notice that
    // is written once a run asks before it writes.
    static bool firstTime(std::string_view key);
    // Writes the info line the first time in the run that this text is given.
    static void infoOnce(std::string_view text);
    // Starts the once-a-run notices afresh, for a new run in the same process (tests).
    static void forgetFirstTimes();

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
    // A quoted value is read with its escapes, and a quote inside it that is not followed by
    // what ends a value is taken as part of it, so no tail of the secret is left behind.
    static std::string redact(std::string_view text);
    // The one list of secret field and parameter names (exact, case-sensitive).
    static bool isSecretName(std::string_view name);
};

}  // namespace platform
