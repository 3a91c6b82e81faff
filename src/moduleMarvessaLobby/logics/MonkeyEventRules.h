#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The monkey event's rules that need no screen: the synthesis cost question, the tips of the
// synthesis answers, the phone form's number and carrier, and the prize exchange's signature.
namespace moduleMarvessaLobby::monkey {

inline constexpr int kSmallMonkeyItem = 67;
inline constexpr int kHeavenMonkeyItem = 68;
inline constexpr int kMarsMonkeyItem = 69;
inline constexpr int kForeignMonkeyItem = 70;
inline constexpr int kEventPointsItem = 71;
inline constexpr int kSynthesisCardItem = 72;

// Seconds the main screen waits for a synthesis answer before it gives the screen back.
inline constexpr double kSynthesisTimeout = 10;
inline constexpr std::string_view kTimeoutText = "请求服务器失败";
inline constexpr std::string_view kUnknownAnswerText = "未知错误";

// A text with the parts drawn in the highlight colour.
struct HighlightedText {
    std::string text;
    std::vector<std::string> highlights;
};

// The cost question of a synthesis with the option flag bits (4 chosen result, 2 sure
// success), paid with a card or with points.
HighlightedText costQuestion(int flag, bool usePoints);

// The tips popup a refusing synthesis answer opens: its kind and text (empty for the
// points-synthesis question, which has its own layout text). Nothing for 0, 1 or an unknown
// answer.
struct AnswerTips {
    int kind = 0;
    std::string_view text;
};
std::optional<AnswerTips> refusalTips(int ret);
// Whether the main screen knows the synthesis answer `ret`.
bool isKnownAnswer(int ret);

// Exactly 11 decimal digits, the first one "1".
bool isPhoneNumber(std::string_view text);
// "移动", "联通", "电信" for carriers 1 to 3; empty for another value.
std::string_view carrierName(int carrier);
// The product number the exchange sends for carrier 1 to 3; 0 for another value.
int productOfCarrier(int carrier);

// The text whose MD5 signs a prize exchange.
std::string exchangeSignText(std::string_view uid, std::string_view accountName,
                             std::string_view productId, std::string_view key);

}  // namespace moduleMarvessaLobby::monkey
