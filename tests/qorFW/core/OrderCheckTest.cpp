#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "CoreFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

using qor::Value;
using testing_support::HttpPeerReply;
using testing_support::HttpPeerRequest;
using Assistant = moduleMarvessaLobby::LobbyLogic::assistantType;

constexpr const char* kPath = "/vou/pay/result";
constexpr const char* kTicket = "ABCDEF0123456789ABCDEF0123456789";

HttpPeerReply reply(int status, std::string body, std::string contentType = "text/plain") {
    HttpPeerReply made;
    made.status = status;
    made.body = std::move(body);
    made.contentType = std::move(contentType);
    return made;
}

HttpPeerReply json(std::string body) {
    return reply(200, std::move(body), "application/json");
}

class OrderCheckTest : public core_tests::CoreFixture {
  protected:
    OrderCheckTest() : controller_(makeController()), pump_(clock_) {
        showScenePage("LobbyScene");
        app::URL = Value::table();
        app::URL["CHECK_ORDER"] =
            web_.url(std::string(kPath) + "?pid={pid}&ticket={ticket}&order={order}&pn={pn}");
        controller_.packageName = "com.qorvath.qelt";
        auto& user = controller_.lobbyLogic->userData;
        user["ply_guid_"] = 20001;
        user["ply_ticket_"] = kTicket;
    }
    ~OrderCheckTest() override { app::URL = Value(); }

    Value shownBox() const {
        const auto page = moduleMarvessaLobby::lobbyLogic()->ExchangeConfirmBox;
        return page ? page->initParam : Value();
    }

    // Steps until the request count reaches `count` and its reply has been acted on.
    bool untilAnswered(std::size_t count) {
        return pump_.until(
            [&] {
                return web_.requestCount() >= count &&
                       (controller_.orderCheckSchedule != 0 || !shownBox().isNil());
            },
            "the order check's reply");
    }

    void expectNothingLogged() const {
        for (const auto& line : log_.lines()) {
            EXPECT_EQ(line.find(kTicket), std::string::npos) << line;
            EXPECT_EQ(line.find(kPath), std::string::npos) << line;
        }
    }

    qorFW::BaseLogic& controller_;
    testing_support::HttpPeer web_;
    testing_support::Pump pump_;
};

TEST_F(OrderCheckTest, AnAnswerWithATextShowsIt) {
    web_.reply(kPath, 200, R"({"ret": 0, "desc": "充值成功\n已到账\r\n"})", "application/json");
    controller_.checkOrder("201412250001");
    ASSERT_TRUE(pump_.until([&] { return !shownBox().isNil(); }, "the result box"));
    const Value box = shownBox();
    EXPECT_EQ(box["type"], Value(Assistant::AssistantPayRet));
    EXPECT_EQ(box["showmsg"].toText(), "主人，充值成功已到账");
    EXPECT_EQ(box["ret"], Value(0));

    ASSERT_EQ(web_.requestCount(), 1u);
    const HttpPeerRequest request = web_.requests()[0];
    EXPECT_EQ(request.queryValue("pid"), "20001");
    EXPECT_EQ(request.queryValue("ticket"), kTicket);
    EXPECT_EQ(request.queryValue("order"), "201412250001");
    EXPECT_EQ(request.queryValue("pn"), "com.qorvath.qelt");
    expectNothingLogged();
}

TEST_F(OrderCheckTest, AnAnswerWithoutTextShowsNothingAndEndsThePoll) {
    web_.reply(kPath, 200, R"({"ret": 0, "desc": ""})", "application/json");
    controller_.checkOrder("7");
    ASSERT_TRUE(pump_.until([&] { return web_.requestCount() == 1; }, "the request"));
    pump_.run(12);
    EXPECT_TRUE(shownBox().isNil());
    EXPECT_EQ(web_.requestCount(), 1u);
}

TEST_F(OrderCheckTest, AFinalFailureShowsItsText) {
    std::atomic<int> asked{0};
    web_.route(kPath, [&asked](const HttpPeerRequest&) {
        return ++asked < 3 ? json(R"({"ret": 1})") : json(R"({"ret": -3, "desc": "订单已取消"})");
    });
    controller_.checkOrder("7");
    ASSERT_TRUE(pump_.until([&] { return !shownBox().isNil(); }, "the result box", 30));
    EXPECT_EQ(web_.requestCount(), 3u);
    EXPECT_EQ(shownBox()["ret"], Value(-3));
    EXPECT_EQ(shownBox()["showmsg"].toText(), "订单已取消");
}

// No usable answer: six requests 5 s apart, then the result box of ret -2.
TEST_F(OrderCheckTest, SixRequestsFiveSecondsApartThenTheBox) {
    std::atomic<int> asked{0};
    web_.route(kPath, [&asked](const HttpPeerRequest&) {
        // Failures of every kind: a server error, a body that is not JSON, another ret.
        const int n = ++asked;
        if (n % 3 == 1) {
            return reply(500, "oops");
        }
        return n % 3 == 2 ? json("not json") : json(R"({"ret": 7, "desc": "处理中"})");
    });
    controller_.checkOrder("7");
    for (std::size_t made = 1; made <= 5; ++made) {
        SCOPED_TRACE(made);
        ASSERT_TRUE(untilAnswered(made));
        EXPECT_TRUE(shownBox().isNil());
        pump_.run(4.8);
        EXPECT_EQ(web_.requestCount(), made);
        ASSERT_TRUE(
            pump_.until([&] { return web_.requestCount() == made + 1; }, "the next request", 0.5));
    }
    ASSERT_TRUE(pump_.until([&] { return !shownBox().isNil(); }, "the result box"));
    EXPECT_EQ(shownBox()["type"], Value(Assistant::AssistantPayRet));
    EXPECT_EQ(shownBox()["ret"], Value(-2));
    EXPECT_TRUE(shownBox()["showmsg"].isNil());
    pump_.run(12);
    EXPECT_EQ(web_.requestCount(), 6u);
    expectNothingLogged();
}

TEST_F(OrderCheckTest, AResetCancelsThePendingPollAndTheReplyUnderWay) {
    web_.reply(kPath, 500, "oops");
    controller_.checkOrder("7");
    ASSERT_TRUE(untilAnswered(1));
    controller_.resetOrderCheckSchedule();
    EXPECT_EQ(controller_.orderCheckSchedule, 0u);
    pump_.run(12);
    EXPECT_EQ(web_.requestCount(), 1u);

    // A reply that arrives after the reset is dropped.
    web_.route(kPath, [](const HttpPeerRequest&) {
        HttpPeerReply held = json(R"({"ret": -2, "desc": "x"})");
        held.hold = true;
        return held;
    });
    controller_.checkOrder("8");
    ASSERT_TRUE(pump_.until([&] { return web_.heldCount() == 1; }, "the held request"));
    controller_.resetOrderCheckSchedule();
    web_.release();
    pump_.run(2);
    EXPECT_TRUE(shownBox().isNil());
}

TEST_F(OrderCheckTest, NoRequestWithoutAnOrderOrATicket) {
    web_.reply(kPath, 200, R"({"ret": 0, "desc": "x"})", "application/json");
    controller_.checkOrder("");
    controller_.lobbyLogic->userData["ply_ticket_"] = Value();
    controller_.checkOrder("7");
    pump_.run(1);
    EXPECT_EQ(web_.requestCount(), 0u);
}

}  // namespace
