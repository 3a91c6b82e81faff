/*
 * Turns a host and port into socket addresses with getaddrinfo, on a detached thread or, for a
 * numeric host, directly on the caller's thread. The thread works on local variables and takes the
 * mutex only to store the outcome, so isDone() does not wait for a slow lookup. error() and
 * addresses() have their final values only once isDone() has returned true.
 */
#include "platform/net/AddressResolver.h"

#include <netdb.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Appends to found and leaves it as it was on an error. AI_NUMERICSERV accepts only digits as the
// port: "443" works, "https" gives an error code.
int lookUp(const std::string& host, const std::string& port, int flags,
           std::vector<SocketAddress>* found) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const int code = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    if (code != 0) {
        return code;
    }
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        SocketAddress address;
        address.family = entry->ai_family;
        address.length = entry->ai_addrlen;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        found->push_back(address);
    }
    freeaddrinfo(list);
    return 0;
}

}  // namespace

// Owned jointly by the resolver and its thread, so the thread can still store its answer after the
// resolver is destroyed.
struct AddressResolver::State {
    mutable std::mutex mutex;
    bool done = false;
    int error = 0;
    std::vector<SocketAddress> addresses;
};

AddressResolver::AddressResolver(std::string host, std::string port)
    : state_(std::make_shared<State>()) {
    std::thread([state = state_, host = std::move(host), port = std::move(port)] {
        std::vector<SocketAddress> found;
        const int error = lookUp(host, port, 0, &found);
        const std::lock_guard lock(state->mutex);
        state->error = error;
        state->addresses = std::move(found);
        state->done = true;
    }).detach();
}

AddressResolver::~AddressResolver() = default;

bool AddressResolver::isDone() const {
    const std::lock_guard lock(state_->mutex);
    return state_->done;
}

int AddressResolver::error() const {
    const std::lock_guard lock(state_->mutex);
    return state_->error;
}

std::vector<SocketAddress> AddressResolver::addresses() const {
    const std::lock_guard lock(state_->mutex);
    return state_->addresses;
}

bool AddressResolver::resolveNumeric(const std::string& host, const std::string& port,
                                     std::vector<SocketAddress>* addresses) {
    return lookUp(host, port, AI_NUMERICHOST, addresses) == 0;
}

}  // namespace platform
