#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

using platform::Log;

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
        for (const char* secret :
             {"TICK123", "PW456", "SIG789", "KEY000", "13800138000", "110101199001011234"}) {
            EXPECT_EQ(out.find(secret), std::string::npos) << out;
        }
    }
    EXPECT_EQ(Log::redact("a?ticket=T&uid=7"), "a?ticket=***&uid=7");
    EXPECT_EQ(Log::redact(R"({"sign":"S","n":1})"), R"({"sign":"***","n":1})");
}

TEST(LogRedaction, OtherNamesAreLeftAlone) {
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
    Log::setFile("");
    Log::info("not in the file");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[INFO] hello ticket=***", "[ERR] bad",
                                                         "[INFO] not in the file"}));
    std::ifstream in(dir.file("run.log"));
    std::stringstream content;
    content << in.rdbuf();
    const std::string seconds = std::to_string(static_cast<long long>(clock.clock().wallSeconds()));
    EXPECT_EQ(content.str(), seconds + ":[INFO] hello ticket=***\n" + seconds + ":[ERR] bad\n");
}
