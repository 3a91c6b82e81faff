#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

// The safe box's rules that need no screen: units of coins, typed amounts, password and phone
// entries, the texts of its boxes, the codes of the password answers and the get-back signature.
namespace moduleMarvessaLobby::safebox {

inline constexpr std::int64_t cSaveMoenyUnit = 10000;
inline constexpr std::size_t cPWDLength = 6;
inline constexpr std::size_t cPhoneNumLength = 11;
inline constexpr double cOperateTimeout = 5;

inline constexpr std::int64_t cOperateSetPWDErrorFormat = -92;
inline constexpr std::int64_t cOperateSetPWDErrorUnknown = -93;
inline constexpr std::int64_t cOperateSetPWDSuccess = -94;
inline constexpr std::int64_t cOperateGetPWDErrorParam = -95;
inline constexpr std::int64_t cOperateGetPWDErrorDefault = -96;
inline constexpr std::int64_t cOperateGetPWDErrorMsg = -97;
inline constexpr std::int64_t cOperateGetPWDErrorPhone = -98;
inline constexpr std::int64_t cOperateGetPWDSuccess = -99;
inline constexpr std::int64_t cOperateResultErrorTimeout = -100;

// The whole units of `coins`; 0 below one unit or for a value that is not a whole number.
std::int64_t unitsOf(const qor::Value& coins);

// The units a typed amount asks for, at most `most`; nothing for a text that is not a number,
// NaN or a negative number. The text is compared with `most` before it is converted, so a huge
// number gives `most`.
std::optional<std::int64_t> typedUnits(std::string_view text, std::int64_t most);

// Exactly six decimal digits.
bool isSafePassword(std::string_view text);
// Exactly eleven decimal digits.
bool isPhoneNumber(std::string_view text);

// The progress box's text for an operation kind ("save", "remove", ...).
std::string_view progressText(std::string_view kind);
// The result box's text: by code first, whatever the type, then by type and code.
std::string_view resultText(std::string_view type, const qor::Value& code);

// The code shown for a set-password answer's ret_.
qor::Value setPasswordCode(const qor::Value& ret);
// The code shown for a get-back reply's result (a number or a numeric text).
qor::Value getbackCode(const qor::Value& result);

// "2016-02-08 21:05:09" for the local time of `seconds` since 1970.
std::string recordTime(const qor::Value& seconds);

// MD5 hex over the raw values of the get-back request.
std::string getbackSignature(std::string_view pid, std::string_view phone, std::string_view ticket,
                             std::string_view key);

}  // namespace moduleMarvessaLobby::safebox
