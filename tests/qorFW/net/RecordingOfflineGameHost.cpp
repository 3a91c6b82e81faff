/*
 * Stores each sent packet as its own copy, stamped with the clock, and passes replies
 * synchronously to the receiver, if set.
 */
#include "RecordingOfflineGameHost.h"

#include "platform/time/Clock.h"

namespace net_test {

void RecordingOfflineGameHost::sendPacket(std::string_view bytes, std::size_t count, int flag) {
    packets_.push_back({std::string(bytes), count, flag, platform::Clock::current().monotonic()});
}

void RecordingOfflineGameHost::reply(std::string_view body) {
    if (receiver_) {
        receiver_(body);
    }
}

}  // namespace net_test
