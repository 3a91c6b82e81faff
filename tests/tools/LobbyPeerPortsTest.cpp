// The local lobby server's room servers take ports of their own copy: relative to the lobby's
// port, or free ones, and the lobby's answers name the ports taken.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

#include "LobbyLine.h"
#include "LocalServices.h"

namespace tools_test {
namespace {

using qor::Value;

// The rooms of game 10, then the forest party's room (game 108), in the scenario's order.
constexpr int kRoomOffsets[] = {11, 12, 13, 1};
// Has to stay the largest of kRoomOffsets: freePortWithRooms() uses it to keep the rooms' ports
// within range.
constexpr int kLastRoomOffset = 13;

// The port each game server of games 10 and 108 is announced on in the lobby's server list.
std::map<std::int64_t, int> announcedPorts(int lobbyPort) {
    LobbyLine line(lobbyPort);
    line.send(Value::record({{"opcode", "pt_cl_get_server_status_req"}, {"game_id_", 10}}));
    // Records that arrive ahead of the answer are taken too, which is why the answer is read from
    // the back.
    const auto answers = line.until("pt_lc_get_server_status_ack");
    std::map<std::int64_t, int> ports;
    if (answers.empty()) {
        // Records the failure without leaving the function; the empty map then fails the caller's
        // comparison as well.
        ADD_FAILURE() << "no server list";
        return ports;
    }
    const Value servers = answers.back()["server_status_"];
    // The list is indexed from 1, with its length as the last index.
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        if (servers[i]["game_id_"] == Value(10) || servers[i]["game_id_"] == Value(108)) {
            ports[servers[i]["server_id_"].asInteger()] =
                static_cast<int>(servers[i]["server_port_"].asInteger());
        }
    }
    return ports;
}

// Binds a loopback socket without listening on it, which is enough to tell whether the port is
// free. Port 0 takes one of the system's choice. Gives -1 when the port cannot be bound; otherwise
// the caller closes the socket.
int boundSocket(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A port that is free with the rooms' ports after it; 0 when none is found.
int freePortWithRooms() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Stays open while the ports after it are tried, so that the candidate remains taken
        // meanwhile.
        const int probe = boundSocket(0);
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        const int port = ntohs(address.sin_port);
        // The highest port is 65535, so 65522 is the last candidate that passes: 65522 + 13 =
        // 65535.
        bool free = port + kLastRoomOffset < 65536;
        for (const int offset : kRoomOffsets) {
            // After the first port that is taken, the remaining offsets are skipped and the next
            // attempt starts from a new candidate.
            const int fd = free ? boundSocket(port + offset) : -1;
            free = free && fd >= 0;
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::close(probe);
        if (free) {
            // Every socket tried here is closed by now, so the server can bind these ports itself.
            return port;
        }
    }
    return 0;
}

// Both copies run at the same time, and each lobby has to announce exactly the ports its own copy
// reports. Servers 10801 and 10802 share the fourth port, so five announced servers map to four
// ports.
TEST(LobbyPeerPorts, TwoCopiesSideBySideEachAnnounceTheirOwnRoomServers) {
    const auto first = LocalServices::start({"--port", "0"});
    const auto second = LocalServices::start({"--port", "0"});
    ASSERT_TRUE(first && second);
    for (const auto* copy : {first.get(), second.get()}) {
        // Ends the test on a wrong count, since the indexes 0 to 3 are read below.
        ASSERT_EQ(copy->roomPorts().size(), 4u);
        const auto ports = announcedPorts(copy->lobbyPort());
        EXPECT_EQ(ports, (std::map<std::int64_t, int>{{1001, copy->roomPorts()[0]},
                                                      {1002, copy->roomPorts()[1]},
                                                      {1003, copy->roomPorts()[2]},
                                                      {10801, copy->roomPorts()[3]},
                                                      {10802, copy->roomPorts()[3]}}));
        for (const int port : copy->roomPorts()) {
            // An announced port has to accept a connection too; the temporary line closes it again
            // at the end of the statement.
            EXPECT_TRUE(LobbyLine(port).connected()) << port;
        }
    }
    EXPECT_NE(first->roomPorts(), second->roomPorts());
}

// With a given lobby port the rooms follow from the offsets: a lobby on 40000 has its rooms on
// 40011, 40012, 40013 and 40001. Both the ports the copy reports and those the lobby announces are
// checked.
TEST(LobbyPeerPorts, RoomServersTakePortsRelativeToTheLobbysPort) {
    const int port = freePortWithRooms();
    // 0 means the search found nothing, and as an argument it would ask for free ports instead of
    // relative ones.
    ASSERT_NE(port, 0) << "no free ports";
    const auto copy = LocalServices::start({"--port", std::to_string(port)});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lobbyPort(), port);
    EXPECT_EQ(copy->roomPorts(), (std::vector<int>{port + 11, port + 12, port + 13, port + 1}));
    EXPECT_EQ(announcedPorts(port), (std::map<std::int64_t, int>{{1001, port + 11},
                                                                 {1002, port + 12},
                                                                 {1003, port + 13},
                                                                 {10801, port + 1},
                                                                 {10802, port + 1}}));
}

}  // namespace
}  // namespace tools_test
