#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {
namespace {

constexpr std::string_view kMask = "***";

// The one list of the names whose values never reach a log line, a dump or the log file; every
// masker of the client asks isSecretName.
constexpr std::array<std::string_view, 18> kSecretNames = {
    "ply_ticket_", "ticket",         "password",    "password_", "old_password_", "new_password_",
    "mobile_",     "identify_card_", "sign",        "signMsg",   "key",           "token",
    "APIKey",      "phone",          "phonenumber", "phoneno",   "accountName",   "logincode"};

struct SinkState {
    std::mutex mutex;
    std::string filePath;
    bool console = true;
    int nextObserver = 1;
    std::map<int, Log::Observer> observers;
    std::set<std::string, std::less<>> onceKeys;
};

SinkState& state() {
    static SinkState s;
    return s;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

std::string_view levelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
        case LogLevel::Print:
            return "";
        case LogLevel::Info:
            return "[INFO] ";
        case LogLevel::Error:
            return "[ERR] ";
    }
    return "";
}

size_t skipBlanks(std::string_view text, size_t p) {
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) {
        ++p;
    }
    return p;
}

// Where a secret's value starts, and whether it is a query or form pair (name=value, where "&"
// ends the value) rather than a JSON member or a dump line.
struct ValueStart {
    size_t pos = std::string_view::npos;
    bool queryPair = false;
};

// Given the position just after a secret name, finds where its value starts; npos when the name
// is not followed by one of the separators the client's texts use.
ValueStart valueStart(std::string_view text, size_t pos) {
    size_t p = pos;
    if (p < text.size() && isQuote(text[p])) {
        ++p;
    }
    if (p < text.size() && text[p] == ']') {
        ++p;
    }
    p = skipBlanks(text, p);
    if (p >= text.size() || (text[p] != '=' && text[p] != ':')) {
        return {};
    }
    const bool queryPair = p == pos && text[p] == '=';
    const size_t start = skipBlanks(text, p + 1);
    return {start, queryPair && start == p + 1};
}

// True when a key starts at p: a quote, an opening bracket, or a name followed by "=" or ":".
bool keyStartsAt(std::string_view text, size_t p) {
    if (p >= text.size()) {
        return false;
    }
    if (isQuote(text[p]) || text[p] == '[' || text[p] == '{') {
        return true;
    }
    size_t end = p;
    while (end < text.size() && isNameChar(text[end])) {
        ++end;
    }
    end = skipBlanks(text, end);
    return end > p && end < text.size() && (text[end] == '=' || text[end] == ':');
}

// Whether the quote at `quote` closes a quoted value: what follows it must end the value (the
// end of the text or line, a closing bracket, "&" or ";") or start the next member (after a
// comma, or after a blank). A quote followed by anything else belongs to the value.
bool closesValue(std::string_view text, size_t quote) {
    const size_t p = skipBlanks(text, quote + 1);
    if (p >= text.size()) {
        return true;
    }
    switch (text[p]) {
        case '\n':
        case '\r':
        case '}':
        case ']':
        case ')':
        case '&':
        case ';':
            return true;
        case ',': {
            const size_t next = skipBlanks(text, p + 1);
            return next >= text.size() || text[next] == '\n' || text[next] == '\r' ||
                   keyStartsAt(text, next);
        }
        default:
            return p > quote + 1 && keyStartsAt(text, p);
    }
}

// Finds the end of a quoted value starting at `start` (its opening quote): the quote that closes
// it, or the end of the text when none does. Escaped characters are skipped.
size_t quotedValueEnd(std::string_view text, size_t start) {
    const char quote = text[start];
    size_t p = start + 1;
    while (p < text.size()) {
        if (text[p] == '\\') {
            p += 2;
        } else if (text[p] == quote && closesValue(text, p)) {
            return p;
        } else {
            ++p;
        }
    }
    return text.size();
}

// Finds the end of a bare value: a blank, a line end, a comma, a closing bracket or ";", and in a
// query or form pair also "&".
size_t bareValueEnd(std::string_view text, size_t start, bool queryPair) {
    size_t p = start;
    while (p < text.size()) {
        const char c = text[p];
        if ((c == '&' && queryPair) || c == ',' || c == ' ' || c == '\n' || c == '\r' ||
            c == '\t' || c == '}' || c == ']' || c == ';') {
            break;
        }
        ++p;
    }
    return p;
}

void writeLocked(const SinkState& s, LogLevel level, const std::string& line) {
    if (s.console) {
        std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
    if (s.filePath.empty()) {
        return;
    }
    std::ofstream file(s.filePath, std::ios::app | std::ios::binary);
    if (file) {
        const auto seconds = static_cast<long long>(Clock::current().wallSeconds());
        file << seconds << ':' << line << '\n';
    }
}

}  // namespace

bool Log::isSecretName(std::string_view name) {
    for (const auto secret : kSecretNames) {
        if (name == secret) {
            return true;
        }
    }
    return false;
}

std::string Log::redact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!isNameChar(text[i]) || (i > 0 && isNameChar(text[i - 1]))) {
            out.push_back(text[i++]);
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNameChar(text[end])) {
            ++end;
        }
        const std::string_view name = text.substr(i, end - i);
        out.append(name);
        i = end;
        if (!isSecretName(name)) {
            continue;
        }
        const ValueStart start = valueStart(text, end);
        if (start.pos == std::string_view::npos) {
            continue;
        }
        out.append(text.substr(end, start.pos - end));
        if (start.pos < text.size() && isQuote(text[start.pos])) {
            out.push_back(text[start.pos]);
            out.append(kMask);
            i = quotedValueEnd(text, start.pos);  // the closing quote is copied by the main loop
        } else {
            i = bareValueEnd(text, start.pos, start.queryPair);
            if (i > start.pos) {
                out.append(kMask);
            }
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::string line;
    std::vector<Observer> observers;
    {
        std::lock_guard lock(s.mutex);
        // A line no sink receives is not worth redacting.
        if (!s.console && s.filePath.empty() && s.observers.empty()) {
            return;
        }
        line = std::string(levelTag(level)) + redact(text);
        writeLocked(s, level, line);
        for (const auto& entry : s.observers) {
            observers.push_back(entry.second);
        }
    }
    // Observers run outside the lock so that one may log or remove itself.
    for (const auto& observer : observers) {
        observer(level, line);
    }
}

bool Log::firstTime(std::string_view key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.onceKeys.emplace(key).second;
}

void Log::infoOnce(std::string_view text) {
    if (firstTime(text)) {
        info(text);
    }
}

void Log::forgetFirstTimes() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.onceKeys.clear();
}

void Log::setFile(std::string path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.filePath = std::move(path);
}

const std::string& Log::file() {
    return state().filePath;
}

void Log::setConsoleEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

int Log::addObserver(Observer observer) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const int handle = s.nextObserver++;
    s.observers.emplace(handle, std::move(observer));
    return handle;
}

void Log::removeObserver(int handle) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.observers.erase(handle);
}

}  // namespace platform
