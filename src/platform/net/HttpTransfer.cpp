/*
 * Carries one request from its start to a stored result on a libcurl easy handle. start() checks
 * the address, opens the download file if one is wanted, sets the options and joins the multi
 * handle. While Http drives that handle, libcurl passes body bytes to onData() and byte counts to
 * onTransferInfo(). onDone() or timeOut() then stores the result, except that onDone() may restart
 * a failed GET once. The caller's callbacks are not run here; Http runs them after collecting
 * progress and result through the take methods.
 */
#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"

namespace platform {
namespace {

// libcurl's own time-out only catches a transfer the Clock deadline somehow missed.
constexpr double kBackstopSeconds = 120.0;
// A sixth redirect in a row makes the request fail.
constexpr long kMaxRedirects = 5;

std::string escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string result = escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return result;
}

// The fields {"a", "b c"} and {"d", "e&f"} become "a=b%20c&d=e%26f". Escaping both names and
// values keeps their own '&' and '=' from being read as separators.
std::string formEncode(const HttpFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.empty()) {
            encoded += '&';
        }
        encoded += escape(name);
        encoded += '=';
        encoded += escape(value);
    }
    return encoded;
}

// An address as a log line may show it: without its query and fragment, whose fields can
// carry codes and keys of any name.
std::string loggedAddress(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

// Whole numbers are written without decimals: 20.0 gives "20", while 2.5 gives "2.500000".
std::string secondsText(double seconds) {
    const double whole = std::round(seconds);
    if (std::abs(seconds - whole) < 1e-9) {
        return std::to_string(static_cast<long long>(whole));
    }
    return std::to_string(seconds);
}

bool isSuccess(long status) {
    return status >= 200 && status < 300;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool isWebAddress(std::string_view address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

}  // namespace

HttpTransfer::HttpTransfer(Http::RequestId id, HttpRequest request, double now)
    : id_(id), request_(std::move(request)), deadline_(now + request_.timeout) {}

// An easy handle has to leave the multi handle before it is cleaned up. The header list is freed
// last because libcurl keeps only a pointer to it.
HttpTransfer::~HttpTransfer() {
    detach();
    if (easy_ != nullptr) {
        curl_easy_cleanup(easy_);
    }
    curl_slist_free_all(headers_);
}

// A failure here is stored as a result like any later one, so the caller hears of it through the
// completion and not from this call.
void HttpTransfer::start(CURLM* multi) {
    multi_ = multi;
    // libcurl would guess a scheme for an address without one and ask a name server for its
    // first word (an endpoint that is not configured reads "nil"): such a request fails at once.
    if (!isWebAddress(request_.url)) {
        finish(HttpOutcome::Failed, CURLE_UNSUPPORTED_PROTOCOL, "not a web address");
        return;
    }
    if (!request_.saveTo.empty()) {
        file_ = std::make_unique<DownloadFile>(request_.saveTo);
        if (!file_->open()) {
            finish(HttpOutcome::Failed, CURLE_WRITE_ERROR, file_->error());
            return;
        }
    }
    easy_ = curl_easy_init();
    if (easy_ == nullptr || !configure()) {
        finish(HttpOutcome::Failed, CURLE_FAILED_INIT, "cannot set up the request");
        return;
    }
    if (!attach()) {
        finish(HttpOutcome::Failed, CURLE_FAILED_INIT, "cannot start the request");
    }
}

bool HttpTransfer::configure() {
    // The time-out is added to the backstop, so the Clock deadline normally comes first: 20 s
    // gives 20000 + 120000 = 140000 ms. A negative time-out counts as 0.
    const auto backstopMs =
        static_cast<long>(std::max(request_.timeout, 0.0) * 1000 + kBackstopSeconds * 1000);
    // After the first option that fails, ok stays false and the remaining options are skipped.
    bool ok = curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str()) == CURLE_OK;
    // Http::collectFinished() reads this pointer back to find the transfer that belongs to a
    // handle.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_PRIVATE, this) == CURLE_OK;
    // Keeps libcurl from using signals for its time-outs, which do not go well with several
    // threads.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, backstopMs) == CURLE_OK;
    // Addresses come from outside: only the web's own protocols, also after a redirect.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onData) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK;
    // libcurl calls the transfer info function only when NOPROGRESS is 0.
    ok = ok && curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onTransferInfo) ==
                   CURLE_OK;
    ok = ok && curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this) == CURLE_OK;
    if (request_.method == HttpMethod::Post) {
        const std::string fields = formEncode(request_.form);
        // A POST never rides on a reused connection, so libcurl never has a reason to resend it.
        headers_ = curl_slist_append(headers_, "Expect:");
        // The header "Expect:" without a value removes that header, so libcurl does not hold the
        // body back for a "100 Continue". The list is null when memory ran out.
        ok = ok && headers_ != nullptr;
        ok = ok && curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy_, CURLOPT_POST, 1L) == CURLE_OK;
        // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy. The
        // copy is needed because fields ends with this block.
        ok = ok && curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(fields.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, fields.c_str()) == CURLE_OK;
    }
    return ok;
}

bool HttpTransfer::attach() {
    attached_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
    return attached_;
}

// May be called repeatedly: the flag makes sure the handle is removed once per attach().
void HttpTransfer::detach() {
    if (attached_) {
        curl_multi_remove_handle(multi_, easy_);
        attached_ = false;
    }
}

void HttpTransfer::onDone(CURLcode code) {
    if (shouldRetry(code)) {
        Log::info("HTTP " + loggedAddress(request_.url) + " failed on a reused connection (" +
                  curlMessage(code) + "), sending it again");
        restartFresh();
        return;
    }
    if (code == CURLE_OK) {
        finishCompleted();
    } else {
        const auto outcome =
            code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::Failed;
        std::string message = curlMessage(code);
        // A write error usually means onData() refused the bytes, and the file knows the real
        // reason, such as a full disk.
        if (code == CURLE_WRITE_ERROR && file_ && !file_->error().empty()) {
            message = file_->error();
        }
        finish(outcome, code, std::move(message));
    }
}

// Holds for a GET not yet retried whose connection broke before any status or header byte came. No
// new connections means that an old one was reused, which the server may have closed in the
// meantime.
bool HttpTransfer::shouldRetry(CURLcode code) const {
    if (retried_ || request_.method != HttpMethod::Get) {
        return false;
    }
    if (code != CURLE_SEND_ERROR && code != CURLE_RECV_ERROR && code != CURLE_GOT_NOTHING) {
        return false;
    }
    long status = 0;
    long newConnections = 0;
    curl_off_t headerBytes = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_, CURLINFO_NUM_CONNECTS, &newConnections);
    curl_easy_getinfo(easy_, CURLINFO_HEADER_SIZE, &headerBytes);
    return status == 0 && headerBytes == 0 && newConnections == 0;
}

// Removing and adding the handle makes libcurl begin again with the same options. Everything the
// first attempt left behind is cleared, and open() empties the file. The deadline is not moved, so
// both attempts share one time-out.
void HttpTransfer::restartFresh() {
    retried_ = true;
    detach();
    body_.clear();
    progress_ = {};
    errorBuffer_[0] = '\0';
    if (file_ && !file_->open()) {
        finish(HttpOutcome::Failed, CURLE_WRITE_ERROR, file_->error());
        return;
    }
    if (curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L) != CURLE_OK || !attach()) {
        finish(HttpOutcome::Failed, CURLE_FAILED_INIT, "cannot start the request again");
    }
}

// Any status counts as completed, so a 404 ends here too; for a download its body is thrown away
// and the old target stays.
void HttpTransfer::finishCompleted() {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (file_) {
        // A request whose owner is gone completes into nothing: its file is not put in place.
        if (!isSuccess(status) || ownerGone()) {
            file_->discard();
        } else if (!file_->commit()) {
            finish(HttpOutcome::Failed, CURLE_WRITE_ERROR, file_->error());
            return;
        }
    }
    detach();
    result_ = HttpResult{HttpOutcome::Completed, status, std::move(body_), 0, {}};
}

void HttpTransfer::timeOut() {
    finish(HttpOutcome::TimedOut, CURLE_OPERATION_TIMEDOUT,
           "request timed out after " + secondsText(request_.timeout) + " s");
}

// Shared end of every failure and time-out. The status is kept if one came: a time-out in the
// middle of a 200 answer reports 200 with an empty body. There is no easy handle yet when start()
// rejected the address or could not open the file.
void HttpTransfer::finish(HttpOutcome outcome, int code, std::string message) {
    long status = 0;
    if (easy_ != nullptr) {
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    }
    detach();
    if (file_) {
        file_->discard();
    }
    body_.clear();
    result_ = HttpResult{outcome, status, {}, code, std::move(message)};
}

bool HttpTransfer::pastDeadline(double now) const {
    // The small tolerance lets a clock that adds up frame times and lands just below the deadline
    // still count as having reached it. A finished transfer is never overdue, so its result is not
    // overwritten.
    return !isFinished() && now >= deadline_ - 1e-9;
}

// False for a request without an owner. An owner that was set but is already empty counts as gone.
bool HttpTransfer::ownerGone() const {
    return request_.owner && request_.owner->expired();
}

// Gives the counts only if they differ from those last given, so several changes between two polls
// reach the listener as one.
std::optional<HttpProgress> HttpTransfer::takeProgress() {
    if (progress_ == reported_) {
        return std::nullopt;
    }
    reported_ = progress_;
    return progress_;
}

HttpResult HttpTransfer::takeResult() {
    HttpResult result = result_ ? std::move(*result_) : HttpResult{};
    result_.reset();
    return result;
}

HttpRequest::Completion HttpTransfer::takeCompletion() {
    return std::move(request_.onComplete);
}

// The error buffer describes this very failure; the general text for the code stands in when
// libcurl left the buffer empty.
std::string HttpTransfer::curlMessage(CURLcode code) const {
    return errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(code);
}

// libcurl aborts the transfer with CURLE_WRITE_ERROR when the returned number differs from the
// bytes it passed, so 0 reports a failed file write.
std::size_t HttpTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    if (transfer.file_) {
        return transfer.file_->write({data, bytes}) ? bytes : 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

// Only stores the counts, because this runs inside libcurl; the listener is called later from
// Http::deliver(). Any return value other than 0 would normally abort the transfer.
int HttpTransfer::onTransferInfo(void* self, curl_off_t expected, curl_off_t received, curl_off_t,
                                 curl_off_t) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    transfer.progress_ = {static_cast<std::int64_t>(expected), static_cast<std::int64_t>(received)};
    return 0;
}

}  // namespace platform
