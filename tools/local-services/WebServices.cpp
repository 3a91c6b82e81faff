/*
 * Joins the route table, the player's answers and the peer, and logs requests whenever the caller
 * polls. `routes` and `state` are kept by reference and must outlive the object.
 */
#include "WebServices.h"

#include <iostream>

namespace local_services {

WebServices::WebServices(const WebRoutes& routes, PlayerState& state, int port)
    : routes_(routes), answers_(state, routes), peer_(port) {
    // Each one-file JSON route is offered to the player's answers first; those they decline keep
    // the file's text.
    routes_.serveOn(peer_, [this](const std::string& path, const std::string& body) {
        return answers_.decorate(path, body);
    });
    std::cout << "web-services: listening on 127.0.0.1:" << peer_.port() << " with "
              << routes_.routeCount() << " routes" << std::endl;
}

void WebServices::poll() {
    routes_.logRequests(peer_, shown_);
}

}  // namespace local_services
