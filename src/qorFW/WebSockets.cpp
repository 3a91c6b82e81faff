#include "qorFW/WebSockets.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "qorFW/PacketCodec.h"

namespace qorFW {

std::shared_ptr<WebSockets> WebSockets::create(std::weak_ptr<TransportListener> wrapper,
                                               std::string_view host, std::string_view port,
                                               std::string_view path) {
    std::string url = std::string(host) + ":" + std::string(port) + "/" + std::string(path);
    return std::shared_ptr<WebSockets>(new WebSockets(std::move(wrapper), std::move(url)));
}

WebSockets::WebSockets(std::weak_ptr<TransportListener> wrapper, std::string url)
    : ctrller_(std::move(wrapper)), url_(std::move(url)) {}

WebSockets::~WebSockets() = default;

void WebSockets::connect() {
    socket_ = platform::WebSocket::open(url_);
    if (!socket_) {
        platform::Log::error("WebSockets: cannot open " + url_);
        return;
    }
    const std::weak_ptr<WebSockets> weak = weak_from_this();
    socket_->setOnOpen([weak] {
        if (const auto self = weak.lock()) {
            if (const auto wrapper = self->ctrller_.lock()) {
                wrapper->onOpen();
            }
        }
    });
    socket_->setOnMessage([weak](const std::string& text) {
        if (const auto self = weak.lock()) {
            self->onSocketMessage(text);
        }
    });
    socket_->setOnClose([weak] {
        if (const auto self = weak.lock()) {
            self->onSocketClose();
        }
    });
    socket_->setOnError([weak](const std::string& message) {
        platform::Log::info("WebSockets: " + message);
        if (const auto self = weak.lock()) {
            if (const auto wrapper = self->ctrller_.lock()) {
                wrapper->onError();
            }
        }
    });
}

bool WebSockets::isReady() const {
    return socket_ && socket_->readyState() == platform::WebSocket::State::Open;
}

bool WebSockets::send(const qor::Value& record) {
    if (!isReady()) {
        platform::Log::error("WebSockets:send() - socket is't ready");
        return false;
    }
    const qor::JsonWrite text = qor::toJson(record);
    if (!text.ok) {
        platform::Log::error("WebSockets:send() - " + text.error);
        return false;
    }
    return socket_->send(text.text);
}

void WebSockets::close() {
    if (socket_) {
        socket_->close();
        socket_.reset();
    }
}

void WebSockets::onSocketMessage(const std::string& text) {
    const auto self = shared_from_this();
    const qor::JsonRead read = qor::fromJson(text);
    if (!read.ok || !read.value.isTable()) {
        platform::Log::error("WebSockets: a frame that is no record: " + read.error);
        return;
    }
    PacketCodec::deliverRecord(read.value, [this](const qor::Value& record) {
        if (const auto wrapper = ctrller_.lock()) {
            wrapper->onMessage(record);
        }
    });
}

void WebSockets::onSocketClose() {
    const auto self = shared_from_this();
    if (const auto wrapper = ctrller_.lock()) {
        wrapper->onClose();
    }
    close();
}

}  // namespace qorFW
