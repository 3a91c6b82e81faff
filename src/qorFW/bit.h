#pragma once

#include <array>
#include <cstdint>

namespace qorFW {

// The global table of 32-bit operations, done on the 32 binary digits of each operand. Every
// number operand is read through d2b first: a negative one counts as 0, one of 4294967295 or more
// as 4294967295, and a fraction as its whole part. Every result is a whole number from 0 to
// 4294967295. The packet framer uses _xor for the length check of every frame.
class bit {
  public:
    // A binary form: 32 digits, each 0 or 1, the most significant first.
    using Digits = std::array<std::uint8_t, 32>;

    // The powers of two from 2^31 (first) down to 1 (last).
    static const std::array<std::uint32_t, 32> data32;

    static Digits d2b(double number);
    static std::uint32_t b2d(const Digits& digits);

    static std::uint32_t _xor(double a, double b);
    static std::uint32_t _and(double a, double b);
    static std::uint32_t _or(double a, double b);
    static std::uint32_t _not(double a);
    // Counts from 1 to 31 move the digits; any other count gives 0. A fractional count counts as
    // its whole part.
    static std::uint32_t _rshift(double a, double count);
    static std::uint32_t _lshift(double a, double count);

    // Prints the 32 digits as one line of 0s and 1s.
    static void print(const Digits& digits);
};

}  // namespace qorFW
