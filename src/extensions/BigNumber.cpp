/*
 * Does 64-bit arithmetic, bit operations, shifts and comparisons on pairs of 32-bit halves kept in
 * signed 64-bit fields. The spare room in each field lets a sum or difference be formed first and
 * its carry or borrow moved to the high half afterwards. Bit operations and shifts cut their
 * results back to 32 bits per half, while addition and subtraction leave the high half uncut.
 */
#include "extensions/BigNumber.h"

#include <string>

#include "platform/core/Log.h"

namespace extensions {
namespace {

constexpr std::int64_t kHalf = 4294967296;
constexpr std::int64_t kMaxHalf = kHalf - 1;

// The low 32 bits of a half, as an unsigned word.
std::uint32_t bits(std::int64_t half) {
    // The conversion to unsigned is modulo 4294967296, so a half of -1 reads as 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(half));
}

// Bits pushed past bit 31 are dropped, so a caller that needs them must fetch them separately, as
// i64_lshift does. The count must be from 0 to 31, since shifting a 32-bit word by 32 or more is
// undefined.
std::int64_t shiftLeft(std::int64_t half, int n) {
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(bits(half) << n));
}

std::int64_t shiftRight(std::int64_t half, int n) {
    return static_cast<std::int64_t>(bits(half) >> n);
}

}  // namespace

BigNumber i64(std::int64_t n) {
    // The number goes into the low half whole, without being split; one outside 0 to 4294967295
    // gives a low half outside the expected range.
    return BigNumber{n, 0};
}

BigNumber i64_ax(std::int64_t high, std::int64_t low) {
    // The arguments come high half first, but the struct stores the low half first, hence the
    // swap.
    return BigNumber{low, high};
}

std::int64_t i64u(std::int64_t x) {
    return static_cast<std::int64_t>(bits(x));
}

BigNumber i64_clone(const BigNumber& a) {
    return a;
}

qor::Value i64_toInt(const BigNumber& a) {
    // With the high half inside 32 signed bits the sum fits 64 signed bits.
    if (a.h >= -2147483648LL && a.h <= 2147483647LL && a.l >= -kHalf && a.l < kHalf) {
        return qor::Value(a.l + a.h * kHalf);
    }
    return qor::Value(static_cast<double>(a.l) + static_cast<double>(a.h) * 4294967296.0);
}

BigNumber i64_and(const BigNumber& a, const BigNumber& b) {
    return BigNumber{i64u(a.l & b.l), i64u(a.h & b.h)};
}

BigNumber i64_or(const BigNumber& a, const BigNumber& b) {
    return BigNumber{i64u(a.l | b.l), i64u(a.h | b.h)};
}

BigNumber i64_xor(const BigNumber& a, const BigNumber& b) {
    return BigNumber{i64u(a.l ^ b.l), i64u(a.h ^ b.h)};
}

BigNumber i64_not(const BigNumber& a) {
    // For a half within 0 to 4294967295 this subtraction flips its 32 bits and cannot borrow.
    return BigNumber{4294967295LL - a.l, 4294967295LL - a.h};
}

BigNumber i64_neg(const BigNumber& a) {
    return i64_add(i64_not(a), i64(1));
}

BigNumber i64_add(const BigNumber& a, const BigNumber& b) {
    BigNumber sum{a.l + b.l, a.h + b.h};
    // One carry is enough, as two halves in range add up to at most 8589934590. With l 4294967295
    // and h 0, adding 1 gives l 0 and h 1.
    if (sum.l > 4294967295LL) {
        sum.l -= kHalf;
        sum.h += 1;
    }
    return sum;
}

BigNumber i64_sub(const BigNumber& a, const BigNumber& b) {
    BigNumber difference{a.l - b.l, a.h - b.h};
    // Zero minus one gives l 4294967295 and h -1, which i64_toInt() turns back into -1.
    if (difference.l < 0) {
        difference.l += kHalf;
        difference.h -= 1;
    }
    return difference;
}

std::optional<BigNumber> i64_by(const BigNumber& a, std::int64_t n) {
    if (n <= 1) {
        return a;
    }
    if (a.l < 0 || a.l > kMaxHalf) {
        platform::Log::error("i64_by: the low half " + std::to_string(a.l) + " is refused");
        return std::nullopt;
    }
    // n * l with n split at 32 bits, so that no partial product leaves 64 bits: the low word
    // is the low half, the rest is the carry into the high half.
    const auto count = static_cast<std::uint64_t>(n);
    const auto low = static_cast<std::uint64_t>(a.l);
    const std::uint64_t lowProduct = (count & kMaxHalf) * low;
    // For a positive signed n the carry stays below 2^63, so the signed cast further down keeps
    // its value. Three times l 4294967295 is 12884901885: the carry is 2 and the low half
    // 4294967293.
    const std::uint64_t carry = (lowProduct >> 32) + (count >> 32) * low;
    std::int64_t high = 0;
    if (__builtin_mul_overflow(n, a.h, &high) ||
        __builtin_add_overflow(high, static_cast<std::int64_t>(carry), &high)) {
        platform::Log::error("i64_by: " + std::to_string(n) + " times the high half " +
                             std::to_string(a.h) + " leaves 64 bits; refused");
        return std::nullopt;
    }
    return BigNumber{static_cast<std::int64_t>(lowProduct & kMaxHalf), high};
}

BigNumber i64_lshift(const BigNumber& a, int n) {
    if (n <= 0) {
        return a;
    }
    if (n >= 32) {
        // The low half moves up whole: 1 shifted by 36 gives h 16 and l 0. The inner test keeps
        // the word shift below 32.
        return BigNumber{0, n - 32 < 32 ? shiftLeft(a.l, n - 32) : 0};
    }
    // Here n is 1 to 31, so 32 - n is too; the top n bits of the low half become the bottom bits
    // of the high half.
    return BigNumber{shiftLeft(a.l, n), i64u(shiftLeft(a.h, n) | shiftRight(a.l, 32 - n))};
}

BigNumber i64_rshift(const BigNumber& a, int n) {
    if (n <= 0) {
        return a;
    }
    if (n >= 32) {
        return BigNumber{n - 32 < 32 ? shiftRight(a.h, n - 32) : 0, 0};
    }
    // Zeros enter at the top, with no sign kept. With h 1 and l 0, a shift by 4 gives l 268435456
    // and h 0.
    return BigNumber{i64u(shiftRight(a.l, n) | shiftLeft(a.h, 32 - n)), shiftRight(a.h, n)};
}

bool i64_eq(const BigNumber& a, const BigNumber& b) {
    return a.l == b.l && a.h == b.h;
}

bool i64_ne(const BigNumber& a, const BigNumber& b) {
    return !i64_eq(a, b);
}

bool i64_gt(const BigNumber& a, const BigNumber& b) {
    // The halves are compared as signed numbers, so a high half of -1 left by a borrow sorts below
    // 0.
    return a.h != b.h ? a.h > b.h : a.l > b.l;
}

bool i64_ge(const BigNumber& a, const BigNumber& b) {
    return a.h != b.h ? a.h > b.h : a.l >= b.l;
}

bool i64_lt(const BigNumber& a, const BigNumber& b) {
    return i64_gt(b, a);
}

bool i64_le(const BigNumber& a, const BigNumber& b) {
    return i64_ge(b, a);
}

}  // namespace extensions
