#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ControlEvent.h"

namespace platform {

// A layout document as read from its file, before any node is made. The format is described
// in res/baseRes/interfaces/README.md.

enum class LayoutNodeKind {
    Node,
    Layer,
    LayerColor,
    Sprite,
    Scale9Sprite,
    Label,
    // Text in a bitmap font.
    LabelBMFont,
    ClippingRectangleNode,
    ParticleSystem,
    ControlButton,
    ControlSlider,
    ScrollView,
    TableView,
    EditBox,
    // A node that loads another document: that document's root takes its place.
    Document,
};

// Who receives a member or a callback: the object the caller hands the reader, or the object
// registered under the document-controller name.
enum class LayoutTarget { Owner, Document };

// A picture: an image file found through the search folders, or a cached sprite frame,
// optionally with the sheet (a property list) that holds it.
struct LayoutImage {
    std::string file;
    std::string frame;
    std::string sheet;

    bool empty() const { return file.empty() && frame.empty(); }
};

struct LayoutMember {
    std::string name;
    LayoutTarget target = LayoutTarget::Owner;
};

struct LayoutCallback {
    std::string name;
    LayoutTarget target = LayoutTarget::Owner;
    // Nothing when the document names no event: the callback is then never registered.
    std::optional<ControlEvents> events;
};

enum class LayoutProperty { Position, Scale, Rotation, Opacity, Visible, SpriteFrame };

// How a property moves from one key frame to the next.
enum class LayoutEasing {
    Linear,
    // Keeps the value of this key frame until the next one.
    Instant,
    ExponentialIn,
    ExponentialOut,
    SineIn,
    SineOut,
    BackOut,
    BounceOut,
};

struct LayoutKeyFrame {
    double time = 0;
    // Position (x, y), scale (x, y), rotation or opacity (first number only).
    std::array<double, 2> numbers{};
    bool visible = true;
    LayoutImage frame;
    LayoutEasing easing = LayoutEasing::Linear;
};

// The key frames of one property of one node in one timeline, in time order.
struct LayoutTrack {
    int timeline = 0;
    LayoutProperty property = LayoutProperty::Position;
    std::vector<LayoutKeyFrame> keys;
};

enum class LayoutDirection { Horizontal, Vertical, Both };
enum class LayoutHAlign { Left, Center, Right };
enum class LayoutVAlign { Top, Center, Bottom };
enum class LayoutInputFlag {
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAllCharacters
};
enum class LayoutInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class LayoutReturnType { Default, Done, Send, Search, Go };

// The rules of the layout checker on texts that a node may be let off.
enum class LayoutRule { Overflow, Overlap };

// A node whose place the screen's design fixes, kept where it is: the checker lets these rules
// go by for it, for the reason given.
struct LayoutAllowance {
    std::vector<LayoutRule> rules;
    std::string reason;

    bool allows(LayoutRule rule) const {
        return std::find(rules.begin(), rules.end(), rule) != rules.end();
    }
};

using LayoutPair = std::array<double, 2>;
using LayoutColor = std::array<int, 3>;

// One node of the tree. Only what the document gives is set; the rest keeps the defaults of
// the node kind.
struct LayoutNode {
    LayoutNodeKind kind = LayoutNodeKind::Node;
    std::string name;
    std::optional<LayoutPair> position;
    std::optional<LayoutPair> anchor;
    std::optional<LayoutPair> size;
    std::optional<LayoutPair> scale;
    std::optional<double> rotation;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<LayoutColor> color;
    std::optional<int> z;
    std::optional<int> tag;
    std::optional<LayoutMember> member;
    std::optional<LayoutCallback> callback;
    std::optional<LayoutAllowance> allowance;
    std::vector<LayoutTrack> tracks;
    std::vector<LayoutNode> children;

    // Sprite, Scale9Sprite.
    LayoutImage image;
    // Scale9Sprite, ControlButton: left, top, right, bottom.
    std::optional<std::array<double, 4>> insets;

    // Label, ControlButton, EditBox.
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<double> fontSize;
    std::optional<LayoutHAlign> hAlign;
    std::optional<LayoutVAlign> vAlign;
    std::optional<LayoutColor> fontColor;

    // ControlButton: normal, pressed, disabled.
    std::array<LayoutImage, 3> stateImages;
    std::array<std::optional<std::string>, 3> stateTitles;
    std::optional<bool> enabled;

    // ControlSlider, EditBox (background only).
    LayoutImage background;
    LayoutImage progress;
    LayoutImage thumb;
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> value;

    // ScrollView, TableView.
    std::optional<LayoutDirection> direction;
    std::optional<LayoutPair> contentSize;
    std::optional<bool> clipping;
    std::optional<bool> bounce;

    // EditBox.
    std::optional<std::string> placeholder;
    std::optional<LayoutColor> placeholderColor;
    std::optional<int> maxLength;
    std::optional<LayoutInputFlag> inputFlag;
    std::optional<LayoutInputMode> inputMode;
    std::optional<LayoutReturnType> returnType;

    // Document: the document loaded in this node's place.
    std::string file;
    // LabelBMFont: its bitmap font's description file.
    std::string fntFile;
    // ParticleSystem: the kind of effect ("explosion", ...).
    std::string effect;
};

// A timeline callback: at `time`, the call set for the text "kind:name".
struct LayoutTimelineCallback {
    double time = 0;
    std::string call;
};

struct LayoutTimeline {
    int id = 0;
    std::string name;
    double duration = 0;
    std::vector<LayoutTimelineCallback> callbacks;
};

struct LayoutDocument {
    // The name the document was read under, for log lines.
    std::string file;
    // The document-controller name (may be empty).
    std::string controller;
    // The timeline that runs as soon as the document is loaded; -1 for none.
    int autoPlay = -1;
    // Images that may be absent from the resources: drawn as placeholders.
    std::vector<std::string> placeholders;
    std::vector<LayoutTimeline> timelines;
    LayoutNode root;
};

}  // namespace platform
