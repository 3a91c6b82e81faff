#include "moduleMarvessaLobby/views/PaiJuSlider.h"

#include <utility>

#include "moduleMarvessaLobby/logics/SliderStops.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"

namespace moduleMarvessaLobby {
namespace {

constexpr const char* kNormalFont = "images/SiRenPaiJu/CreatePaiJu/number_24_norm.fnt";
constexpr const char* kSelectedFont = "images/SiRenPaiJu/CreatePaiJu/number_24_sel.fnt";
constexpr platform::Color3B kNormalUnit{200, 230, 210};
constexpr platform::Color3B kSelectedUnit{255, 220, 80};
constexpr int kValueTag = 1;
constexpr int kUnitTag = 2;

std::shared_ptr<platform::LabelBMFont> valueOf(const platform::Node& label) {
    return std::dynamic_pointer_cast<platform::LabelBMFont>(label.childByTag(kValueTag));
}

std::shared_ptr<platform::Label> unitOf(const platform::Node& label) {
    return std::dynamic_pointer_cast<platform::Label>(label.childByTag(kUnitTag));
}

}  // namespace

PaiJuSlider::PaiJuSlider(const std::shared_ptr<platform::Node>& node, int stops)
    : node_(node), stops_(stops) {}

std::shared_ptr<platform::Node> PaiJuSlider::knob() const {
    const auto shown = node();
    return shown ? shown->childByTag(kKnobTag) : nullptr;
}

std::shared_ptr<platform::Node> PaiJuSlider::marker(int stop) const {
    const auto shown = node();
    return shown && stop >= 1 && stop <= stops_ ? shown->childByTag(stop) : nullptr;
}

std::shared_ptr<platform::Node> PaiJuSlider::label(int stop) const {
    const auto shown = node();
    return shown ? shown->childByTag(kLabelTagBase + stop) : nullptr;
}

bool PaiJuSlider::isKnob(const platform::Node* node) const {
    const auto own = knob();
    return own && own.get() == node;
}

std::vector<double> PaiJuSlider::stopXs() const {
    std::vector<double> xs;
    for (int stop = 1; stop <= stops_; ++stop) {
        if (const auto shown = marker(stop)) {
            xs.push_back(shown->position().x);
        }
    }
    return xs;
}

void PaiJuSlider::styleLabel(int stop, bool chosen) const {
    const auto shown = label(stop);
    if (!shown) {
        return;
    }
    if (const auto value = valueOf(*shown)) {
        value->setFontFile(chosen ? kSelectedFont : kNormalFont);
    }
    if (const auto unit = unitOf(*shown)) {
        unit->setColor(chosen ? kSelectedUnit : kNormalUnit);
    }
}

void PaiJuSlider::select(int stop) {
    for (int k = 1; k <= stops_; ++k) {
        styleLabel(k, k == stop);
    }
    const auto target = marker(stop);
    if (const auto shown = knob(); shown && target) {
        shown->setPosition(target->position());
    }
    selected_ = stop;
}

void PaiJuSlider::setLabel(int stop, const std::string& value, const std::string& unit) {
    const auto shown = label(stop);
    if (!shown) {
        return;
    }
    const auto valueLabel = valueOf(*shown);
    const auto unitLabel = unitOf(*shown);
    if (valueLabel) {
        valueLabel->setString(value);
    }
    if (unitLabel) {
        unitLabel->setString(unit);
    }
    const double valueWidth = valueLabel ? valueLabel->contentSize().width : 0;
    const double unitWidth = unitLabel ? unitLabel->contentSize().width : 0;
    const double left = -(valueWidth + unitWidth) / 2;
    if (valueLabel) {
        valueLabel->setPositionX(left + valueWidth / 2);
    }
    if (unitLabel) {
        unitLabel->setPositionX(left + valueWidth + unitWidth / 2);
    }
}

void PaiJuSlider::setShown(bool shown) const {
    if (const auto own = node()) {
        own->setVisible(shown);
    }
}

void PaiJuSlider::setDragListener(StopSelected onStop) {
    const auto own = knob();
    if (!own) {
        return;
    }
    own->setTouchHandler(
        [weak = weak_from_this(), onStop = std::move(onStop)](platform::TouchPhase phase,
                                                              const platform::Vec2& world) {
            const auto self = weak.lock();
            if (!self) {
                return false;
            }
            if (phase != platform::TouchPhase::Began) {
                self->onDrag(phase != platform::TouchPhase::Moved, world, onStop);
            }
            return true;
        },
        {.priority = 0, .swallow = true});
}

void PaiJuSlider::removeDragListener() const {
    if (const auto own = knob()) {
        own->removeTouchHandler();
    }
}

void PaiJuSlider::onDrag(bool released, const platform::Vec2& world, const StopSelected& onStop) {
    const auto own = node();
    const auto shown = knob();
    const std::vector<double> xs = stopXs();
    if (!own || !shown || xs.empty()) {
        return;
    }
    if (released) {
        onStop(privateRooms::releasedStop(shown->position().x, selected_, xs));
        return;
    }
    const double x = privateRooms::clampedKnobX(own->convertToNodeSpace(world).x, xs);
    shown->setPositionX(x);
    if (const auto stop = privateRooms::stopUnderKnob(x, xs)) {
        onStop(*stop);
    }
}

}  // namespace moduleMarvessaLobby
