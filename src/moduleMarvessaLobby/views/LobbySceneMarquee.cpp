// The lobby view's marquee: the strip's queue of world messages and the passing of its line.
#include <memory>

#include "moduleMarvessaLobby/logics/TrumpetDisplay.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"

namespace moduleMarvessaLobby {
namespace {

namespace actions = platform::actions;

// The mark sits in the label's own user data, so it belongs to that label and not to the view.
constexpr std::string_view kPassing = "msgTrumpetAni";
// Every line crosses in the same time, whatever its width.
constexpr double kPassSeconds = 10;
constexpr double kPassExtra = 580;
// The label's start: the right edge of its clipping region.
constexpr double kStartX = 555;

}  // namespace

void LobbyScene::createMarqueeAndNotice() {
    if (const auto parent = member("nodeAnnouncementPos")) {
        marqueeAndNotice = MarqueeAndNotice::create(parent);
    }
}

// Tables count from 1, so remove(1) takes the oldest record. With 50 lines waiting, a push makes
// 51 and the first one drops out.
void LobbyScene::srollNoticeMsg(const qor::Value& record) {
    msgTrumpet.push(record);
    while (msgTrumpet.length() > kMarqueeQueue) {
        msgTrumpet.remove(1);
    }
}

void LobbyScene::srollNoticeMsgAni(const std::shared_ptr<platform::Label>& label) {
    if (!label) {
        return;
    }
    // The last line is repeated by queueing it like a new one, so the code below reads from the
    // queue in either case.
    if (msgTrumpet.length() == 0) {
        srollNoticeMsg(lastMsg_);
    }
    if (label->userData()[kPassing].isTrue()) {
        return;
    }
    const qor::Value record = msgTrumpet[1];
    msgTrumpet.remove(1);
    // Remembered as soon as the line starts, so that it can be repeated if nothing new arrives
    // during the pass.
    lastMsg_ = record;
    label->setString(record["message_"].toText());
    label->setColor(trumpetDisplay::colorOf(record, trumpetDisplay::kOfficialColor));
    label->userData()[kPassing] = true;
    // The distance grows with the text while the time stays fixed, so longer lines move faster. A
    // label 200 wide travels 780, from x 555 to -225.
    const double distance = label->contentSize().width + kPassExtra;
    // The label runs the action that holds this callback, so a strong pointer to the label would
    // keep it alive from within. With weak ones the chain simply ends once the view or the label
    // is gone.
    const std::weak_ptr<LobbyScene> weak = weakSelf<LobbyScene>();
    const std::weak_ptr<platform::Label> weakLabel = label;
    label->runAction(actions::sequence({actions::moveBy(kPassSeconds, platform::Vec2{-distance, 0}),
                                        actions::call([weak, weakLabel] {
                                            const auto self = weak.lock();
                                            const auto passed = weakLabel.lock();
                                            if (!self || !passed) {
                                                return;
                                            }
                                            // The mark must be cleared before the call below,
                                            // which would otherwise return at its check and stop
                                            // the strip. The move is relative, so the label also
                                            // has to return to its start, or the next line would
                                            // set off from where this one ended.
                                            passed->userData()[kPassing] = false;
                                            passed->setPositionX(kStartX);
                                            self->srollNoticeMsgAni(passed);
                                        })}));
}

}  // namespace moduleMarvessaLobby
