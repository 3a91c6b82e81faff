/*
 * Drives HTTPPostRequest against a local HTTP peer and looks at what arrives on both sides. The
 * fixture sends the form, pumps a test clock until the callback has stored its Value in replies_,
 * and keeps pumping so that a second callback would show up in the count. A 200 reply with a JSON
 * body arrives decoded; the failures checked here arrive as nil. The log is captured too, since it
 * must tell failures apart without showing secrets.
 */
#include "qorFW/BaseFunctions/WebPost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/net/Http.h"
#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"

namespace {

using qor::Value;
using namespace qorFW;

class WebPost : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so pending requests are cancelled while replies_,
    // which their callbacks write to through this, still exists.
    ~WebPost() override { platform::Http::shared().cancelAll(); }

    // Posts and pumps until the callback ran, then a while longer to catch a second call.
    void post(const std::string& path, const Value& params) {
        HTTPPostRequest(peer_.url(path), params,
                        [this](const Value& reply) { replies_.push_back(reply); });
        // The 30-second limit lies above the request's own 20-second time-out, so a request that
        // times out still reports within this wait.
        pump_.until([this] { return !replies_.empty(); }, "the reply", 30.0);
        pump_.run(1.0);
    }

    testing_support::LogCapture log_;
    testing_support::TestClock clock_;
    // Built from clock_, which therefore has to be declared before it.
    testing_support::Pump pump_{clock_};
    testing_support::HttpPeer peer_;
    std::vector<Value> replies_;
};

TEST_F(WebPost, JsonReplyOf200IsDecoded) {
    peer_.reply("/svc", 200, R"({"ret":0,"list":[1,"二"]})", "application/json");
    post("/svc", Value::record({{"gameid", 41}, {"ver", "1.0.1.2"}, {"nick", "张 三&x"}}));
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_EQ(replies_[0]["ret"], Value(0));
    // Decoded lists are indexed from 1, so [2] is the second element.
    EXPECT_EQ(replies_[0]["list"][2], Value("二"));
    const auto requests = peer_.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].formValue("gameid"), "41");
    EXPECT_EQ(requests[0].formValue("ver"), "1.0.1.2");
    // The peer gives back the decoded field, so the space, the ampersand and the multibyte
    // characters must have survived form encoding.
    EXPECT_EQ(requests[0].formValue("nick"), "张 三&x");
    EXPECT_FALSE(log_.contains("HTTP ERROR"));
}

TEST_F(WebPost, DebugThreeDumpsTheExchangeWithSecretsMasked) {
    const int debug = app::DEBUG;
    app::DEBUG = 3;
    peer_.reply("/svc", 200, R"({"ret":0,"password":"pw-in-reply"})", "application/json");
    post("/svc", Value::record({{"password", "pw-in-form"}, {"pid", 7}}));
    // Put back before the first ASSERT, which would leave the test early and pass level 3 on to
    // later tests.
    app::DEBUG = debug;
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_EQ(replies_[0]["password"], Value("pw-in-reply"));
    EXPECT_TRUE(log_.contains("request " + peer_.url("/svc") + " returns 200"));
    EXPECT_TRUE(log_.contains("----HTTP getResponseString---- data for:" + peer_.url("/svc")));
    EXPECT_TRUE(log_.contains("----HTTP getResponseString response----"));
    EXPECT_TRUE(log_.contains("----HTTP getResponseString---end"));
    // Masking applies to the log alone: the callback and the peer both receive the real passwords.
    EXPECT_EQ(log_.text().find("pw-in-form"), std::string::npos);
    EXPECT_EQ(log_.text().find("pw-in-reply"), std::string::npos);
    EXPECT_EQ(peer_.requests()[0].formValue("password"), "pw-in-form");
}

// A nil Value for the parameters still sends a POST, with an empty form. The reply "[]" must
// decode to a table, which keeps an empty list distinct from the nil of a failure.
TEST_F(WebPost, NoParametersSendsNoFields) {
    peer_.reply("/svc", 200, "[]");
    post("/svc", Value());
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_TRUE(replies_[0].isTable());
    const auto requests = peer_.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_TRUE(requests[0].form.empty());
}

// A body that cannot be decoded does not swallow the callback: it runs once, with nil.
TEST_F(WebPost, BodyThatIsNotJsonGivesNothing) {
    peer_.reply("/svc", 200, "<html>busy</html>");
    post("/svc", Value::table());
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_TRUE(replies_[0].isNil());
}

// The caller sees the same nil as after a time-out or a refused connection, but this case writes
// no HTTP ERROR line.
TEST_F(WebPost, OtherStatusGivesNothingSilently) {
    post("/missing", Value::table());
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_TRUE(replies_[0].isNil());
    EXPECT_FALSE(log_.contains("HTTP ERROR"));
}

TEST_F(WebPost, TimeOutAfterTwentySecondsGivesNothingOnceWithTheSecretsMasked) {
    peer_.silent("/slow");
    const double start = clock_.now();
    post("/slow?pid=7&ticket=T0PSECRET&sign=abc", Value::table());
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_TRUE(replies_[0].isNil());
    // post pumps one more second after the reply, so that second is taken off: a start at 0 and an
    // end at 21 mean a time-out of 20.
    EXPECT_NEAR(clock_.now() - 1.0 - start, 20.0, 0.25);
    // The ticket and sign values are masked in the logged address, while pid stays readable.
    EXPECT_TRUE(
        log_.contains("HTTP ERROR " + peer_.url("/slow?pid=7&ticket=***&sign=***") + " timeout"));
    EXPECT_EQ(log_.text().find("T0PSECRET"), std::string::npos);
}

TEST_F(WebPost, ConnectionRefusedGivesNothing) {
    int port = 0;
    {
        // This peer exists just long enough to obtain a port. Once the scope closes nothing
        // listens there, so the connection is refused.
        testing_support::HttpPeer closed;
        port = closed.port();
    }
    HTTPPostRequest("http://127.0.0.1:" + std::to_string(port) + "/x", Value::table(),
                    [this](const Value& reply) { replies_.push_back(reply); });
    pump_.until([this] { return !replies_.empty(); }, "the failure", 30.0);
    pump_.run(1.0);
    ASSERT_EQ(replies_.size(), 1U);
    EXPECT_TRUE(replies_[0].isNil());
    EXPECT_TRUE(log_.contains("HTTP ERROR http://127.0.0.1:" + std::to_string(port) + "/x failed"));
}

TEST_F(WebPost, NoCallbackAndGoneOwnerAreSkipped) {
    peer_.reply("/svc", 200, "{}");
    HTTPPostRequest(peer_.url("/svc"), Value::table(), nullptr);
    auto owner = std::make_shared<int>(1);
    bool called = false;
    HTTPPostRequest(
        peer_.url("/svc"), Value::table(), [&](const Value&) { called = true; },
        std::weak_ptr<const void>(owner));
    // The request holds the owner weakly. Dropping the last strong reference before pumping means
    // the owner has gone by the time the reply is handled.
    owner.reset();
    // No callback will run here, so the wait watches the peer's request count instead of replies_.
    pump_.until([this] { return peer_.requestCount() >= 1; }, "the request without callback");
    pump_.run(1.0);
    // With nothing pending, the unset flag means the callback was skipped and is not merely late.
    EXPECT_EQ(platform::Http::shared().pendingCount(), 0U);
    EXPECT_FALSE(called);
}

}  // namespace
