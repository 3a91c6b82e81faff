/*
 * Shows the current face large above a horizontal list of default faces, with selectAvatar
 * recording the state: a list position from 1, kNothingChosen, or kApplied for a picture already
 * in effect. onAssignVars notes the face at opening before onInitView draws it and builds a list
 * of placeholders. showDefaultFaces later rebuilds that list, fills it and allows choosing.
 * Pictures pass through showPicture, which fetches them if needed, to paint, which draws them into
 * a slot identified by its parent node.
 */
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/TouXiangGengXinLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MaskSprite.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// The node's position counts from its parent, so it is converted through the parent; this makes
// the result change when the list scrolls although the item keeps its place in the container.
double screenX(const platform::Node& node) {
    const platform::Node* parent = node.parent();
    return parent ? parent->convertToWorldSpace(node.position()).x : node.position().x;
}

platform::Vec2 centreOf(const platform::Node& node) {
    return {node.contentSize().width / 2, node.contentSize().height / 2};
}

// Without a mask picture the face is shown square, as large as fits the holder.
void showPlain(platform::Sprite& sprite, const std::string& file, const platform::Node& holder) {
    // The texture is set first because the size read next must be that of the new picture. A 200
    // by 100 picture in a 100 by 100 holder gets the smaller ratio, 0.5, and shows as 100 by 50. A
    // picture with an empty side keeps its scale, which avoids a division by zero.
    sprite.setTexture(file);
    const platform::Size size = sprite.contentSize();
    const platform::Size room = holder.contentSize();
    if (size.width > 0 && size.height > 0) {
        sprite.setScale(std::min(room.width / size.width, room.height / size.height));
    }
}

}  // namespace

TuoXiangGengXinLayer::TuoXiangGengXinLayer(std::string pageName, std::string moduleName,
                                           qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
    setCallback("onPressUpload",
                [this](platform::Node*, platform::ControlEvents) { onPressUpload(); });
    // Close shares the handler of Back, so it also takes back a picture that was applied but not
    // confirmed.
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

// Gives nullptr when the controller is gone or of another type; callers check for that.
std::shared_ptr<TouXiangGengXinLayerCtrller> TuoXiangGengXinLayer::owner() const {
    return std::dynamic_pointer_cast<TouXiangGengXinLayerCtrller>(ctrller.lock());
}

void TuoXiangGengXinLayer::onAssignVars() {
    if (const auto lobby = lobbyLogic()) {
        // Kept unchanged while the popup is open, since onPressBack restores the lobby's face from
        // it.
        tempAvatarFileName = lobby->face;
    }
}

void TuoXiangGengXinLayer::onInitView() {
    // The parent must be set before the first showPicture, because paint draws nothing into a slot
    // without one.
    spAvatar.parent = member("nodeAvatar");
    const std::string face = tempAvatarFileName.isText() ? tempAvatarFileName.asText() : "";
    if (!face.empty()) {
        showPicture(spAvatar, face);
    }
    // The list has to exist before showAvatarList, which otherwise returns at once. Without a
    // controller one placeholder is shown.
    makeList();
    const auto ctrl = owner();
    showAvatarList(ctrl ? ctrl->data.length() : 1);
}

void TuoXiangGengXinLayer::makeList() {
    const auto area = member("contentLayer");
    if (!area) {
        return;
    }
    const double height = area->contentSize().height;
    auto view = platform::ScrollView::create({kListWidth, height});
    view->setDirection(platform::ScrollDirection::Horizontal);
    view->setClippingToBounds(true);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);
    area->addChild(view);
    // The content layer owns the list; mainScroll is a weak pointer that the other methods lock
    // and check before use.
    scrollView = view;
    mainScroll = view;
}

void TuoXiangGengXinLayer::showAvatarList(std::int64_t count) {
    const auto view = mainScroll.lock();
    const auto area = member("contentLayer");
    if (!view || !area) {
        return;
    }
    // Items and slots are dropped together, since slot i - 1 must belong to the item at position
    // i. A download still running for an old item then finds no slot with its parent and is
    // ignored.
    view->container()->removeAllChildren();
    avatarRanderList.clear();
    const double height = area->contentSize().height;
    // The content is sized by the fixed room per face, not by the real item width: 3 faces give
    // 1200.
    view->setContainerSize({kItemRoom * static_cast<double>(count), height});
    for (std::int64_t i = 1; i <= count; ++i) {
        auto node = qorFW::loadLayoutFile(kItemLayout, nullptr);
        // A layout that fails to load ends the list early, so there may be fewer slots than count.
        if (!node) {
            return;
        }
        node->setName("item" + std::to_string(i));
        Masked slot;
        slot.parent = node->childByName("nodeAvatar");
        // The mask picture itself serves as the placeholder until a face is painted over it.
        paint(slot, kMaskPicture);
        if (const auto button =
                std::dynamic_pointer_cast<platform::ControlButton>(node->childByName("btnPhoto"))) {
            button->setTag(static_cast<int>(i));
            watchItem(button, i);
        }
        // The items stand by their scaled width plus the gap. With a width of 390 at scale 1 the
        // step is 395, so the third item starts at 790. The anchor at the left edge and half
        // height centres each one vertically.
        const double step = node->contentSize().width * node->scaleX() + kItemGap;
        node->setAnchorPoint({0, 0.5});
        node->setPosition(static_cast<double>(i - 1) * step, height / 2);
        view->container()->addChild(node);
        avatarRanderList.push_back(std::move(slot));
    }
}

std::shared_ptr<platform::Node> TuoXiangGengXinLayer::item(std::int64_t position) const {
    const auto view = mainScroll.lock();
    return view ? view->container()->childByName("item" + std::to_string(position)) : nullptr;
}

std::string TuoXiangGengXinLayer::previewPicture() const {
    return spAvatar.content ? spAvatar.content->pictureName() : std::string();
}

void TuoXiangGengXinLayer::showDefaultFaces(const Value& positions) {
    // Until this is set choose refuses every item, so placeholders cannot be picked before the
    // faces arrive.
    enblieclick = true;
    imageTable = positions;
    const std::int64_t count = TouXiangGengXinLayerCtrller::shownFaceCount(positions);
    showAvatarList(count);
    // Bounded by the slots as well as the count, because showAvatarList may have stopped early.
    // Positions run from 1, slots from 0.
    for (std::int64_t i = 1; i <= count && i <= static_cast<std::int64_t>(avatarRanderList.size());
         ++i) {
        showPicture(avatarRanderList[static_cast<std::size_t>(i - 1)], positions[i].toText());
    }
}

void TuoXiangGengXinLayer::watchItem(const std::shared_ptr<platform::ControlButton>& button,
                                     std::int64_t position) {
    // One shared record links the three handlers of this button: touch down resets it, dragging
    // marks it and touch up reads it.
    const auto touch = std::make_shared<ItemTouch>();
    button->addHandler(platform::CCControlEventTouchDown,
                       [touch](platform::Control& sender, platform::ControlEvents,
                               const std::optional<platform::Vec2>&) {
                           touch->startX = screenX(sender);
                           touch->dragged = false;
                       });
    button->addHandler(
        platform::CCControlEventTouchDragInside | platform::CCControlEventTouchDragOutside,
        [touch](platform::Control& sender, platform::ControlEvents,
                const std::optional<platform::Vec2>&) {
            // Measured on the item and not on the finger: an item that went from 500 to 512 moved
            // 12, more than the slop of 10, and counts as dragged. The mark stays even if the item
            // returns to its start.
            if (std::abs(screenX(sender) - touch->startX) > kDragSlop) {
                touch->dragged = true;
            }
        });
    // Held weakly because the button belongs to this view's own node tree; a strong pointer would
    // make a cycle and keep the view alive.
    const std::weak_ptr<TuoXiangGengXinLayer> weak = weakSelf<TuoXiangGengXinLayer>();
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [weak, touch, position](platform::Control& sender, platform::ControlEvents,
                                               const std::optional<platform::Vec2>&) {
                           const auto self = weak.lock();
                           if (self && !touch->dragged && self->insideVisibleHeight(sender)) {
                               self->choose(position);
                           }
                       });
}

bool TuoXiangGengXinLayer::insideVisibleHeight(const platform::Node& button) const {
    const auto view = mainScroll.lock();
    const platform::Node* parent = button.parent();
    if (!view || !parent) {
        return false;
    }
    // The button's position is taken to world space and from there into the list's space, where 0
    // is the lower edge. In a list 300 high, a button at 350 is refused. Only the height is
    // tested, not the horizontal place.
    const double y = view->convertToNodeSpace(parent->convertToWorldSpace(button.position())).y;
    return y >= 0 && y <= view->viewSize().height;
}

// A placeholder item (no face address yet) cannot be chosen; choosing only changes the preview.
void TuoXiangGengXinLayer::choose(std::int64_t position) {
    const Value address = imageTable[position];
    if (!enblieclick || address.isNil()) {
        return;
    }
    // The lobby's face stays as it is here; the position is only sent when Confirm is pressed.
    showPicture(spAvatar, address.toText());
    selectAvatar = position;
}

void TuoXiangGengXinLayer::showPicture(Masked& slot, const std::string& picture) {
    if (picture.empty()) {
        return;
    }
    // A local file is drawn at once. Without a resource manager nothing can be fetched, so the
    // name goes to paint as it stands.
    if (platform::Files::shared().fileExists(picture) || !qor::resourceManager) {
        paint(slot, picture);
        return;
    }
    // The slot lives as long as this view: the fetch finds it again through the view.
    const std::weak_ptr<TuoXiangGengXinLayer> weak = weakSelf<TuoXiangGengXinLayer>();
    // The callback keeps the parent node and not the slot's address, because a rebuilt list
    // destroys its slots and would leave a reference dangling.
    const std::weak_ptr<platform::Node> parent = slot.parent;
    qor::resourceManager->imgFileDown(
        picture, true,
        [weak, parent](const std::string& file) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            const auto target = parent.lock();
            // A parent that has gone locks to null and matches no slot, so a late file is dropped.
            // The preview is tried first, then the list.
            if (target && target == self->spAvatar.parent.lock()) {
                paint(self->spAvatar, file);
                return;
            }
            for (Masked& slot : self->avatarRanderList) {
                if (target && slot.parent.lock() == target) {
                    paint(slot, file);
                }
            }
        },
        nullptr);
}

void TuoXiangGengXinLayer::paint(Masked& slot, const std::string& file) {
    const auto parent = slot.parent.lock();
    if (!parent) {
        return;
    }
    // Decided only while the slot has no live texture: if the mask picture cannot be found, the
    // slot gets an ordinary sprite and stays plain for good. Later calls reuse that sprite and do
    // not add another.
    if (!slot.plain && !slot.texture.lock() &&
        !platform::Files::shared().fullPathFor(kMaskPicture)) {
        slot.plain = true;
        slot.content = platform::Sprite::create();
        slot.content->setPosition(centreOf(*parent));
        parent->addChild(slot.content);
    }
    if (slot.plain) {
        showPlain(*slot.content, file, *parent);
        return;
    }
    qorFW::MaskSpriteOptions options;
    options.maskPic = kMaskPicture;
    options.srcPic = file;
    options.parent = parent;
    options.point = centreOf(*parent);
    // The first drawing, or one after the texture was destroyed with its node, creates everything
    // and keeps the parts. Later drawings try to redraw in place; if that fails, the kept source
    // sprite gets the new file at its displayed size and is rendered into the same texture again.
    if (!slot.texture.lock()) {
        const qorFW::MaskedPicture drawn = qorFW::drawMaskSprite(options);
        slot.texture = drawn.texture;
        slot.content = drawn.source;
        slot.mask = drawn.mask;
    } else if (!qorFW::redrawMaskSprite(options)) {
        slot.content->setTexture(file, platform::PictureSize::KeepDisplayed);
        qorFW::reRenderdrawMaskSprite(slot.texture, slot.content, slot.mask);
    }
}

void TuoXiangGengXinLayer::updataHeadByUpload(const Value& result) {
    const Value code = result["PlatformResultCode"].toNumber();
    const auto lobby = lobbyLogic();
    // Codes 0 and 2 apply the face, 1 and 3 show the failure message, and another code does
    // nothing.
    if (code == Value(0) || code == Value(2)) {
        if (lobby) {
            // The lobby's face is updated before the event goes out, so a listener that reads it
            // there finds the new one.
            lobby->face = result["url"];
        }
        selectAvatar = kApplied;
        showPicture(spAvatar, result["url"].toText());
        if (lobby) {
            lobby->dispatchLogicEvent("MSG_headImage_rst_send", result);
        }
    } else if ((code == Value(1) || code == Value(3)) && lobby) {
        lobby->showLobbyCommonPopup(Value::record({{"msg", "更新头像失败"}}));
    }
}

void TuoXiangGengXinLayer::onPressConfirm() {
    // Covers both negative states: nothing was chosen, or the picture is already applied. Neither
    // needs a request, so the popup just goes.
    if (selectAvatar <= 0) {
        closeNow();
        return;
    }
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    if (const auto ctrl = owner()) {
        // Only the request is sent here; this method does not close the popup.
        ctrl->requestSetFace(selectAvatar);
    }
}

void TuoXiangGengXinLayer::onPressUpload() {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->initHeadFace();
    }
}

// Leaving after a picker result without Confirm goes back to the face held at opening.
void TuoXiangGengXinLayer::onPressBack() {
    // A second press during closing would otherwise apply the old face and send the event once
    // more.
    if (closer_.closing()) {
        return;
    }
    if (selectAvatar == kApplied) {
        // Restoring takes the same path as a successful result, with code 0 and the face from
        // opening, so the lobby and its listeners are set back as well.
        updataHeadByUpload(Value::record({{"PlatformResultCode", 0}, {"url", tempAvatarFileName}}));
    }
    closer_.close(rootNode);
}

void TuoXiangGengXinLayer::closeNow() {
    // Removes the popup directly, without going through closer_.
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void TuoXiangGengXinLayer::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
