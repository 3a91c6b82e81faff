#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/TextMetrics.h"

namespace platform {

// The picture of one glyph: coverage of 0 to 255 a pixel, rows from the top. Its top-left
// pixel lies `left` pixels right of the pen and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// Real advances from a font file through FreeType. Every font name maps to the one face it was
// opened with (the client draws all its texts with one CJK font).
class FreeTypeTextMetrics final : public TextMetrics {
  public:
    // Nothing when the font cannot be opened.
    static std::shared_ptr<FreeTypeTextMetrics> open(const std::string& fontPath);
    // The CJK font the app uses, looked for in Debian's font folders.
    static std::string defaultFontPath();

    ~FreeTypeTextMetrics() override;

    float advance(char32_t codePoint, std::string_view font, float size) const override;
    float lineHeight(std::string_view font, float size) const override;

    // The glyph of a code point rasterised at a size in pixels; a code point the font lacks
    // gives the font's missing-glyph picture. The reference holds until the next call.
    const GlyphBitmap& glyph(char32_t codePoint, float size) const;
    // Distances from the baseline up to the top of the font's tallest glyphs and down to the
    // bottom of its lowest (positive), at a size.
    float ascender(float size) const;
    float descender(float size) const;

  private:
    struct Face;
    explicit FreeTypeTextMetrics(std::unique_ptr<Face> face);
    void setSize(float size) const;

    std::unique_ptr<Face> face_;
    mutable std::map<std::pair<char32_t, int>, float> advances_;
    mutable std::map<std::pair<char32_t, int>, GlyphBitmap> glyphs_;
};

}  // namespace platform
