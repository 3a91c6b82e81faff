#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "app/ResultCallbacks.h"

namespace {

constexpr const char* kTicket = "0123456789abcdef0123456789abcdefEXTRA";

std::string sessionText(const std::string& sessionInfo) {
    return R"({"SessionResultCode":0,"msg":"ok","sessionInfo":)" + sessionInfo + "}";
}

class ResultCallbacksTest : public core_tests::CoreFixture {
  protected:
    ResultCallbacksTest() : controller_(makeRecordingController()) {
        controller_.setSocketConfig(qor::Value::record({{"socketType", "TcpSockets"}}));
        app::defineResultCallbacks();
    }

    const qor::Value& address() const { return controller_.socketConfig; }

    core_tests::RecordingBaseLogic& controller_;
};

TEST_F(ResultCallbacksTest, ASessionResultArrivesHalfASecondLaterWithItsAddressInPlace) {
    const std::string text = sessionText(std::string(R"({"pid":"7","ticket":")") + kTicket +
                                         R"(","ip":"10.0.0.5","port":"7300"})");
    EXPECT_EQ(app::onSessionResult(text), 1);
    // The address is set at once, whatever the code.
    EXPECT_EQ(address()["lobbySocketConfig"]["socketIp"].toText(), "10.0.0.5");
    EXPECT_EQ(address()["lobbySocketConfig"]["socketPort"].toText(), "7300");
    EXPECT_EQ(address()["socketType"].toText(), "TcpSockets");
    clock_.advance(0.4);
    EXPECT_TRUE(controller_.arrivals.empty());
    clock_.advance(0.1);
    ASSERT_EQ(controller_.arrivals.size(), 1u);
    const auto& arrival = controller_.arrivals[0];
    EXPECT_EQ(arrival.handler, "onSessionResult");
    EXPECT_NEAR(arrival.time, 0.5, 1e-9);
    EXPECT_EQ(arrival.socketConfig["lobbySocketConfig"]["socketIp"].toText(), "10.0.0.5");
    EXPECT_EQ(arrival.result["sessionInfo"]["pid"].toText(), "7");
}

TEST_F(ResultCallbacksTest, AnAddressThatCannotBeUsedLeavesTheOldOne) {
    const char* infos[] = {
        R"({"pid":"7"})",
        R"({"pid":"7","ip":"10.0.0.5"})",
        R"({"pid":"7","port":"7300"})",
        R"({"pid":"7","ip":"","port":"7300"})",
        R"({"pid":"7","ip":"10.0.0.5","port":"seventy"})",
        R"({"pid":"7","ip":"10.0.0.5","port":"70000"})",
        R"({"pid":"7","ip":10,"port":"7300"})",
    };
    for (const char* info : infos) {
        SCOPED_TRACE(info);
        controller_.arrivals.clear();
        EXPECT_EQ(app::onSessionResult(sessionText(info)), 1);
        EXPECT_FALSE(address().has("lobbySocketConfig"));
        clock_.advance(0.5);
        EXPECT_EQ(controller_.arrivals.size(), 1u);
    }
}

TEST_F(ResultCallbacksTest, AResultWithoutSessionInfoIsStillHandedOn) {
    EXPECT_EQ(app::onSessionResult(R"({"SessionResultCode":3,"msg":"ended"})"), 1);
    EXPECT_FALSE(address().has("lobbySocketConfig"));
    clock_.advance(0.5);
    ASSERT_EQ(controller_.arrivals.size(), 1u);
    EXPECT_EQ(controller_.arrivals[0].result["SessionResultCode"], qor::Value(3));
}

TEST_F(ResultCallbacksTest, TwoResultsArriveInTheOrderOfTheirTimers) {
    app::onSessionResult(R"({"SessionResultCode":4})");
    clock_.advance(0.2);
    app::onSessionResult(R"({"SessionResultCode":0})");
    clock_.advance(0.3);
    ASSERT_EQ(controller_.arrivals.size(), 1u);
    clock_.advance(0.2);
    ASSERT_EQ(controller_.arrivals.size(), 2u);
    EXPECT_EQ(controller_.arrivals[0].result["SessionResultCode"], qor::Value(4));
    EXPECT_EQ(controller_.arrivals[1].result["SessionResultCode"], qor::Value(0));
}

TEST_F(ResultCallbacksTest, APayResultArrivesHalfASecondLater) {
    EXPECT_EQ(app::onPayResult(R"({"PayResultCode":0,"payInfo":{"boxId":3}})"), 1);
    clock_.advance(0.4);
    EXPECT_TRUE(controller_.arrivals.empty());
    clock_.advance(0.1);
    ASSERT_EQ(controller_.arrivals.size(), 1u);
    EXPECT_EQ(controller_.arrivals[0].handler, "onPayResult");
    EXPECT_EQ(controller_.arrivals[0].result["payInfo"]["boxId"], qor::Value(3));
}

TEST_F(ResultCallbacksTest, AvatarAndShareResultsAreHandledWithinTheCall) {
    EXPECT_EQ(app::onHeadImageResult(R"({"PlatformResultCode":0,"url":"a.png"})"), 1);
    ASSERT_EQ(controller_.arrivals.size(), 1u);
    EXPECT_EQ(controller_.arrivals[0].handler, "onHeadImageResult");
    EXPECT_EQ(controller_.arrivals[0].result["url"].toText(), "a.png");
    EXPECT_EQ(app::onShareResult(R"({"ShareResultCode":1})"), 1);
    ASSERT_EQ(controller_.arrivals.size(), 2u);
    EXPECT_EQ(controller_.arrivals[1].handler, "onShareResult");
}

TEST_F(ResultCallbacksTest, ATextThatIsNotAJsonRecordIsDropped) {
    const char* texts[] = {"", "{\"SessionResultCode\":", "not json", "42", "\"text\""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(app::onSessionResult(text), 1);
        EXPECT_EQ(app::onPayResult(text), 1);
        EXPECT_EQ(app::onHeadImageResult(text), 1);
        EXPECT_EQ(app::onShareResult(text), 1);
    }
    clock_.advance(1.0);
    EXPECT_TRUE(controller_.arrivals.empty());
    EXPECT_FALSE(address().has("lobbySocketConfig"));
}

TEST_F(ResultCallbacksTest, TheLogNamesTheCallbackAndNeverTheText) {
    const std::string text = sessionText(std::string(R"({"pid":"7","ticket":")") + kTicket +
                                         R"(","ip":"10.0.0.5","port":"7300"})");
    app::onSessionResult(text);
    app::onSessionResult("not json " + std::string(kTicket));
    app::onPayResult(R"({"PayResultCode":0,"payInfo":{"sign":"SIGNED-SECRET"}})");
    EXPECT_TRUE(log_.contains("onSessionResult"));
    EXPECT_TRUE(log_.contains("onPayResult"));
    EXPECT_FALSE(log_.contains("0123456789abcdef"));
    EXPECT_FALSE(log_.contains("SIGNED-SECRET"));
    EXPECT_FALSE(log_.contains("10.0.0.5"));
}

TEST_F(ResultCallbacksTest, BeforeTheLobbyStageDefinesThemTheCallbacksRefuse) {
    app::undefineResultCallbacks();
    EXPECT_EQ(app::onSessionResult(sessionText(R"({"ip":"10.0.0.5","port":"7300"})")), 0);
    EXPECT_EQ(app::onPayResult("{}"), 0);
    EXPECT_EQ(app::onHeadImageResult("{}"), 0);
    EXPECT_EQ(app::onShareResult("{}"), 0);
    clock_.advance(1.0);
    EXPECT_TRUE(controller_.arrivals.empty());
    EXPECT_FALSE(address().has("lobbySocketConfig"));
}

}  // namespace
