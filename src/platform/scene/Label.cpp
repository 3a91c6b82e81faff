/*
 * Keeps a label's content size in step with its text, font and dimensions. Each setter that can
 * change the size stores its value and calls layout, which measures through one measurer shared by
 * all labels.
 */
#include "platform/scene/Label.h"

#include <algorithm>

#include "platform/render/TextMetrics.h"

namespace platform {
namespace {

Size metricsSize(std::string_view text, const std::string& font, double fontSize, double maxWidth) {
    if (text.empty()) {
        return {};
    }
    const auto size = TextMetrics::current().measureWrapped(
        text, font, static_cast<float>(fontSize), static_cast<float>(maxWidth));
    return {size.width, size.height};
}

// The static is set up on first use, so labels can be measured at any point of the program's
// start.
Label::Measurer& installed() {
    static Label::Measurer measurer = metricsSize;
    return measurer;
}

}  // namespace

// Only later measurements use the new measurer; existing labels keep their size until their next
// layout.
void Label::setMeasurer(Measurer measurer) {
    installed() = measurer ? std::move(measurer) : Measurer(metricsSize);
}

Size Label::measure(std::string_view text, const std::string& font, double fontSize,
                    double maxWidth) {
    return installed()(text, font, fontSize, maxWidth);
}

std::shared_ptr<Label> Label::create(std::string text, std::string font, double fontSize,
                                     const Size& dimensions, TextHAlignment hAlignment,
                                     TextVAlignment vAlignment) {
    auto label = std::make_shared<Label>();
    // The fields are set directly, so that the text is measured once and not once per setter.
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
    // Each side is chosen on its own: dimensions of 200 x 0 with a measured text of 180 x 60 give
    // 200 x 60.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : measured_.width,
                    dimensions_.height > 0 ? dimensions_.height : measured_.height});
}

}  // namespace platform
