#include <gtest/gtest.h>

#include <stdexcept>

#include "lobby/LobbyFixture.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

class Routing : public LobbyTest {};

// The messages that have a handler in the lobby logic from the start.
const char* const kHandled[] = {
    "pt_lc_verity_ticket_ack",
    "pt_lc_send_user_data_change_not",
    "pt_lc_send_vip_data_change_not",
    "pt_lc_reload_user_data_ack",
    "pt_lc_user_data_broadcast_msg_not",
    "pt_lc_item_config_not",
    "pt_lc_send_friend_msg_not",
    "pt_bc_message_not",
    "pt_lc_server_data_not",
    "pt_lc_server_status_not",
    "pt_lc_get_server_status_not",
};

TEST_F(Routing, EveryMessageOfTheLoginAndThePushesHasItsHandler) {
    for (const char* opcode : kHandled) {
        EXPECT_TRUE(lobby().hasHandler(std::string(opcode) + "_handler")) << opcode;
    }
    EXPECT_FALSE(lobby().hasHandler("pt_lc_get_safe_data_ack_handler"));
}

TEST_F(Routing, AMessageWithAHandlerRaisesNoSocketEventAndOneWithoutDoes) {
    session();
    listen("MSG_SOCK_pt_lc_server_data_not");
    listen("MSG_SOCK_pt_lc_get_safe_data_ack");
    listen("MSG_SOCK_pt_pong");
    login();

    peer_.push(record("pt_lc_server_data_not"));
    peer_.push(record("pt_lc_get_safe_data_ack", {{"amount_", 700}}));
    ASSERT_TRUE(waitFor([this] { return !heard("MSG_SOCK_pt_lc_get_safe_data_ack").empty(); },
                        "the safe-box answer"));
    frames(3);
    EXPECT_TRUE(heard("MSG_SOCK_pt_lc_server_data_not").empty());
    const Value event = heard("MSG_SOCK_pt_lc_get_safe_data_ack").front();
    EXPECT_EQ(event["message"]["opcode"].asText(), "pt_lc_get_safe_data_ack");
    EXPECT_EQ(event["message"]["amount_"], Value(700));

    // The pongs that answer the pings after the handshake take the default road.
    EXPECT_TRUE(heard("MSG_SOCK_pt_pong").empty());
    ASSERT_TRUE(waitFor([this] { return !heard("MSG_SOCK_pt_pong").empty(); }, "a later pong"));
}

TEST_F(Routing, AMessageWithoutHandlerOrListenerIsDropped) {
    lobby().onSocketMessage(record("pt_lc_get_safe_data_ack"));
    EXPECT_TRUE(events_.empty());
}

// ---- the logic-event bus -----------------------------------------------------------------------

class EventBus : public LobbyTest {
  protected:
    void transition(bool on) { gBaseLogic->sceneManager->inTransition = on; }
    std::vector<std::string> order;
};

TEST_F(EventBus, EventsHeldBackInATransitionArriveInOrderWithThoseRaisedDuringTheReplay) {
    qorFW::HandlerPool pool;
    lobby().addLogicEvent(
        "MSG_A",
        [this](const Value& e) {
            order.push_back("A" + e["message"].toText());
            lobby().dispatchLogicEvent("MSG_C", Value("from A"));
        },
        pool);
    lobby().addLogicEvent(
        "MSG_B", [this](const Value&) { order.push_back("B"); }, pool);
    lobby().addLogicEvent(
        "MSG_C", [this](const Value& e) { order.push_back("C " + e["message"].toText()); }, pool);

    transition(true);
    lobby().dispatchLogicEvent("MSG_A", Value(1));
    lobby().dispatchLogicEvent("MSG_B");
    lobby().dispatchLogicEvent("MSG_NOBODY");
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(lobby().eventCache.length(), 3);

    lobby().dispatchCachedEvent();
    EXPECT_EQ(order, (std::vector<std::string>{"A1", "B", "C from A"}));
    EXPECT_EQ(lobby().eventCache.length(), 0);

    lobby().dispatchCachedEvent();
    EXPECT_EQ(order.size(), 3u);
    transition(false);
    lobby().dispatchLogicEvent("MSG_B");
    EXPECT_EQ(order.back(), "B");
}

TEST_F(EventBus, AFailingListenerLeavesTheRestOfTheCacheInPlace) {
    qorFW::HandlerPool pool;
    lobby().addLogicEvent(
        "MSG_FAIL", [](const Value&) { throw std::runtime_error("listener failed"); }, pool);
    lobby().addLogicEvent(
        "MSG_B", [this](const Value&) { order.push_back("B"); }, pool);
    transition(true);
    lobby().dispatchLogicEvent("MSG_FAIL");
    lobby().dispatchLogicEvent("MSG_B");

    EXPECT_THROW(lobby().dispatchCachedEvent(), std::runtime_error);
    ASSERT_EQ(lobby().eventCache.length(), 1);
    EXPECT_EQ(lobby().eventCache[1]["name"].asText(), "MSG_B");
    lobby().dispatchCachedEvent();
    EXPECT_EQ(order, std::vector<std::string>{"B"});
}

TEST_F(EventBus, ToTheCacheWhateverTheTransition) {
    lobby().dispatchEventToCache(Value::record({{"name", "MSG_B"}}));
    EXPECT_EQ(lobby().eventCache.length(), 1);
}

TEST_F(EventBus, AnOwnerRegisteringANameTwiceKeepsBothHandlesAndLosesBoth) {
    qorFW::HandlerPool pool;
    int calls = 0;
    lobby().addLogicEvent(
        "MSG_TWICE", [&calls](const Value&) { ++calls; }, pool);
    lobby().addLogicEvent(
        "MSG_TWICE", [&calls](const Value&) { calls += 10; }, pool);
    ASSERT_EQ(pool.entries().size(), 2u);
    lobby().dispatchLogicEvent("MSG_TWICE");
    EXPECT_EQ(calls, 11);

    for (const auto& [name, handle] : pool.entries()) {
        lobby().removeEventListener(name, handle);
    }
    lobby().dispatchLogicEvent("MSG_TWICE");
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace lobby_tests
