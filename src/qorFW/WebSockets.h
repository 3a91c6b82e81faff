#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/WebSocket.h"
#include "qorFW/SocketTransport.h"
#include "qorFW/TransportListener.h"

namespace qorFW {

// A transport that carries each message as one JSON text frame over the platform's WebSocket
// client, for game modules whose servers speak it. It never reconnects: a lost connection is
// reported once, as a close. Main thread only; the platform delivers its events there.
class WebSockets final : public SocketTransport, public std::enable_shared_from_this<WebSockets> {
  public:
    // The address is host + ":" + port + "/" + path, as given.
    static std::shared_ptr<WebSockets> create(std::weak_ptr<TransportListener> wrapper,
                                              std::string_view host, std::string_view port,
                                              std::string_view path);
    ~WebSockets() override;
    WebSockets(const WebSockets&) = delete;
    WebSockets& operator=(const WebSockets&) = delete;

    // Makes the WebSocket; nothing happens, and nothing is reported, when it cannot be made.
    void connect() override;
    // False, with an error line, unless the WebSocket is open.
    bool send(const qor::Value& record) override;
    // Closes and drops the WebSocket with its handlers.
    void close() override;
    bool isReady() const override;
    // Accepted and without effect.
    void setNeedReConn(bool) override {}

    const std::string& url() const { return url_; }
    bool hasSocket() const { return socket_ != nullptr; }

  private:
    WebSockets(std::weak_ptr<TransportListener> wrapper, std::string url);

    void onSocketMessage(const std::string& text);
    void onSocketClose();

    std::weak_ptr<TransportListener> ctrller_;
    std::string url_;
    std::unique_ptr<platform::WebSocket> socket_;
};

}  // namespace qorFW
