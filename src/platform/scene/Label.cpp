#include "platform/scene/Label.h"

#include <algorithm>

namespace platform {
namespace {

constexpr double kLineSpacing = 1.2;

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;
}

Size fixedAdvance(std::string_view text, const std::string&, double fontSize, double maxWidth) {
    if (text.empty()) {
        return {};
    }
    double widest = 0;
    double line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        i += utf8Length(lead);
        if (lead == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        const double advance = lead < 0x80 ? fontSize / 2 : fontSize;
        if (maxWidth > 0 && line > 0 && line + advance > maxWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    widest = std::max(widest, line);
    return {widest, lines * fontSize * kLineSpacing};
}

Label::Measurer& installed() {
    static Label::Measurer measurer = fixedAdvance;
    return measurer;
}

}  // namespace

void Label::setMeasurer(Measurer measurer) {
    installed() = measurer ? std::move(measurer) : Measurer(fixedAdvance);
}

Size Label::measure(std::string_view text, const std::string& font, double fontSize,
                    double maxWidth) {
    return installed()(text, font, fontSize, maxWidth);
}

std::shared_ptr<Label> Label::create(std::string text, std::string font, double fontSize,
                                     const Size& dimensions, TextHAlignment hAlignment,
                                     TextVAlignment vAlignment) {
    auto label = std::make_shared<Label>();
    label->text_ = std::move(text);
    label->font_ = std::move(font);
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->layout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5, 0.5});
}

void Label::setString(std::string text) {
    text_ = std::move(text);
    layout();
}

void Label::setFontName(std::string font) {
    font_ = std::move(font);
    layout();
}

void Label::setFontSize(double size) {
    fontSize_ = size;
    layout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    layout();
}

void Label::layout() {
    measured_ = measure(text_, font_, fontSize_, dimensions_.width);
    setContentSize({dimensions_.width > 0 ? dimensions_.width : measured_.width,
                    dimensions_.height > 0 ? dimensions_.height : measured_.height});
}

}  // namespace platform
