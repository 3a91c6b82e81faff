#pragma once

#include <optional>
#include <string>
#include <string_view>

// The hub's code field as its keypad edits it: the prompt, or up to six digits.
namespace moduleMarvessaLobby::privateRooms {

inline constexpr std::size_t MAX_INPUTLEN = 6;
inline constexpr std::string_view kInvitePrompt = "输入房间验证码";

// The field after a digit key: the digit replaces a text that is no number (the prompt).
std::string typedDigit(const std::string& text, char digit);
// The field after one deletion; nullopt when the text is no number (the prompt shows and the
// repeat stops). An emptied field is returned empty.
std::optional<std::string> deletedOne(const std::string& text);
// Why a typed code cannot be looked up, if it cannot.
std::optional<std::string_view> inviteCodeProblem(std::string_view text);

}  // namespace moduleMarvessaLobby::privateRooms
