/*
 * Reads a text font description line by line and measures text from the advances found there.
 * load() picks out the line height, character advances and first glyph page through field() and
 * number(); measure() decodes UTF-8 and adds the advances up without wrapping.
 */
#include "platform/scene/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/ResourceResolver.h"

namespace platform {
namespace {

// The value of `key=` on a description line, quotes taken off.
std::string field(const std::string& line, std::string_view key) {
    // The leading space makes the key match as a whole word, so "id" is not found inside a longer
    // key that ends in "id".
    std::string needle(1, ' ');
    needle.append(key).push_back('=');
    const auto at = line.find(needle);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + needle.size();
    // A quoted value may hold spaces. Without a closing quote it runs to the end of the line.
    if (start < line.size() && line[start] == '"') {
        const auto close = line.find('"', start + 1);
        return line.substr(start + 1,
                           close == std::string::npos ? std::string::npos : close - start - 1);
    }
    const auto end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A missing field arrives as an empty text and counts as 0, as does text that strtod can't read.
double number(const std::string& text) {
    return text.empty() ? 0 : std::strtod(text.c_str(), nullptr);
}

// Decodes one UTF-8 character at `i` and moves past it; a broken byte counts as itself.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    // `i` must be inside the text. The lead byte tells how many bytes follow: for C3 A9 the lead
    // leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    std::uint32_t cp = lead;
    if ((lead >> 5) == 0x6) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead >> 4) == 0xE) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead >> 3) == 0x1E) {
        extra = 3;
        cp = lead & 0x07;
    }
    // A sequence cut off by the end of the text stops there instead of reading past it.
    for (int k = 0; k < extra && i < text.size(); ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(std::string_view file) {
    const std::string path = ResourceResolver::fullPath(file);
    std::ifstream in(path);
    if (path.empty() || !in) {
        Log::infoOnce("bitmap font not found: " + std::string(file));
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    std::string line;
    while (std::getline(in, line)) {
        // Gives the line's first word a space in front, as the comparisons below expect. Their
        // closing space also matters: it keeps a "chars" line from being taken for a "char" line.
        line.insert(line.begin(), ' ');
        if (line.rfind(" common ", 0) == 0) {
            font->lineHeight_ = number(field(line, "lineHeight"));
        } else if (line.rfind(" char ", 0) == 0) {
            const auto id = static_cast<std::uint32_t>(number(field(line, "id")));
            font->advances_[id] = number(field(line, "xadvance"));
        } else if (line.rfind(" page ", 0) == 0 && font->pageFile_.empty()) {
            // The folder comes from the name asked for, not the resolved path, so the page stays a
            // resource name: "fonts/a.fnt" with page "a.png" gives "fonts/a.png".
            const auto slash = std::string_view(file).find_last_of('/');
            const std::string folder =
                slash == std::string_view::npos ? "" : std::string(file.substr(0, slash + 1));
            font->pageFile_ = folder + field(line, "file");
        }
    }
    // Fails only when both are missing; a line height or a single character is enough.
    if (font->lineHeight_ <= 0 && font->advances_.empty()) {
        Log::error("bitmap font holds no font: " + std::string(file));
        return nullptr;
    }
    return font;
}

double BitmapFont::advance(std::uint32_t codePoint) const {
    const auto it = advances_.find(codePoint);
    return it == advances_.end() ? 0 : it->second;
}

// Empty text has no size at all, not the height of one line. With advances of 10 and a line height
// of 30, "ab\nc" measures 20 by 60, and a trailing newline adds a line.
Size BitmapFont::measure(std::string_view text) const {
    if (text.empty()) {
        return {};
    }
    double widest = 0;
    double line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else {
            line += advance(cp);
        }
    }
    return {std::max(widest, line), lines * lineHeight_};
}

}  // namespace platform
