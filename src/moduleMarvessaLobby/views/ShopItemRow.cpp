/*
 * Fills one reusable row of the coin shop from a box table. The constructor ties the buy button to
 * the caller's handler, load() builds the layout with this object as its owner, and show() stores
 * the box, puts the layout back to its starting form and then applies the form for the box's type.
 * The forms, the buy button and the picture download all read the stored box, so the row acts on
 * whichever box it was shown last. Layout members that are absent are skipped throughout.
 */
#include "moduleMarvessaLobby/views/ShopItemRow.h"

#include <utility>

#include "moduleMarvessaLobby/logics/ShopBoxList.h"
#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// The layout's own pictures, shown again when a reused row changes kind.
constexpr const char* kBlueBackground = "images/ShangCheng/shop_item_blue.png";
constexpr const char* kLayoutIcon = "images/ShangCheng/shop_item_icon.png";
constexpr const char* kLayoutNewbieIcon = "images/ShangCheng/shop_item_newbie.png";
constexpr const char* kBestDeals = "images/ShangCheng/shop_item_best_deals.png";
constexpr const char* kBuyCaption = "images/ShangCheng/shop_item_buy.png";
constexpr const char* kGreen = "images/TongYong/tongyong_btn_sq_green.png";
constexpr const char* kGreenPressed = "images/TongYong/tongyong_btn_sq_green_s.png";

// From here on the pictures replace the layout's own for particular row kinds; resetForm() never
// sets them, so each one lasts only until the next show().
constexpr const char* kOrangeBackground = "images/ShangCheng/shop_item_orange.png";
constexpr const char* kGreenBackground = "images/ShangCheng/shop_item_green.png";
constexpr const char* kBuyAgainCaption = "images/ShangCheng/shop_item_buy_again.png";
constexpr const char* kPurple = "images/TongYong/tongyong_btn_sq_purple.png";
constexpr const char* kPurplePressed = "images/TongYong/tongyong_btn_sq_purple_s.png";
constexpr const char* kRed = "images/TongYong/tongyong_btn_sq_red.png";
constexpr const char* kRedPressed = "images/TongYong/tongyong_btn_sq_red_s.png";

// A nil field becomes an empty text: its label goes blank, and a nil icon counts as no address in
// fetchIcon().
std::string textOf(const Value& v) {
    return v.isNil() ? std::string() : v.toText();
}

}  // namespace

ShopItemRow::ShopItemRow(Buy buy) : buy_(std::move(buy)) {
    setCallback("onPressBuy", [this](platform::Node*, platform::ControlEvents) {
        // A tap does nothing until show() has stored a table, or when no handler was given. The
        // box is read at the time of the tap, so a reused row buys the box it shows now.
        if (buy_ && box_.isTable()) {
            buy_(box_);
        }
    });
}

std::shared_ptr<platform::Node> ShopItemRow::load() {
    // The layout gets a shared pointer to this object, so the row must already be held by a
    // shared_ptr; load() cannot be called from the constructor.
    return qorFW::loadLayoutFile(kLayout, shared_from_this());
}

void ShopItemRow::show(const Value& box) {
    // The box is stored before anything else because the form methods take their texts from box_,
    // and a picture still on its way compares its box id with it.
    box_ = box;
    // Each form sets only what differs from the layout, so the reset has to come first. Without it
    // a row that last showed a kLastBought box would keep its red button and buy-again caption
    // when it is reused for a prop.
    resetForm();
    switch (box["shopBoxType"].toNumber().asInteger()) {
        case ShopBoxList::kNewbie:
            showNewbie();
            break;
        case ShopBoxList::kMonthCard:
            showMonthCard();
            break;
        case ShopBoxList::kLastBought:
            showCoins(true);
            break;
        case ShopBoxList::kProp:
            showProp();
            break;
        // A type without its own case is drawn as an ordinary coin box.
        default:
            showCoins(false);
            break;
    }
}

void ShopItemRow::resetForm() {
    setPicture("spt_bg", kBlueBackground);
    setPicture("spt_icon", kLayoutIcon);
    setPicture("spt_newbie_icon", kLayoutNewbieIcon);
    setPicture("sptDealsIcon", kBestDeals);
    setPicture("spt_btn", kBuyCaption);
    setButtonStyle(kGreen, kGreenPressed);
    setVisible("spt_icon", true);
    setVisible("nd_newbie", false);
    setVisible("nodeMonthCard", false);
    setVisible("nodeNormalBox", false);
    setVisible("nodeProps", false);
    setVisible("ndDeals", true);
    setVisible("ndNormal", false);
}

void ShopItemRow::showNewbie() {
    // This form has its own icon sprite, so the shared one is hidden and the box picture goes to
    // spt_newbie_icon instead.
    setVisible("spt_icon", false);
    setVisible("nd_newbie", true);
    setPicture("spt_bg", kOrangeBackground);
    setText("lbl_newbie_price", "￥" + textOf(box_["price"]));
    setText("lbl_newbie_boxname", textOf(box_["boxname"]));
    setText("lbl_newbie_desc", textOf(box_["desc"]));
    setButtonStyle(kPurple, kPurplePressed);
    fetchIcon("spt_newbie_icon");
}

// Only the name comes from the box here: no price is written and no picture is fetched, so
// spt_icon keeps the layout picture that resetForm() gave it.
void ShopItemRow::showMonthCard() {
    setPicture("spt_bg", kOrangeBackground);
    setVisible("nodeMonthCard", true);
    setText("lblBoxName1", textOf(box_["boxname"]));
    setButtonStyle(kPurple, kPurplePressed);
}

// Shared by ordinary coin boxes and the last bought one. ShopBoxTexts works out the texts and the
// kind of deal; boughtLast changes only the caption and the button colour.
void ShopItemRow::showCoins(bool boughtLast) {
    setVisible("nodeNormalBox", true);
    const ShopBoxTexts texts(box_);
    setText("lblDesc", texts.desc);
    if (const auto prize = memberAs<platform::LabelBMFont>("lblPrize")) {
        prize->setString(texts.prize);
    }
    setText("lblBuyPrize", texts.price);
    switch (texts.deal) {
        case ShopBoxTexts::Deal::Special:
            setPicture("sptDealsIcon", ShopBoxTexts::kSpecialDealPicture);
            break;
        // A plain box swaps the ndDeals node for ndNormal, which has its own labels, so price,
        // name and description are written again into those.
        case ShopBoxTexts::Deal::Plain:
            setVisible("ndDeals", false);
            setVisible("ndNormal", true);
            setText("lblBuyPrize1", texts.price);
            setText("lblBoxName", textOf(box_["boxname"]));
            setText("lblDesc1", textOf(box_["desc"]));
            break;
        // Both keep the best-deals picture and the visible ndDeals node from resetForm().
        case ShopBoxTexts::Deal::Best:
        case ShopBoxTexts::Deal::Unchanged:
            break;
    }
    if (boughtLast) {
        setPicture("spt_btn", kBuyAgainCaption);
        setButtonStyle(kRed, kRedPressed);
    }
    fetchIcon("spt_icon");
}

void ShopItemRow::showProp() {
    setPicture("spt_bg", kGreenBackground);
    setVisible("nodeProps", true);
    setText("lblPropsName", textOf(box_["boxname"]));
    setText("lblDesc2", textOf(box_["desc"]));
    setText("lblPropsPrize", "￥" + textOf(box_["price"]));
    fetchIcon("spt_icon");
}

void ShopItemRow::setText(const char* member, const std::string& text) {
    if (const auto label = memberAs<platform::Label>(member)) {
        label->setString(text);
    }
}

void ShopItemRow::setVisible(const char* member, bool visible) {
    if (const auto node = this->member(member)) {
        node->setVisible(visible);
    }
}

void ShopItemRow::setPicture(const char* member, const std::string& picture) {
    if (const auto sprite = memberAs<platform::Sprite>(member)) {
        sprite->showPicture(picture);
    }
}

void ShopItemRow::setButtonStyle(const std::string& normal, const std::string& pressed) {
    const auto button = memberAs<platform::ControlButton>("btn_buy");
    if (!button) {
        return;
    }
    // The size is read before the backgrounds change and set again after them, so the button keeps
    // its layout size whatever the new pictures measure.
    const platform::Size size = button->preferredSize();
    button->setBackgroundForState(platform::Scale9Sprite::create(normal),
                                  platform::ControlState::Normal);
    button->setBackgroundForState(platform::Scale9Sprite::create(pressed),
                                  platform::ControlState::Pressed);
    // The disabled state shares the pressed picture.
    button->setBackgroundForState(platform::Scale9Sprite::create(pressed),
                                  platform::ControlState::Disabled);
    button->setPreferredSize(size);
}

void ShopItemRow::fetchIcon(const char* member) {
    const std::string address = textOf(box_["icon"]);
    if (address.empty() || !qor::resourceManager) {
        return;
    }
    // The download may outlast the row, so the callback holds it weakly and keeps its own copies
    // of the box id and the member name; the member pointer itself is not captured.
    const std::weak_ptr<ShopItemRow> weak = weakSelf<ShopItemRow>();
    const Value boxId = Value(box_["boxid"]).toNumber();
    const std::string name = member;
    qor::resourceManager->imgFileDown(
        address, true,
        [weak, boxId, name](const std::string& path) {
            const auto self = weak.lock();
            // If the row asked for box 7 and shows box 9 when the picture lands, 9 differs from 7
            // and the picture is dropped. Ids are compared as numbers on both sides.
            if (!self || Value(self->box_["boxid"]).toNumber() != boxId) {
                return;
            }
            if (const auto sprite = self->memberAs<platform::Sprite>(name)) {
                sprite->setTexture(path, platform::PictureSize::KeepDisplayed);
            }
        },
        nullptr);
}

}  // namespace moduleMarvessaLobby
