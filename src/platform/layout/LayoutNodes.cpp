/*
 * Builds live scene nodes from parsed layout descriptions. The work is split in two:
 * makeLayoutNode creates the object for the kind and fills in what only that kind has, and
 * applyLayoutProperties then sets what nodes have in common, such as size, position and colour.
 * Fields absent from the description get a default in the first step and are left alone in the
 * second. Pictures follow one rule throughout: an image file wins over a frame name, and a frame's
 * sheet is loaded into the Director's shared frame cache on demand.
 */
#include "platform/layout/LayoutNodes.h"

#include "platform/core/Log.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace platform {

namespace {

Size sizeOf(const LayoutPair& pair) {
    return {pair[0], pair[1]};
}
// Channels are narrowed to bytes without a check, so each must already lie in 0 to 255.
Color3B colorOf(const LayoutColor& color) {
    return {static_cast<std::uint8_t>(color[0]), static_cast<std::uint8_t>(color[1]),
            static_cast<std::uint8_t>(color[2])};
}

// Makes sure a frame named with its sheet is in the frame cache.
void loadSheetOf(const LayoutImage& image) {
    // The frame name alone decides. If the cache already holds a frame of that name, from whatever
    // sheet, the sheet named here is not loaded. Without a sheet name nothing is loaded, and the
    // frame must have come into the cache some other way.
    auto& cache = Director::shared().spriteFrameCache();
    if (!image.sheet.empty() && !cache.spriteFrameByName(image.frame)) {
        cache.addSpriteFramesWithFile(image.sheet);
    }
}

// With neither file nor frame the result is a sprite without a picture, not null, so callers such
// as makeSlider still get an object for each part.
std::shared_ptr<Sprite> makeSprite(const LayoutImage& image) {
    if (!image.file.empty()) {
        return Sprite::create(image.file);
    }
    if (!image.frame.empty()) {
        loadSheetOf(image);
        return Sprite::createWithSpriteFrameName(image.frame);
    }
    return Sprite::create();
}

// Picks the picture as makeSprite does. Insets are handed on in the order of the array, and only
// when present; otherwise the sprite keeps its own.
std::shared_ptr<Scale9Sprite> makeScale9(const LayoutImage& image,
                                         const std::optional<std::array<double, 4>>& insets) {
    std::shared_ptr<Scale9Sprite> sprite;
    if (!image.file.empty()) {
        sprite = Scale9Sprite::create(image.file);
    } else if (!image.frame.empty()) {
        loadSheetOf(image);
        sprite = Scale9Sprite::createWithSpriteFrameName(image.frame);
    } else {
        sprite = std::make_shared<Scale9Sprite>();
    }
    if (insets) {
        sprite->setInsets({(*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]});
    }
    return sprite;
}

// Left leaves the switch and shares the final return, which also catches a number outside the
// enumeration. With no default label, a compiler that checks enumeration switches can report a
// value added later; vAlignOf and directionOf work alike.
TextHAlignment hAlignOf(LayoutHAlign align) {
    switch (align) {
        case LayoutHAlign::Center:
            return TextHAlignment::Center;
        case LayoutHAlign::Right:
            return TextHAlignment::Right;
        case LayoutHAlign::Left:
            break;
    }
    return TextHAlignment::Left;
}

TextVAlignment vAlignOf(LayoutVAlign align) {
    switch (align) {
        case LayoutVAlign::Center:
            return TextVAlignment::Center;
        case LayoutVAlign::Bottom:
            return TextVAlignment::Bottom;
        case LayoutVAlign::Top:
            break;
    }
    return TextVAlignment::Top;
}

ScrollDirection directionOf(LayoutDirection direction) {
    switch (direction) {
        case LayoutDirection::Horizontal:
            return ScrollDirection::Horizontal;
        case LayoutDirection::Vertical:
            return ScrollDirection::Vertical;
        case LayoutDirection::Both:
            break;
    }
    return ScrollDirection::Both;
}

// The layout's enumerations of edit boxes list the widget's values in the same order.
template <class To, class From>
To sameValue(From value) {
    // The cast goes by number, so adding, removing or moving a value in just one of the two
    // enumerations shifts the meaning without a compile error. Change both together.
    return static_cast<To>(static_cast<int>(value));
}

std::shared_ptr<Node> makeLabel(const LayoutNode& d) {
    return Label::create(d.text.value_or(""), d.font.value_or("Helvetica"), d.fontSize.value_or(24),
                         d.size ? sizeOf(*d.size) : Size{},
                         hAlignOf(d.hAlign.value_or(LayoutHAlign::Left)),
                         vAlignOf(d.vAlign.value_or(LayoutVAlign::Top)));
}

// Index i ties the three arrays together: an image at index 1 becomes the Pressed background and a
// title at index 1 the Pressed title. A state without an image or title is not set here. Each
// background is a separate sprite, but all use the same insets.
std::shared_ptr<Node> makeButton(const LayoutNode& d) {
    auto button = ControlButton::create();
    constexpr ControlState kStates[] = {ControlState::Normal, ControlState::Pressed,
                                        ControlState::Disabled};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!d.stateImages[i].empty()) {
            button->setBackgroundForState(makeScale9(d.stateImages[i], d.insets), kStates[i]);
        }
        if (d.stateTitles[i]) {
            button->setTitleForState(*d.stateTitles[i], kStates[i]);
        }
    }
    button->setTitleFont(d.font.value_or("Helvetica"), d.fontSize.value_or(24));
    if (d.fontColor) {
        button->setTitleColor(colorOf(*d.fontColor));
    }
    button->setEnabled(d.enabled.value_or(true));
    return button;
}

std::shared_ptr<Node> makeSlider(const LayoutNode& d) {
    auto slider = ControlSlider::create(makeSprite(d.background), makeSprite(d.progress),
                                        makeSprite(d.thumb));
    // The maximum first: the parser made sure the minimum lies below it.
    slider->setMaximumValue(d.maximum.value_or(1));
    slider->setMinimumValue(d.minimum.value_or(0));
    // The value comes last because its fallback is the minimum just set: with a minimum of 10, a
    // maximum of 50 and no value, the slider starts at 10.
    slider->setValue(d.value.value_or(slider->minimumValue()));
    slider->setEnabled(d.enabled.value_or(true));
    return slider;
}

std::shared_ptr<Node> makeScrollView(const LayoutNode& d) {
    auto view = ScrollView::create(d.size ? sizeOf(*d.size) : Size{});
    view->setDirection(directionOf(d.direction.value_or(LayoutDirection::Both)));
    // The container size is separate from the view size passed to create, and is touched only when
    // the document gives one.
    if (d.contentSize) {
        view->setContainerSize(sizeOf(*d.contentSize));
    }
    view->setClippingToBounds(d.clipping.value_or(true));
    view->setBounceable(d.bounce.value_or(true));
    return view;
}

// A table without a direction scrolls vertically, whereas a plain scroll view defaults to both
// directions.
std::shared_ptr<Node> makeTableView(const LayoutNode& d) {
    auto table = TableView::create({}, d.size ? sizeOf(*d.size) : Size{},
                                   directionOf(d.direction.value_or(LayoutDirection::Vertical)));
    table->setBounceable(d.bounce.value_or(true));
    return table;
}

std::shared_ptr<Node> makeEditBox(const LayoutNode& d) {
    // No background image means a null background, not an empty sprite as makeScale9 would return.
    auto box = EditBox::create(d.size ? sizeOf(*d.size) : Size{},
                               d.background.empty() ? nullptr : makeScale9(d.background, {}));
    box->setFont(d.font.value_or("Helvetica"), d.fontSize.value_or(24));
    box->setText(d.text.value_or(""));
    box->setPlaceholder(d.placeholder.value_or(""));
    box->setFontColor(colorOf(d.fontColor.value_or(LayoutColor{0, 0, 0})));
    box->setPlaceholderFontColor(colorOf(d.placeholderColor.value_or(LayoutColor{0, 0, 0})));
    box->setMaxLength(d.maxLength.value_or(0));
    box->setInputFlag(
        sameValue<EditBoxInputFlag>(d.inputFlag.value_or(LayoutInputFlag::Sensitive)));
    box->setInputMode(sameValue<EditBoxInputMode>(d.inputMode.value_or(LayoutInputMode::Any)));
    box->setReturnType(
        sameValue<KeyboardReturnType>(d.returnType.value_or(LayoutReturnType::Default)));
    return box;
}

// Size means something different for each class, so the first cast that succeeds decides which
// setter is called. When adding a class that derives from one already listed, test it before its
// base, or the base's branch takes it.
void applySize(Node& node, const Size& size) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        // A sprite that has a frame ignores the size of the document; only one without a picture
        // takes it.
        if (!sprite->spriteFrame()) {
            sprite->setContentSize(size);
        }
    } else if (auto* scale9 = dynamic_cast<Scale9Sprite*>(&node)) {
        scale9->setPreferredSize(size);
    } else if (auto* label = dynamic_cast<Label*>(&node)) {
        label->setDimensions(size);
    } else if (dynamic_cast<LabelBMFont*>(&node) != nullptr) {
        // A bitmap-font label keeps the size of its text.
    } else if (auto* button = dynamic_cast<ControlButton*>(&node)) {
        button->setPreferredSize(size);
    } else if (auto* slider = dynamic_cast<ControlSlider*>(&node)) {
        slider->setPreferredSize(size);
    } else if (auto* box = dynamic_cast<EditBox*>(&node)) {
        box->setPreferredSize(size);
    } else if (auto* view = dynamic_cast<ScrollView*>(&node)) {
        view->setViewSize(size);
    } else if (auto* clip = dynamic_cast<ClippingRectangleNode*>(&node)) {
        clip->setContentSize(size);
        // The clipping region starts at the node's origin and must change together with the
        // content size: a size of 200 by 100 clips to the rectangle from (0, 0) to (200, 100).
        clip->setClippingRegion({{0, 0}, size});
    } else {
        node.setContentSize(size);
    }
}

}  // namespace

// Gives null for the Document kind, so callers must handle that before they pass the result to
// applyLayoutProperties, which takes a reference.
std::shared_ptr<Node> makeLayoutNode(const LayoutNode& d) {
    switch (d.kind) {
        case LayoutNodeKind::Node:
            return Node::create();
        case LayoutNodeKind::Layer:
            return Layer::create();
        case LayoutNodeKind::LayerColor:
            // Opaque white is only the starting point; a colour or opacity in the document is
            // applied later by applyLayoutProperties.
            return LayerColor::create({255, 255, 255, 255});
        case LayoutNodeKind::Sprite:
            return makeSprite(d.image);
        case LayoutNodeKind::Scale9Sprite:
            return makeScale9(d.image, d.insets);
        case LayoutNodeKind::Label:
            return makeLabel(d);
        case LayoutNodeKind::LabelBMFont:
            return LabelBMFont::create(d.text.value_or(""), d.fntFile);
        case LayoutNodeKind::ClippingRectangleNode:
            return ClippingRectangleNode::create({});
        case LayoutNodeKind::ParticleSystem:
            return ParticleSystem::create(d.effect);
        case LayoutNodeKind::ControlButton:
            return makeButton(d);
        case LayoutNodeKind::ControlSlider:
            return makeSlider(d);
        case LayoutNodeKind::ScrollView:
            return makeScrollView(d);
        case LayoutNodeKind::TableView:
            return makeTableView(d);
        case LayoutNodeKind::EditBox:
            return makeEditBox(d);
        case LayoutNodeKind::Document:
            break;
    }
    return nullptr;
}

// Sets only what is present, so the node keeps its own state for the rest. Presence is what
// counts, not the value: a tag of 0 or a visible of false is still applied. The name has no such
// marker, and an empty one counts as absent.
void applyLayoutProperties(Node& node, const LayoutNode& d) {
    if (!d.name.empty()) {
        node.setName(d.name);
    }
    if (d.tag) {
        node.setTag(*d.tag);
    }
    if (d.anchor) {
        node.setAnchorPoint({(*d.anchor)[0], (*d.anchor)[1]});
    }
    if (d.size) {
        applySize(node, sizeOf(*d.size));
    }
    if (d.position) {
        node.setPosition((*d.position)[0], (*d.position)[1]);
    }
    if (d.scale) {
        node.setScale((*d.scale)[0], (*d.scale)[1]);
    }
    if (d.rotation) {
        node.setRotation(*d.rotation);
    }
    if (d.visible) {
        node.setVisible(*d.visible);
    }
    if (d.opacity) {
        node.setOpacity(static_cast<std::uint8_t>(*d.opacity));
    }
    if (d.color) {
        node.setColor(colorOf(*d.color));
    }
}

// Null has two causes: an image that names nothing returns it silently, while a frame still
// missing after its sheet was tried is logged first. Callers must be ready for null in both cases.
SpriteFramePtr layoutSpriteFrame(const LayoutImage& image) {
    if (!image.file.empty()) {
        return SpriteFrame::fromImage(image.file);
    }
    if (image.frame.empty()) {
        return nullptr;
    }
    loadSheetOf(image);
    auto frame = Director::shared().spriteFrameCache().spriteFrameByName(image.frame);
    if (!frame) {
        Log::infoOnce("sprite frame not in the cache, drawn as its placeholder: " + image.frame);
    }
    return frame;
}

}  // namespace platform
