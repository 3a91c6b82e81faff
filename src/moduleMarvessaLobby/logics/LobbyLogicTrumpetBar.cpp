// The trumpet bar that game screens put on their views: its shape, its idle line and the run
// that shows the stored records one after another.
#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/TrumpetBarHolder.h"
#include "moduleMarvessaLobby/logics/TrumpetDisplay.h"
#include "platform/actions/Actions.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

namespace actions = platform::actions;
using qor::Value;
using namespace lobbySupport;

constexpr const char* kBarLayout = "interfaces/youxigonggao.ccbi";
constexpr double kShrink = 130;
constexpr double kKeptGap = 12;
constexpr double kShrunkGap = 5;
constexpr double kRegionLower = 5;
// Durations come out as distance divided by these speeds, so an overflow of 250 units swings
// across in 2.5 seconds at 100.
constexpr double kSwingSpeed = 100;
constexpr double kSwingStop = 1.5;
constexpr double kDropSpeed = 30;
constexpr double kLineStop = 2;
constexpr const char* kReviewDefault = "欢迎进入本游戏~";

// The region is the size of the first label's parent. Once resetTrumpetDisplay has run, that
// parent is the clip, so widths are measured against what can be seen.
struct BarLabels {
    std::shared_ptr<platform::Label> first;
    std::shared_ptr<platform::Label> second;
    platform::Size region;
};

// Both labels and the size of the region they show in; nothing unless the view has them.
std::optional<BarLabels> barLabels(const qorFW::BaseView& view) {
    BarLabels labels{view.memberAs<platform::Label>("labelGonggao"),
                     view.memberAs<platform::Label>("labelGonggao2"),
                     {}};
    if (!labels.first || !labels.second || labels.first->parent() == nullptr) {
        return std::nullopt;
    }
    labels.region = labels.first->parent()->contentSize();
    return labels;
}

// The review text goes before any configured one. Without a plugin manager or the
// trumpetDefaultMsg key the result is empty, and the idle bar shows no text.
std::string defaultText() {
    if (isReview()) {
        return kReviewDefault;
    }
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!manager || !manager->distributions.has("trumpetDefaultMsg")) {
        return {};
    }
    return manager->distributions.table()["trumpetDefaultMsg"].toText();
}

// A missing node counts as width 0, so the region sum in resetTrumpetDisplay also works for a
// layout without the button.
double width(const std::shared_ptr<platform::Node>& node) {
    return node ? node->contentSize().width : 0;
}

void moveIntoRegion(const std::shared_ptr<platform::Label>& label,
                    const std::shared_ptr<platform::Node>& region) {
    if (!label) {
        return;
    }
    // The label has to leave its old parent before it joins the region. Its position is then set
    // anew, because coordinates now count from the region: x 0, half its height.
    label->removeFromParent(false);
    region->addChild(label);
    label->setPosition(0, region->contentSize().height / 2);
}

// Back and forth for ever between x 0 and x -d, starting at the given end.
platform::ActionPtr swing(double d, double y, bool fromEnd) {
    // The action doesn't place the node at its start: the caller does, and must pass a positive d.
    // With d 250 a leg takes 2.5 seconds and a full cycle 1.5 + 2.5 + 1.5 + 2.5 = 8 seconds.
    const double leg = d / kSwingSpeed;
    const platform::Vec2 start{fromEnd ? -d : 0, y};
    const platform::Vec2 other{fromEnd ? 0 : -d, y};
    return actions::repeatForever(
        actions::sequence({actions::delay(kSwingStop), actions::moveTo(leg, other),
                           actions::delay(kSwingStop), actions::moveTo(leg, start)}));
}

// Declared ahead because the steps form a ring: runBarStep calls showNextRecord, whose action ends
// in afterArrival, which calls runBarStep again.
void runBarStep(const std::weak_ptr<LobbyLogic>& lobby,
                const std::weak_ptr<TrumpetBarHolder>& holder);

// The incoming line, arrived: a wide one moves left until its end shows, then the next step.
platform::ActionPtr afterArrival(double overflow, const std::weak_ptr<LobbyLogic>& lobby,
                                 const std::weak_ptr<TrumpetBarHolder>& holder) {
    // The action is kept by a label, so it captures weak pointers; strong ones would keep the
    // lobby and the holder alive for as long as the action exists.
    auto next = actions::call([lobby, holder] { runBarStep(lobby, holder); });
    if (overflow <= 0) {
        return actions::sequence({actions::delay(kLineStop), next});
    }
    // An overflow of 200 gives a 2 second stop, a 2 second move and another 2 second stop before
    // the next record is asked for.
    return actions::sequence({actions::delay(kLineStop),
                              actions::moveBy(overflow / kSwingSpeed, {-overflow, 0}),
                              actions::delay(kLineStop), next});
}

void showNextRecord(const BarLabels& labels, const Value& record,
                    const std::weak_ptr<LobbyLogic>& lobby,
                    const std::weak_ptr<TrumpetBarHolder>& holder) {
    // The two labels swap roles at each record: the visible one drops out and the other brings the
    // new text. When the first is hidden, the second counts as the outgoing one.
    const bool firstShown = labels.first->isVisible();
    const auto outgoing = firstShown ? labels.first : labels.second;
    const auto incoming = firstShown ? labels.second : labels.first;
    // The outgoing label may still be swinging the idle line. Its old actions must end before the
    // drop starts, or both would move it at once.
    outgoing->stopAllActions();
    incoming->stopAllActions();
    // The text is set before the content size is read, since the start height, the drop time and
    // the overflow all depend on the new text's size.
    incoming->setString(record["message_"].toText());
    incoming->setColor(trumpetDisplay::colorOf(record));
    const double textHeight = incoming->contentSize().height;
    incoming->setPosition(0, labels.region.height + textHeight / 2);
    incoming->setVisible(true);
    // Both labels cover the same distance in the same time, so they move as one. With a region 40
    // high and text 20 high, the incoming goes from y 50 to 20 and the outgoing from 20 to -10: 30
    // units in 1 second.
    const double drop = (labels.region.height / 2 + textHeight / 2) / kDropSpeed;
    outgoing->runAction(actions::sequence(
        {actions::moveTo(drop, {outgoing->position().x, -textHeight / 2}), actions::hide()}));
    const double overflow = incoming->contentSize().width - labels.region.width;
    incoming->runAction(actions::sequence({actions::moveTo(drop, {0, labels.region.height / 2}),
                                           afterArrival(overflow, lobby, holder)}));
}

void runBarStep(const std::weak_ptr<LobbyLogic>& lobby,
                const std::weak_ptr<TrumpetBarHolder>& holder) {
    const auto self = lobby.lock();
    const auto held = holder.lock();
    const auto view = held ? held->view.lock() : nullptr;
    // Once the lobby or the view is gone the ring simply ends here, with no further step
    // scheduled.
    if (!self || !view) {
        return;
    }
    const auto labels = barLabels(*view);
    // With the queue empty the flag is cleared, so that displayTrumpetMsg can start a new run. The
    // idle line starts from its end because a wide record has just been scrolled that far.
    if (self->trumpetArray.length() == 0 || !labels) {
        held->trumpetOnAction = false;
        self->showDefaultTrumpetMsg(view, true);
        return;
    }
    held->trumpetOnAction = true;
    // Entries count from 1, so this takes the oldest. The queue belongs to the lobby, not to the
    // holder: a record taken for one bar is gone for the others.
    const Value record = self->trumpetArray[1];
    self->trumpetArray.remove(1);
    showNextRecord(*labels, record, lobby, holder);
}

}  // namespace

void LobbyLogic::addGongGao(const std::shared_ptr<qorFW::BaseView>& view, int zOrder,
                            const platform::Vec2& position) {
    if (!view || !view->rootNode) {
        return;
    }
    const auto root = qorFW::loadLayoutFile(kBarLayout, view);
    if (!root) {
        return;
    }
    // The button handlers outlive this call, so they hold the lobby weakly and do nothing once it
    // is gone.
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    for (const auto* name : {"btn_trumpet", "btn_trumpetbg"}) {
        if (const auto button = view->memberAs<platform::ControlButton>(name)) {
            button->addHandler(platform::CCControlEventTouchUpInside,
                               [weak](platform::Control&, platform::ControlEvents,
                                      const std::optional<platform::Vec2>&) {
                                   if (const auto self = weak.lock()) {
                                       self->showWorldChannel();
                                   }
                               });
        }
    }
    root->setPosition(position);
    view->rootNode->addChild(root, zOrder);
    // The order matters: resetTrumpetDisplay builds the clip around the labels, and
    // showDefaultTrumpetMsg then measures the text against that clip.
    resetTrumpetDisplay(view);
    showDefaultTrumpetMsg(view);
}

// Sizes are taken from the nodes as they stand, so this is meant to run once for a loaded bar. A
// second call would shrink it again and put a clip inside the clip.
void LobbyLogic::resetTrumpetDisplay(const std::shared_ptr<qorFW::BaseView>& view, bool keepWidth) {
    const auto background =
        view ? view->memberAs<platform::ControlButton>("btn_trumpetbg") : nullptr;
    const auto bar = view ? view->memberAs<platform::Scale9Sprite>("spriteGonggao") : nullptr;
    const auto label = view ? view->memberAs<platform::Label>("labelGonggao") : nullptr;
    if (!background || !bar || !label || label->parent() == nullptr) {
        return;
    }
    const double shrink = keepWidth ? 0 : kShrink;
    const platform::Size barSize = bar->contentSize();
    const platform::Size backgroundSize = background->contentSize();
    background->setPreferredSize({backgroundSize.width - shrink, backgroundSize.height});
    bar->setPreferredSize({barSize.width - shrink, barSize.height});
    const auto button = view->member("btn_trumpet");
    if (button) {
        // A node anchored at its centre that loses 130 units of width has its left edge move right
        // by 65, and the button and label follow by that half.
        button->setPositionX(button->position().x + shrink / 2);
    }
    label->setPositionX(label->position().x + shrink / 2);
    const double gap = keepWidth ? kKeptGap : kShrunkGap;
    // With a bar 600 by 40 and a button 50 wide, the region is 600 - 130 - 50 - 5 = 415 wide when
    // shrunk, 600 - 0 - 50 - 12 = 538 when the width is kept, and 35 high either way.
    const platform::Size region{barSize.width - shrink - width(button) - gap,
                                barSize.height - kRegionLower};
    auto clip = platform::ClippingRectangleNode::create({{0, 0}, region});
    clip->setContentSize(region);
    clip->setAnchorPoint(label->anchorPoint());
    // The clip takes over the label's anchor, place and parent. All three are read before
    // moveIntoRegion, which gives the label a new parent and resets its position.
    clip->setPosition(label->position().x - (keepWidth ? 0 : kShrunkGap), label->position().y);
    label->parent()->addChild(clip);
    moveIntoRegion(label, clip);
    moveIntoRegion(view->memberAs<platform::Label>("labelGonggao2"), clip);
}

void LobbyLogic::showDefaultTrumpetMsg(const std::shared_ptr<qorFW::BaseView>& view, bool fromEnd) {
    const auto labels = view ? barLabels(*view) : std::nullopt;
    if (!labels) {
        return;
    }
    // The newest record is the last entry. When there is none, the table tests below choose the
    // default text and the default colour instead.
    const Value last = trumpetList[trumpetList.length()];
    const auto& label = labels->first;
    // Stopping both labels also cancels a pending call of the next bar step, which is carried by
    // the label's action.
    label->stopAllActions();
    labels->second->stopAllActions();
    label->setString(last.isTable() ? last["message_"].toText() : defaultText());
    label->setColor(last.isTable() ? trumpetDisplay::colorOf(last) : platform::Color3B{});
    const double y = labels->region.height / 2;
    label->setPosition(0, y);
    label->setVisible(true);
    labels->second->setVisible(false);
    const double overflow = label->contentSize().width - labels->region.width;
    if (overflow <= 0) {
        return;
    }
    // The label must stand where swing expects to start. Text 500 wide in a region of 415
    // overflows by 85, so x is -85 from the end or 0 from the beginning.
    label->setPositionX(fromEnd ? -overflow : 0);
    label->runAction(swing(overflow, y, fromEnd));
}

// A busy holder is left alone, since its running chain takes queued records by itself. An idle one
// starts at once, and with an empty queue it just shows the idle line.
void LobbyLogic::displayTrumpetMsg(const std::shared_ptr<TrumpetBarHolder>& holder) {
    if (!holder || holder->trumpetOnAction) {
        return;
    }
    runBarStep(weak_from_this(), holder);
}

}  // namespace moduleMarvessaLobby
