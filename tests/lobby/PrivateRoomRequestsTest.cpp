// The private-room requests as the lobby peer decodes them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "platform/core/Json.h"
#include "platform/time/Clock.h"

namespace lobby_tests {
namespace {

// Values are compared by their JSON text, so a decoded field matches when it is written the same
// way, and a mismatch prints readable text.
std::string text(const Value& v) {
    return qor::toJson(v).text;
}

class PrivateRoomRequests : public LobbyTest {
  protected:
    PrivateRoomRequests() { session(); }
};

TEST_F(PrivateRoomRequests, ThePeerDecodesEachRequestWithItsFields) {
    // Each row pairs a call on the lobby with the opcode and fields the peer should see. Fields
    // not listed are not checked, and an empty list checks just that the request arrives.
    struct Case {
        const char* opcode;
        std::function<void(LobbyLogic&)> send;
        std::vector<std::pair<const char*, Value>> fields;
    };
    const std::vector<Case> cases = {
        {"pt_cl_get_private_room_data_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_room_data_req(); },
         {}},
        {"pt_cl_get_private_invite_info_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_invite_info_req("000000"); },
         {{"invite_code_", "000000"}}},
        {"pt_cl_get_private_room_rebate_award_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_room_rebate_award_req(54, "123456", 1); },
         {{"game_id_", 54}, {"invite_code_", "123456"}, {"type_", 1}}},
        {"pt_cl_get_private_game_log_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_game_log_req(); },
         {{"page_", 0}, {"count_", 10}}},
        {"pt_cl_get_private_game_statistics_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_game_statistics_req(1700000000); },
         {{"time_", 1700000000}}},
        {"pt_cl_get_private_room_log_data_req",
         [](LobbyLogic& l) { l.pt_cl_get_private_room_log_data_req(54, "654321"); },
         {{"game_id_", 54}, {"invite_code_", "654321"}}},
    };
    login();
    // One login serves the whole table. The opcodes differ from row to row, so a wait cannot be
    // met by an earlier row's request.
    for (const auto& c : cases) {
        c.send(lobby());
        ASSERT_TRUE(waitForRequest(c.opcode)) << c.opcode;
        const Value got = received(c.opcode);
        for (const auto& [field, expected] : c.fields) {
            EXPECT_EQ(text(got[field]), text(expected)) << c.opcode << " " << field;
        }
    }
}

// Left out, the code is sent as an empty text and the time is filled in from the platform clock.
TEST_F(PrivateRoomRequests, DefaultsAreAnEmptyCodeAndTheCurrentTime) {
    login();
    lobby().pt_cl_get_private_invite_info_req();
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_invite_info_req"));
    EXPECT_EQ(received("pt_cl_get_private_invite_info_req")["invite_code_"], Value(""));
    // The time is read before the request is sent and compared without tolerance, so the clock
    // must not pass into another second in between. The floor matches the whole seconds of the
    // field.
    const auto now =
        static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
    lobby().pt_cl_get_private_game_statistics_req();
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_game_statistics_req"));
    EXPECT_EQ(received("pt_cl_get_private_game_statistics_req")["time_"], Value(now));
}

}  // namespace
}  // namespace lobby_tests
