#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace platform {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A line or block of text in a font. Its colour is the node's colour. The content size is the
// dimensions where they are given, and the measured size of the text elsewhere; a width alone
// wraps the text at that width.
class Label : public Node {
  public:
    // The size of a text laid out in a font, wrapped at maxWidth when that is above 0.
    using Measurer = std::function<Size(std::string_view text, const std::string& font,
                                        double fontSize, double maxWidth)>;

    // Labels measure with the installed TextMetrics; a measurer set here replaces that, and
    // nullptr puts it back.
    static void setMeasurer(Measurer measurer);
    static Size measure(std::string_view text, const std::string& font, double fontSize,
                        double maxWidth);

    static std::shared_ptr<Label> create(std::string text = {}, std::string font = "Helvetica",
                                         double fontSize = 24, const Size& dimensions = {},
                                         TextHAlignment hAlignment = TextHAlignment::Left,
                                         TextVAlignment vAlignment = TextVAlignment::Top);

    Label();

    const std::string& string() const { return text_; }
    void setString(std::string text);
    const std::string& fontName() const { return font_; }
    void setFontName(std::string font);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    const Size& dimensions() const { return dimensions_; }
    void setDimensions(const Size& dimensions);
    TextHAlignment horizontalAlignment() const { return hAlignment_; }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextVAlignment verticalAlignment() const { return vAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    // The size the text itself takes, whatever the dimensions.
    const Size& measuredSize() const { return measured_; }

  private:
    void layout();

    std::string text_;
    std::string font_ = "Helvetica";
    double fontSize_ = 24;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Size measured_;
};

}  // namespace platform
