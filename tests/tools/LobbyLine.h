#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/PacketCodec.h"

namespace tools_test {

// One loopback connection to a lobby server, speaking the client's codec: records go out framed,
// what comes back is decoded in order. Every wait is bounded by real time.
class LobbyLine {
  public:
    explicit LobbyLine(int port);
    ~LobbyLine();
    LobbyLine(const LobbyLine&) = delete;
    LobbyLine& operator=(const LobbyLine&) = delete;

    bool connected() const { return socket_ >= 0; }
    void send(const qor::Value& record);
    // Every record received up to the first named `opcode`, that one last; they are taken. Empty
    // when none named so comes within `seconds` (nothing is taken then).
    std::vector<qor::Value> until(std::string_view opcode, double seconds = 20);

  private:
    // Reads what comes within `milliseconds`; false when the connection has ended.
    bool receive(int milliseconds);

    int socket_ = -1;
    qorFW::PacketCodec codec_;
    std::vector<qor::Value> received_;
};

// The names of the records, in order.
std::vector<std::string> namesOf(const std::vector<qor::Value>& records);

}  // namespace tools_test
