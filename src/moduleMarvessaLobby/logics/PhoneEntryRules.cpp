/*
 * Tests typed phone numbers and passwords with plain ASCII character checks and turns the first
 * check that fails into the text to show. The three password checks share the limits 6 and 12 and
 * the same character tests but run them in different orders, so one bad entry can give a different
 * text in each. An empty result means that the entry passed.
 */
#include "moduleMarvessaLobby/logics/PhoneEntryRules.h"

#include <algorithm>

#include "platform/core/Utf8.h"

namespace moduleMarvessaLobby::phoneRules {
namespace {

constexpr std::size_t kPhoneLength = 11;
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 12;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The loop relies on the decoder moving pos forward; count rises once per decode, so two Chinese
// characters count 2 although they take 6 bytes.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        platform::decodeUtf8(text, &pos);
    }
    return count;
}

}  // namespace

bool isElevenDigits(std::string_view text) {
    return text.size() == kPhoneLength && std::all_of(text.begin(), text.end(), isDigit);
}

// The length test runs first, so front() is never reached on an empty text.
bool isValidPhone(std::string_view phone) {
    return isElevenDigits(phone) && phone.front() == '1';
}

bool isLettersAndDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isLetterOrDigit);
}

bool hasWhiteSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isBlank);
}

std::string bindingPasswordFault(std::string_view password) {
    const std::size_t length = characterCount(password);
    if (length < kShortestPassword || length > kLongestPassword) {
        return "密码必须6~12个字符,请重新设定";
    }
    if (hasWhiteSpace(password)) {
        return "密码不允许使用空格,请重新设定";
    }
    if (!isLettersAndDigits(password)) {
        return "密码只能使用英文与数字,请重新设定";
    }
    return {};
}

std::string livePasswordFault(std::string_view password) {
    if (hasWhiteSpace(password)) {
        return "*密码不允许使用空格，请重新设定";
    }
    if (!isLettersAndDigits(password)) {
        return "*密码只能使用英文与数字，请重新设定";
    }
    // By here the text holds only ASCII letters and digits, so its bytes and its characters are
    // equal in number.
    if (password.size() < kShortestPassword) {
        return "*密码太短：密码必须6~12个字符，请重新设定";
    }
    if (password.size() > kLongestPassword) {
        return "*密码太长：密码必须6~12个字符，请重新设定";
    }
    return {};
}

// Three Chinese characters take 9 bytes, so they pass the length test and are refused by the next
// one.
std::string submitPasswordFault(std::string_view password) {
    if (password.size() < kShortestPassword || password.size() > kLongestPassword) {
        return "输入的密码须在6-12位之间哦！";
    }
    if (!isLettersAndDigits(password)) {
        return "请输入密码！";
    }
    return {};
}

std::string submitPhoneFault(std::string_view phone) {
    if (phone.empty()) {
        return "请输入11位手机号码，填写的手机号码不能为空！";
    }
    if (!isValidPhone(phone)) {
        return "你输入的手机号码不存在哦！";
    }
    return {};
}

}  // namespace moduleMarvessaLobby::phoneRules
