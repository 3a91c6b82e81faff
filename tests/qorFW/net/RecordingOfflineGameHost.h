#pragma once

#include <string>
#include <vector>

#include "platform/device/OfflineGameHost.h"

namespace net_test {

// Stands in for the host's offline game: keeps every body the client sends, with its time, and
// hands bodies back through the receiver the transport gave it.
class RecordingOfflineGameHost final : public platform::OfflineGameHost {
  public:
    struct Packet {
        std::string bytes;
        std::size_t count = 0;
        int flag = -1;
        double at = 0;
    };

    void sendPacket(std::string_view bytes, std::size_t count, int flag) override;
    void setReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
    void setDizhu(std::int64_t) override {}
    void receivePlyData(std::string_view, std::int64_t, std::string_view) override {}

    // Hands one body to the client, as the host's game would.
    void reply(std::string_view body);

    const std::vector<Packet>& packets() const { return packets_; }

  private:
    std::vector<Packet> packets_;
    Receiver receiver_;
};

}  // namespace net_test
