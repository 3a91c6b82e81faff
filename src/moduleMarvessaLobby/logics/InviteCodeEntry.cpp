/*
 * Edits the code field as plain text, with no separate flag for the prompt: text that converts to
 * a number is taken as typed digits, other text as the prompt.
 */
#include "moduleMarvessaLobby/logics/InviteCodeEntry.h"

#include <algorithm>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby::privateRooms {
namespace {

bool readsAsNumber(const std::string& text) {
    return !qor::Value(text).toNumber().isNil();
}

}  // namespace

std::string typedDigit(const std::string& text, char digit) {
    if (!readsAsNumber(text)) {
        return std::string(1, digit);
    }
    // A seventh digit is dropped: "123456" stays as it is.
    return text.size() < MAX_INPUTLEN ? text + digit : text;
}

std::optional<std::string> deletedOne(const std::string& text) {
    if (!readsAsNumber(text)) {
        return std::nullopt;
    }
    return text.substr(0, text.size() - 1);
}

std::optional<std::string_view> inviteCodeProblem(std::string_view text) {
    // Length is tested first, so "12a" gets the length message and "12345a" the one about digits.
    if (text.size() != MAX_INPUTLEN) {
        return "请输入6位数字分享码";
    }
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return "验证码格式有误，请输入数字分享码";
    }
    return std::nullopt;
}

}  // namespace moduleMarvessaLobby::privateRooms
