#pragma once

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SocketAddress {
    int family = AF_UNSPEC;
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// Resolves a host name and port to TCP addresses on a background thread, so that the frame
// loop never waits for a name server. Dropping the resolver abandons the answer; the thread
// ends on its own.
class AddressResolver {
  public:
    AddressResolver(std::string host, std::string port);
    ~AddressResolver();
    AddressResolver(const AddressResolver&) = delete;
    AddressResolver& operator=(const AddressResolver&) = delete;

    bool isDone() const;
    // Once done: 0 and the addresses, or the resolver's EAI_* code.
    int error() const;
    std::vector<SocketAddress> addresses() const;

    // Resolves a numeric address at once, without a thread. False when `host` is not numeric.
    static bool resolveNumeric(const std::string& host, const std::string& port,
                               std::vector<SocketAddress>* addresses);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
