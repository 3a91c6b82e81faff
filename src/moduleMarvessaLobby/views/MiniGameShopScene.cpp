/*
 * Fills a one-box shop page from gBaseLogic->finalBox and passes a purchase on to the lobby logic.
 * onInitView reads the box once and gives it to the title, price, coin, badge and icon steps;
 * onPressBuy reads the global again, so the pay step gets the box that is current at the press.
 */
#include "moduleMarvessaLobby/views/MiniGameShopScene.h"

#include <memory>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/QuickShopBox.h"
#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

Value chosenBox() {
    return gBaseLogic ? gBaseLogic->finalBox : Value();
}

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

// The right edge of a label's text.
double textRight(const platform::Label& label) {
    // A label's position is that of its anchor point, so only the share of the width right of the
    // anchor is added: at x 100 with anchor 0.5 and a measured width of 60 the edge is at 130.
    const double width =
        platform::Label::measure(label.string(), label.fontName(), label.fontSize(), 0).width;
    return label.position().x + (1 - label.anchorPoint().x) * width;
}

}  // namespace

MiniGameShopScene::MiniGameShopScene(std::string pageName, std::string moduleName,
                                     qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBuy", [this](platform::Node*, platform::ControlEvents) { onPressBuy(); });
    const auto back = [this](platform::Node*, platform::ControlEvents) { onPressBack(); };
    setCallback("onPressBack", back);
    setCallback("onPressClose", back);
}

void MiniGameShopScene::onInitView() {
    const Value box = chosenBox();
    // With no box table the page keeps what its layout shows.
    if (!box.isTable()) {
        return;
    }
    showTitle(box);
    if (const auto price = memberAs<platform::Label>("lbl_price")) {
        price->setString(QuickShopBox(box).price);
    }
    showCoins(box);
    showBadge(box);
    fetchIcon(box);
}

void MiniGameShopScene::showTitle(const Value& box) {
    const QuickShopBox texts(box);
    const auto title = memberAs<platform::Sprite>("spt_title");
    // A positive grade has a title picture; for other grades the picture gives way to the box's
    // name as text.
    if (texts.grade > 0) {
        if (title) {
            title->setTexture(texts.titlePicture());
        }
        return;
    }
    if (title) {
        title->setVisible(false);
    }
    if (const auto name = memberAs<platform::Label>("lbl_title")) {
        name->setVisible(true);
        name->setString(box["boxname"].toText());
    }
}

void MiniGameShopScene::showCoins(const Value& box) {
    const QuickShopBox texts(box);
    const auto amount = memberAs<platform::Label>("lbl_money1");
    const auto bonus = memberAs<platform::Label>("lbl_money2");
    const auto coin = member("lbl_coin");
    // The coin is placed from the text of one of the two amounts, so nothing is filled in unless
    // all three nodes exist.
    if (!amount || !bonus || !coin) {
        return;
    }
    amount->setString(texts.amount);
    if (texts.bonus != 0) {
        bonus->setString(texts.bonusText);
        // Measured after setString, since textRight works from the text the label holds now.
        coin->setPositionX(textRight(*bonus));
        return;
    }
    // The shift is relative to the present position, so this step may run only once per page; the
    // coin is then placed from the moved label.
    amount->setPositionX(amount->position().x + kNoBonusShift);
    bonus->setVisible(false);
    coin->setPositionX(textRight(*amount));
}

void MiniGameShopScene::showBadge(const Value& box) {
    const auto badge = memberAs<platform::Sprite>("spt_special");
    if (!badge) {
        return;
    }
    // Best shows the badge with the layout's own picture, Special swaps the picture, and the other
    // two deals leave the badge untouched.
    switch (ShopBoxTexts(box).deal) {
        case ShopBoxTexts::Deal::Best:
            badge->setVisible(true);
            break;
        case ShopBoxTexts::Deal::Special:
            badge->setVisible(true);
            badge->setTexture(kSpecialPicture);
            break;
        case ShopBoxTexts::Deal::Plain:
        case ShopBoxTexts::Deal::Unchanged:
            break;
    }
}

void MiniGameShopScene::fetchIcon(const Value& box) {
    const Value icon = box["icon"];
    if (!icon.isText() || icon.asText().empty() || !qor::resourceManager) {
        return;
    }
    // The picture may arrive after the page has closed; the weak pointer lets the callback find
    // that out and do nothing.
    const std::weak_ptr<MiniGameShopScene> weak = weakSelf<MiniGameShopScene>();
    qor::resourceManager->imgFileDown(
        icon.asText(), true,
        [weak](const std::string& path) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            if (const auto sprite = self->memberAs<platform::Sprite>("spt_box")) {
                sprite->setTexture(path, platform::PictureSize::KeepDisplayed);
            }
        },
        nullptr);
}

void MiniGameShopScene::onPressBuy() {
    playMenuSound();
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // selfTips may not be a table yet, and the key below needs one to be written into.
    if (!lobby->selfTips.isTable()) {
        lobby->selfTips = Value::table();
    }
    lobby->selfTips["isTips"] = false;
    lobby->choosePayType(Value::record({{"payType", "SMS"}, {"boxData", chosenBox()}}));
}

void MiniGameShopScene::onPressBack() {
    playMenuSound();
    closer_.close(rootNode);
}

void MiniGameShopScene::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
