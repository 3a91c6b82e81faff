#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace qorFW {

// Gets the decoded JSON reply, or nil on any failure.
using HTTPPostCallback = std::function<void(const qor::Value& reply)>;

// Sends a form POST (every entry of `params` one field, its value in text form; a nil `params`
// sends no fields) with a 20 s time-out and returns at once. On the frame loop the callback gets
// the decoded JSON of a 200 reply, or nil: for another status silently, for a body that is not
// JSON, and for a failure or time-out after an "HTTP ERROR" line (secret parameters of the
// address masked). It runs once, and not at all when `owner` is given and has gone.
void HTTPPostRequest(const std::string& url, const qor::Value& params, HTTPPostCallback callback,
                     std::optional<std::weak_ptr<const void>> owner = std::nullopt);

}  // namespace qorFW
