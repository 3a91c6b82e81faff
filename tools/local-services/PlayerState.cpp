/*
 * Keeps the player's record and its change count in step under one mutex; it is not recursive, so
 * a `change` callback must not call the same PlayerState.
 */
#include "PlayerState.h"

namespace local_services {

bool PlayerState::change(const std::function<bool(PlayerRecord&)>& change) {
    const std::lock_guard lock(mutex_);
    const bool changed = change(record_);
    if (changed) {
        ++changes_;
    }
    return changed;
}

PlayerState::Snapshot PlayerState::snapshot() const {
    const std::lock_guard lock(mutex_);
    return {record_, changes_};
}

std::uint64_t PlayerState::changes() const {
    const std::lock_guard lock(mutex_);
    return changes_;
}

}  // namespace local_services
