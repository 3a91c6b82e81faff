#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextSize {
    float width = 0;
    float height = 0;
};

// Measures texts and lays them out in lines. Advances come from the implementation; the line
// rules are shared: a line may break between two wide (CJK, full-width) characters, at a space
// between words, or inside a word too long for a line; no line starts with closing punctuation,
// and "\n" always breaks.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;

    // Horizontal advance of one code point in a font and size, in points.
    virtual float advance(char32_t codePoint, std::string_view font, float size) const = 0;
    virtual float lineHeight(std::string_view font, float size) const = 0;

    float width(std::string_view utf8, std::string_view font, float size) const;
    // Size of the text on one line per "\n".
    TextSize measure(std::string_view utf8, std::string_view font, float size) const;
    // Lines of the text wrapped to maxWidth (no wrapping when maxWidth <= 0).
    std::vector<std::string> wrap(std::string_view utf8, std::string_view font, float size,
                                  float maxWidth) const;
    // Size of the wrapped text: the widest line, and the line height times the number of lines.
    TextSize measureWrapped(std::string_view utf8, std::string_view font, float size,
                            float maxWidth) const;

    static const TextMetrics& current();
    // Installs the metrics every later measurement uses; nullptr puts the fixed metrics back.
    static void install(std::shared_ptr<const TextMetrics> metrics);

    static bool isWide(char32_t codePoint);
    static bool isClosingPunctuation(char32_t codePoint);

    // One code point with its bytes, as the line breaker handles it.
    struct Glyph {
        char32_t codePoint;
        std::string_view bytes;
    };

  private:
    size_t lineEnd(const std::vector<Glyph>& glyphs, size_t lineStart, std::string_view font,
                   float size, float maxWidth) const;
};

// Exact metrics for tests: a wide code point advances by the font size, any other by half of
// it; a line is 1.2 times the size.
class FixedTextMetrics final : public TextMetrics {
  public:
    float advance(char32_t codePoint, std::string_view font, float size) const override;
    float lineHeight(std::string_view font, float size) const override;
};

}  // namespace platform
