#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FreeTypeTextMetrics.h"

using platform::FreeTypeTextMetrics;

namespace {

TEST(GlyphRasterTest, GlyphsSitOnTheBaselineAtTheirSize) {
    const auto font = FreeTypeTextMetrics::open(FreeTypeTextMetrics::defaultFontPath());
    ASSERT_TRUE(font);
    const auto& small = font->glyph(U'金', 20);
    const int smallWidth = small.width;
    const auto& big = font->glyph(U'金', 40);
    EXPECT_GT(smallWidth, 10);
    EXPECT_NEAR(big.width, 2 * smallWidth, 3);
    // Above the baseline, no higher than the font's ascent; fully covered somewhere inside.
    EXPECT_GT(big.top, 20);
    EXPECT_LE(big.top, font->ascender(40) + 1);
    EXPECT_EQ(*std::max_element(big.coverage.begin(), big.coverage.end()), 255);
    EXPECT_EQ(big.coverage.size(), static_cast<std::size_t>(big.width * big.height));
    // A space takes room but has no picture.
    EXPECT_EQ(font->glyph(U' ', 40).width, 0);
    EXPECT_GT(font->advance(U' ', "Helvetica", 40), 0);
    // Ascent and descent make up the line.
    EXPECT_NEAR(font->ascender(40) + font->descender(40), font->lineHeight("Helvetica", 40), 1);
}

}  // namespace
