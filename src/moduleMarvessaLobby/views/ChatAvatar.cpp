/*
 * Draws a chat bubble's masked picture and redraws it in place when another file is ready. A local
 * file goes straight to show, while an address goes through imgFileDown first, whose callback
 * hands show the fetched file.
 */
#include "moduleMarvessaLobby/views/ChatAvatar.h"

#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/ResourceManager.h"

namespace moduleMarvessaLobby {

std::shared_ptr<ChatAvatar> ChatAvatar::create(const std::shared_ptr<platform::Node>& parent,
                                               const std::string& picture) {
    auto avatar = std::make_shared<ChatAvatar>();
    qorFW::MaskSpriteOptions options;
    options.maskPic = kMask;
    options.size = parent ? parent->contentSize() : platform::Size{};
    options.srcPic = picture.empty() ? kMask : picture;
    options.parent = parent;
    avatar->picture_ = qorFW::drawMaskSprite(options);
    avatar->shown_ = options.srcPic;
    return avatar;
}

void ChatAvatar::showPicture(const std::weak_ptr<ChatAvatar>& avatar, const std::string& picture) {
    if (picture.empty()) {
        return;
    }
    if (qorFW::isLocalReplyPicture(picture)) {
        if (const auto shown = avatar.lock()) {
            shown->show(picture);
        }
        return;
    }
    if (!qor::resourceManager) {
        return;
    }
    // The callback holds a weak pointer, so a download that ends after the bubble is gone finds no
    // avatar and changes nothing.
    qor::resourceManager->imgFileDown(
        picture, true,
        [avatar](const std::string& file) {
            if (const auto shown = avatar.lock()) {
                shown->show(file);
            }
        },
        nullptr);
}

void ChatAvatar::show(const std::string& file) {
    // shown_ changes after the texture has been set, so when setFrameTexture reports failure the
    // old picture and its name both stay.
    if (!picture_.source || !qorFW::setFrameTexture(picture_.source, file)) {
        return;
    }
    shown_ = file;
    qorFW::reRenderdrawMaskSprite(picture_.texture, picture_.source, picture_.mask);
}

std::string ChatAvatar::pictureName() const {
    return shown_;
}

}  // namespace moduleMarvessaLobby
