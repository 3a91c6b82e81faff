#include "platform/layout/LayoutNames.h"

#include <span>
#include <utility>

namespace platform {

namespace {

template <class E>
using NameTable = std::span<const std::pair<std::string_view, E>>;

constexpr std::pair<std::string_view, LayoutNodeKind> kKinds[] = {
    {"Node", LayoutNodeKind::Node},
    {"Layer", LayoutNodeKind::Layer},
    {"LayerColor", LayoutNodeKind::LayerColor},
    {"Sprite", LayoutNodeKind::Sprite},
    {"Scale9Sprite", LayoutNodeKind::Scale9Sprite},
    {"Label", LayoutNodeKind::Label},
    {"ClippingRectangleNode", LayoutNodeKind::ClippingRectangleNode},
    {"ParticleSystem", LayoutNodeKind::ParticleSystem},
    {"ControlButton", LayoutNodeKind::ControlButton},
    {"ControlSlider", LayoutNodeKind::ControlSlider},
    {"ScrollView", LayoutNodeKind::ScrollView},
    {"TableView", LayoutNodeKind::TableView},
    {"EditBox", LayoutNodeKind::EditBox},
    {"Document", LayoutNodeKind::Document},
};

constexpr std::pair<std::string_view, LayoutTarget> kTargets[] = {
    {"owner", LayoutTarget::Owner},
    {"document", LayoutTarget::Document},
};

constexpr std::pair<std::string_view, LayoutProperty> kProperties[] = {
    {"position", LayoutProperty::Position}, {"scale", LayoutProperty::Scale},
    {"rotation", LayoutProperty::Rotation}, {"opacity", LayoutProperty::Opacity},
    {"visible", LayoutProperty::Visible},   {"spriteFrame", LayoutProperty::SpriteFrame},
};

constexpr std::pair<std::string_view, LayoutEasing> kEasings[] = {
    {"linear", LayoutEasing::Linear},
    {"instant", LayoutEasing::Instant},
    {"exponentialIn", LayoutEasing::ExponentialIn},
    {"exponentialOut", LayoutEasing::ExponentialOut},
    {"sineIn", LayoutEasing::SineIn},
    {"sineOut", LayoutEasing::SineOut},
    {"backOut", LayoutEasing::BackOut},
    {"bounceOut", LayoutEasing::BounceOut},
};

constexpr std::pair<std::string_view, LayoutDirection> kDirections[] = {
    {"horizontal", LayoutDirection::Horizontal},
    {"vertical", LayoutDirection::Vertical},
    {"both", LayoutDirection::Both},
};

constexpr std::pair<std::string_view, LayoutHAlign> kHAligns[] = {
    {"left", LayoutHAlign::Left},
    {"center", LayoutHAlign::Center},
    {"right", LayoutHAlign::Right},
};

constexpr std::pair<std::string_view, LayoutVAlign> kVAligns[] = {
    {"top", LayoutVAlign::Top},
    {"center", LayoutVAlign::Center},
    {"bottom", LayoutVAlign::Bottom},
};

constexpr std::pair<std::string_view, LayoutInputFlag> kInputFlags[] = {
    {"password", LayoutInputFlag::Password},
    {"sensitive", LayoutInputFlag::Sensitive},
    {"initialCapsWord", LayoutInputFlag::InitialCapsWord},
    {"initialCapsSentence", LayoutInputFlag::InitialCapsSentence},
    {"initialCapsAllCharacters", LayoutInputFlag::InitialCapsAllCharacters},
};

constexpr std::pair<std::string_view, LayoutInputMode> kInputModes[] = {
    {"any", LayoutInputMode::Any},
    {"emailAddress", LayoutInputMode::EmailAddress},
    {"numeric", LayoutInputMode::Numeric},
    {"phoneNumber", LayoutInputMode::PhoneNumber},
    {"url", LayoutInputMode::Url},
    {"decimal", LayoutInputMode::Decimal},
    {"singleLine", LayoutInputMode::SingleLine},
};

constexpr std::pair<std::string_view, LayoutReturnType> kReturnTypes[] = {
    {"default", LayoutReturnType::Default}, {"done", LayoutReturnType::Done},
    {"send", LayoutReturnType::Send},       {"search", LayoutReturnType::Search},
    {"go", LayoutReturnType::Go},
};

NameTable<LayoutNodeKind> tableOf(LayoutNodeKind) {
    return kKinds;
}
NameTable<LayoutTarget> tableOf(LayoutTarget) {
    return kTargets;
}
NameTable<LayoutProperty> tableOf(LayoutProperty) {
    return kProperties;
}
NameTable<LayoutEasing> tableOf(LayoutEasing) {
    return kEasings;
}
NameTable<LayoutDirection> tableOf(LayoutDirection) {
    return kDirections;
}
NameTable<LayoutHAlign> tableOf(LayoutHAlign) {
    return kHAligns;
}
NameTable<LayoutVAlign> tableOf(LayoutVAlign) {
    return kVAligns;
}
NameTable<LayoutInputFlag> tableOf(LayoutInputFlag) {
    return kInputFlags;
}
NameTable<LayoutInputMode> tableOf(LayoutInputMode) {
    return kInputModes;
}
NameTable<LayoutReturnType> tableOf(LayoutReturnType) {
    return kReturnTypes;
}

}  // namespace

template <class E>
std::optional<E> layoutValueNamed(std::string_view name) {
    for (const auto& [text, value] : tableOf(E{})) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

template <class E>
std::string_view layoutValueName(E value) {
    for (const auto& [text, entry] : tableOf(E{})) {
        if (entry == value) {
            return text;
        }
    }
    return {};
}

#define QOR_LAYOUT_NAMES(E)                                               \
    template std::optional<E> layoutValueNamed<E>(std::string_view name); \
    template std::string_view layoutValueName<E>(E value);

QOR_LAYOUT_NAMES(LayoutNodeKind)
QOR_LAYOUT_NAMES(LayoutTarget)
QOR_LAYOUT_NAMES(LayoutProperty)
QOR_LAYOUT_NAMES(LayoutEasing)
QOR_LAYOUT_NAMES(LayoutDirection)
QOR_LAYOUT_NAMES(LayoutHAlign)
QOR_LAYOUT_NAMES(LayoutVAlign)
QOR_LAYOUT_NAMES(LayoutInputFlag)
QOR_LAYOUT_NAMES(LayoutInputMode)
QOR_LAYOUT_NAMES(LayoutReturnType)

#undef QOR_LAYOUT_NAMES

}  // namespace platform
