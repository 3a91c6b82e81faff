#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/Animation.h"

// Frame animations cut from the sprite sheets of the animation table (pic_table_animation).
namespace qorFW {

// The animation cached under `cacheName`; else one cut from the sheet of the table's entry
// `key`, looked up in "images/<folder>/" ("images/donghua/" without a folder), with the frames
// of `frameList` (all frames without one), stored in the cache under `cacheName`. Nothing when
// the table, the entry or the sheet's picture is missing.
platform::AnimationPtr getAnimationWithFrameList(
    std::string_view cacheName, std::string_view key, std::string_view folder = {},
    const std::optional<std::vector<int>>& frameList = std::nullopt);

// getAnimationWithFrameList with the name as cache name and sheet key, all frames.
platform::AnimationPtr getAnimation(std::string_view name, std::string_view folder = {});

}  // namespace qorFW
