#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Value.h"

namespace extensions {

// A 64-bit value held as two 32-bit halves: l + h * 4294967296. The operations expect each half
// between 0 and 4294967295; additions and subtractions may leave the high half outside that range
// (a carry out of it, or a borrow below zero). Results are new values; operands never change.
struct BigNumber {
    std::int64_t l = 0;
    std::int64_t h = 0;

    bool operator==(const BigNumber&) const = default;
};

BigNumber i64(std::int64_t n);
BigNumber i64_ax(std::int64_t high, std::int64_t low);
// The same bits as a number from 0 to 4294967295 (the value modulo 4294967296).
std::int64_t i64u(std::int64_t x);
BigNumber i64_clone(const BigNumber& a);
// l + h * 4294967296: exact as an integer whenever it fits 64 signed bits, a double otherwise.
qor::Value i64_toInt(const BigNumber& a);

BigNumber i64_and(const BigNumber& a, const BigNumber& b);
BigNumber i64_or(const BigNumber& a, const BigNumber& b);
BigNumber i64_xor(const BigNumber& a, const BigNumber& b);
BigNumber i64_not(const BigNumber& a);
BigNumber i64_neg(const BigNumber& a);
BigNumber i64_add(const BigNumber& a, const BigNumber& b);
BigNumber i64_sub(const BigNumber& a, const BigNumber& b);
// a added up n times; a count of 1 or less gives a copy of a. Nothing, with a log line, for a
// low half outside 0 to 4294967295 or a high half of the result outside 64 signed bits.
std::optional<BigNumber> i64_by(const BigNumber& a, std::int64_t n);
// Logical shifts of the 64 bits; counts from 0 to 63.
BigNumber i64_lshift(const BigNumber& a, int n);
BigNumber i64_rshift(const BigNumber& a, int n);

bool i64_eq(const BigNumber& a, const BigNumber& b);
bool i64_ne(const BigNumber& a, const BigNumber& b);
// Compared by the high halves first and, when they are equal, by the low halves.
bool i64_gt(const BigNumber& a, const BigNumber& b);
bool i64_ge(const BigNumber& a, const BigNumber& b);
bool i64_lt(const BigNumber& a, const BigNumber& b);
bool i64_le(const BigNumber& a, const BigNumber& b);

}  // namespace extensions
