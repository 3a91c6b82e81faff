/*
 * Checks that Log hides the values of secret names before a line reaches any output, and how lines
 * are marked, written once and copied to a file. The redaction tests feed the same secrets through
 * forms, addresses, JSON and table dumps, and look for leftovers as well as for damage to the text
 * around them. Log keeps its file and its memory of first times between calls, so the tests reset
 * what they set.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

using platform::Log;

namespace {

TEST(LogRedaction, FormsAddressesAndRecordsShowNoSecrets) {
    const std::string lines[] = {
        "POST form: ply_guid_=7&ticket=TICK123&password=PW456&x=1",
        "GET http://h/api?uid=7&sign=SIG789&key=KEY000#frag",
        R"(reply {"ply_ticket_":"TICK123","inner":{"password_":"PW456","mobile_":13800138000}})",
        R"(["old_password_"] = "PW456", ["new_password_"] = 'PW456')",
        "identify_card_ = 110101199001011234, signMsg: SIG789",
    };
    for (const auto& line : lines) {
        const std::string out = Log::redact(line);
        // Each line is searched for all the secrets, including those it never held, so one list
        // serves every format.
        for (const char* secret :
             {"TICK123", "PW456", "SIG789", "KEY000", "13800138000", "110101199001011234"}) {
            EXPECT_EQ(out.find(secret), std::string::npos) << out;
        }
    }
    // The name and the rest of the address stay readable; in an address the value ends at the "&".
    EXPECT_EQ(Log::redact("a?ticket=T&uid=7"), "a?ticket=***&uid=7");
    EXPECT_EQ(Log::redact(R"({"sign":"S","n":1})"), R"({"sign":"***","n":1})");
}

// Every three-character piece of a secret.
std::vector<std::string> piecesOf(const std::string& secret) {
    std::vector<std::string> pieces;
    // Adding to i instead of subtracting from the size keeps a text shorter than three characters
    // from wrapping below zero; it gives no pieces.
    for (size_t i = 0; i + 3 <= secret.size(); ++i) {
        pieces.push_back(secret.substr(i, 3));
    }
    return pieces;
}

std::string percentEncoded(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast matters: isalnum() is undefined for negative values, which bytes above 127 can
        // be as plain char.
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
        // Room for "%", two hex digits and the closing zero, so "&" becomes "%26".
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
        out += plain ? std::string(1, c) : std::string(escape);
    }
    return out;
}

// The text between double quotes with quotes and backslashes escaped, as JSON and the table
// writer write it.
std::string escaped(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

TEST(LogRedaction, SecretsHoldingQuotesBackslashesOrAmpersandsLeaveNoPieceBehind) {
    for (const char special : {'"', '\'', '\\', '&'}) {
        // The special character is tried in the middle, where it may look like the end of the
        // value, and at both ends, where it may look like the quoting itself.
        const std::string inside = std::string("Qz7") + special + "Wk9";
        const std::string around = std::string(1, special) + "Qz7Wk9" + special;
        for (const std::string& secret : {inside, around}) {
            // Some lines escape the secret properly and others paste it in raw, because logged
            // text is not always well-formed JSON.
            std::vector<std::string> lines = {
                "reply " +
                    qor::toJson(qor::Value::record({{"ply_ticket_", secret}, {"n", 1}})).text,
                R"(reply {"password_":")" + secret + R"(","n":1})",
                R"(reply {"inner":{"token": )" + escaped(secret) + "}}",
                "GET http://h/api?uid=7&ticket=" + percentEncoded(secret) + "&x=1",
                R"(["new_password_"] = )" + escaped(secret) + R"(, ["n"] = 1)",
                R"(["old_password_"] = ")" + secret + R"(", ["n"] = 1)",
                "['APIKey'] = '" + secret + "', n = 1",
                "identify_card_ = " + secret,
            };
            if (special != '&') {
                // A raw "&" would end a form value; forms are percent-encoded.
                lines.push_back("POST form: uid=7&password=" + secret + "&x=1");
            }
            for (const auto& line : lines) {
                const std::string out = Log::redact(line);
                for (const auto& piece : piecesOf(secret)) {
                    // Looking for pieces catches a redaction that stops at the special character
                    // and leaves the tail: for Qz7"Wk9 that would be "Wk9".
                    EXPECT_EQ(out.find(piece), std::string::npos) << line << " -> " << out;
                }
            }
        }
    }
}

TEST(LogRedaction, AQuoteInsideASecretKeepsWhatFollowsTheValue) {
    // The quote after "ab" does not end the value, but the one before the comma does, so "n"
    // survives.
    EXPECT_EQ(Log::redact(R"({"password_":"ab"PW456","n":1})"), R"({"password_":"***","n":1})");
    EXPECT_EQ(Log::redact(R"({"password_":"ab\"PW456","n":1})"), R"({"password_":"***","n":1})");
    EXPECT_EQ(Log::redact(R"(["sign"] = "a"b", ["n"] = 1)"), R"(["sign"] = "***", ["n"] = 1)");
    // In this spaced form the value runs to the comma and the "&" belongs to it, unlike in an
    // address.
    EXPECT_EQ(Log::redact("ticket = a&b, uid = 7"), "ticket = ***, uid = 7");
}

TEST(LogRedaction, TheNamesOfTheComingScreensAreSecrets) {
    for (const char* name :
         {"token", "APIKey", "phone", "phonenumber", "phoneno", "accountName", "logincode"}) {
        EXPECT_TRUE(Log::isSecretName(name)) << name;
        EXPECT_EQ(Log::redact(std::string("a?") + name + "=S3CR3T&b=1"),
                  std::string("a?") + name + "=***&b=1");
    }
}

TEST(Log, AOnceANoticeIsWrittenTheFirstTimeOnly) {
    testing_support::LogCapture capture;
    Log::infoOnce("image not found: a.png");
    Log::infoOnce("image not found: b.png");
    Log::infoOnce("image not found: a.png");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[INFO] image not found: a.png",
                                                         "[INFO] image not found: b.png"}));
    // infoOnce() and firstTime() share one memory keyed by the text, so a notice already written
    // no longer counts as new until that memory is cleared.
    EXPECT_FALSE(Log::firstTime("image not found: a.png"));
    Log::forgetFirstTimes();
    EXPECT_TRUE(Log::firstTime("image not found: a.png"));
}

TEST(LogRedaction, OtherNamesAreLeftAlone) {
    // Names are matched whole: "monkey" and "keyboard" contain "key", "tickets" contains "ticket"
    // and "ply_signature_" contains "sign", yet none is a secret.
    const std::string text = "ply_signature_=hello&keyboard=1&monkey=2&tickets=3";
    EXPECT_EQ(Log::redact(text), text);
}

TEST(Log, LinesCarryTheirLevelAndReachTheFile) {
    testing_support::TestClock clock;
    testing_support::TempDir dir;
    testing_support::LogCapture capture;
    Log::setFile(dir.file("run.log"));
    Log::info("hello ticket=abc");
    Log::error("bad");
    // An empty name ends the copying to the file; later lines reach the capture only.
    Log::setFile("");
    Log::info("not in the file");
    // Verbose and printed lines carry no level mark.
    Log::verbose("a trace");
    Log::print("    key = ");
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"[INFO] hello ticket=***", "[ERR] bad",
                                        "[INFO] not in the file", "a trace", "    key = "}));
    std::ifstream in(dir.file("run.log"));
    std::stringstream content;
    content << in.rdbuf();
    // File lines begin with the clock's whole seconds, which the captured lines do not show. The
    // test clock makes the value predictable.
    const std::string seconds = std::to_string(static_cast<long long>(clock.clock().wallSeconds()));
    EXPECT_EQ(content.str(), seconds + ":[INFO] hello ticket=***\n" + seconds + ":[ERR] bad\n");
}

}  // namespace
