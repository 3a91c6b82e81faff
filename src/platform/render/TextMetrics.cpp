/*
 * Splits UTF-8 text into code points, breaks them into lines and adds up their advances. Measuring
 * goes through the same wrapping as wrap(), so a measured size fits the lines a caller gets; an
 * implementation supplies just advance() and lineHeight(). The metrics in use are one process-wide
 * shared pointer, which starts with the fixed metrics and is never null.
 */
#include "platform/render/TextMetrics.h"

#include <algorithm>

#include "platform/core/Utf8.h"

namespace platform {
namespace {

std::shared_ptr<const TextMetrics>& installed() {
    static std::shared_ptr<const TextMetrics> metrics = std::make_shared<FixedTextMetrics>();
    return metrics;
}

// A newline is not a space here: wrap() cuts the text at newlines before any glyph is looked at.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

using Glyph = TextMetrics::Glyph;

// The glyphs hold views into `utf8`, so that text must outlive the returned vector.
std::vector<Glyph> glyphsOf(std::string_view utf8) {
    std::vector<Glyph> out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t cp = decodeUtf8(utf8, &pos);
        out.push_back(Glyph{cp, utf8.substr(start, pos - start)});
    }
    return out;
}

// Whether a line may end after glyph i (the break falls between i and i + 1).
bool canBreakAfter(const std::vector<Glyph>& g, size_t i) {
    if (i + 1 >= g.size()) {
        return true;
    }
    const char32_t a = g[i].codePoint;
    const char32_t b = g[i + 1].codePoint;
    // Tested before the space and wide rules so that it wins over them: there is no break
    // opportunity before a comma, even after a space or a wide character.
    if (TextMetrics::isClosingPunctuation(b)) {
        return false;
    }
    return isSpace(a) || isSpace(b) || TextMetrics::isWide(a) || TextMetrics::isWide(b);
}

std::string joinTrimmed(const std::vector<Glyph>& g, size_t begin, size_t end) {
    // Spaces at the end of a line are dropped, so they neither show nor count when the wrapped
    // line is measured.
    while (end > begin && isSpace(g[end - 1].codePoint)) {
        --end;
    }
    std::string line;
    for (size_t i = begin; i < end; ++i) {
        line.append(g[i].bytes);
    }
    return line;
}

}  // namespace

// Adds up every code point as it stands: trailing spaces count and a newline is not treated as a
// break, unlike in measure().
float TextMetrics::width(std::string_view utf8, std::string_view font, float size) const {
    float w = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        w += advance(decodeUtf8(utf8, &pos), font, size);
    }
    return w;
}

TextSize TextMetrics::measure(std::string_view utf8, std::string_view font, float size) const {
    return measureWrapped(utf8, font, size, 0);
}

// Returns the index after the line's last glyph. With the fixed metrics at size 10 and maxWidth
// 20, "ab cd" overflows at 'd' (20 + 5 > 20); the last opportunity was after the space, so the
// result is 3 and the next line starts at 'c'. The result is always past lineStart when glyphs
// remain, which is what lets the loop in wrap() end.
size_t TextMetrics::lineEnd(const std::vector<Glyph>& g, size_t lineStart, std::string_view font,
                            float size, float maxWidth) const {
    float w = 0;
    size_t lastBreak = lineStart;  // where the line ends at its last break opportunity
    size_t i = lineStart;
    for (; i < g.size(); ++i) {
        const float a = advance(g[i].codePoint, font, size);
        // Spaces may hang past the edge; the first glyph of a line always fits.
        if (maxWidth > 0 && w + a > maxWidth && i > lineStart && !isSpace(g[i].codePoint)) {
            break;
        }
        w += a;
        if (canBreakAfter(g, i)) {
            lastBreak = i + 1;
        }
    }
    // A word longer than the line breaks where it overflows.
    return (i < g.size() && lastBreak > lineStart) ? lastBreak : i;
}

// Each paragraph between newlines is wrapped on its own, and the lines returned are copies that
// don't depend on `utf8`.
std::vector<std::string> TextMetrics::wrap(std::string_view utf8, std::string_view font, float size,
                                           float maxWidth) const {
    std::vector<std::string> lines;
    size_t paragraphStart = 0;
    while (true) {
        const size_t newline = utf8.find('\n', paragraphStart);
        const std::string_view paragraph = utf8.substr(
            paragraphStart,
            newline == std::string_view::npos ? std::string_view::npos : newline - paragraphStart);
        const auto g = glyphsOf(paragraph);
        // An empty paragraph still takes a line: "" gives one line and "a\n" gives two.
        if (g.empty()) {
            lines.emplace_back();
        }
        size_t lineStart = 0;
        while (lineStart < g.size()) {
            const size_t end = lineEnd(g, lineStart, font, size, maxWidth);
            lines.push_back(joinTrimmed(g, lineStart, end));
            lineStart = end;
            // Spaces at a break belong to neither line; left in, they would indent the next one.
            // Spaces that open a paragraph are kept, as this runs only after a line has been cut.
            while (lineStart < g.size() && isSpace(g[lineStart].codePoint)) {
                ++lineStart;
            }
        }
        if (newline == std::string_view::npos) {
            break;
        }
        paragraphStart = newline + 1;
    }
    return lines;
}

TextSize TextMetrics::measureWrapped(std::string_view utf8, std::string_view font, float size,
                                     float maxWidth) const {
    const auto lines = wrap(utf8, font, size, maxWidth);
    TextSize result;
    for (const auto& line : lines) {
        result.width = std::max(result.width, width(line, font, size));
    }
    result.height = lineHeight(font, size) * static_cast<float>(lines.size());
    return result;
}

const TextMetrics& TextMetrics::current() {
    return *installed();
}

// Drops the owner of the previous metrics, so a reference taken from current() must not be kept
// across this call unless someone else owns that object.
void TextMetrics::install(std::shared_ptr<const TextMetrics> metrics) {
    installed() = metrics ? std::move(metrics) : std::make_shared<FixedTextMetrics>();
}

// Both ends of each range are included. Wide characters allow a break on either side and take a
// full font size in the fixed metrics.
bool TextMetrics::isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

bool TextMetrics::isClosingPunctuation(char32_t c) {
    static constexpr char32_t kClosing[] = {
        U',',   U'.',   U'!',   U'?',   U';',   U':',   U')',   U']',   U'}',   U'%',   U'\'',
        U'"',   0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0xFF3D,
        0xFF5D, 0x300D, 0x300F, 0x3011, 0x300B, 0x3009, 0x2019, 0x201D, 0x2026, 0x3015};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// The font name plays no part: at size 24 a wide character advances by 24 and any other by 12.
float FixedTextMetrics::advance(char32_t codePoint, std::string_view, float size) const {
    return isWide(codePoint) ? size : size / 2;
}

float FixedTextMetrics::lineHeight(std::string_view, float size) const {
    return size * 1.2f;
}

}  // namespace platform
