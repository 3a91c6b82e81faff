#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/BitmapFont.h"
#include "platform/scene/Node.h"

namespace platform {

// Text drawn with the glyph pictures of a bitmap font; its content size is the measured text.
// A font that is not in the resources is logged once; its text is then measured and drawn in the
// system font, so that it stays readable.
class LabelBMFont : public Node {
  public:
    static std::shared_ptr<LabelBMFont> create(std::string text, std::string_view fontFile);

    LabelBMFont();

    const std::string& string() const { return text_; }
    void setString(std::string text);
    const std::string& fontFile() const { return fontFile_; }
    void setFontFile(std::string_view fontFile);
    const std::shared_ptr<BitmapFont>& font() const { return font_; }

    // The system font that stands in for an absent bitmap font.
    static constexpr const char* kFallbackFont = "Helvetica";
    static constexpr double kFallbackFontSize = 24;

  private:
    void layout();

    std::string text_;
    std::string fontFile_;
    std::shared_ptr<BitmapFont> font_;
};

}  // namespace platform
