/*
 * Sums up a key list once, in a single pass: whether any text repeats, and a 64-bit mask of
 * hashes.
 */
#include "platform/core/RecordKeys.h"

#include <string_view>
#include <unordered_set>

namespace qor {

RecordKeys::RecordKeys(std::vector<KeyName> keys) : keys_(std::move(keys)) {
    std::unordered_set<std::string_view> seen;
    for (const KeyName& key : keys_) {
        distinct_ = distinct_ && seen.insert(key.text()).second;
        hashBits_ |= std::uint64_t{1} << (key.hash() & 63);
    }
}

}  // namespace qor
