#pragma once

#include <cstdint>

#include "platform/core/Value.h"

// Local notifications scheduled on the device by the host (Android only).
namespace qorFW {

// Hands the update reply's apppush list to the host as the JSON object {"apppush": list}.
void sendNotifyByTSAndType(const qor::Value& list);
// Asks the host to drop the notification of that time stamp.
void deleteNotifyByTS(std::int64_t timeStamp);
// Asks the host to schedule a notification at a time stamp (Unix seconds) with two values.
void sendNotifyByTS(std::int64_t timeStamp, const qor::Value& a, const qor::Value& b);
// sendNotifyByTS at now + seconds.
void sendNotifyByAfter(std::int64_t seconds, const qor::Value& a, const qor::Value& b);

}  // namespace qorFW
