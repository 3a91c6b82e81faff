#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace local_services {

// One line of the safe box's records.
struct SafeEntry {
    std::int64_t time = 0;
    // 0 a deposit, 1 a withdrawal.
    std::int64_t type = 0;
    std::int64_t amount = 0;
    std::int64_t remaining = 0;
};

// The player of the local services as a server keeps him for the run. Plain values only: the web
// services' threads read and change it as well as the lobby's loop.
struct PlayerRecord {
    std::int64_t guid = 0;
    std::string nickname;
    std::int64_t sex = 0;
    std::int64_t coins = 0;
    // The counts of the other items, by item index.
    std::map<std::int64_t, std::int64_t> items;
    std::int64_t vipLevel = 0;
    std::string signature;

    std::int64_t safeAmount = 0;
    std::string safePassword;
    std::string safeMobile;
    bool safeBound = false;
    std::vector<SafeEntry> safeHistory;

    bool phoneBound = false;
    std::string phone;
    std::int64_t renames = 0;
    std::string promoter;

    bool loginAwardTaken = false;
    bool monthCardAwardTaken = false;
    bool promoterAwardTaken = false;
    // (game id, task index) of the task awards taken.
    std::set<std::pair<std::int64_t, std::int64_t>> tasksTaken;
    std::set<std::string> codesUsed;
};

// The record behind a lock, with a count of the changes the client has to be told of.
class PlayerState {
  public:
    struct Snapshot {
        PlayerRecord record;
        // The count of changes the record holds.
        std::uint64_t changes = 0;
    };

    // Runs `change` on the record under the lock; when it returns true, the record the client
    // sees has changed and the count goes up. Returns what `change` returned.
    bool change(const std::function<bool(PlayerRecord&)>& change);
    // A copy of the record as it is now, with its count.
    Snapshot snapshot() const;
    std::uint64_t changes() const;

  private:
    mutable std::mutex mutex_;
    PlayerRecord record_;
    std::uint64_t changes_ = 0;
};

}  // namespace local_services
