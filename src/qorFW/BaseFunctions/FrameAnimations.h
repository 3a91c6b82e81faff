#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/scene/Animation.h"

// Frame animations made of separate image files, beside the sprite-sheet ones of Animations.h.

// Animations of numbered image files by name: `nDuration` (ms per frame), `nTotal` (frames) and
// `fileType` (what follows the frame number in the file name). Filled by the modules that use
// getAnimation2; the lobby defines none.
extern qor::Value anipaytable;

namespace qorFW {

// The animation cached under the name; else, with anipaytable and a folder, the `nTotal` files
// "images/<folder>/<name>_<i><fileType>" (i from 0), each shown `nDuration` ms, cached under
// the name. Nothing without a folder, without the table or without its entry.
platform::AnimationPtr getAnimation2(std::string_view name, std::string_view folder = {});

// The pictures of the names 1 to lastIndex + 1 (the first lastIndex + 1 of the list), each the
// texture and texture rectangle of a sprite made with createSpt, 0.1 s a frame.
platform::AnimationPtr createAnimation(std::size_t lastIndex,
                                       const std::vector<std::string>& names);

}  // namespace qorFW
