#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

// Diagnostics of every part of the client: log lines, the debug log file and value dumps. Every
// line goes through the log sink, which masks secrets (tickets, passwords, signing keys) before a
// line reaches the console or a file.
namespace qorFW {

using LogValues = std::span<const qor::Value>;

// The text form of a value in dumps and printx: numbers in the shortest form, "true"/"false",
// "nil", texts as they are, a table as "table: " and its identity.
std::string textForm(const qor::Value& value);
// "nil", "boolean", "number", "string" or "table".
std::string kindName(const qor::Value& value);

// Fills a printf-style format text (%s, %d, %02d, %0.2f, %x and the like) with the values. The
// format text is read here, never handed to the C library, so a caller's text cannot do harm: a
// conversion without a value, or one this reader does not know, stays as written; "%%" is "%".
std::string formatText(std::string_view format, LogValues values);

// "[" + level in upper case + "] " + the filled-in message; prints nothing.
std::string getLog(std::string_view level, std::string_view format, LogValues values);

// Prints the "INFO" line; appends a file entry when superLogFile is set.
void echoInfo(std::string_view format, LogValues values);
// Prints the "ERR" line and the caller's call trace; appends both when superLogFile is set.
void echoError(std::string_view format, LogValues values);
// Prints the message as it stands, without a level, only when DEBUG is 3 or more; never to the
// file.
void echoVerb(std::string_view format, LogValues values);

// The same with the values given one by one: echoInfo("request %s returns %d", url, 200).
template <class... Args>
std::string getLog(std::string_view level, std::string_view format, const Args&... values) {
    const std::array<qor::Value, sizeof...(Args)> list{qor::Value(values)...};
    return getLog(level, format, LogValues(list));
}
template <class... Args>
void echoInfo(std::string_view format, const Args&... values) {
    const std::array<qor::Value, sizeof...(Args)> list{qor::Value(values)...};
    echoInfo(format, LogValues(list));
}
template <class... Args>
void echoError(std::string_view format, const Args&... values) {
    const std::array<qor::Value, sizeof...(Args)> list{qor::Value(values)...};
    echoError(format, LogValues(list));
}
template <class... Args>
void echoVerb(std::string_view format, const Args&... values) {
    const std::array<qor::Value, sizeof...(Args)> list{qor::Value(values)...};
    echoVerb(format, LogValues(list));
}

// Says that `operation` waits for a part of the client not built yet: one INFO line, without a
// trace, the first time in the run the operation is called; `detail` (what it was called with)
// is shown in that line. Later calls log nothing.
void echoNotYet(std::string_view operation, std::string_view detail = {});

// Appends the text (secrets masked) and a line feed to superLogFile, opening and closing the file
// for each call. Nothing happens while superLogFile is empty.
void echoLogFile(std::string_view text);

// False only when the application controller, its plugin manager and the distribution flags
// exist and the flag enableDump holds false; true otherwise.
bool isEnableDump();

// Prints a value in the dump layout, one console write per item, unless dumps are off. A depth of
// 0 shows only the indent line of a table, 1 its entries with nested tables by their text form.
// Values under secret keys are masked; a table already being dumped is shown by its text form.
void var_dump(const qor::Value& value, int depth = 2, std::string_view indent = "");
// The same layout as one text, with kind names; prints nothing and ignores enableDump.
std::string sub_var_dump(const qor::Value& value, int depth = 2, std::string_view indent = "");

// Prints the text forms of the values joined by a tab, followed by a line feed, as one write.
void printx(LogValues values);
template <class... Args>
void printx(const Args&... values) {
    const std::array<qor::Value, sizeof...(Args)> list{qor::Value(values)...};
    printx(LogValues(list));
}

// Prints a table's entries one per write; `shown` lists the tables already shown (a new list when
// nil). A table met again ends the listing of the table that holds it.
void printxTable(const qor::Value& table, qor::Value shown = qor::Value());

// Writes the table as "name={ ... }" followed by "return name" to the file at `path` (inside the
// writable folder), replacing what it held; false when the file cannot be written. Texts are
// written escaped and numbers so that reading the file back gives the same values.
bool tableWriteToFile(const std::string& path, std::string_view name, const qor::Value& table);
// Writes the table as "{ ... }" to a file that is already open.
void tableWriteToFile(std::ostream& file, const qor::Value& table);

}  // namespace qorFW
