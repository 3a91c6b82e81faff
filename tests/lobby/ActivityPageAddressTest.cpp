#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/ActivityPageAddress.h"
#include "platform/core/Value.h"
#include "support/LogCapture.h"

namespace {

using namespace moduleMarvessaLobby::activityPage;
using qor::Value;

constexpr const char* kBase = "http://127.0.0.1:9090/official/activity/load/newActivity/data?uid=1";

Player player(bool loggedIn = true) {
    return {"10086", "com.qorvath.lobby", "android", "T1ck3t", loggedIn};
}

Value entry(const std::string& page, const std::string& sign = "s1") {
    return Value::record({{"gtUrt", page}, {"sign", sign}});
}

TEST(ActivityPageAddress, APlainPageGetsTheEightFieldsInTheirOrder) {
    EXPECT_EQ(
        address(entry("https://act.example.com/page"), player(false), kBase, {"act.example.com"}),
        "https://act.example.com/page?huodongVersion=20150129&uid=10086&gameid=41&sign=s1"
        "&pn=com.qorvath.lobby&platformType=android&ticket=T1ck3t&canCommit=false");
}

// A sign from the reply cannot add fields; a page with a query keeps the "?" after it.
TEST(ActivityPageAddress, ValuesAreEncodedAndTheQuestionMarkStays) {
    const std::string made =
        address(entry("http://127.0.0.1:9090/official/activity/p?x=1", "a&ticket=evil"), player(),
                kBase, {});
    EXPECT_EQ(made.rfind("http://127.0.0.1:9090/official/activity/p?x=1?huodongVersion=", 0), 0u);
    EXPECT_NE(made.find("&sign=a%26ticket%3Devil&"), std::string::npos);
    EXPECT_NE(made.find("&ticket=T1ck3t&"), std::string::npos);
}

TEST(ActivityPageAddress, TheTicketGoesOnlyToAllowedHosts) {
    struct Case {
        const char* page;
        std::vector<std::string> hosts;
        bool allowed;
    };
    const Case cases[] = {
        {"https://act.example.com/p", {"act.example.com"}, true},
        {"https://ACT.example.com:8443/p", {"act.example.com"}, true},
        {"http://127.0.0.1:9090/official/activity/page", {"act.example.com"}, true},
        {"https://127.0.0.1/page", {}, true},
        {"https://other.example.com/p", {"act.example.com"}, false},
        {"http://act.example.com/p", {"act.example.com"}, false},
        {"http://127.0.0.1:9091/page", {}, false},
        {"https://act.example.com@other.example.com/", {"act.example.com"}, false},
        {"https://act.example.com\\@other/", {"act.example.com"}, false},
        {"act.example.com/p", {"act.example.com"}, false},
        {"https://act.example.com:99999/p", {"act.example.com"}, false},
        {"https://act.example.com:x/p", {"act.example.com"}, false},
        {"", {"act.example.com"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ticketAllowed(c.page, kBase, c.hosts), c.allowed) << c.page;
        const std::string made = address(entry(c.page), player(), kBase, c.hosts);
        EXPECT_NE(made.find(c.allowed ? "&ticket=T1ck3t&" : "&ticket=&"), std::string::npos)
            << c.page;
    }
}

TEST(ActivityPageAddress, AWithheldTicketLogsTheHostAlone) {
    testing_support::LogCapture log;
    address(entry("https://other.example.com/p?q=1"), player(), kBase, {"act.example.com"});
    EXPECT_TRUE(log.contains("other.example.com"));
    EXPECT_FALSE(log.contains("T1ck3t"));
    EXPECT_FALSE(log.contains("q=1"));
}

}  // namespace
