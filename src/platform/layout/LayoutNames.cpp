/*
 * Translates between the words of a layout document and the enumeration values the program works
 * with, in both directions. Each enumeration has one table of pairs, and both templates search
 * that same table, so the word read and the word given back cannot drift apart. A tableOf
 * overload, chosen by the type of its argument, leads a template to its table. A new enumeration
 * needs a table, an overload and its two instantiations at the end; a new value needs only a row.
 */
#include "platform/layout/LayoutNames.h"

#include <span>
#include <utility>

namespace platform {

namespace {

// A view that copies nothing and stays valid because the tables have static storage. It also hides
// the differing array lengths, so the tableOf overloads can share one form of return type.
template <class E>
using NameTable = std::span<const std::pair<std::string_view, E>>;

// A value without a row still compiles: layoutValueNamed can then never return it, and
// layoutValueName gives an empty name for it. Case counts, so "sprite" does not match "Sprite".
constexpr std::pair<std::string_view, LayoutNodeKind> kKinds[] = {
    {"Node", LayoutNodeKind::Node},
    {"Layer", LayoutNodeKind::Layer},
    {"LayerColor", LayoutNodeKind::LayerColor},
    {"Sprite", LayoutNodeKind::Sprite},
    {"Scale9Sprite", LayoutNodeKind::Scale9Sprite},
    {"Label", LayoutNodeKind::Label},
    {"LabelBMFont", LayoutNodeKind::LabelBMFont},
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

// "center" also stands in kVAligns without a clash, since a search looks only into the table of
// the enumeration asked for.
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

// Rows are matched by content, not by position, so their order has no effect. The casts in
// LayoutNodes.cpp depend on the order of the enumeration itself, not on this one.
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

constexpr std::pair<std::string_view, LayoutRule> kRules[] = {
    {"overflow", LayoutRule::Overflow},
    {"overlap", LayoutRule::Overlap},
};

// The parameter has no name because only its type matters. The overloads must stay above the
// templates that call them: argument-dependent lookup at instantiation does not reach into an
// unnamed namespace.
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
NameTable<LayoutRule> tableOf(LayoutRule) {
    return kRules;
}

}  // namespace

// Compares row by row and returns the first exact match. For LayoutDirection, "vertical" fails on
// the first row and matches the second, giving Vertical. An unknown or empty name runs off the end
// and gives nullopt, which leaves the reaction to the caller.
template <class E>
std::optional<E> layoutValueNamed(std::string_view name) {
    // E{} is the zero value and serves only to pick the overload, so it need not be one of the
    // named values.
    for (const auto& [text, value] : tableOf(E{})) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The reverse search. The returned view points at a string literal and so outlives the call; a
// value with no row gives an empty view.
template <class E>
std::string_view layoutValueName(E value) {
    for (const auto& [text, entry] : tableOf(E{})) {
        if (entry == value) {
            return text;
        }
    }
    return {};
}

// The template bodies are visible in this file alone, so other files link against the instances
// made here. A type left out would compile at its callers and then fail to link.
template std::optional<LayoutNodeKind> layoutValueNamed<LayoutNodeKind>(std::string_view);
template std::string_view layoutValueName<LayoutNodeKind>(LayoutNodeKind);
template std::optional<LayoutTarget> layoutValueNamed<LayoutTarget>(std::string_view);
template std::string_view layoutValueName<LayoutTarget>(LayoutTarget);
template std::optional<LayoutProperty> layoutValueNamed<LayoutProperty>(std::string_view);
template std::string_view layoutValueName<LayoutProperty>(LayoutProperty);
template std::optional<LayoutEasing> layoutValueNamed<LayoutEasing>(std::string_view);
template std::string_view layoutValueName<LayoutEasing>(LayoutEasing);
template std::optional<LayoutDirection> layoutValueNamed<LayoutDirection>(std::string_view);
template std::string_view layoutValueName<LayoutDirection>(LayoutDirection);
template std::optional<LayoutHAlign> layoutValueNamed<LayoutHAlign>(std::string_view);
template std::string_view layoutValueName<LayoutHAlign>(LayoutHAlign);
template std::optional<LayoutVAlign> layoutValueNamed<LayoutVAlign>(std::string_view);
template std::string_view layoutValueName<LayoutVAlign>(LayoutVAlign);
template std::optional<LayoutInputFlag> layoutValueNamed<LayoutInputFlag>(std::string_view);
template std::string_view layoutValueName<LayoutInputFlag>(LayoutInputFlag);
template std::optional<LayoutInputMode> layoutValueNamed<LayoutInputMode>(std::string_view);
template std::string_view layoutValueName<LayoutInputMode>(LayoutInputMode);
template std::optional<LayoutReturnType> layoutValueNamed<LayoutReturnType>(std::string_view);
template std::string_view layoutValueName<LayoutReturnType>(LayoutReturnType);
template std::optional<LayoutRule> layoutValueNamed<LayoutRule>(std::string_view);
template std::string_view layoutValueName<LayoutRule>(LayoutRule);

}  // namespace platform
