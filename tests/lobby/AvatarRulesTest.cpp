// The rules of the avatar choice and the real-name form that need no screen: which faces a
// reply gives, the service token, and the identity number's shape.
#include <gtest/gtest.h>

#include "moduleMarvessaLobby/ctrllers/TouXiangGengXinLayerCtrller.h"
#include "moduleMarvessaLobby/views/ValidIdentifyInfoPopup.h"
#include "platform/core/Json.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::TouXiangGengXinLayerCtrller;
using moduleMarvessaLobby::ValidIdentifyInfoPopup;
using qor::Value;

TEST(AvatarRules, TheFirstDigitOfAKeyIsThePositionAndTheListStopsAtAGap) {
    const struct {
        const char* reply;
        std::int64_t shown;
        std::int64_t position;
        const char* address;
    } cases[] = {
        {R"({"1":"a","2":"b","3":"c","4":"d","5":"e"})", 5, 5, "e"},
        {R"({"1":"a","2":"b","4":"d"})", 2, 4, "d"},
        {R"({"12":"a"})", 1, 1, "a"},
        {R"({"face_7x":"a"})", 0, 7, "a"},
        {R"({"0":"a","nothing":"b"})", 0, 0, "a"},
        {R"({"3":"a","x3":"b"})", 0, 3, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const Value positions =
            TouXiangGengXinLayerCtrller::facePositions(qor::fromJson(c.reply).value);
        EXPECT_EQ(TouXiangGengXinLayerCtrller::shownFaceCount(positions), c.shown);
        EXPECT_EQ(positions[c.position], Value(c.address));
    }
    EXPECT_EQ(TouXiangGengXinLayerCtrller::shownFaceCount(
                  TouXiangGengXinLayerCtrller::facePositions(Value())),
              0);
}

TEST(AvatarRules, TheTokenIsTheDigestOfTheAccountAndTheFaceKey) {
    EXPECT_EQ(TouXiangGengXinLayerCtrller::faceToken("10086"), "91ace2ae5518abaf53ee549900315c53");
}

TEST(AvatarRules, AnIdentityNumberIsSeventeenOrFourteenDigitsAndOneLetterOrDigit) {
    const std::string d17 = "11010119900101123";
    const struct {
        std::string number;
        bool valid;
    } cases[] = {
        {d17 + "X", true},
        {d17 + "x", true},
        {d17 + "9", true},
        {"11010119900101A", true},
        {"110101199001011", true},
        {d17.substr(1) + "X", false},
        {d17 + "XX", false},
        {d17 + " ", false},
        {"1101011990 101123X", false},
        {"A1010119900101123", false},
        {d17 + "\xe5\x8f\xb7", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidIdentifyInfoPopup::isIdentityNumber(c.number), c.valid) << c.number;
    }
}

}  // namespace
}  // namespace lobby_tests
