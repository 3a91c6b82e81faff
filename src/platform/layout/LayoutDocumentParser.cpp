#include "platform/layout/LayoutDocumentParser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/layout/LayoutNames.h"

namespace platform {

namespace {

// Deeper trees are refused rather than walked: no screen needs more.
constexpr int kMaxDepth = 64;

using Json = nlohmann::json;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string childPath(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}

std::string childPath(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

bool isIntegral(const Json& json) {
    if (json.is_number_integer()) {
        return true;
    }
    if (!json.is_number_float()) {
        return false;
    }
    const double number = json.get<double>();
    return std::isfinite(number) && std::floor(number) == number;
}

using Fields = std::span<const std::string_view>;

constexpr std::string_view kSpriteFields[] = {"image"};
constexpr std::string_view kScale9Fields[] = {"image", "insets"};
constexpr std::string_view kLabelFields[] = {"text", "font", "fontSize", "hAlign", "vAlign"};
constexpr std::string_view kBitmapLabelFields[] = {"text", "fntFile"};
constexpr std::string_view kParticleFields[] = {"effect"};
constexpr std::string_view kDocumentFields[] = {"file"};
constexpr std::string_view kButtonFields[] = {"images",    "titles", "font",   "fontSize",
                                              "fontColor", "insets", "enabled"};
constexpr std::string_view kSliderFields[] = {"background", "progress", "thumb",  "minimum",
                                              "maximum",    "value",    "enabled"};
constexpr std::string_view kScrollFields[] = {"direction", "contentSize", "clipping", "bounce"};
constexpr std::string_view kTableFields[] = {"direction", "bounce"};
constexpr std::string_view kEditFields[] = {
    "background", "text",      "placeholder", "placeholderColor", "font",      "fontSize",
    "fontColor",  "maxLength", "inputFlag",   "inputMode",        "returnType"};

// The fields each kind takes beside the common ones.
Fields kindFields(LayoutNodeKind kind) {
    switch (kind) {
        case LayoutNodeKind::Sprite:
            return kSpriteFields;
        case LayoutNodeKind::Scale9Sprite:
            return kScale9Fields;
        case LayoutNodeKind::Label:
            return kLabelFields;
        case LayoutNodeKind::LabelBMFont:
            return kBitmapLabelFields;
        case LayoutNodeKind::ParticleSystem:
            return kParticleFields;
        case LayoutNodeKind::Document:
            return kDocumentFields;
        case LayoutNodeKind::ControlButton:
            return kButtonFields;
        case LayoutNodeKind::ControlSlider:
            return kSliderFields;
        case LayoutNodeKind::ScrollView:
            return kScrollFields;
        case LayoutNodeKind::TableView:
            return kTableFields;
        case LayoutNodeKind::EditBox:
            return kEditFields;
        case LayoutNodeKind::Node:
        case LayoutNodeKind::Layer:
        case LayoutNodeKind::LayerColor:
        case LayoutNodeKind::ClippingRectangleNode:
            break;
    }
    return {};
}

constexpr std::string_view kCommonFields[] = {
    "type",    "name",  "position", "anchor", "size",   "scale",    "rotation",   "visible",
    "opacity", "color", "z",        "tag",    "member", "callback", "animations", "layoutCheck"};

}  // namespace

LayoutParse LayoutDocumentParser::parse(std::string_view text, std::string_view file) {
    LayoutDocumentParser parser(file);
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        parser.fail("", "not a JSON text");
    } else {
        parser.result_.ok = parser.readDocument(json);
    }
    return std::move(parser.result_);
}

bool LayoutDocumentParser::readDocument(const Json& json) {
    if (!json.is_object()) {
        return fail("", "a document is a JSON object");
    }
    checkFields(json, "", {"controller", "autoPlay", "placeholders", "timelines", "root"});
    LayoutDocument& document = result_.document;
    std::optional<std::string> controller;
    if (!optText(json, "controller", "", controller)) {
        return false;
    }
    document.controller = controller.value_or("");
    if (json.contains("placeholders")) {
        const Json& list = json["placeholders"];
        if (!list.is_array()) {
            return fail("/placeholders", "a list of image names is expected");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string() || list[i].get<std::string>().empty()) {
                return fail(childPath("/placeholders", i), "an image name is expected");
            }
            document.placeholders.push_back(list[i].get<std::string>());
        }
    }
    if (!readTimelines(json, "/timelines")) {
        return false;
    }
    std::optional<int> autoPlay;
    if (!optInteger(json, "autoPlay", "", autoPlay, -1, std::numeric_limits<int>::max())) {
        return false;
    }
    document.autoPlay = autoPlay.value_or(-1);
    if (document.autoPlay != -1 && timelineById(document.autoPlay) == nullptr) {
        return fail("/autoPlay", "no timeline has the id " + std::to_string(document.autoPlay));
    }
    if (!json.contains("root")) {
        return fail("", "the field \"root\" is missing");
    }
    return readNode(json["root"], "/root", 0, document.root);
}

bool LayoutDocumentParser::readTimelines(const Json& json, const std::string& path) {
    if (!json.contains("timelines")) {
        return true;
    }
    const Json& list = json["timelines"];
    if (!list.is_array()) {
        return fail(path, "a list of timelines is expected");
    }
    std::set<int> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LayoutTimeline timeline;
        const std::string here = childPath(path, i);
        if (!readTimeline(list[i], here, timeline)) {
            return false;
        }
        if (!ids.insert(timeline.id).second) {
            return fail(here + "/id", "the id " + std::to_string(timeline.id) + " is used twice");
        }
        if (!timeline.name.empty() && !names.insert(timeline.name).second) {
            return fail(here + "/name", "the name " + inQuotes(timeline.name) + " is used twice");
        }
        result_.document.timelines.push_back(std::move(timeline));
    }
    return true;
}

bool LayoutDocumentParser::readTimeline(const Json& json, const std::string& path,
                                        LayoutTimeline& timeline) {
    if (!json.is_object()) {
        return fail(path, "a timeline is a JSON object");
    }
    checkFields(json, path, {"id", "name", "duration", "callbacks"});
    if (!json.contains("id") || !json.contains("duration")) {
        return fail(path, "a timeline needs \"id\" and \"duration\"");
    }
    std::optional<int> id;
    std::optional<std::string> name;
    std::optional<double> duration;
    if (!optInteger(json, "id", path, id, 0, std::numeric_limits<int>::max()) ||
        !optText(json, "name", path, name) || !optNumber(json, "duration", path, duration)) {
        return false;
    }
    if (*duration < 0) {
        return fail(path + "/duration", "a duration is not negative");
    }
    timeline.id = *id;
    timeline.name = name.value_or("");
    timeline.duration = *duration;
    if (!json.contains("callbacks")) {
        return true;
    }
    const Json& list = json["callbacks"];
    if (!list.is_array()) {
        return fail(path + "/callbacks", "a list of callback key frames is expected");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = childPath(path + "/callbacks", i);
        const Json& entry = list[i];
        if (!entry.is_object() || !entry.contains("time") || !entry.contains("call")) {
            return fail(here, "a callback key frame needs \"time\" and \"call\"");
        }
        checkFields(entry, here, {"time", "call"});
        std::optional<double> time;
        std::optional<std::string> call;
        if (!optNumber(entry, "time", here, time) || !optText(entry, "call", here, call)) {
            return false;
        }
        if (*time < 0 || *time > timeline.duration) {
            return fail(here + "/time", "the time lies outside the timeline");
        }
        const auto colon = call->find(':');
        const bool digits = colon != 0 && colon != std::string::npos &&
                            call->find_first_not_of("0123456789") == colon;
        if (!digits || colon + 1 == call->size()) {
            return fail(here + "/call", "a call is written \"kind:name\", not " + inQuotes(*call));
        }
        timeline.callbacks.push_back({*time, *call});
    }
    return true;
}

bool LayoutDocumentParser::readNode(const Json& json, const std::string& path, int depth,
                                    LayoutNode& node) {
    if (depth > kMaxDepth) {
        return fail(path, "the tree is nested too deep");
    }
    if (!json.is_object()) {
        return fail(path, "a node is a JSON object");
    }
    if (!json.contains("type")) {
        return fail(path, "the field \"type\" is missing");
    }
    if (!json["type"].is_string()) {
        return fail(path + "/type", "a node kind is a text");
    }
    const auto typeName = json["type"].get<std::string>();
    const auto kind = layoutValueNamed<LayoutNodeKind>(typeName);
    if (!kind) {
        return fail(path + "/type", "unknown node kind " + inQuotes(typeName));
    }
    node.kind = *kind;
    checkNodeFields(json, path, node.kind);
    return readCommon(json, path, node) && readPictures(json, path, node) &&
           readTexts(json, path, node) && readControls(json, path, node) &&
           readScrolling(json, path, node) && readEditing(json, path, node) &&
           readChildren(json, path, depth, node);
}

bool LayoutDocumentParser::readCommon(const Json& json, const std::string& path, LayoutNode& node) {
    std::optional<std::string> name;
    if (!optText(json, "name", path, name) || !optPair(json, "position", path, node.position) ||
        !optPair(json, "anchor", path, node.anchor) || !optPair(json, "size", path, node.size) ||
        !optNumber(json, "rotation", path, node.rotation) ||
        !optBoolean(json, "visible", path, node.visible) ||
        !optInteger(json, "opacity", path, node.opacity, 0, 255) ||
        !optColor(json, "color", path, node.color) ||
        !optInteger(json, "z", path, node.z, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max()) ||
        !optInteger(json, "tag", path, node.tag, std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max())) {
        return false;
    }
    node.name = name.value_or("");
    if (json.contains("scale")) {
        const Json& scale = json["scale"];
        if (scale.is_number()) {
            node.scale = LayoutPair{scale.get<double>(), scale.get<double>()};
        } else if (LayoutPair pair; readPair(scale, path + "/scale", pair)) {
            node.scale = pair;
        } else {
            return false;
        }
    }
    return readMember(json, path, node) && readCallback(json, path, node) &&
           readAllowance(json, path, node) && readTracks(json, path, node);
}

bool LayoutDocumentParser::readPictures(const Json& json, const std::string& path,
                                        LayoutNode& node) {
    if (!optImage(json, "image", path, node.image)) {
        return false;
    }
    if (json.contains("insets")) {
        const Json& insets = json["insets"];
        if (!insets.is_array() || insets.size() != 4) {
            return fail(path + "/insets", "four numbers (left, top, right, bottom) are expected");
        }
        std::array<double, 4> values{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!insets[i].is_number() || insets[i].get<double>() < 0) {
                return fail(path + "/insets", "insets are numbers of 0 or more");
            }
            values[i] = insets[i].get<double>();
        }
        node.insets = values;
    }
    std::optional<std::string> file;
    std::optional<std::string> effect;
    std::optional<std::string> fntFile;
    if (!optText(json, "file", path, file) || !optText(json, "effect", path, effect) ||
        !optText(json, "fntFile", path, fntFile)) {
        return false;
    }
    node.file = file.value_or("");
    node.fntFile = fntFile.value_or("");
    if (node.kind == LayoutNodeKind::LabelBMFont && node.fntFile.empty()) {
        return fail(path, "the field \"fntFile\" is missing");
    }
    node.effect = effect.value_or("");
    if (node.kind == LayoutNodeKind::Document && node.file.empty()) {
        return fail(path, "the field \"file\" is missing");
    }
    // Documents come with downloaded packages too: they name files of the search folders only.
    if (!node.file.empty() && node.file.front() == '/') {
        return fail(path + "/file", "a document is named inside the search folders");
    }
    if (node.kind == LayoutNodeKind::ParticleSystem && node.effect.empty()) {
        return fail(path, "the field \"effect\" is missing");
    }
    return true;
}

bool LayoutDocumentParser::readTexts(const Json& json, const std::string& path, LayoutNode& node) {
    if (!optText(json, "text", path, node.text) || !optText(json, "font", path, node.font) ||
        !optNumber(json, "fontSize", path, node.fontSize) ||
        !optName(json, "hAlign", path, node.hAlign) ||
        !optName(json, "vAlign", path, node.vAlign) ||
        !optColor(json, "fontColor", path, node.fontColor)) {
        return false;
    }
    if (node.fontSize && *node.fontSize <= 0) {
        return fail(path + "/fontSize", "a font size is above 0");
    }
    return true;
}

bool LayoutDocumentParser::readControls(const Json& json, const std::string& path,
                                        LayoutNode& node) {
    static constexpr const char* kStates[] = {"normal", "pressed", "disabled"};
    if (json.contains("images")) {
        const Json& images = json["images"];
        const std::string here = path + "/images";
        if (!images.is_object()) {
            return fail(here, "an object of images by state is expected");
        }
        checkFields(images, here, {"normal", "pressed", "disabled"});
        for (std::size_t i = 0; i < 3; ++i) {
            if (!optImage(images, kStates[i], here, node.stateImages[i])) {
                return false;
            }
        }
    }
    if (json.contains("titles")) {
        const Json& titles = json["titles"];
        const std::string here = path + "/titles";
        if (!titles.is_object()) {
            return fail(here, "an object of titles by state is expected");
        }
        checkFields(titles, here, {"normal", "pressed", "disabled"});
        for (std::size_t i = 0; i < 3; ++i) {
            if (!optText(titles, kStates[i], here, node.stateTitles[i])) {
                return false;
            }
        }
    }
    if (!optBoolean(json, "enabled", path, node.enabled) ||
        !optImage(json, "background", path, node.background) ||
        !optImage(json, "progress", path, node.progress) ||
        !optImage(json, "thumb", path, node.thumb) ||
        !optNumber(json, "minimum", path, node.minimum) ||
        !optNumber(json, "maximum", path, node.maximum) ||
        !optNumber(json, "value", path, node.value)) {
        return false;
    }
    if (node.minimum && node.maximum && *node.minimum >= *node.maximum) {
        return fail(path + "/maximum", "the maximum lies above the minimum");
    }
    return true;
}

bool LayoutDocumentParser::readScrolling(const Json& json, const std::string& path,
                                         LayoutNode& node) {
    if (!optName(json, "direction", path, node.direction) ||
        !optPair(json, "contentSize", path, node.contentSize) ||
        !optBoolean(json, "clipping", path, node.clipping) ||
        !optBoolean(json, "bounce", path, node.bounce)) {
        return false;
    }
    if (node.kind == LayoutNodeKind::TableView && node.direction == LayoutDirection::Both) {
        return fail(path + "/direction", "a table view scrolls one way");
    }
    return true;
}

bool LayoutDocumentParser::readEditing(const Json& json, const std::string& path,
                                       LayoutNode& node) {
    return optText(json, "placeholder", path, node.placeholder) &&
           optColor(json, "placeholderColor", path, node.placeholderColor) &&
           optInteger(json, "maxLength", path, node.maxLength, 0,
                      std::numeric_limits<int>::max()) &&
           optName(json, "inputFlag", path, node.inputFlag) &&
           optName(json, "inputMode", path, node.inputMode) &&
           optName(json, "returnType", path, node.returnType);
}

bool LayoutDocumentParser::readMember(const Json& json, const std::string& path, LayoutNode& node) {
    if (!json.contains("member")) {
        return true;
    }
    const Json& member = json["member"];
    const std::string here = path + "/member";
    if (!member.is_object() || !member.contains("name")) {
        return fail(here, "a member needs a \"name\"");
    }
    checkFields(member, here, {"name", "target"});
    std::optional<std::string> name;
    std::optional<LayoutTarget> target;
    if (!optText(member, "name", here, name) || !optName(member, "target", here, target)) {
        return false;
    }
    if (name->empty()) {
        return fail(here + "/name", "a member's name is not empty");
    }
    node.member = LayoutMember{*name, target.value_or(LayoutTarget::Owner)};
    return true;
}

bool LayoutDocumentParser::readCallback(const Json& json, const std::string& path,
                                        LayoutNode& node) {
    if (!json.contains("callback")) {
        return true;
    }
    const Json& callback = json["callback"];
    const std::string here = path + "/callback";
    if (!callback.is_object() || !callback.contains("name")) {
        return fail(here, "a callback needs a \"name\"");
    }
    checkFields(callback, here, {"name", "target", "events"});
    std::optional<std::string> name;
    std::optional<LayoutTarget> target;
    if (!optText(callback, "name", here, name) || !optName(callback, "target", here, target)) {
        return false;
    }
    if (name->empty()) {
        return fail(here + "/name", "a callback's name is not empty");
    }
    LayoutCallback result{*name, target.value_or(LayoutTarget::Owner), std::nullopt};
    if (callback.contains("events")) {
        ControlEvents events = 0;
        if (!readEvents(callback["events"], here + "/events", events)) {
            return false;
        }
        result.events = events;
    }
    node.callback = std::move(result);
    return true;
}

bool LayoutDocumentParser::readEvents(const Json& json, const std::string& path,
                                      ControlEvents& events) {
    const auto add = [&](const Json& entry, const std::string& here) {
        if (!entry.is_string()) {
            return fail(here, "a control event is named by a text");
        }
        const auto name = entry.get<std::string>();
        const ControlEvents event = controlEventNamed(name);
        if (event == 0) {
            return fail(here, "unknown control event " + inQuotes(name));
        }
        events |= event;
        return true;
    };
    if (!json.is_array()) {
        return add(json, path);
    }
    if (json.empty()) {
        return fail(path, "the list names no control event");
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!add(json[i], childPath(path, i))) {
            return false;
        }
    }
    return true;
}

bool LayoutDocumentParser::readAllowance(const Json& json, const std::string& path,
                                         LayoutNode& node) {
    if (!json.contains("layoutCheck")) {
        return true;
    }
    const Json& allowance = json["layoutCheck"];
    const std::string here = path + "/layoutCheck";
    if (!allowance.is_object() || !allowance.contains("allow")) {
        return fail(here, "{\"allow\": rules, \"reason\": why} is expected");
    }
    checkFields(allowance, here, {"allow", "reason"});
    LayoutAllowance out;
    std::optional<std::string> reason;
    if (!optText(allowance, "reason", here, reason)) {
        return false;
    }
    if (!reason || reason->empty()) {
        return fail(here + "/reason", "a rule is let go by only for a reason");
    }
    out.reason = *reason;
    const Json& allow = allowance["allow"];
    const Json rules = allow.is_array() ? allow : Json::array({allow});
    if (rules.empty()) {
        return fail(here + "/allow", "the list names no rule");
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string place =
            allow.is_array() ? childPath(here + "/allow", i) : here + "/allow";
        const auto rule = rules[i].is_string()
                              ? layoutValueNamed<LayoutRule>(rules[i].get<std::string>())
                              : std::nullopt;
        if (!rule) {
            return fail(place, "a rule is \"overflow\" or \"overlap\"");
        }
        out.rules.push_back(*rule);
    }
    node.allowance = std::move(out);
    return true;
}

bool LayoutDocumentParser::readTracks(const Json& json, const std::string& path, LayoutNode& node) {
    if (!json.contains("animations")) {
        return true;
    }
    const Json& list = json["animations"];
    const std::string here = path + "/animations";
    if (!list.is_array()) {
        return fail(here, "a list of animated properties is expected");
    }
    std::set<std::pair<int, LayoutProperty>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LayoutTrack track;
        const std::string trackPath = childPath(here, i);
        if (!readTrack(list[i], trackPath, track)) {
            return false;
        }
        if (!seen.insert({track.timeline, track.property}).second) {
            return fail(trackPath, "the property is animated twice in one timeline");
        }
        node.tracks.push_back(std::move(track));
    }
    return true;
}

bool LayoutDocumentParser::readTrack(const Json& json, const std::string& path,
                                     LayoutTrack& track) {
    if (!json.is_object() || !json.contains("timeline") || !json.contains("property") ||
        !json.contains("keys")) {
        return fail(path, "an animation needs \"timeline\", \"property\" and \"keys\"");
    }
    checkFields(json, path, {"timeline", "property", "keys"});
    std::optional<int> id;
    std::optional<LayoutProperty> property;
    if (!optInteger(json, "timeline", path, id, 0, std::numeric_limits<int>::max()) ||
        !optName(json, "property", path, property)) {
        return false;
    }
    const LayoutTimeline* timeline = timelineById(*id);
    if (timeline == nullptr) {
        return fail(path + "/timeline", "no timeline has the id " + std::to_string(*id));
    }
    track.timeline = *id;
    track.property = *property;
    const Json& keys = json["keys"];
    if (!keys.is_array() || keys.empty()) {
        return fail(path + "/keys", "a list of key frames is expected");
    }
    double last = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        LayoutKeyFrame key;
        const std::string keyPath = childPath(path + "/keys", i);
        if (!readKeyFrame(keys[i], keyPath, track.property, key)) {
            return false;
        }
        if (key.time < last || key.time > timeline->duration) {
            return fail(keyPath + "/time",
                        "key frames keep time order and lie inside the timeline");
        }
        last = key.time;
        track.keys.push_back(std::move(key));
    }
    return true;
}

bool LayoutDocumentParser::readKeyFrame(const Json& json, const std::string& path,
                                        LayoutProperty property, LayoutKeyFrame& key) {
    if (!json.is_object() || !json.contains("time") || !json.contains("value")) {
        return fail(path, "a key frame needs \"time\" and \"value\"");
    }
    checkFields(json, path, {"time", "value", "easing"});
    std::optional<double> time;
    std::optional<LayoutEasing> easing;
    if (!optNumber(json, "time", path, time) || !optName(json, "easing", path, easing)) {
        return false;
    }
    key.time = *time;
    key.easing = easing.value_or(LayoutEasing::Linear);
    const Json& value = json["value"];
    const std::string here = path + "/value";
    switch (property) {
        case LayoutProperty::Position:
            return readPair(value, here, key.numbers);
        case LayoutProperty::Scale:
            if (value.is_number()) {
                key.numbers = {value.get<double>(), value.get<double>()};
                return true;
            }
            return readPair(value, here, key.numbers);
        case LayoutProperty::Rotation:
            if (!value.is_number()) {
                return fail(here, "an angle in degrees is expected");
            }
            key.numbers[0] = value.get<double>();
            return true;
        case LayoutProperty::Opacity: {
            int opacity = 0;
            if (!readInteger(value, here, 0, 255, opacity)) {
                return false;
            }
            key.numbers[0] = opacity;
            return true;
        }
        case LayoutProperty::Visible:
            if (!value.is_boolean()) {
                return fail(here, "true or false is expected");
            }
            key.visible = value.get<bool>();
            return true;
        case LayoutProperty::SpriteFrame:
            return readImage(value, here, key.frame);
    }
    return true;
}

bool LayoutDocumentParser::readImage(const Json& json, const std::string& path,
                                     LayoutImage& image) {
    if (json.is_string() && !json.get<std::string>().empty()) {
        image.file = json.get<std::string>();
        return true;
    }
    if (!json.is_object() || !json.contains("frame")) {
        return fail(path, "an image file name, or {\"frame\", \"sheet\"}, is expected");
    }
    checkFields(json, path, {"frame", "sheet"});
    std::optional<std::string> frame;
    std::optional<std::string> sheet;
    if (!optText(json, "frame", path, frame) || !optText(json, "sheet", path, sheet)) {
        return false;
    }
    if (frame->empty()) {
        return fail(path + "/frame", "a frame name is not empty");
    }
    image.frame = *frame;
    image.sheet = sheet.value_or("");
    return true;
}

bool LayoutDocumentParser::readChildren(const Json& json, const std::string& path, int depth,
                                        LayoutNode& node) {
    if (!json.contains("children")) {
        return true;
    }
    const Json& list = json["children"];
    const std::string here = path + "/children";
    if (!list.is_array()) {
        return fail(here, "a list of nodes is expected");
    }
    node.children.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!readNode(list[i], childPath(here, i), depth + 1, node.children[i])) {
            return false;
        }
    }
    return true;
}

bool LayoutDocumentParser::optText(const Json& object, const char* key, const std::string& path,
                                   std::optional<std::string>& out) {
    if (!object.contains(key)) {
        return true;
    }
    if (!object[key].is_string()) {
        return fail(childPath(path, key), "a text is expected");
    }
    out = object[key].get<std::string>();
    return true;
}

bool LayoutDocumentParser::optNumber(const Json& object, const char* key, const std::string& path,
                                     std::optional<double>& out) {
    if (!object.contains(key)) {
        return true;
    }
    if (!object[key].is_number()) {
        return fail(childPath(path, key), "a number is expected");
    }
    out = object[key].get<double>();
    return true;
}

bool LayoutDocumentParser::optInteger(const Json& object, const char* key, const std::string& path,
                                      std::optional<int>& out, int low, int high) {
    if (!object.contains(key)) {
        return true;
    }
    int value = 0;
    if (!readInteger(object[key], childPath(path, key), low, high, value)) {
        return false;
    }
    out = value;
    return true;
}

bool LayoutDocumentParser::optBoolean(const Json& object, const char* key, const std::string& path,
                                      std::optional<bool>& out) {
    if (!object.contains(key)) {
        return true;
    }
    if (!object[key].is_boolean()) {
        return fail(childPath(path, key), "true or false is expected");
    }
    out = object[key].get<bool>();
    return true;
}

bool LayoutDocumentParser::optPair(const Json& object, const char* key, const std::string& path,
                                   std::optional<LayoutPair>& out) {
    if (!object.contains(key)) {
        return true;
    }
    LayoutPair pair{};
    if (!readPair(object[key], childPath(path, key), pair)) {
        return false;
    }
    out = pair;
    return true;
}

bool LayoutDocumentParser::optColor(const Json& object, const char* key, const std::string& path,
                                    std::optional<LayoutColor>& out) {
    if (!object.contains(key)) {
        return true;
    }
    LayoutColor color{};
    if (!readColor(object[key], childPath(path, key), color)) {
        return false;
    }
    out = color;
    return true;
}

bool LayoutDocumentParser::optImage(const Json& object, const char* key, const std::string& path,
                                    LayoutImage& out) {
    return !object.contains(key) || readImage(object[key], childPath(path, key), out);
}

template <class E>
bool LayoutDocumentParser::optName(const Json& object, const char* key, const std::string& path,
                                   std::optional<E>& out) {
    if (!object.contains(key)) {
        return true;
    }
    const Json& value = object[key];
    const std::string here = childPath(path, key);
    if (!value.is_string()) {
        return fail(here, "a name is expected");
    }
    const auto name = value.get<std::string>();
    out = layoutValueNamed<E>(name);
    if (!out) {
        return fail(here, "unknown value " + inQuotes(name));
    }
    return true;
}

bool LayoutDocumentParser::readPair(const Json& json, const std::string& path, LayoutPair& out) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        return fail(path, "two numbers are expected");
    }
    out = {json[0].get<double>(), json[1].get<double>()};
    return true;
}

bool LayoutDocumentParser::readColor(const Json& json, const std::string& path, LayoutColor& out) {
    if (!json.is_array() || json.size() != 3) {
        return fail(path, "a colour is three numbers from 0 to 255");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!readInteger(json[i], childPath(path, i), 0, 255, out[i])) {
            return false;
        }
    }
    return true;
}

bool LayoutDocumentParser::readInteger(const Json& json, const std::string& path, int low, int high,
                                       int& out) {
    if (!isIntegral(json)) {
        return fail(path, "a whole number is expected");
    }
    const double number = json.get<double>();
    if (number < low || number > high) {
        return fail(
            path, "the number lies outside " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = static_cast<int>(number);
    return true;
}

void LayoutDocumentParser::checkFields(const Json& object, const std::string& path,
                                       std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            result_.warnings.push_back(result_.document.file + ": " + childPath(path, key) +
                                       ": unknown field");
        }
    }
}

void LayoutDocumentParser::checkNodeFields(const Json& object, const std::string& path,
                                           LayoutNodeKind kind) {
    const auto own = kindFields(kind);
    for (const auto& [key, value] : object.items()) {
        const bool common = std::find(std::begin(kCommonFields), std::end(kCommonFields), key) !=
                            std::end(kCommonFields);
        const bool children = key == "children" && kind != LayoutNodeKind::Document;
        if (!common && !children && std::find(own.begin(), own.end(), key) == own.end()) {
            result_.warnings.push_back(result_.document.file + ": " + childPath(path, key) +
                                       ": not a field of " + std::string(layoutValueName(kind)));
        }
    }
}

bool LayoutDocumentParser::fail(const std::string& path, std::string_view reason) {
    result_.ok = false;
    result_.error =
        result_.document.file + ": " + (path.empty() ? "/" : path) + ": " + std::string(reason);
    return false;
}

const LayoutTimeline* LayoutDocumentParser::timelineById(int id) const {
    for (const auto& timeline : result_.document.timelines) {
        if (timeline.id == id) {
            return &timeline;
        }
    }
    return nullptr;
}

}  // namespace platform
