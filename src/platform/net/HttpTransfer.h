#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/net/DownloadFile.h"
#include "platform/net/Http.h"

namespace platform {

// One request of the Http client: its libcurl handle, what has arrived, its deadline on the
// Clock and, once it has ended, its result. Owned by Http; lives on the frame thread.
class HttpTransfer {
  public:
    HttpTransfer(Http::RequestId id, HttpRequest request, double now);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    Http::RequestId id() const { return id_; }
    const HttpRequest& request() const { return request_; }

    // Hands the transfer to `multi`. When that is impossible the transfer ends as Failed.
    void start(CURLM* multi);
    // libcurl is done with the transfer: it ends, or a GET is sent again once (see Http).
    void onDone(CURLcode code);
    void timeOut();

    bool isFinished() const { return result_.has_value(); }
    bool pastDeadline(double now) const;
    bool ownerGone() const;

    HttpProgress progress() const { return progress_; }
    // The counts when they changed since the last call.
    std::optional<HttpProgress> takeProgress();

    HttpResult takeResult();
    HttpRequest::Completion takeCompletion();

  private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    static int onTransferInfo(void* self, curl_off_t expected, curl_off_t received, curl_off_t,
                              curl_off_t);

    bool configure();
    bool attach();
    void detach();
    bool shouldRetry(CURLcode code) const;
    void restartFresh();
    void finish(HttpOutcome outcome, int code, std::string message);
    void finishCompleted();
    std::string curlMessage(CURLcode code) const;

    Http::RequestId id_;
    HttpRequest request_;
    double deadline_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool attached_ = false;
    curl_slist* headers_ = nullptr;
    std::unique_ptr<DownloadFile> file_;
    std::string body_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpProgress progress_;
    HttpProgress reported_;
    bool retried_ = false;
    std::optional<HttpResult> result_;
};

}  // namespace platform
