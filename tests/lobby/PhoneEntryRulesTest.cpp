// The checks and texts of the phone-account popups, and the parts of the binding request that do
// not need a peer.
#include <gtest/gtest.h>

#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/PhoneBinding.h"
#include "moduleMarvessaLobby/logics/PhoneEntryRules.h"

namespace {

namespace rules = moduleMarvessaLobby::phoneRules;
namespace binding = moduleMarvessaLobby::phoneBinding;
using qor::Value;

// The tests compare whole strings, so punctuation counts: the three binding texts use half-width
// commas, while the live ones start with a star and use full-width commas.
constexpr const char* kLength = "密码必须6~12个字符,请重新设定";
constexpr const char* kSpace = "密码不允许使用空格,请重新设定";
constexpr const char* kLetters = "密码只能使用英文与数字,请重新设定";
constexpr const char* kLiveSpace = "*密码不允许使用空格，请重新设定";
constexpr const char* kLiveLetters = "*密码只能使用英文与数字，请重新设定";
constexpr const char* kLiveShort = "*密码太短：密码必须6~12个字符，请重新设定";
constexpr const char* kLiveLong = "*密码太长：密码必须6~12个字符，请重新设定";
constexpr const char* kSubmitLength = "输入的密码须在6-12位之间哦！";
constexpr const char* kSubmitLetters = "请输入密码！";

TEST(PhoneEntryRules, APhoneIsElevenDigitsStartingWithOne) {
    struct Case {
        const char* phone;
        bool valid;
    };
    // The last row begins with a full-width digit one, which is several bytes in UTF-8 and not an
    // ASCII digit. A trailing space is refused as well, so the check does not trim its input.
    for (const Case& c :
         {Case{"13800138000", true}, Case{"23800138000", false}, Case{"1380013800", false},
          Case{"138001380001", false}, Case{"1380013800a", false}, Case{"1380013800 ", false},
          Case{"", false}, Case{"１3800138000", false}}) {
        EXPECT_EQ(rules::isValidPhone(c.phone), c.valid) << c.phone;
    }
    // The looser check looks at length and digits alone, so a number that starts with 2 passes
    // here and fails isValidPhone.
    EXPECT_TRUE(rules::isElevenDigits("23800138000"));
}

// Each table row: the password, then the fault of the binding popup, of the login popup's live
// check and of its submit check ("" for none).
TEST(PhoneEntryRules, EachPopupNamesThePasswordsFirstFaultInItsOwnOrder) {
    struct Case {
        std::string password;
        const char* binding;
        const char* live;
        const char* submit;
    };
    // The rows with two faults show the order of the checks. "a b" is too short and has a space:
    // the binding and the submit check name the length, the live check names the space. An empty
    // password gets the letters text from the live check, not the one for being too short. The
    // submit check has no text of its own for a space and answers as for any other wrong
    // character.
    const Case cases[] = {
        {"", kLength, kLiveLetters, kSubmitLength},
        {"abc12", kLength, kLiveShort, kSubmitLength},
        {"abc 12", kSpace, kLiveSpace, kSubmitLetters},
        {"abc\t12", kSpace, kLiveSpace, kSubmitLetters},
        {"abc_12", kLetters, kLiveLetters, kSubmitLetters},
        {"a b", kLength, kLiveSpace, kSubmitLength},
        {"abc123", "", "", ""},
        {"abcdef123456", "", "", ""},
        {"abcdef1234567", kLength, kLiveLong, kSubmitLength},
        // Six characters of eighteen bytes: the binding counts characters, the login bytes.
        {"密码密码密码", kLetters, kLiveLetters, kSubmitLength},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::bindingPasswordFault(c.password), c.binding) << c.password;
        EXPECT_EQ(rules::livePasswordFault(c.password), c.live) << c.password;
        EXPECT_EQ(rules::submitPasswordFault(c.password), c.submit) << c.password;
    }
}

// A number that is too short and one with a wrong first digit share a text; an empty field has its
// own. An empty result means no fault.
TEST(PhoneEntryRules, ThePhoneSubmitTextsTellEmptyFromWrong) {
    EXPECT_EQ(rules::submitPhoneFault(""), "请输入11位手机号码，填写的手机号码不能为空！");
    EXPECT_EQ(rules::submitPhoneFault("23800138000"), "你输入的手机号码不存在哦！");
    EXPECT_EQ(rules::submitPhoneFault("1380013800"), "你输入的手机号码不存在哦！");
    EXPECT_EQ(rules::submitPhoneFault("13800138000"), "");
}

// The fields are joined without padding, so 2016, 2, 8, 7, 5, 9 becomes "201628759", nine digits,
// while a late December time has fourteen. The length varies, and the fields cannot be told apart
// again from the text.
TEST(PhoneBinding, TheTimeTextJoinsTheFieldsWithoutLeadingZeros) {
    struct Case {
        platform::LocalTime time;
        const char* text;
    };
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        platform::LocalTime t;
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        t.second = s;
        return t;
    };
    for (const Case& c : {Case{at(2016, 2, 8, 7, 5, 9), "201628759"},
                          Case{at(2016, 12, 31, 23, 59, 58), "20161231235958"},
                          Case{at(2017, 1, 1, 0, 0, 5), "201711005"}}) {
        EXPECT_EQ(binding::timeText(c.time), c.text);
    }
}

TEST(PhoneBinding, TheSuccessTextFollowsTheFlagAndTheNumberStillNoted) {
    const std::string site = app::OFFICIAL_SITE();
    const Value withMsg = Value::record({{"ret", 0}, {"msg", "绑定成功啦"}});
    const Value bare = Value::record({{"ret", 0}});
    const Value emptyMsg = Value::record({{"ret", 0}, {"msg", ""}});
    struct Case {
        Value reply;
        bool held;
        bool noWebsiteInfo;
        std::string msg;
        bool confirmText;
    };
    // While the number is still noted, a non-empty msg from the reply is shown as it is, and a
    // missing or empty one is replaced by a text with the number. Once the number is no longer
    // noted, the reply's msg is passed over for a general text. The website is mentioned only in
    // texts built on the client, and only when noWebsiteInfo is false.
    const Case cases[] = {
        {withMsg, true, true, "绑定成功啦", false},
        {bare, true, true, "已经成功绑定到手机13800138000", false},
        {emptyMsg, true, true, "已经成功绑定到手机13800138000", false},
        {withMsg, false, true, "主人,您已经成功绑定了手机.", false},
        {withMsg, true, false, "绑定成功啦", false},
        {bare, true, false,
         "已经成功绑定到手机13800138000,手机账号可以登录官网" + site + "了解更多精彩游戏!", false},
        {withMsg, false, false, "主人,您已经成功绑定了手机,密码丢失可访问官网" + site + "找回.",
         true},
    };
    for (const Case& c : cases) {
        const Value popup = binding::successPopup(c.reply, c.held, "13800138000", c.noWebsiteInfo);
        EXPECT_EQ(popup["msg"].toText(), c.msg);
        // The label is reduced to a yes or no, so a missing label and a different one both count
        // as false. It is expected in just one case: number no longer noted, website shown.
        EXPECT_EQ(popup["btnConfirmText"] == Value("确定"), c.confirmText) << c.msg;
    }
}

}  // namespace
