/*
 * Turns qor::Value data into text for log lines, console dumps and Lua table files. formatText
 * parses each conversion itself, rebuilds a printf spec from the checked parts and uses up the
 * values in order; echoInfo and echoError pass the result to platform::Log and, while
 * app::superLogFile is set, through echoLogFile to the file. Dumper and TableWriter recurse into
 * nested tables and keep a stack of the table ids now open, so a cycle ends; listTable carries a
 * list of tables already shown instead. textForm names a table by its id without entering it, so
 * the walkers can use it on a table they must not open.
 */
#include "qorFW/BaseFunctions/Logging.h"

#include <execinfo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kMasked = "***";
constexpr int kMaxFieldSize = 99;
constexpr int kMaxTraceFrames = 64;

// ---- format texts -------------------------------------------------------------------------------

struct Conversion {
    // Width and precision stay -1 when the text gives none, which differs from an explicit 0:
    // "%.0f" has precision 0, "%f" has -1 and so keeps the C library's default.
    std::string flags;
    int width = -1;
    int precision = -1;
    char type = 0;
};

bool isConversionType(char c) {
    return std::string_view("diuxXoeEfFgGs").find(c) != std::string_view::npos;
}

// Reads a number of at most two digits; longer runs are not a conversion this reader takes.
bool readField(std::string_view format, size_t* pos, int* field) {
    size_t p = *pos;
    int value = 0;
    while (p < format.size() && std::isdigit(static_cast<unsigned char>(format[p])) != 0) {
        value = value * 10 + (format[p] - '0');
        if (value > kMaxFieldSize) {
            return false;
        }
        ++p;
    }
    if (p > *pos) {
        *field = value;
    }
    *pos = p;
    return true;
}

// Parses the conversion that starts at format[pos] (a "%"); returns its length, or 0 when the
// text there is not a conversion.
size_t parseConversion(std::string_view format, size_t pos, Conversion* out) {
    size_t p = pos + 1;
    // Zeros are taken here as flags before the width is read, so "%02d" is flag "0" with width 2.
    // At most five are taken, which bounds the spec that conversionSpec builds.
    while (p < format.size() && std::string_view("-+ #0").find(format[p]) != std::string::npos &&
           out->flags.size() < 5) {
        out->flags.push_back(format[p++]);
    }
    if (!readField(format, &p, &out->width)) {
        return 0;
    }
    if (p < format.size() && format[p] == '.') {
        ++p;
        // A lone "." means precision 0, as in printf; digits after it replace the 0.
        out->precision = 0;
        if (!readField(format, &p, &out->precision)) {
            return 0;
        }
    }
    if (p >= format.size() || !isConversionType(format[p])) {
        return 0;
    }
    out->type = format[p];
    return p + 1 - pos;
}

// The printf conversion built from parsed parts only, with the given length modifier.
std::string conversionSpec(const Conversion& c, std::string_view length) {
    std::string spec = "%" + c.flags;
    if (c.width >= 0) {
        spec += std::to_string(c.width);
    }
    if (c.precision >= 0) {
        spec += "." + std::to_string(c.precision);
    }
    spec += length;
    spec.push_back(c.type);
    return spec;
}

// T must match the length modifier and type in `spec`, since snprintf cannot check its variable
// arguments. The first snprintf only measures; the second needs one byte more for the terminating
// null, which the last resize drops again. An error or an empty result gives an empty text.
template <class T>
std::string printOne(const std::string& spec, T value) {
    const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(size));
    return out;
}

// Does for %s what printf would: cut to the precision first, then fill to the width, so "%-5.2s"
// with "abc" gives "ab" and three spaces. Both limits count bytes, not characters. A '0' flag has
// no effect here, the fill is spaces.
std::string padded(std::string text, const Conversion& c) {
    if (c.precision >= 0 && text.size() > static_cast<size_t>(c.precision)) {
        text.resize(static_cast<size_t>(c.precision));
    }
    if (c.width > 0 && text.size() < static_cast<size_t>(c.width)) {
        const std::string fill(static_cast<size_t>(c.width) - text.size(), ' ');
        text = c.flags.find('-') != std::string::npos ? text + fill : fill + text;
    }
    return text;
}

std::string convert(const Conversion& c, const qor::Value& value) {
    if (c.type == 's') {
        return padded(textForm(value), c);
    }
    const qor::Value number = value.toNumber();
    // What has no finite number form is shown as text under a numeric conversion too, so a wrong
    // argument stays visible in the log and no NaN or infinity reaches the integer cast below.
    if (number.isNil() || !std::isfinite(number.asNumber())) {
        return padded(textForm(value), c);
    }
    switch (c.type) {
        case 'd':
        case 'i': {
            const double d = number.asNumber();
            // long long ends near 9.22e18 and casting a larger double to it is undefined, so such
            // values are written as text from the truncated double. Smaller fractions are cut
            // toward zero: 3.9 gives 3 and -3.9 gives -3.
            if (!number.isInteger() && std::fabs(d) >= 9.2e18) {
                return padded(qor::Value::numberText(std::trunc(d)), c);
            }
            const long long n =
                number.isInteger() ? number.asInteger() : static_cast<long long>(std::trunc(d));
            return printOne(conversionSpec(c, "ll"), n);
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            return printOne(conversionSpec(c, "ll"),
                            static_cast<unsigned long long>(number.asInteger()));
        default:
            return printOne(conversionSpec(c, ""), number.asNumber());
    }
}

// ---- console and file --------------------------------------------------------------------------

// One console write of the text as it stands, without a level.
void consoleWrite(std::string_view text) {
    platform::Log::print(text);
}

std::string upper(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string secondsPrefix() {
    const auto seconds = static_cast<long long>(platform::Clock::current().wallSeconds());
    return std::to_string(seconds) + ":";
}

// backtrace_symbols returns one malloc block that holds both the pointer array and the strings, so
// a single free of the array releases everything and the strings must not be freed one by one.
struct SymbolsDeleter {
    void operator()(char** symbols) const { std::free(symbols); }
};

// The call trace from the caller of the function that asks for it.
std::string callTrace() {
    std::array<void*, kMaxTraceFrames> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const std::unique_ptr<char*, SymbolsDeleter> symbols(backtrace_symbols(frames.data(), count));
    std::string trace = "stack traceback:";
    // Frame 0 is this function and frame 1 the logging function that called it.
    for (int i = 2; i < count; ++i) {
        trace += "\n\t";
        // backtrace_symbols gives null when it runs out of memory; each frame then shows as "?"
        // and the trace keeps its length.
        trace += symbols ? symbols.get()[i] : "?";
    }
    return trace;
}

// ---- dumps -------------------------------------------------------------------------------------

bool isSecretKey(const qor::Value& key) {
    return key.isText() && platform::Log::isSecretName(key.asText());
}

class Dumper {
  public:
    // With `out`, the dump is collected there with kind names; otherwise each item is printed.
    explicit Dumper(std::string* out) : out_(out) {}

    // `depth` counts the table levels that may still be opened. With 2, the outer table and the
    // tables directly in it are opened, and tables below those appear by their text form. The key
    // and " = " are written before the recursive call, so a nested table's first line continues
    // the line of its key.
    void dump(const qor::Value& value, int depth, const std::string& indent) {
        if (!value.isTable()) {
            write(indent + scalar(value, false) + std::string(kCrLf));
            return;
        }
        write(indent + (out_ != nullptr ? "(table)" : "") + std::string(kCrLf));
        if (depth == 0) {
            return;
        }
        write(indent + "{" + std::string(kCrLf));
        // Only tables on the path from the root to here are on the stack. A table held twice side
        // by side is therefore dumped twice, and just a table inside itself is cut short. Each
        // push needs the pop after the loop.
        open_.push_back(value.tableId());
        const std::string inner = indent + "    ";
        for (const auto& [key, entry] : value.entries()) {
            write(inner + textForm(key) + " = ");
            if (!entry.isTable() || depth <= 1 || isOpen(entry)) {
                write(scalar(entry, isSecretKey(key)) + std::string(kCrLf));
            } else {
                dump(entry, depth - 1, inner);
            }
        }
        open_.pop_back();
        write(indent + "}," + std::string(kCrLf));
    }

  private:
    std::string scalar(const qor::Value& value, bool masked) const {
        // The kind comes from the value itself, so a masked text in a collected dump reads "***
        // (string)".
        std::string text = masked ? std::string(kMasked) : textForm(value);
        if (out_ != nullptr) {
            text += "  (" + kindName(value) + ")";
        }
        return text;
    }

    bool isOpen(const qor::Value& table) const {
        return std::find(open_.begin(), open_.end(), table.tableId()) != open_.end();
    }

    void write(const std::string& text) {
        if (out_ != nullptr) {
            *out_ += text;
        } else {
            consoleWrite(text);
        }
    }

    std::string* out_;
    std::vector<std::uintptr_t> open_;
};

// Prints nested entries without indentation, each below the line that names its key. `shown` is
// passed by reference through the recursion, so a table shown in one branch is known in the
// others.
void listTable(const qor::Value& table, qor::Value& shown) {
    for (const auto& [key, value] : table.entries()) {
        if (value.isTable()) {
            for (const auto& [position, seen] : shown.entries()) {
                if (seen.sameTable(value)) {
                    // Leaves this table only; the listing of the table around it goes on. With
                    // entries visited as a=T, b=T, c=1, the content of T is listed under a, and
                    // the walk stops at b before c is printed.
                    return;
                }
            }
            shown.push(value);
            printx(key, "=");
            listTable(value, shown);
        } else if (isSecretKey(key)) {
            printx(key, "=", kMasked);
        } else if (value.isNumber()) {
            // Fractions are dropped from the listing, toward zero: 3.7 shows as 3.
            printx(key, "=", std::trunc(value.asNumber()));
        } else {
            printx(key, "=", value);
        }
    }
}

// ---- table files -------------------------------------------------------------------------------

bool isReservedWord(std::string_view word) {
    static constexpr std::array<std::string_view, 22> kWords = {
        "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
        "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
        "repeat",   "return", "then", "true", "until",  "while"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool isName(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
        return false;
    }
    for (const char c : text) {
        // A single byte outside letters, digits and "_" makes the text no name, so "a-b" is
        // written as ["a-b"].
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return !isReservedWord(text);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            // Lua reads up to three decimal digits after a backslash, so the number is padded to
            // three. Byte 1 followed by the character 2 must be \0012; a short \12 would be read
            // back as byte 12.
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(byte));
            out += escape;
        } else {
            // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable in the file.
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

// Brackets keep the kind of a key apart: the number 1 is written as [1], the text "1" as ["1"].
std::string keyText(const qor::Value& key) {
    if (key.isText() && isName(key.asText())) {
        return key.asText();
    }
    return "[" + (key.isText() ? quoted(key.asText()) : textForm(key)) + "]";
}

// Whole numbers in plain digits; others with two decimals when that reads back the same,
// else with every digit needed.
std::string numberLiteral(const qor::Value& number) {
    const double d = number.asNumber();
    if (!std::isfinite(d)) {
        // Lua has no literal for NaN or infinity, so they are written as divisions that yield
        // them.
        return std::isnan(d) ? "0/0" : (d > 0 ? "1/0" : "-1/0");
    }
    if (number.isInteger()) {
        return qor::Value::numberText(number.asInteger());
    }
    if (d == std::trunc(d)) {
        return printOne<double>("%.0f", d);
    }
    const std::string twoDecimals = printOne<double>("%.2f", d);
    // 0.1 becomes "0.10", which parses to the same double and is kept. 0.125 does not survive two
    // decimals and goes on to "%.17g"; 17 significant digits are enough to restore any double.
    if (std::strtod(twoDecimals.c_str(), nullptr) == d) {
        return twoDecimals;
    }
    return printOne<double>("%.17g", d);
}

class TableWriter {
  public:
    explicit TableWriter(std::ostream& file) : file_(file) {}

    void write(const qor::Value& table) {
        file_ << "{\n";
        open_.push_back(table.tableId());
        for (const auto& [key, value] : table.entries()) {
            // A table that is still open would recurse without end, so its key is skipped as well
            // and no "key=" is left without a value. A table shared by two entries is not open the
            // second time and is written out in full at both places.
            if (value.isTable() &&
                std::find(open_.begin(), open_.end(), value.tableId()) != open_.end()) {
                platform::Log::error("tableWriteToFile: a table that holds itself is left out at " +
                                     textForm(key));
                continue;
            }
            file_ << keyText(key) << "=";
            writeValue(value);
            file_ << ",\n";
        }
        open_.pop_back();
        file_ << "}\n";
    }

  private:
    void writeValue(const qor::Value& value) {
        if (value.isTable()) {
            write(value);
        } else if (value.isNumber()) {
            file_ << numberLiteral(value);
        } else if (value.isText()) {
            file_ << quoted(value.asText());
        } else {
            file_ << textForm(value);
        }
    }

    std::ostream& file_;
    std::vector<std::uintptr_t> open_;
};

}  // namespace

std::string textForm(const qor::Value& value) {
    if (!value.isTable()) {
        return value.toText();
    }
    // 32 bytes are enough: 9 for "table: 0x", at most 16 hex digits and the terminating null.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "table: 0x%llx",
                  static_cast<unsigned long long>(value.tableId()));
    return buffer;
}

std::string kindName(const qor::Value& value) {
    switch (value.kind()) {
        case qor::Value::Kind::Nil:
            return "nil";
        case qor::Value::Kind::Boolean:
            return "boolean";
        case qor::Value::Kind::Number:
            return "number";
        case qor::Value::Kind::Text:
            return "string";
        case qor::Value::Kind::Table:
            return "table";
    }
    return "nil";
}

// With the single value "x", "%s %d 5%%" gives "x %d 5%": the first conversion takes the value,
// the second finds none left and stays. Values beyond the last conversion are ignored.
std::string formatText(std::string_view format, LogValues values) {
    std::string out;
    out.reserve(format.size());
    size_t next = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        if (format[pos] != '%') {
            out.push_back(format[pos++]);
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '%') {
            out.push_back('%');
            pos += 2;
            continue;
        }
        Conversion conversion;
        const size_t length = parseConversion(format, pos, &conversion);
        if (length == 0 || next >= values.size()) {
            // Text that is no conversion loses only its "%" to the output here, and the loop reads
            // what follows as ordinary text. A valid conversion without a value is copied whole.
            const size_t keep = length == 0 ? 1 : length;
            out.append(format.substr(pos, keep));
            pos += keep;
            continue;
        }
        out += convert(conversion, values[next++]);
        pos += length;
    }
    return out;
}

std::string getLog(std::string_view level, std::string_view format, LogValues values) {
    return "[" + upper(level) + "] " + formatText(format, values);
}

void echoInfo(std::string_view format, LogValues values) {
    const std::string message = formatText(format, values);
    platform::Log::info(message);
    if (!app::superLogFile.empty()) {
        echoLogFile(secondsPrefix() + "[INFO] " + message);
    }
}

void echoError(std::string_view format, LogValues values) {
    const std::string message = formatText(format, values);
    // Must be called directly from here: callTrace drops two fixed frames, its own and this one,
    // so a helper in between would shift the trace.
    const std::string trace = callTrace();
    platform::Log::error(message);
    // The trace belongs to the error line above it: printed as it is, it is no error of its own.
    platform::Log::print(trace);
    if (!app::superLogFile.empty()) {
        echoLogFile(secondsPrefix() + "[ERR] " + message);
        echoLogFile(secondsPrefix() + trace);
    }
}

void echoVerb(std::string_view format, LogValues values) {
    // Tested before formatting, so a quiet run does not pay for building the message.
    if (app::DEBUG >= 3) {
        platform::Log::verbose(formatText(format, values));
    }
}

void echoNotYet(std::string_view operation, std::string_view detail) {
    // The key holds the operation alone, so a later call with another detail is silent too.
    if (!platform::Log::firstTime("not available yet: " + std::string(operation))) {
        return;
    }
    if (detail.empty()) {
        echoInfo("%s is not available yet", operation);
    } else {
        // The names go in as values, not as part of the format, so a "%" in them is printed as it
        // is.
        echoInfo("%s is not available yet (%s)", operation, detail);
    }
}

void echoLogFile(std::string_view text) {
    const std::string& path = app::superLogFile;
    if (path.empty()) {
        return;
    }
    // Binary mode keeps the line feed from becoming CR LF on platforms that translate line ends.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (!file) {
        // Must not use echoInfo or echoError: both call this function while the path is set, and a
        // file that cannot be opened would make them recurse without end.
        consoleWrite("where is the file?" + path);
        return;
    }
    // This text goes to the file directly and not through a platform::Log print call, so it has to
    // be redacted here.
    file << platform::Log::redact(text) << '\n';
}

bool isEnableDump() {
    // The distribution flags come with the application controller's plugin manager; until it
    // exists no flag can silence dumps, and only the value false does.
    if (!gBaseLogic || !gBaseLogic->KDPluginManager) {
        return true;
    }
    const qor::Value flag = gBaseLogic->KDPluginManager->distributions.table()["enableDump"];
    // A missing flag or one of another kind, such as the number 0, leaves dumps on.
    return !flag.isBoolean() || flag.isTrue();
}

void var_dump(const qor::Value& value, int depth, std::string_view indent) {
    if (!isEnableDump()) {
        return;
    }
    Dumper(nullptr).dump(value, depth, std::string(indent));
}

std::string sub_var_dump(const qor::Value& value, int depth, std::string_view indent) {
    std::string out;
    Dumper(&out).dump(value, depth, std::string(indent));
    return out;
}

// An empty list still writes its line feed.
void printx(LogValues values) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            line.push_back('\t');
        }
        line += textForm(values[i]);
    }
    line.push_back('\n');
    consoleWrite(line);
}

void printxTable(const qor::Value& table, qor::Value shown) {
    // listTable reads and appends to this value as a table, so anything else is replaced by a new
    // one first.
    if (!shown.isTable()) {
        shown = qor::Value::table();
    }
    listTable(table, shown);
}

// The text is built in memory and handed over in one write. `name` goes in unescaped and has to be
// a valid Lua name. For "cfg" holding a=1 the lines are "cfg={", "a=1,", "}" and "return cfg".
bool tableWriteToFile(const std::string& path, std::string_view name, const qor::Value& table) {
    std::ostringstream text;
    text << name << "=";
    TableWriter(text).write(table);
    text << "return " << name;
    return platform::Files::shared().writeFile(path, text.str());
}

// Writes no name and no return; the caller puts into the stream whatever has to stand before the
// brace.
void tableWriteToFile(std::ostream& file, const qor::Value& table) {
    TableWriter(file).write(table);
}

}  // namespace qorFW
