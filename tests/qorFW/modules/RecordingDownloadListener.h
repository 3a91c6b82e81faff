#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/DownloadListener.h"

namespace modules_test {

// A package owner that records what the downloader tells it and answers installed tokens from
// a table.
class RecordingDownloadListener : public qorFW::DownloadListener {
  public:
    std::string readSubPkgVer(std::int64_t, std::string_view package) override {
        const auto found = tokens.find(std::string(package));
        return found == tokens.end() ? std::string() : found->second;
    }
    void onBeginDownload(std::int64_t gameId, std::string_view tag) override {
        begins.emplace_back(gameId, std::string(tag));
    }
    void onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) override {
        finished.emplace_back(gameId, packages);
    }
    void onBatchDownloadFinish(const qor::Value& result) override { results.push_back(result); }
    void onAddLazyBatchFinished(std::int64_t gameId, const qor::Value& packages) override {
        lazyBatches.emplace_back(gameId, packages);
    }

    std::map<std::string, std::string> tokens;
    std::vector<std::pair<std::int64_t, std::string>> begins;
    std::vector<std::pair<std::int64_t, qor::Value>> finished;
    std::vector<qor::Value> results;
    std::vector<std::pair<std::int64_t, qor::Value>> lazyBatches;
};

}  // namespace modules_test
