#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/layout/LayoutDocument.h"

namespace platform {

struct LayoutParse {
    bool ok = false;
    LayoutDocument document;
    // "<file>: <place in the document>: <reason>" when not ok.
    std::string error;
    // Fields the format does not know (typing mistakes, most likely): the document still
    // loads, the checker refuses it.
    std::vector<std::string> warnings;
};

// Turns the text of a layout document into its description. A text that is not JSON, a node
// of an unknown kind, a missing required field or a field of the wrong kind is an error
// result. Never throws.
class LayoutDocumentParser {
  public:
    static LayoutParse parse(std::string_view text, std::string_view file);

  private:
    using Json = nlohmann::json;

    explicit LayoutDocumentParser(std::string_view file) { result_.document.file = file; }

    bool readDocument(const Json& json);
    bool readTimelines(const Json& json, const std::string& path);
    bool readTimeline(const Json& json, const std::string& path, LayoutTimeline& timeline);
    bool readNode(const Json& json, const std::string& path, int depth, LayoutNode& node);
    bool readCommon(const Json& json, const std::string& path, LayoutNode& node);
    bool readPictures(const Json& json, const std::string& path, LayoutNode& node);
    bool readTexts(const Json& json, const std::string& path, LayoutNode& node);
    bool readControls(const Json& json, const std::string& path, LayoutNode& node);
    bool readScrolling(const Json& json, const std::string& path, LayoutNode& node);
    bool readEditing(const Json& json, const std::string& path, LayoutNode& node);
    bool readMember(const Json& json, const std::string& path, LayoutNode& node);
    bool readCallback(const Json& json, const std::string& path, LayoutNode& node);
    bool readEvents(const Json& json, const std::string& path, ControlEvents& events);
    bool readAllowance(const Json& json, const std::string& path, LayoutNode& node);
    bool readTracks(const Json& json, const std::string& path, LayoutNode& node);
    bool readTrack(const Json& json, const std::string& path, LayoutTrack& track);
    bool readKeyFrame(const Json& json, const std::string& path, LayoutProperty property,
                      LayoutKeyFrame& key);
    bool readImage(const Json& json, const std::string& path, LayoutImage& image);
    bool readChildren(const Json& json, const std::string& path, int depth, LayoutNode& node);

    // Optional fields: absent leaves the output as it is; present with the wrong kind fails.
    bool optText(const Json& object, const char* key, const std::string& path,
                 std::optional<std::string>& out);
    bool optNumber(const Json& object, const char* key, const std::string& path,
                   std::optional<double>& out);
    bool optInteger(const Json& object, const char* key, const std::string& path,
                    std::optional<int>& out, int low, int high);
    bool optBoolean(const Json& object, const char* key, const std::string& path,
                    std::optional<bool>& out);
    bool optPair(const Json& object, const char* key, const std::string& path,
                 std::optional<LayoutPair>& out);
    bool optColor(const Json& object, const char* key, const std::string& path,
                  std::optional<LayoutColor>& out);
    bool optImage(const Json& object, const char* key, const std::string& path, LayoutImage& out);
    template <class E>
    bool optName(const Json& object, const char* key, const std::string& path,
                 std::optional<E>& out);

    bool readPair(const Json& json, const std::string& path, LayoutPair& out);
    bool readColor(const Json& json, const std::string& path, LayoutColor& out);
    bool readInteger(const Json& json, const std::string& path, int low, int high, int& out);

    // Records a warning for every field of `object` not in `known`.
    void checkFields(const Json& object, const std::string& path,
                     std::initializer_list<std::string_view> known);
    void checkNodeFields(const Json& object, const std::string& path, LayoutNodeKind kind);
    bool fail(const std::string& path, std::string_view reason);

    const LayoutTimeline* timelineById(int id) const;

    LayoutParse result_;
};

}  // namespace platform
