#pragma once

#include "platform/core/Value.h"

namespace qorFW {

// A transport under a SocketWrapper (module qorFW.<socketType>): it connects, sends message
// records and reports every change of state to its wrapper. Main thread only.
class SocketTransport {
  public:
    virtual ~SocketTransport() = default;

    virtual void connect() = 0;
    // True when the record was handed on to be sent.
    virtual bool send(const qor::Value& record) = 0;
    // Ends the connection; reports nothing.
    virtual void close() = 0;
    virtual bool isReady() const = 0;
    // Allows or forbids reconnects after a loss from now on.
    virtual void setNeedReConn(bool need) = 0;
};

}  // namespace qorFW
