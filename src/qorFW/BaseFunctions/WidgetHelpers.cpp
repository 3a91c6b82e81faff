#include "qorFW/BaseFunctions/WidgetHelpers.h"

#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/ResourceManager.h"

namespace qorFW {
namespace {

constexpr double kNoContentFontSize = 30;
constexpr platform::Color3B kNoContentColor{220, 220, 220};
constexpr double kNoContentWidthShare = 0.8;

}  // namespace

std::shared_ptr<platform::EditBox> createEditBox(const std::shared_ptr<platform::Node>& parent,
                                                 std::shared_ptr<platform::Scale9Sprite> background,
                                                 platform::EditBox::Handler handler,
                                                 const EditBoxOptions& options) {
    const platform::Size size = parent->contentSize();
    auto box = platform::EditBox::create(size, std::move(background));
    box->setPosition(size.width / 2, size.height / 2);
    box->setPlaceholderFontColor(options.holderColor);
    box->setFontColor(options.fontColor);
    box->setPlaceholder(options.strHolder);
    box->setReturnType(platform::KeyboardReturnType::Done);
    box->setHandler(std::move(handler));
    box->setTag(options.tag);
    box->setFont(options.fontStr, options.cFontSize);
    box->setInputMode(options.inputMode);
    box->setMaxLength(options.maxLen);
    box->setInputFlag(options.inputFlag);
    parent->addChild(box);
    return box;
}

std::shared_ptr<platform::ControlSlider> createControlSlider(std::string_view track,
                                                             std::string_view progress,
                                                             std::string_view thumb) {
    return platform::ControlSlider::create(createSpt(track), createSpt(progress), createSpt(thumb));
}

void ShowNoContentTip(const std::shared_ptr<platform::Node>& container, std::string_view text) {
    if (!container) {
        return;
    }
    container->removeAllChildren();
    const platform::Size size = container->contentSize();
    auto label =
        platform::Label::create(std::string(text), "Helvetica", kNoContentFontSize,
                                {size.width * kNoContentWidthShare, size.height},
                                platform::TextHAlignment::Center, platform::TextVAlignment::Center);
    label->setColor(kNoContentColor);
    label->setPosition(size.width / 2, size.height / 2);
    container->addChild(label);
}

void reSetControlButtonTitle(const std::shared_ptr<platform::ControlButton>& button,
                             const qor::Value& title) {
    if (button) {
        button->setTitleForState(title.toText(), platform::ControlState::Normal);
    }
}

platform::Size resolutionFixedWidth(const platform::Node& node, double designHeight) {
    platform::Size size = node.contentSize();
    size.height += platform::Director::shared().winSize().height - designHeight;
    return size;
}

void showNode(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void setLabelText(const std::shared_ptr<platform::Label>& label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void enableButton(const std::shared_ptr<platform::ControlButton>& button, bool enabled) {
    if (button) {
        button->setEnabled(enabled);
    }
}

void fetchPicture(const std::shared_ptr<platform::Sprite>& sprite, const std::string& address) {
    if (!sprite || address.empty() || !qor::resourceManager) {
        return;
    }
    const std::weak_ptr<platform::Sprite> weak = sprite;
    qor::resourceManager->imgFileDown(
        address, true,
        [weak](const std::string& path) {
            if (const auto shown = weak.lock()) {
                shown->setTexture(path, platform::PictureSize::KeepDisplayed);
            }
        },
        nullptr);
}

}  // namespace qorFW
