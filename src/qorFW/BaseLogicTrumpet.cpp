// The game-side trumpet marquee: broadcast messages queue on the controller (at most 50, the
// oldest dropped) and each label of a game module's screen shows them one at a time, rising
// into view and, when wider than its area, scrolling left until its end shows.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"

namespace qorFW {
namespace {

namespace actions = platform::actions;

constexpr std::int64_t kMaxWaiting = 50;
constexpr std::string_view kRunningFlag = "msgTrumpetAni";
constexpr double kRise = 30;
constexpr double kRiseSeconds = 1;
constexpr double kStartY = -15;
// Seconds a wide message waits before and after its scroll, and a short one stays still.
constexpr double kBeforeScroll = 3;
constexpr double kAfterScroll = 2;
constexpr double kShortStay = 5;
// A wide message scrolls the width of its area in this many seconds.
constexpr double kScrollSecondsPerArea = 15;

std::uint8_t channel(const qor::Value& value) {
    return static_cast<std::uint8_t>(
        std::clamp<std::int64_t>(value.toNumber().asInteger(), 0, 255));
}

platform::Color3B messageColor(const qor::Value& color) {
    if (!color.isTable()) {
        return {255, 255, 255};
    }
    return {channel(color["r"]), channel(color["g"]), channel(color["b"])};
}

// The old message, copied onto the label's parent, rises out of sight.
void riseAway(const platform::Label& label) {
    auto* parent = label.parent();
    if (parent == nullptr || label.string().empty()) {
        return;
    }
    auto copy = platform::Label::create(label.string(), label.fontName(), label.fontSize(),
                                        label.dimensions(), label.horizontalAlignment(),
                                        label.verticalAlignment());
    copy->setColor(label.color());
    copy->setPosition(label.position());
    copy->setAnchorPoint(label.anchorPoint());
    parent->addChild(copy);
    copy->runAction(actions::sequence(
        {actions::moveBy(kRiseSeconds, platform::Vec2{0, kRise}), actions::removeSelf()}));
}

}  // namespace

void BaseLogic::srollTrumpetMsg(const qor::Value& message,
                                const std::shared_ptr<platform::Label>& label, double width,
                                bool center) {
    if (!msgTrumpet.isTable()) {
        msgTrumpet = qor::Value::table();
    }
    msgTrumpet.push(message);
    if (msgTrumpet.length() > kMaxWaiting) {
        msgTrumpet.remove(1);
    }
    srollTrumpetMsgAni(label, width, center);
}

void BaseLogic::srollTrumpetMsgAni(const std::shared_ptr<platform::Label>& label, double width,
                                   bool center) {
    if (!msgTrumpet.isTable() || msgTrumpet.length() == 0 || !label ||
        label->userData()[kRunningFlag].isTrue()) {
        return;
    }
    showTrumpetMessage(label, width, center);
}

void BaseLogic::showTrumpetMessage(const std::shared_ptr<platform::Label>& label, double width,
                                   bool center) {
    const qor::Value message = msgTrumpet.remove(1);
    riseAway(*label);
    label->setColor(messageColor(message["color"]));
    label->setString(message["message_"].toText());
    label->setVisible(true);
    label->setPosition(0, kStartY);
    label->userData()[kRunningFlag] = true;

    const std::weak_ptr<BaseLogic> weakSelf = weak_from_this();
    const std::weak_ptr<platform::Label> weakLabel = label;
    auto next = actions::call([weakSelf, weakLabel, width, center] {
        const auto self = weakSelf.lock();
        const auto shown = weakLabel.lock();
        if (!self || !shown) {
            return;
        }
        shown->userData()[kRunningFlag] = false;
        self->srollTrumpetMsgAni(shown, width, center);
    });
    const double textWidth = label->contentSize().width;
    const auto rise = actions::moveBy(kRiseSeconds, platform::Vec2{0, kRise});
    // An area without width takes every message as one that fits: no scroll to divide by it.
    if (width > 0 && textWidth > width) {
        const double overflow = textWidth - width;
        label->runAction(
            actions::sequence({rise, actions::delay(kBeforeScroll),
                               actions::moveBy(kScrollSecondsPerArea * overflow / width,
                                               platform::Vec2{-overflow, 0}),
                               actions::delay(kAfterScroll), std::move(next)}));
        return;
    }
    if (center) {
        label->setPositionX((width - textWidth) / 2);
    }
    label->runAction(actions::sequence({rise, actions::delay(kShortStay), std::move(next)}));
}

}  // namespace qorFW
