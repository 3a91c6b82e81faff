/*
 * Runs a real HTTP server on the loopback interface whose answers a test scripts by path. Workers
 * of the server record each request, look up its handler and send the reply, which can be held
 * back or given a false length. Each peer's mutex guards its routes, records and hold state, since
 * test and workers use them at once. A process-wide registry adds up live ports and held answers
 * over all peers. Where both mutexes are needed, the peer's is taken before the registry's; the
 * reverse order could deadlock.
 */
#include "support/HttpPeer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

constexpr const char* kHost = "127.0.0.1";
// An idle kept-alive connection holds a worker, and stopping waits for it: keep the wait short.
constexpr time_t kKeepAliveSeconds = 1;

// The ports of the live peers and the answers they hold back, for answersOnTheirWay().
struct Registry {
    std::mutex mutex;
    std::multiset<int> ports;
    // Counts over all live peers, while the counter in State covers one peer.
    std::size_t held = 0;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

// The port of an address on 127.0.0.1; 0 for any other.
int loopbackPort(const std::string& address) {
    const std::string prefix = std::string("http://") + kHost + ":";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (address.rfind(prefix, 0) != 0) {
        return 0;
    }
    try {
        // Parsing stops at the first character that is not a digit, so "8080/list" gives 8080.
        // Text without a leading number, or one too large for int, throws and ends up as 0.
        return std::stoi(address.substr(prefix.size()));
    } catch (const std::exception&) {
        return 0;
    }
}

// A missing field and one with an empty value both give an empty string; callers who must tell
// them apart have to search the fields themselves.
std::string firstValue(const HttpPeerFields& fields, const std::string& name) {
    const auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// Query and form are parsed separately, because httplib merges both into request.params and a test
// could no longer tell where a field came from.
HttpPeerRequest recordOf(const httplib::Request& request) {
    HttpPeerRequest record{request.method, request.path, {}, {}, request.body, request.target};
    const auto question = request.target.find('?');
    if (question != std::string::npos) {
        httplib::detail::parse_query_text(request.target.substr(question + 1), record.query);
    }
    // Only the beginning of the header is compared, so a type followed by "; charset=utf-8" still
    // counts as a form.
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) ==
        0) {
        httplib::detail::parse_query_text(request.body, record.form);
    }
    return record;
}

HttpPeerReply notFound() {
    HttpPeerReply reply;
    reply.status = 404;
    reply.body = "not found";
    return reply;
}

// Sends `body` under a Content-Length of `announced`. A short body is followed by an abort,
// which closes the connection; a long one by "Connection: close".
void answerWithLength(httplib::Response& response, const HttpPeerReply& reply,
                      std::size_t announced) {
    // httplib calls the provider after the handler has returned, when the reply is gone, so the
    // lambda shares ownership of its own copy.
    auto body = std::make_shared<std::string>(reply.body);
    response.set_header("Connection", "close");
    response.set_content_provider(announced, reply.contentType,
                                  [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      // The first call sends the whole body. With 4 bytes sent
                                      // under a length of 10, httplib asks again at offset 4, and
                                      // false makes it drop the connection. With 10 bytes under a
                                      // length of 4 the announced length is already passed and no
                                      // second call comes. An empty body aborts at once.
                                      if (offset != 0 || body->empty()) {
                                          return false;
                                      }
                                      sink.write(body->data(), body->size());
                                      return true;
                                  });
}

void changeHeldEverywhere(int change) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    // Adding -1 to the unsigned count wraps round to one less, which holds as long as each
    // decrease follows its own increase.
    shared.held += change;
}

}  // namespace

std::string HttpPeerRequest::queryValue(const std::string& name) const {
    return firstValue(query, name);
}

std::string HttpPeerRequest::formValue(const std::string& name) const {
    return firstValue(form, name);
}

// Everything the worker threads touch. They reach it through a plain pointer, so the destructor
// must join the server thread before this goes away.
struct HttpPeer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable releasedOrStopping;
    std::map<std::string, Handler> routes;
    std::vector<HttpPeerRequest> requests;
    std::size_t held = 0;
    // Grows with each release and is never reset; a waiting request compares it with the value it
    // saw on arrival.
    std::uint64_t releases = 0;
    bool stopping = false;

    void serve(const httplib::Request& request, httplib::Response& response);
    void holdUntilReleased();
};

// Runs on a worker thread of httplib. The request is recorded before it is answered, so held and
// unrouted requests show up in the records too.
void HttpPeer::State::serve(const httplib::Request& request, httplib::Response& response) {
    HttpPeerRequest record = recordOf(request);
    Handler handler;
    {
        const std::lock_guard lock(mutex);
        requests.push_back(record);
        const auto it = routes.find(record.path);
        if (it != routes.end()) {
            // The handler is copied out and called without the lock. It may therefore call back
            // into the peer, or have its route replaced meanwhile, without a deadlock or a
            // dangling handler.
            handler = it->second;
        }
    }
    const HttpPeerReply reply = handler ? handler(record) : notFound();
    if (reply.hold) {
        holdUntilReleased();
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    if (reply.announcedLength) {
        answerWithLength(response, reply, *reply.announcedLength);
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

void HttpPeer::State::holdUntilReleased() {
    std::unique_lock lock(mutex);
    ++held;
    changeHeldEverywhere(+1);
    // Remembers the count on arrival: a request that sees 2 waits for 3, so an earlier release
    // does not let it through. One release frees all requests waiting at that moment. Stopping
    // ends the wait as well.
    const std::uint64_t seen = releases;
    releasedOrStopping.wait(lock, [&] { return stopping || releases != seen; });
    changeHeldEverywhere(-1);
    --held;
}

HttpPeer::HttpPeer(int port) : state_(std::make_shared<State>()) {
    auto& server = state_->server;
    // Captures a plain pointer: the server lives inside the state, and a shared pointer kept in
    // its handlers would keep the state alive for good.
    const auto serve = [state = state_.get()](const httplib::Request& request,
                                              httplib::Response& response) {
        state->serve(request, response);
    };
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    // Each path goes to serve, which does the routing itself, so routes can be added or changed
    // while the server runs.
    server.Get(".*", serve);
    server.Post(".*", serve);
    // Port 0 lets the system pick a free port, and the chosen one is stored at once; a negative
    // result means failure. A fixed port is stored only after binding succeeded.
    const bool bound = port == 0 ? (state_->port = server.bind_to_any_port(kHost)) > 0
                                 : server.bind_to_port(kHost, port);
    if (!bound) {
        // Thrown before the thread starts and the port is registered, so there is nothing to join
        // or unregister.
        throw std::runtime_error("HttpPeer cannot listen");
    }
    if (port != 0) {
        state_->port = port;
    }
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    // The socket already listens; wait for the accept loop too, so that stop() reaches it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    const std::lock_guard lock(registry().mutex);
    registry().ports.insert(state_->port);
}

HttpPeer::~HttpPeer() {
    {
        auto& shared = registry();
        const std::lock_guard lock(shared.mutex);
        // Erases a single entry through its iterator; erasing by value would remove all equal
        // ports from the multiset.
        shared.ports.erase(shared.ports.find(state_->port));
    }
    {
        const std::lock_guard lock(state_->mutex);
        // Held requests must be woken before the server stops: the listening thread ends only
        // after its workers are done, so a worker still waiting would block the join below.
        state_->stopping = true;
    }
    state_->releasedOrStopping.notify_all();
    state_->server.stop();
    state_->thread.join();
}

int HttpPeer::port() const {
    return state_->port;
}

std::string HttpPeer::url(const std::string& pathAndQuery) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(state_->port) + pathAndQuery;
}

// Replaces an earlier handler for the same path. The path must match exactly and without a query,
// as the lookup uses the request's path alone.
void HttpPeer::route(const std::string& path, Handler handler) {
    const std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(handler);
}

void HttpPeer::reply(const std::string& path, int status, std::string body,
                     std::string contentType) {
    HttpPeerReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    route(path, [reply](const HttpPeerRequest&) { return reply; });
}

// Gives no answer until release() or the peer's destruction ends the wait; then the default reply
// goes out.
void HttpPeer::silent(const std::string& path) {
    route(path, [](const HttpPeerRequest&) {
        HttpPeerReply reply;
        reply.hold = true;
        return reply;
    });
}

void HttpPeer::held(const std::string& path, std::string body, std::string contentType) {
    HttpPeerReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    reply.hold = true;
    route(path, [reply](const HttpPeerRequest&) { return reply; });
}

void HttpPeer::cutShort(const std::string& path, std::string body, std::size_t sentBytes) {
    // The full length is taken before the body is cut: 10 bytes with sentBytes 4 announce 10 and
    // send 4. A sentBytes beyond the size leaves the body whole and the length true.
    const std::size_t announced = body.size();
    body.resize(std::min(sentBytes, body.size()));
    wrongLength(path, std::move(body), announced);
}

void HttpPeer::wrongLength(const std::string& path, std::string body, std::size_t announced) {
    HttpPeerReply reply;
    reply.body = std::move(body);
    reply.contentType = "application/octet-stream";
    reply.announcedLength = announced;
    route(path, [reply](const HttpPeerRequest&) { return reply; });
}

void HttpPeer::release() {
    {
        const std::lock_guard lock(state_->mutex);
        // Changed under the lock, so a request between checking its condition and falling asleep
        // cannot miss the wake-up. Requests arriving later wait for the next release.
        ++state_->releases;
    }
    state_->releasedOrStopping.notify_all();
}

// Returns a copy taken under the lock, since workers may append while the caller reads.
std::vector<HttpPeerRequest> HttpPeer::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::size_t HttpPeer::requestCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

// A request is recorded before it is counted as held, so once this is nonzero the held request is
// already in requests().
std::size_t HttpPeer::heldCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->held;
}

// Counts the given addresses that point to a live peer and subtracts the held answers: three such
// addresses with one answer held give 2. Addresses elsewhere, or at a port no peer listens on, add
// nothing. The held count covers all peers, not just those listed, so the result is kept from
// dropping below 0.
std::size_t HttpPeer::answersOnTheirWay(const std::vector<std::string>& addresses) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    std::size_t atPeers = 0;
    for (const auto& address : addresses) {
        const int port = loopbackPort(address);
        atPeers += port != 0 && shared.ports.count(port) != 0 ? 1 : 0;
    }
    return atPeers > shared.held ? atPeers - shared.held : 0;
}

}  // namespace testing_support
