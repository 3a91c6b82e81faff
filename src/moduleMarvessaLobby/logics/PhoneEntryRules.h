#pragma once

#include <string>
#include <string_view>

// The checks of the phone-account screens: the phone number, the password and their texts.
namespace moduleMarvessaLobby::phoneRules {

// Eleven ASCII digits, the first "1".
bool isValidPhone(std::string_view phone);
// Eleven ASCII digits, whatever the first.
bool isElevenDigits(std::string_view text);
// A non-empty run of ASCII letters and digits.
bool isLettersAndDigits(std::string_view text);
bool hasWhiteSpace(std::string_view text);

// The binding popup's password fault: the length (6 to 12 characters), then white space, then
// letters and digits; empty when the password is valid.
std::string bindingPasswordFault(std::string_view password);
// The phone-login popup's live password fault: white space, then letters and digits, then the
// length in bytes; empty when the password passes.
std::string livePasswordFault(std::string_view password);
// The phone-login popup's submit check of a password: its length in bytes, then letters and
// digits; empty when it passes.
std::string submitPasswordFault(std::string_view password);
// The phone-login popup's submit check of a phone number; empty when it passes.
std::string submitPhoneFault(std::string_view phone);

}  // namespace moduleMarvessaLobby::phoneRules
