/*
 * Fills one reward card: load binds the layout's nodes to this owner, then show finds them by name
 * and sets the texts, the background and the reward pictures. load has to come first, and a node
 * that is not found is skipped. Each show adds new sprites under haveReceive and may flip the
 * background, so it fits one call on a freshly loaded card.
 */
#include "moduleMarvessaLobby/views/LoginRewardCard.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "qorFW/LayoutBinder.h"

namespace moduleMarvessaLobby {
namespace {

using Cards = LoginRewardCards;

void setText(const std::shared_ptr<platform::Label>& label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

std::shared_ptr<platform::Sprite> centred(const char* name, const std::string& picture,
                                          const std::shared_ptr<platform::Node>& holder) {
    auto sprite = platform::Sprite::create(picture);
    sprite->setName(name);
    if (sprite->contentSize().width == 0) {
        // An absent picture is drawn as a placeholder of the holder's size.
        sprite->setContentSize(holder->contentSize());
    }
    sprite->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
    holder->addChild(sprite);
    return sprite;
}

}  // namespace

std::shared_ptr<platform::Node> LoginRewardCard::load() {
    // shared_from_this needs the card to be held by a shared_ptr already.
    return qorFW::loadLayoutFile(kLayout, shared_from_this());
}

void LoginRewardCard::show(const Look& look) {
    setText(memberAs<platform::Label>("labelTitle1"), look.title);
    setText(memberAs<platform::Label>("labelMoney1"), look.money);
    const auto vip = memberAs<platform::Label>("labelMoneyVip1");
    if (vip) {
        vip->setVisible(!look.vipExtra.empty());
        vip->setString(look.vipExtra);
    }
    showBackground(look.day);
    fillReceive(look);
}

void LoginRewardCard::showBackground(int day) {
    const auto back = memberAs<platform::Sprite>("spJiangLiKaBg");
    const std::string picture = Cards::background(day);
    // A day without a background picture keeps the one from the layout, unmirrored.
    if (!back || picture.empty()) {
        return;
    }
    back->setTexture(picture);
    if (Cards::mirrored(day)) {
        // Negating the present scale mirrors the picture and keeps the size the layout gave it.
        back->setScaleX(-back->scaleX());
    }
}

// Every state gets the light and the coin; a claimed day its stamp, today's a turning light.
void LoginRewardCard::fillReceive(const Look& look) {
    const auto holder = member("haveReceive");
    if (!holder) {
        return;
    }
    holder->setVisible(true);
    const auto light = centred("light", Cards::kLight, holder);
    centred("coin", Cards::coinPicture(look.day, look.hint), holder);
    if (look.state == Cards::State::Claimed) {
        centred("stamp", Cards::kStamp, holder)->setRotation(Cards::kStampRotation);
    } else if (look.state == Cards::State::Today) {
        namespace act = platform::actions;
        // The turn repeats for as long as the sprite runs actions; in the other states the light
        // stands still.
        light->runAction(
            act::repeatForever(act::rotateBy(Cards::kLightTurnSeconds, Cards::kLightTurn)));
    }
}

}  // namespace moduleMarvessaLobby
