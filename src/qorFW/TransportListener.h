#pragma once

#include "platform/core/Value.h"

namespace qorFW {

// What a transport reports to the wrapper that owns it (SocketWrapper). A report may close or
// drop the transport that makes it.
class TransportListener {
  public:
    virtual ~TransportListener() = default;

    // A first open, and an open after a reconnect.
    virtual void onOpen() = 0;
    virtual void onReOpen() = 0;
    // One decoded message record; may throw, which the transport catches and logs.
    virtual void onMessage(const qor::Value& record) = 0;
    // The open connection was lost and a reconnect follows.
    virtual void onTempClose() = 0;
    // Closed for good.
    virtual void onClose() = 0;
    virtual void onError() = 0;
    // A connect attempt failed while reconnects were switched off.
    virtual void onConnectFailure() = 0;
};

}  // namespace qorFW
