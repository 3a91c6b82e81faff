#include "qorFW/BaseFunctions/ColorString.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/scene/Label.h"
#include "qorFW/UTF8.h"

namespace qorFW {
namespace {

// The text's line height is measured on this sample.
constexpr std::string_view kSampleText = "A";
constexpr std::string_view kLineBreak = "\r\n";
// Space between two lines, and after each label of a line.
constexpr double kLineGap = 2;
constexpr double kLabelGap = 1;
constexpr double kWordLineStep = 25;

// The characters of the text as qor.UTF8 counts them.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const size_t size = UTF8::characterSize(text, pos, UTF8::chSize(lead));
        out.emplace_back(text.substr(pos, size));
        pos += size;
    }
    return out;
}

double textWidth(std::string_view text, const std::string& font, double fontSize) {
    return platform::Label::measure(text, font, fontSize, 0).width;
}

// Lays a text out line by line. Positions are characters counted from 1.
class ColorStringLayout {
  public:
    explicit ColorStringLayout(const ColorStringParam& param)
        : param_(param), chars_(characters(param.text)) {}

    std::shared_ptr<platform::Node> build() {
        lineHeight_ = platform::Label::measure(kSampleText, param_.font, param_.fontSize, 0).height;
        findFirstHighlight();
        const auto count = static_cast<std::int64_t>(chars_.size());
        for (std::int64_t i = 1; i <= count; ++i) {
            nextHighlight();
            step(i);
        }
        finish();
        return node_;
    }

  private:
    std::string text(std::int64_t first, std::int64_t last) const {
        std::string out;
        for (std::int64_t k = std::max<std::int64_t>(first, 1); k <= last; ++k) {
            out += chars_[static_cast<size_t>(k - 1)];
        }
        return out;
    }
    std::int64_t lastPosition() const { return static_cast<std::int64_t>(chars_.size()); }
    bool hasRange() const { return rangeFirst_ > 0; }
    bool inRange(std::int64_t position) const {
        return hasRange() && position >= rangeFirst_ && position <= rangeLast_;
    }

    void findFirstHighlight() {
        if (param_.highLightText.empty()) {
            return;
        }
        takeRange(UTF8::find(param_.text, param_.highLightText.front()), 0);
    }

    // One phrase per character step, once the range lies behind what is placed.
    void nextHighlight() {
        if (rangeLast_ >= placed_ || phrase_ + 1 >= param_.highLightText.size()) {
            return;
        }
        ++phrase_;
        const std::string rest = text(placed_, lastPosition());
        takeRange(UTF8::find(rest, param_.highLightText[phrase_]), placed_ - 1);
    }

    void takeRange(const std::optional<std::pair<std::int64_t, std::int64_t>>& found,
                   std::int64_t offset) {
        if (found) {
            rangeFirst_ = found->first + offset;
            rangeLast_ = found->second + offset;
        }
    }

    void step(std::int64_t i) {
        while (true) {
            const double lineWidth = textWidth(text(lineStart_, i), param_.font, param_.fontSize);
            const std::string pending = text(placed_, i - 1);
            if (const size_t at = pending.find(kLineBreak); at != std::string::npos) {
                std::string before = pending;
                before.erase(at, kLineBreak.size());
                place(before, inRange(placed_));
                newLine(i);
                continue;  // the character starts the new line
            }
            if (lineWidth < param_.width) {
                placeWithinLine(i);
                return;
            }
            if (lineWidth == param_.width || lineStart_ == i) {
                // Exactly full, or one character wider than a whole line: it ends the line.
                place(text(placed_, i), inRange(placed_));
                newLine(i + 1);
                return;
            }
            place(text(placed_, i - 1), inRange(placed_));
            newLine(i);
        }
    }

    void placeWithinLine(std::int64_t i) {
        if (hasRange() && i == rangeFirst_) {
            place(text(placed_, i - 1), false);
            placed_ = i;
        }
        if (hasRange() && i == rangeLast_) {
            place(text(placed_, i), true);
            placed_ = i + 1;
        }
        if (i == lastPosition()) {
            place(text(placed_, i), hasRange() && placed_ == rangeFirst_);
            placed_ = i + 1;
        }
    }

    void newLine(std::int64_t start) {
        ++line_;
        x_ = 0;
        lineStart_ = start;
        placed_ = start;
    }

    // An empty part makes no label.
    void place(const std::string& part, bool highlighted) {
        if (part.empty()) {
            return;
        }
        auto label = platform::Label::create(part, param_.font, param_.fontSize);
        label->setAnchorPoint({0, 0.5});
        label->setColor(highlighted ? param_.highLightColor : param_.color);
        label->setPosition(x_, -static_cast<double>(line_) * (lineHeight_ + kLineGap));
        x_ += label->contentSize().width + kLabelGap;
        node_->addChild(label, 0, ++tag_);
    }

    void finish() {
        const double width =
            std::min(textWidth(param_.text, param_.font, param_.fontSize), param_.width);
        const double height = (lineHeight_ + kLineGap) * static_cast<double>(line_);
        node_->setContentSize({width, height});
        node_->setAnchorPoint({0.5, 0.5});
        for (const auto& label : node_->children()) {
            label->setPositionY(label->position().y + height + lineHeight_);
        }
    }

    const ColorStringParam& param_;
    const std::vector<std::string> chars_;
    std::shared_ptr<platform::Node> node_ = platform::Node::create();
    double lineHeight_ = 0;
    std::int64_t line_ = 1;
    double x_ = 0;
    int tag_ = 0;
    std::int64_t lineStart_ = 1;
    // The first character not yet placed.
    std::int64_t placed_ = 1;
    // The highlight range; none while rangeFirst_ is 0.
    std::int64_t rangeFirst_ = 0;
    std::int64_t rangeLast_ = 0;
    size_t phrase_ = 0;
};

}  // namespace

std::shared_ptr<platform::Node> formatColorString(const ColorStringParam& param) {
    return ColorStringLayout(param).build();
}

std::shared_ptr<platform::Layer> drawColorWord(const ColorWordParam& param) {
    auto layer = platform::Layer::create();
    const std::string font = platform::Label::create()->fontName();
    double x = 0;
    double y = param.size.height - param.fontsize / 2;
    const auto place = [&](const std::string& part, const platform::Color3B& color) {
        auto label = platform::Label::create(part, font, param.fontsize);
        label->setAnchorPoint({0, 0.5});
        label->setColor(color);
        label->setPosition(x, y);
        layer->addChild(label);
        return label->contentSize().width;
    };
    for (const ColorWord& word : param.word) {
        std::string collected;
        for (const std::string& character : characters(word.str)) {
            const bool lineHoldsSome = x > 0 || !collected.empty();
            if (lineHoldsSome &&
                x + textWidth(collected + character, font, param.fontsize) > param.size.width) {
                if (!collected.empty()) {
                    place(collected, word.color);
                }
                y -= kWordLineStep;
                x = 0;
                collected = character;
            } else {
                collected += character;
            }
        }
        if (!collected.empty()) {
            x += place(collected, word.color);
        }
    }
    return layer;
}

}  // namespace qorFW
