#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {
namespace {

constexpr std::string_view kMask = "***";

constexpr std::array<std::string_view, 11> kSecretNames = {
    "ply_ticket_",   "ticket",        "password", "password_",
    "old_password_", "new_password_", "mobile_",  "identify_card_",
    "sign",          "signMsg",       "key"};

struct SinkState {
    std::mutex mutex;
    std::string filePath;
    bool console = true;
    int nextObserver = 1;
    std::map<int, Log::Observer> observers;
};

SinkState& state() {
    static SinkState s;
    return s;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view levelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "[VERB] ";
        case LogLevel::Info:
            return "[INFO] ";
        case LogLevel::Error:
            return "[ERR] ";
    }
    return "";
}

// Given the position just after a secret name, finds where its value starts, or npos when the
// name is not followed by one of the separators the client's texts use.
size_t valueStart(std::string_view text, size_t pos) {
    size_t p = pos;
    if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
        ++p;
    }
    if (p < text.size() && text[p] == ']') {
        ++p;
    }
    while (p < text.size() && text[p] == ' ') {
        ++p;
    }
    if (p >= text.size() || (text[p] != '=' && text[p] != ':')) {
        return std::string_view::npos;
    }
    ++p;
    while (p < text.size() && text[p] == ' ') {
        ++p;
    }
    return p;
}

// Finds the end of a value: a quoted text ends at its closing quote, a bare one at a separator.
size_t valueEnd(std::string_view text, size_t start, char* quote) {
    *quote = 0;
    if (start < text.size() && (text[start] == '"' || text[start] == '\'')) {
        *quote = text[start];
        size_t p = start + 1;
        while (p < text.size() && text[p] != *quote) {
            p += (text[p] == '\\') ? 2 : 1;
        }
        return p > text.size() ? text.size() : p;
    }
    size_t p = start;
    while (p < text.size()) {
        const char c = text[p];
        if (c == '&' || c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '}' ||
            c == ']' || c == ';') {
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
        const size_t start = valueStart(text, end);
        if (start == std::string_view::npos) {
            continue;
        }
        char quote = 0;
        const size_t stop = valueEnd(text, start, &quote);
        out.append(text.substr(end, start - end));
        if (quote != 0) {
            out.push_back(quote);
            out.append(kMask);
            i = stop;  // the closing quote is copied by the main loop
        } else {
            if (stop > start) {
                out.append(kMask);
            }
            i = stop;
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view text) {
    const std::string line = std::string(levelTag(level)) + redact(text);
    auto& s = state();
    std::vector<Observer> observers;
    {
        std::lock_guard lock(s.mutex);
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
