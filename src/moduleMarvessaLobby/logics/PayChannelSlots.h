#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The pay channels the chooser offers for a box: the box's own channels that the device's pay
// channel list supports, at most three.
class PayChannelSlots {
  public:
    static constexpr std::size_t kSlots = 3;

    // Narrows the box's channel list on the box record itself (its `pmList` for newbie boxes
    // and month cards, else its `payidList`) to the supported channels, in their order, and
    // returns the ids of the first three.
    static std::vector<std::int64_t> narrow(qor::Value box, const qor::Value& payMidList);
    // The entry of the pay channel list with that id, or nil.
    static qor::Value channelOf(const qor::Value& payMidList, std::int64_t id);
};

}  // namespace moduleMarvessaLobby
