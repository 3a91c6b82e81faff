#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "support/HttpPeer.h"

namespace local_services {

// The route table of the local web services (the format is told in the web-services program):
// each route's answer read from its file at start. Read on the loop's thread; the answers are
// plain texts, which the peer's threads may use.
class WebRoutes {
  public:
    // Gives the handler of `path` in place of the answer of its file `body`, or nothing to keep
    // the file's answer.
    using Decorator = std::function<std::optional<testing_support::HttpPeer::Handler>(
        const std::string& path, const std::string& body)>;

    // The table of the file; nothing, with the reason on stderr, when it or one of its files
    // cannot be used.
    static std::optional<WebRoutes> read(const std::filesystem::path& table);

    // The table's "port", 9090 when it names none.
    int port() const { return port_; }
    // A number of the table's "player" section; `fallback` when it has none.
    std::int64_t playerSetting(const std::string& name, std::int64_t fallback) const;
    // The answer of the first route whose path ends in `pathEnd` and answers its one file;
    // empty when there is none.
    std::string answerEndingIn(std::string_view pathEnd) const;
    // The answers of every route whose path ends in `pathEnd` and picks its file by a field.
    std::vector<std::string> choicesEndingIn(std::string_view pathEnd) const;

    // Answers every route on `peer`, through `decorate`. When the peer listens on another port
    // than the table's, the answers name the peer's port in place of the table's.
    void serveOn(testing_support::HttpPeer& peer, const Decorator& decorate) const;
    std::size_t routeCount() const;
    // Writes one line per request after the first `shown`: the method and the path, never the
    // query, which may carry a ticket.
    void logRequests(const testing_support::HttpPeer& peer, std::size_t& shown) const;

  private:
    // The answers of a route that picks its file by the value of one query or form field.
    struct QueryRoute {
        std::string field;
        std::map<std::string, std::string> bodies;
    };

    static std::optional<QueryRoute> readQueryRoute(const std::filesystem::path& folder,
                                                    const qor::Value& entry);
    bool readFiles(const std::filesystem::path& folder, const qor::Value& routes);
    bool readUserLists(const std::filesystem::path& folder, const qor::Value& lists);
    bool knows(const std::string& path) const;

    int port_ = 9090;
    std::map<std::string, std::int64_t> player_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, std::string> pictures_;
    std::map<std::string, QueryRoute> byQuery_;
    // Per route, the answer for each uid, made at start: the peer's threads touch no Value.
    std::map<std::string, std::map<std::string, std::string>> userLists_;
};

}  // namespace local_services
