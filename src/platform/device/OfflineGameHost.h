#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// The host application's offline game against robots (the host object gSgameMger), which plays
// the server side of a connection tagged "sgame": it takes each message body the client sends
// and hands its own bodies back to the receiver it was given. No desktop build has one.
class OfflineGameHost {
  public:
    // Takes one whole message body, without a header.
    using Receiver = std::function<void(std::string_view body)>;

    virtual ~OfflineGameHost() = default;

    // One body the client sends, its byte count, and 0.
    virtual void sendPacket(std::string_view bytes, std::size_t count, int flag) = 0;
    // Where the host's bodies go from now on; an empty receiver stops them.
    virtual void setReceiver(Receiver receiver) = 0;
    // The base stake of the next offline game.
    virtual void setDizhu(std::int64_t baseStake) = 0;
    // The player of the next offline game: account id as text, sex and nickname.
    virtual void receivePlyData(std::string_view guid, std::int64_t sex,
                                std::string_view nickname) = 0;

    // The host's object, or nullptr when the host has none.
    static OfflineGameHost* shared();
    // Installs the host's object; nullptr removes it.
    static void install(std::shared_ptr<OfflineGameHost> host);
};

}  // namespace platform
