/*
 * Sizes a text by its bitmap font, or by Label's measurer when the font did not load; changing the
 * text or the font measures again.
 */
#include "platform/scene/LabelBMFont.h"

#include "platform/scene/Label.h"

namespace platform {

std::shared_ptr<LabelBMFont> LabelBMFont::create(std::string text, std::string_view fontFile) {
    auto label = std::make_shared<LabelBMFont>();
    // Set before the font, whose setter runs the layout that needs the text.
    label->text_ = std::move(text);
    label->setFontFile(fontFile);
    return label;
}

LabelBMFont::LabelBMFont() {
    setAnchorPoint({0.5, 0.5});
}

void LabelBMFont::setString(std::string text) {
    text_ = std::move(text);
    layout();
}

void LabelBMFont::setFontFile(std::string_view fontFile) {
    fontFile_ = fontFile;
    font_ = BitmapFont::load(fontFile);
    layout();
}

void LabelBMFont::layout() {
    if (font_) {
        setContentSize(font_->measure(text_));
    } else {
        // The 0 means no wrapping.
        setContentSize(text_.empty() ? Size{}
                                     : Label::measure(text_, kFallbackFont, kFallbackFontSize, 0));
    }
}

}  // namespace platform
