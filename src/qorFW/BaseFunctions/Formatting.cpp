#include "qorFW/BaseFunctions/Formatting.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {

std::int64_t gRandomKey = 0;

namespace {

constexpr double kInt64Limit = 9.2e18;

std::string printNumber(const char* format, double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// The whole part of an amount of 0 or more, when it fits 64 bits.
std::optional<std::int64_t> wholePart(double amount) {
    if (!(amount >= 0) || amount >= kInt64Limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::floor(amount));
}

// The amount cut to whole units, in text form.
std::string cutToUnits(double amount, std::int64_t unit) {
    if (const auto whole = wholePart(amount)) {
        return std::to_string(*whole / unit);
    }
    return qor::Value::numberText(std::floor(amount / static_cast<double>(unit)));
}

// The amount in units cut to two decimals, in text form (1.5, 1.23, 1).
std::string cutToHundredths(double amount, std::int64_t unit) {
    const auto whole = wholePart(amount);
    if (!whole) {
        return qor::Value::numberText(std::floor(amount / static_cast<double>(unit) * 100) / 100);
    }
    const std::int64_t units = *whole / unit;
    const std::int64_t cents = *whole % unit * 100 / unit;
    std::string text = std::to_string(units);
    if (cents != 0) {
        text += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) {
            text += std::to_string(cents % 10);
        }
    }
    return text;
}

std::string numberChangeOf(double amount) {
    if (amount < 0) {
        return "-" + numberChangeOf(-amount);
    }
    if (amount > 100000000) {
        return cutToUnits(amount, 100000000) + "亿";
    }
    if (amount > 10000) {
        return cutToUnits(amount, 10000) + "万";
    }
    return qor::Value::numberText(amount);
}

std::string binaryDigits(double number) {
    std::string digits;
    for (double left = number; left > 0; left = std::floor(left / 2)) {
        digits.insert(digits.begin(), std::fmod(left, 2) == 1 ? '1' : '0');
    }
    return digits;
}

bool isWholeAboveZero(double number) {
    return std::isfinite(number) && number > 0 && number == std::floor(number);
}

double numberOr0(std::string_view text) {
    return qor::Value(text).toNumber().asNumber(0);
}

std::vector<double> versionParts(std::string_view version) {
    std::vector<double> parts;
    size_t start = 0;
    while (start <= version.size()) {
        size_t end = version.find('.', start);
        if (end == std::string_view::npos) {
            end = version.size();
        }
        if (end > start) {
            parts.push_back(numberOr0(version.substr(start, end - start)));
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

qor::Value numberChange(const qor::Value& amount) {
    const qor::Value number = amount.toNumber();
    if (number.isNil()) {
        return amount;
    }
    return qor::Value(numberChangeOf(number.asNumber()));
}

std::string NumberToWan(double amount) {
    if (amount > 100000) {
        return cutToUnits(amount, 10000) + "万";
    }
    return qor::Value::numberText(std::floor(amount));
}

qor::Value GetMoneyShortString(const qor::Value& amount) {
    const qor::Value number = amount.toNumber();
    if (number.isNil() || number.asNumber() < 10000) {
        return amount;
    }
    struct Unit {
        std::int64_t size;
        const char* word;
    };
    static constexpr Unit kUnits[] = {
        {100000000, "亿"}, {10000000, "千万"}, {1000000, "百万"}, {10000, "万"}};
    const double value = number.asNumber();
    for (const auto& unit : kUnits) {
        if (value >= static_cast<double>(unit.size)) {
            return qor::Value(cutToHundredths(value, unit.size) + unit.word);
        }
    }
    return amount;
}

std::string getFormatMoneyStr(double amount) {
    if (amount >= 1000000) {
        return cutToUnits(amount, 10000) + "w";
    }
    return qor::Value::numberText(amount);
}

std::string toMonetary(const qor::Value& amount) {
    if (!amount.isNumber() && !amount.isText()) {
        platform::Log::info("has error toMonetary, num is error type");
        return {};
    }
    const std::string text = amount.toText();
    platform::Log::info("toMonetary:" + text);
    std::string result;
    size_t groupEnd = text.size() % 3 == 0 ? 3 : text.size() % 3;
    size_t start = 0;
    while (start < text.size()) {
        const std::string group = text.substr(start, groupEnd - start);
        platform::Log::info(group);
        result += (start == 0 ? "" : ",") + group;
        start = groupEnd;
        groupEnd += 3;
    }
    platform::Log::info(result);
    return result;
}

std::string tostring64(const qor::Value& number) {
    if (number.isText()) {
        return number.asText();
    }
    if (!number.isNumber()) {
        platform::Log::info("has error tostring64, num is not number");
        return "0";
    }
    const double d = std::trunc(number.asNumber());
    if (number.isInteger()) {
        return std::to_string(number.asInteger());
    }
    if (!std::isfinite(d)) {
        return qor::Value::numberText(d);
    }
    return printNumber("%.0f", d == 0 ? 0.0 : d);
}

std::string formatSize(double bytes) {
    if (bytes > 1e9) {
        return printNumber("%.3fG", bytes / 1e9);
    }
    if (bytes > 1e6) {
        return printNumber("%.2fM", bytes / 1e6);
    }
    if (bytes > 1000) {
        return printNumber("%.1fK", bytes / 1000);
    }
    return printNumber("%.0f", std::trunc(bytes) == 0 ? 0.0 : std::trunc(bytes));
}

std::string formatSizeK(double bytes, bool withUnit) {
    return printNumber("%.1f", bytes / 1000) + (withUnit ? "K" : "");
}

double round(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(number * scale + 0.5) / scale;
}

qor::Value unsigned_ten2two(double number) {
    if (!isWholeAboveZero(number)) {
        return qor::Value(number);
    }
    return qor::Value(binaryDigits(number));
}

AndResult unsigned_andop(double a, double b) {
    if (!isWholeAboveZero(a) || !isWholeAboveZero(b)) {
        return {};
    }
    AndResult result;
    double place = 1;
    for (double x = a, y = b; x > 0 && y > 0; x = std::floor(x / 2), y = std::floor(y / 2)) {
        if (std::fmod(x, 2) == 1 && std::fmod(y, 2) == 1) {
            result.value += place;
        }
        place *= 2;
    }
    if (result.value > 0) {
        result.digits = binaryDigits(result.value);
    }
    return result;
}

namespace bit8 {

const std::array<int, 8> data8 = {128, 64, 32, 16, 8, 4, 2, 1};

std::array<bool, 8> d2b(double value) {
    std::array<bool, 8> flags{};
    double left = value;
    for (size_t i = 0; i < data8.size(); ++i) {
        if (data8[i] <= left) {
            flags[data8.size() - 1 - i] = true;
            left -= data8[i];
        }
    }
    return flags;
}

}  // namespace bit8

double Time_TranslateStringToInt(std::string_view stringTime) {
    printx("Time_TranslateStringToInt(stringTime)", stringTime);
    const auto field = [&](size_t from, size_t count) {
        return from < stringTime.size() ? numberOr0(stringTime.substr(from, count)) : 0.0;
    };
    return field(0, 2) * 3600 + field(3, 2) * 60 + field(6, std::string_view::npos);
}

std::string Time_TranslateIntToString(std::int64_t seconds) {
    if (seconds < 0) {
        return "-" + Time_TranslateIntToString(-seconds);
    }
    char buffer[64];
    std::snprintf(
        buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
        static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return buffer;
}

std::int64_t get00ofday(double time) {
    const platform::Clock& clock = platform::Clock::current();
    platform::LocalTime local = clock.localTime(time);
    local.hour = 0;
    local.minute = 0;
    local.second = 0;
    return static_cast<std::int64_t>(clock.toWallSeconds(local));
}

std::int64_t get00ofday() {
    return get00ofday(std::floor(platform::Clock::current().wallSeconds()));
}

int compareStringVersion(std::string_view a, std::string_view b) {
    if (b.empty()) {
        return 1;
    }
    if (a.empty()) {
        return -1;
    }
    const std::vector<double> left = versionParts(a);
    const std::vector<double> right = versionParts(b);
    for (size_t i = 0; i < left.size(); ++i) {
        if (i >= right.size()) {
            if (left[i] > 0) {
                return 1;
            }
        } else if (left[i] != right[i]) {
            return left[i] > right[i] ? 1 : -1;
        }
    }
    for (size_t i = left.size(); i < right.size(); ++i) {
        if (right[i] > 0) {
            return -1;
        }
    }
    return 0;
}

std::int64_t getRandomKey() {
    return ++gRandomKey;
}

void nullFunc() {}

std::string pathTransform(std::string path) {
    return path;
}

bool isSimulator() {
    // None of the client's platforms offers a simulator query, and without one the answer is no.
    return false;
}

}  // namespace qorFW
