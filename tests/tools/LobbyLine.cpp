/*
 * Talks to a server on the loopback address through a blocking socket, with a codec that packs
 * outgoing records and unpacks incoming bytes. Decoded records gather in received_, and until()
 * alternates between searching them and reading more until its deadline.
 */
#include "LobbyLine.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace tools_test {

LobbyLine::LobbyLine(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ >= 0 &&
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket_);
        // Marks the line as unconnected; send() then does nothing and until() can return only an
        // empty list.
        socket_ = -1;
    }
}

LobbyLine::~LobbyLine() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

void LobbyLine::send(const qor::Value& record) {
    if (socket_ < 0 || !codec_.PackPacket(record)) {
        return;
    }
    const auto bytes = codec_.sendPack().bytes();
    std::size_t sent = 0;
    // The kernel may take only part of the bytes, so the rest is offered again.
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the test process.
        const ssize_t count =
            ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

bool LobbyLine::receive(int milliseconds) {
    pollfd ready{socket_, POLLIN, 0};
    if (socket_ < 0) {
        return false;
    }
    // Silence is not an end of the connection; the deadline in until() decides when to give up.
    if (::poll(&ready, 1, milliseconds) <= 0) {
        return true;
    }
    char buffer[8192];
    const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
    if (count <= 0) {
        return false;
    }
    // A chunk from TCP need not line up with records, so the callback collects whatever the codec
    // has completed.
    codec_.onRecv_(std::string_view(buffer, static_cast<std::size_t>(count)),
                   [this](const qor::Value& record) { received_.push_back(record); });
    return true;
}

std::vector<qor::Value> LobbyLine::until(std::string_view opcode, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (true) {
        for (std::size_t i = 0; i < received_.size(); ++i) {
            if (received_[i]["opcode"].toText() == opcode) {
                // With a, b, c received, asking for b returns a and b and leaves c for the next
                // call.
                std::vector<qor::Value> taken(received_.begin(),
                                              received_.begin() + static_cast<long>(i) + 1);
                received_.erase(received_.begin(), received_.begin() + static_cast<long>(i) + 1);
                return taken;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Records read so far stay in received_, so a later call for another opcode can still find
        // them.
        if (left.count() <= 0 || !receive(static_cast<int>(left.count()))) {
            return {};
        }
    }
}

std::vector<std::string> namesOf(const std::vector<qor::Value>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) {
        names.push_back(record["opcode"].toText());
    }
    return names;
}

}  // namespace tools_test
