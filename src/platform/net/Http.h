#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HttpTransfer;

enum class HttpMethod { Get, Post };

// How a request ended. Completed means an answer came, whatever its status.
enum class HttpOutcome { Completed, Failed, TimedOut };

// "completed", "failed" or "timeout".
std::string_view outcomeName(HttpOutcome outcome);

// Form fields of a POST, in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpProgress {
    std::int64_t expected = 0;  // 0 while the length is not known
    std::int64_t received = 0;
    bool operator==(const HttpProgress&) const = default;
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;      // 0 when no answer came
    std::string body;     // empty for a download, whose body went to its file
    int errorCode = 0;    // libcurl's error code; 0 when completed
    std::string message;  // what went wrong; empty when completed
};

struct HttpRequest {
    using Completion = std::function<void(const HttpResult&)>;
    using ProgressListener = std::function<void(const HttpProgress&)>;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields form;  // POST only; each field is form-encoded
    // Seconds of Clock time after which the request ends as TimedOut.
    double timeout = 20.0;
    // When set, the body is saved to this file, which is replaced only when the request
    // completes with a 2xx status.
    std::string saveTo;
    // When set, a request whose owner is gone is dropped: no callback runs any more.
    std::optional<std::weak_ptr<const void>> owner;
    Completion onComplete;
    // Called on the frame loop whenever the byte counts changed.
    ProgressListener onProgress;
};

// The client's HTTP requests on libcurl's multi interface. Nothing here blocks: the frame loop
// calls poll() once a frame (Director::mainLoop does, before the timers), and every callback
// runs from inside poll(), never from inside send(). Every method may be called from inside a
// callback, except poll() and waitForActivity(), which are then ignored.
//
// A GET that fails on a reused connection before any answer arrived is sent again once on a
// fresh connection; a POST always gets a fresh connection and is never sent twice.
class Http {
  public:
    using RequestId = std::uint64_t;

    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    static Http& shared();

    // Starts a request. Its completion comes exactly once, on a later poll(), unless its owner
    // is gone or cancelAll() dropped it first.
    RequestId send(HttpRequest request);

    // Moves every transfer on, and runs the progress and completion callbacks that are due.
    void poll();

    // Bytes expected and received so far; zeros for an unknown or finished request.
    HttpProgress progress(RequestId id) const;
    bool isPending(RequestId id) const;
    std::size_t pendingCount() const;

    // Drops every request without calling anything, and every connection kept for reuse;
    // partial downloads are removed.
    void cancelAll();

    // Blocks up to `milliseconds` until a transfer has something to do. For test drivers and
    // command-line tools only: the frame loop never waits.
    void waitForActivity(int milliseconds);
    // Moves every transfer on without running any callback and gives the addresses of those
    // whose answer has not come yet, so that a test driver can hold its clock while an answer
    // is on its way. For test drivers only, like waitForActivity(); none from inside a callback.
    std::vector<std::string> awaitingAnswers();

  private:
    Http();

    void collectFinished();
    void checkDeadlines();
    void deliver();

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<HttpTransfer>> transfers_;
    RequestId nextId_ = 1;
    std::uint64_t generation_ = 0;
    bool polling_ = false;
};

}  // namespace platform
