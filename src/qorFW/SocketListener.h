#pragma once

#include <cstdint>

#include "platform/core/Value.h"

namespace qorFW {

// The owner of a SocketWrapper (the lobby logic, a game module's logic): told of every event of
// its connection. onSocketOpen and onSocketMessage are required; the others do nothing unless
// the owner overrides them.
class SocketListener {
  public:
    virtual ~SocketListener() = default;

    // The first pt_pong after a first open; for "sgame", at once in connect.
    virtual void onSocketOpen() = 0;
    // Every message that the handshake and the chat filter let through.
    virtual void onSocketMessage(const qor::Value& message) = 0;
    // The first pt_pong after a reopen.
    virtual void onSocketReOpen() {}
    // The open connection was lost and the transport reconnects.
    virtual void onSocketTempClose() {}
    // Closed for good.
    virtual void onSocketClose() {}
    // A connect attempt failed while reconnects were switched off.
    virtual void onConnectFailure() {}
    // Just before each ping after the handshake, with the ping's time in whole seconds.
    virtual void onSendPing(std::int64_t /*now*/) {}

    // Written by the wrapper: 0 at a first open, 1 at a reopen.
    int onReOpened = 0;
};

}  // namespace qorFW
