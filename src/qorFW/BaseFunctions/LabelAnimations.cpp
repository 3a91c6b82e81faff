#include "qorFW/BaseFunctions/LabelAnimations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Value.h"

namespace qorFW {
namespace {

constexpr std::string_view kCountingFlag = "isPlyNum";
constexpr double kCountSeconds = 0.05;
constexpr double kDotSeconds = 1;
constexpr std::array<std::string_view, 4> kDots{".", "..", "...", ""};

double shownNumber(const platform::Label& label) {
    return qor::Value(label.string()).toNumber().asNumber();
}

void countStep(const std::weak_ptr<platform::Label>& weakLabel, double target, double step) {
    const auto label = weakLabel.lock();
    if (!label) {
        return;
    }
    const double shown = std::min(shownNumber(*label) + step, target);
    label->setString(qor::Value(shown).toText());
    if (shown < target) {
        label->scheduleOnce(
            [weakLabel, target, step](double) { countStep(weakLabel, target, step); },
            kCountSeconds);
        return;
    }
    label->userData().erase(qor::Value(kCountingFlag));
}

}  // namespace

void playAddNumAni(const std::shared_ptr<platform::Label>& label, double target) {
    if (!label || label->userData()[kCountingFlag].isTrue()) {
        return;
    }
    const double shown = shownNumber(*label);
    if (target <= shown) {
        return;
    }
    label->userData()[kCountingFlag] = true;
    double step = std::floor((target - shown) / 10);
    if (step <= 1) {
        step = 2;
    }
    countStep(label, target, step);
}

std::shared_ptr<platform::Label> playDotStr(std::string_view text,
                                            const std::shared_ptr<platform::Node>& parent,
                                            const DotStrOptions& options) {
    if (!parent) {
        return nullptr;
    }
    const std::string base(text);
    auto label = platform::Label::create(base + "...", "Helvetica", options.fontSize);
    label->setColor(options.color);
    const platform::Size size = parent->contentSize();
    label->setPosition(options.pos.value_or(platform::Vec2{size.width / 2, size.height / 2}));
    parent->addChild(label);
    const std::weak_ptr<platform::Label> weakLabel = label;
    auto next = std::make_shared<std::size_t>(0);
    label->schedule(
        [weakLabel, base, next](double) {
            if (const auto shown = weakLabel.lock()) {
                shown->setString(base + std::string(kDots[*next]));
                *next = (*next + 1) % kDots.size();
            }
        },
        kDotSeconds);
    return label;
}

}  // namespace qorFW
