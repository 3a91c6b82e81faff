#pragma once

#include <string>

#include "platform/render/Image.h"
#include "platform/scene/Label.h"

namespace platform {

class FreeTypeTextMetrics;

// A block of text as a label lays it out: broken into lines by the installed TextMetrics at
// the wrap width (none at 0), the lines aligned in a box.
struct TextBlock {
    std::string text;
    std::string font;
    double fontSize = 24;
    double wrapWidth = 0;
    Size box;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;

    bool operator==(const TextBlock&) const = default;
};

// The text of a label or a placeholder as it will be drawn.
TextBlock textBlockOf(const Label& label);

// The block's text in white (coverage as alpha, premultiplied) on a transparent image of the
// box's size times `scale`, in pixels rounded up. The lines and the pen positions are those
// of the installed TextMetrics, so the picture matches what labels measured; the glyph
// pictures are the FreeType font's, rasterised at the scaled size.
Image paintText(const TextBlock& block, const FreeTypeTextMetrics& glyphs, double scale);

}  // namespace platform
