#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The share of a share task: the share data kept for the run and the record for the native share.
class TaskShare {
  public:
    // The draws of the share entry and its text; tests seed it.
    static std::mt19937& generator();
    static void seed(std::uint32_t value);
    // A whole number from 1 to `count`, uniformly.
    static std::int64_t draw(std::int64_t count);

    // One entry of the share-data answer's list, drawn at random, with its sdContent decoded
    // into the texts "cotent1", "cotent2", ... in order; nil for an empty or missing list.
    static qor::Value pickSharedData(const qor::Value& answer);
    // The ShareItems record of a share task; every value is a text.
    static qor::Value shareItems(const qor::Value& task, const qor::Value& sharedData,
                                 const qor::Value& defaultTexts, const std::string& defaultUrl);
};

}  // namespace moduleMarvessaLobby
