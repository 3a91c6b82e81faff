#include "qorFW/bit.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace qorFW {
namespace {

constexpr std::array<std::uint32_t, 32> makePowers() {
    std::array<std::uint32_t, 32> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i) {
        powers[i] = std::uint32_t{1} << (31 - i);
    }
    return powers;
}

std::uint32_t word(double number) {
    return bit::b2d(bit::d2b(number));
}

// The shift count as a whole number; NaN counts as 0.
int wholeCount(double count) {
    if (!(count >= 1.0) || count >= 32.0) {
        return 0;
    }
    return static_cast<int>(std::floor(count));
}

}  // namespace

const std::array<std::uint32_t, 32> bit::data32 = makePowers();

bit::Digits bit::d2b(double number) {
    Digits digits{};
    double left = number;
    for (std::size_t i = 0; i < data32.size(); ++i) {
        const auto power = static_cast<double>(data32[i]);
        if (power <= left) {
            digits[i] = 1;
            left -= power;
        }
    }
    return digits;
}

std::uint32_t bit::b2d(const Digits& digits) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == 1) {
            sum += data32[i];
        }
    }
    return sum;
}

std::uint32_t bit::_xor(double a, double b) {
    return word(a) ^ word(b);
}

std::uint32_t bit::_and(double a, double b) {
    return word(a) & word(b);
}

std::uint32_t bit::_or(double a, double b) {
    return word(a) | word(b);
}

std::uint32_t bit::_not(double a) {
    return 4294967295U - word(a);
}

std::uint32_t bit::_rshift(double a, double count) {
    const int n = wholeCount(count);
    return n == 0 ? 0 : word(a) >> n;
}

std::uint32_t bit::_lshift(double a, double count) {
    const int n = wholeCount(count);
    return n == 0 ? 0 : word(a) << n;
}

void bit::print(const Digits& digits) {
    std::string line;
    line.reserve(digits.size());
    for (const auto digit : digits) {
        line.push_back(digit == 1 ? '1' : '0');
    }
    platform::Log::info(line);
}

}  // namespace qorFW
