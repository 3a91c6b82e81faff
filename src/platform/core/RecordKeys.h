#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/KeyName.h"

namespace qor {

// The text keys of one kind of record in field order, made once (a record of a schema). A table
// made from distinct keys and their values (Value::record) takes one block and searches no key.
class RecordKeys {
  public:
    explicit RecordKeys(std::vector<KeyName> keys);

    std::size_t size() const noexcept { return keys_.size(); }
    const KeyName& operator[](std::size_t i) const noexcept { return keys_[i]; }
    std::span<const KeyName> names() const noexcept { return keys_; }
    // No key repeats another.
    bool distinct() const noexcept { return distinct_; }
    // One bit per key, by its hash, as a table marks the keys it may hold.
    std::uint64_t hashBits() const noexcept { return hashBits_; }

  private:
    std::vector<KeyName> keys_;
    bool distinct_ = true;
    std::uint64_t hashBits_ = 0;
};

}  // namespace qor
