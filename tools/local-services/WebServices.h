#pragma once

#include <cstddef>

#include "PlayerState.h"
#include "WebPlayerAnswers.h"
#include "WebRoutes.h"
#include "support/HttpPeer.h"

namespace local_services {

// The local web services on a loopback port: the route table's answers, with the player's part
// answered from the player's state.
class WebServices {
  public:
    // On `port` (0: a free one); throws when it cannot be bound.
    WebServices(const WebRoutes& routes, PlayerState& state, int port);

    int port() const { return peer_.port(); }
    std::size_t requestCount() const { return peer_.requestCount(); }
    // Logs the requests that came since the last poll.
    void poll();

  private:
    const WebRoutes& routes_;
    WebPlayerAnswers answers_;
    // Last: it stops, and with it the handlers that use the answers, first.
    testing_support::HttpPeer peer_;
    std::size_t shown_ = 0;
};

}  // namespace local_services
