/*
 * Drives all requests over one libcurl multi handle, which the transfers share. send() starts a
 * transfer and files it under its id; poll() lets libcurl move data, passes finished handles to
 * their transfers, ends overdue ones and last of all runs callbacks. A callback may send or cancel
 * requests, so deliver() works from a list of ids and a generation count rather than from map
 * iterators.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include "platform/core/FlagGuard.h"
#include "platform/net/HttpTransfer.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

CURLM* multiOf(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

std::string_view outcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Completed:
            return "completed";
        case HttpOutcome::TimedOut:
            return "timeout";
        case HttpOutcome::Failed:
            break;
    }
    return "failed";
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

Http::~Http() {
    // Each transfer takes its handle out of the multi handle when destroyed, so the transfers must
    // go first.
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
    curl_global_cleanup();
}

Http& Http::shared() {
    static Http http;
    return http;
}

Http::RequestId Http::send(HttpRequest request) {
    const RequestId id = nextId_++;
    auto transfer =
        std::make_unique<HttpTransfer>(id, std::move(request), Clock::current().monotonic());
    transfer->start(multiOf(multi_));
    // A transfer that already failed in start() is filed too, so its completion also comes from
    // poll().
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void Http::poll() {
    if (polling_) {
        return;
    }
    const FlagGuard guard(polling_);
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    collectFinished();
    // Deadlines come after finished transfers, so an answer that arrived in this very poll() wins
    // over its time-out.
    checkDeadlines();
    deliver();
}

void Http::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // onDone() may remove the handle, which invalidates message; the code is therefore passed
        // by value and message is not used again.
        static_cast<HttpTransfer*>(owner)->onDone(message->data.result);
    }
}

void Http::checkDeadlines() {
    const double now = Clock::current().monotonic();
    for (auto& [id, transfer] : transfers_) {
        if (transfer->pastDeadline(now)) {
            transfer->timeOut();
        }
    }
}

void Http::deliver() {
    const std::uint64_t generation = generation_;
    // Requests sent by a callback are not in this list and wait for the next poll().
    std::vector<RequestId> ids;
    ids.reserve(transfers_.size());
    for (const auto& entry : transfers_) {
        ids.push_back(entry.first);
    }
    for (const RequestId id : ids) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) {
            continue;
        }
        if (it->second->ownerGone()) {
            transfers_.erase(it);
            continue;
        }
        const auto progress = it->second->takeProgress();
        if (progress && it->second->request().onProgress) {
            // Called through a copy, because the listener may call cancelAll() and destroy the
            // request that holds the original.
            const auto listener = it->second->request().onProgress;
            listener(*progress);
            if (generation != generation_) {
                return;
            }
            it = transfers_.find(id);
        }
        // The listener may have let the owner go, so that is checked again; the entry is then
        // erased by the next poll().
        if (it == transfers_.end() || !it->second->isFinished() || it->second->ownerGone()) {
            continue;
        }
        // Taken out of the map before the completion runs, so isPending() is already false inside
        // it.
        std::unique_ptr<HttpTransfer> done = std::move(it->second);
        transfers_.erase(it);
        const HttpResult result = done->takeResult();
        const auto completion = done->takeCompletion();
        done.reset();
        if (completion) {
            completion(result);
        }
        if (generation != generation_) {
            return;
        }
    }
}

HttpProgress Http::progress(RequestId id) const {
    const auto it = transfers_.find(id);
    return it == transfers_.end() ? HttpProgress{} : it->second->progress();
}

bool Http::isPending(RequestId id) const {
    return transfers_.count(id) != 0;
}

std::size_t Http::pendingCount() const {
    return transfers_.size();
}

void Http::cancelAll() {
    // Tells a deliver() that is still on the stack to stop after the current callback.
    ++generation_;
    transfers_.clear();
    // A fresh multi handle also closes every connection kept for reuse.
    curl_multi_cleanup(multiOf(multi_));
    multi_ = curl_multi_init();
}

void Http::waitForActivity(int milliseconds) {
    if (polling_) {
        return;
    }
    curl_multi_poll(multiOf(multi_), nullptr, 0, milliseconds, nullptr);
}

// Finished transfers stay in the map with their results until poll() delivers them, and deadlines
// are not checked here.
std::vector<std::string> Http::awaitingAnswers() {
    std::vector<std::string> awaiting;
    if (polling_) {
        return awaiting;
    }
    const FlagGuard guard(polling_);
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    collectFinished();
    for (const auto& [id, transfer] : transfers_) {
        if (!transfer->isFinished() && !transfer->ownerGone()) {
            awaiting.push_back(transfer->request().url);
        }
    }
    return awaiting;
}

}  // namespace platform
