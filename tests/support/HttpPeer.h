#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using HttpPeerFields = std::multimap<std::string, std::string>;

// What the peer got: one entry per request, in the order they came.
struct HttpPeerRequest {
    std::string method;
    std::string path;
    HttpPeerFields query;
    HttpPeerFields form;  // the fields of a form-encoded body
    std::string body;
    // The request target as sent: the path and the query, still encoded.
    std::string target;

    // The first value of a query or form field; empty when missing.
    std::string queryValue(const std::string& name) const;
    std::string formValue(const std::string& name) const;
};

struct HttpPeerReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    HttpPeerFields headers;
    // Faults. A Content-Length other than the body's; the connection is closed after the body.
    std::optional<std::size_t> announcedLength;
    // Holds the answer back until the peer is released or stops.
    bool hold = false;
};

// A loopback HTTP server (cpp-httplib) on a free port of 127.0.0.1, on its own threads.
// Routes map a path to a handler; any method reaches it. An unknown path answers 404.
// Handlers run on the peer's threads and must not touch qor::Value.
class HttpPeer {
  public:
    using Handler = std::function<HttpPeerReply(const HttpPeerRequest&)>;

    // Listens on `port`, or on a free one when 0; returns once it is listening.
    explicit HttpPeer(int port = 0);
    // Releases held answers and stops cleanly.
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" followed by `pathAndQuery`.
    std::string url(const std::string& pathAndQuery) const;

    void route(const std::string& path, Handler handler);
    void reply(const std::string& path, int status, std::string body,
               std::string contentType = "text/plain");
    // Never answers in time: the request is held until release() or the peer stops.
    void silent(const std::string& path);
    // Answers with `body`, but only once released: a reply that comes late.
    void held(const std::string& path, std::string body, std::string contentType = "text/plain");
    // Announces the whole body but sends only its first `sentBytes`, then closes.
    void cutShort(const std::string& path, std::string body, std::size_t sentBytes);
    // Sends `body` under a Content-Length of `announced`, then closes.
    void wrongLength(const std::string& path, std::string body, std::size_t announced);

    // Lets every held answer go.
    void release();

    std::vector<HttpPeerRequest> requests() const;
    std::size_t requestCount() const;
    std::size_t heldCount() const;
    // Of these addresses, how many go to a peer of this process and are not held back there on
    // purpose: answers a peer is about to give.
    static std::size_t answersOnTheirWay(const std::vector<std::string>& addresses);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testing_support
