#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

// Numbers turned into the texts the screens show, clock-time conversions, dotted versions and
// bitwise work on plain numbers. Amounts are cut (rounded down) in whole-number arithmetic, so a
// cut never lands on a floating-point near miss.
namespace qorFW {

// Run-wide counter of getRandomKey, 0 at load.
extern std::int64_t gRandomKey;

// ---- money and amounts -------------------------------------------------------------------------

// "亿" above 100000000, "万" above 10000, else the amount; negative amounts get "-" in front. A
// text that is not a number, and any value that is neither number nor text, comes back unchanged.
qor::Value numberChange(const qor::Value& amount);
// Above 100000 whole units of 10000 followed by "万"; else the amount cut to a whole number.
std::string NumberToWan(double amount);
// The helper library's coin formatter (not the lobby logic's): the first unit of 100000000 "亿",
// 10000000 "千万", 1000000 "百万", 10000 "万" that is not above the amount, cut to two decimals; an
// amount below 10000 (negative ones included) comes back unchanged.
qor::Value GetMoneyShortString(const qor::Value& amount);
// 1000000 or more: whole units of 10000 followed by "w"; else the amount.
std::string getFormatMoneyStr(double amount);
// The text of the value cut into groups of three characters from its end, joined by ",".
std::string toMonetary(const qor::Value& amount);
// A whole number of 0 or more in plain digits, never in exponent form; a text comes back
// unchanged; anything else gives "0".
std::string tostring64(const qor::Value& number);

// ---- sizes -------------------------------------------------------------------------------------

// Decimal units: "1.500G", "2.50M", "1.5K", "1000".
std::string formatSize(double bytes);
// The count in thousands with one decimal, followed by "K" when withUnit is set.
std::string formatSizeK(double bytes, bool withUnit);

// ---- plain numbers and bits --------------------------------------------------------------------

// Halves go up: round(2.5) is 3, round(-2.5) is -2.
double round(double number, int decimals = 0);
// The binary digits of a whole number above 0; any other number comes back unchanged.
qor::Value unsigned_ten2two(double number);

struct AndResult {
    double value = 0;
    // The binary digits of value; empty when value is 0.
    std::string digits;
};
// The bitwise AND of two whole numbers of 0 or more; 0 when either is 0, negative or has a
// fraction.
AndResult unsigned_andop(double a, double b);

// The helper library's first bit table, which serves until the 32-bit table of qorFW/bit is
// loaded by the packet framer.
namespace bit8 {
// The eight powers of two from 128 down to 1.
extern const std::array<int, 8> data8;
// Eight flags of a value from 0 to 255: flag k (0-based here) tells whether 2^k is set.
std::array<bool, 8> d2b(double value);
}  // namespace bit8

// ---- time --------------------------------------------------------------------------------------

// Seconds of a text of the form HH:MM:SS; fields that are not numbers count as 0.
double Time_TranslateStringToInt(std::string_view stringTime);
// "HH:MM:SS" with at least two digits in each field; a negative count gets "-" in front.
std::string Time_TranslateIntToString(std::int64_t seconds);
// The time of 00:00:00 local time on the local calendar day of a time in Unix seconds.
std::int64_t get00ofday(double time);
std::int64_t get00ofday();

// ---- versions and small helpers ----------------------------------------------------------------

// 1 when a is newer, 0 when equal, -1 when older; an empty b gives 1, else an empty a gives -1.
int compareStringVersion(std::string_view a, std::string_view b);
// Adds 1 to gRandomKey and gives the new value.
std::int64_t getRandomKey();
// Does nothing: a do-nothing callback.
void nullFunc();
std::string pathTransform(std::string path);
// True when the device's simulator query answers with "ret" equal to "true".
bool isSimulator();

}  // namespace qorFW
