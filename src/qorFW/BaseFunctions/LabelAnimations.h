#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/scene/Geometry.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"

// Labels that move by themselves: a number counting up, dots cycling after a text.
namespace qorFW {

// Counts the number a label shows up to the target, a tenth of the way (at least 2) every
// 0.05 s, the first step at once; the label's flag `isPlyNum` is set while it counts. Nothing
// while it counts already, or for a target not above the number shown.
void playAddNumAni(const std::shared_ptr<platform::Label>& label, double target);

struct DotStrOptions {
    double fontSize = 30;
    platform::Color3B color{150, 150, 150};
    // The parent's centre when not given.
    std::optional<platform::Vec2> pos;
};

// A label of the text and "..." centred at `pos` in the parent; every second its dots become
// ".", "..", "...", none, and round again, as long as the label lives. Nothing without a parent.
std::shared_ptr<platform::Label> playDotStr(std::string_view text,
                                            const std::shared_ptr<platform::Node>& parent,
                                            const DotStrOptions& options = {});

}  // namespace qorFW
