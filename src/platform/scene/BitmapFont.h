#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Geometry.h"

namespace platform {

// The metrics of a bitmap font, read from its text ".fnt" description: line height, the
// advance of every character, and the picture of its glyphs.
class BitmapFont {
  public:
    // nullptr (logged) when the file is not in the resources or holds no font.
    static std::shared_ptr<BitmapFont> load(std::string_view file);

    double lineHeight() const { return lineHeight_; }
    // Characters the font lacks take no room.
    double advance(std::uint32_t codePoint) const;
    // The glyph picture's resource name, next to the font file.
    const std::string& pageFile() const { return pageFile_; }
    Size measure(std::string_view text) const;

  private:
    double lineHeight_ = 0;
    std::unordered_map<std::uint32_t, double> advances_;
    std::string pageFile_;
};

}  // namespace platform
