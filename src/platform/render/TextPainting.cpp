/*
 * Lays out a text block in unscaled points and stamps its glyphs into a pixel image. Line breaks,
 * alignment and pen advances come from the installed TextMetrics at the plain font size; scaling
 * applies only to the glyph bitmaps and to the final pixel positions, so a different scale doesn't
 * move a line break.
 */
#include "platform/render/TextPainting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/TextMetrics.h"

namespace platform {
namespace {

// Adds a glyph's coverage at a pen position (pixels, rows from the top, on the baseline).
void stamp(Image& image, const GlyphBitmap& glyph, int penX, int baseline) {
    const int x0 = penX + glyph.left;
    const int y0 = baseline - glyph.top;
    // The glyph is clipped to the image. With x0 at -3 the first three coverage columns are
    // skipped, and writing starts at image column 0.
    const int fromX = std::max(0, -x0);
    const int toX = std::min(glyph.width, image.width() - x0);
    for (int gy = std::max(0, -y0); gy < glyph.height && y0 + gy < image.height(); ++gy) {
        const std::uint8_t* coverage = glyph.coverage.data() + gy * glyph.width;
        std::uint8_t* d = image.row(y0 + gy) + static_cast<std::size_t>(x0 + fromX) * 4;
        for (int gx = fromX; gx < toX; ++gx, d += 4) {
            // Neighbouring glyphs may overlap, so coverage adds up and stops at 255: 200 and 100
            // give 255 instead of wrapping round to 44.
            const auto v = static_cast<std::uint8_t>(std::min(255, d[3] + coverage[gx]));
            // Four equal channels are white premultiplied by its alpha.
            d[0] = d[1] = d[2] = d[3] = v;
        }
    }
}

// In a box 100 wide, a line of 60 starts at 0, 20 or 40. A line wider than the box gives a
// negative start when centred or right-aligned, and stamp() cuts off what falls outside.
double lineLeft(const TextBlock& block, double lineWidth) {
    switch (block.hAlignment) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Center:
            return (block.box.width - lineWidth) / 2;
        case TextHAlignment::Right:
            return block.box.width - lineWidth;
    }
    return 0;
}

double blockTop(const TextBlock& block, double textHeight) {
    switch (block.vAlignment) {
        case TextVAlignment::Top:
            return 0;
        case TextVAlignment::Center:
            return (block.box.height - textHeight) / 2;
        case TextVAlignment::Bottom:
            return block.box.height - textHeight;
    }
    return 0;
}

}  // namespace

// The values follow the field order of TextBlock: the label's dimension width is the wrap width,
// while its content size is the box that lines are aligned in.
TextBlock textBlockOf(const Label& label) {
    return {label.string(),           label.fontName(),    label.fontSize(),
            label.dimensions().width, label.contentSize(), label.horizontalAlignment(),
            label.verticalAlignment()};
}

Image paintText(const TextBlock& block, const FreeTypeTextMetrics& glyphs, double scale) {
    Image image(static_cast<int>(std::ceil(block.box.width * scale)),
                static_cast<int>(std::ceil(block.box.height * scale)));
    if (image.isEmpty() || block.text.empty()) {
        return image;
    }
    const TextMetrics& metrics = TextMetrics::current();
    const auto size = static_cast<float>(block.fontSize);
    const auto pixelSize = static_cast<float>(block.fontSize * scale);
    const auto lines =
        metrics.wrap(block.text, block.font, size, static_cast<float>(block.wrapWidth));
    const double lineHeight = metrics.lineHeight(block.font, size);
    // The font's ascent and descent sit in the middle of each line's height.
    const double ascent = glyphs.ascender(size);
    const double fontHeight = ascent + glyphs.descender(size);
    const double top = blockTop(block, lineHeight * static_cast<double>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // With a line height of 24, an ascent of 18 and a font height of 22, one point is left
        // above the font, so the first baseline lies 19 below `top`.
        const double baseline =
            top + lineHeight * static_cast<double>(i) + (lineHeight - fontHeight) / 2 + ascent;
        double pen = lineLeft(block, metrics.width(line, block.font, size));
        std::size_t pos = 0;
        while (pos < line.size()) {
            const char32_t cp = decodeUtf8(line, &pos);
            // Rounding happens only here. The pen itself stays fractional, so rounding errors
            // don't add up along the line.
            stamp(image, glyphs.glyph(cp, pixelSize), static_cast<int>(std::lround(pen * scale)),
                  static_cast<int>(std::lround(baseline * scale)));
            pen += metrics.advance(cp, block.font, size);
        }
    }
    return image;
}

}  // namespace platform
