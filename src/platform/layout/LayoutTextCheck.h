#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/layout/LayoutDocument.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"

namespace platform {

class ControlButton;

// Checks where a document's texts fall. The nodes are built as the reader builds them (images
// through the client's shared resources, texts measured with the installed TextMetrics, on the
// director's design surface), so every size and place is the one drawn. Refused:
// - a label with a box (width and height) whose text, wrapped at the box's width, is larger
//   than the box;
// - any other text (a label without a box or with a width only, a button's title in each
//   state the document names, an edit box's placeholder or text) that leaves its parent's box,
//   where the parent has a size;
// - two visible texts under the same parent whose rectangles overlap: a label's box or
//   measured text, a button's title, an edit box's box.
// A node whose place the screen's design fixes can let a rule go by naming it in its
// `layoutCheck` field, with the reason.
class LayoutTextCheck {
  public:
    using Report = std::function<void(const std::string& path, const std::string& problem)>;

    // Sub-documents are read through `files`; each problem goes to `report`.
    LayoutTextCheck(const Files& files, Report report);

    void check(const LayoutDocument& document) const;

  private:
    // A visible text, for the overlap check: its rectangle in its parent.
    struct PlacedText {
        std::string where;
        Rect rect;
        const LayoutNode* description = nullptr;
    };

    std::shared_ptr<Node> build(const LayoutNode& description) const;
    void checkChildren(const LayoutNode& description, const Node& node,
                       const std::string& path) const;
    void checkFit(const LayoutNode& description, const Node& node, const Node* parent,
                  const std::string& where) const;
    void checkButtonTitles(const LayoutNode& description, const ControlButton& button,
                           const std::string& where) const;
    void checkLabel(const LayoutNode& description, const Label& label, const Node* parent,
                    const std::string& where) const;
    void checkOverlaps(const std::vector<PlacedText>& texts) const;
    // Unless the node's `layoutCheck` lets the rule go by.
    void report(const LayoutNode& description, LayoutRule rule, const std::string& where,
                const std::string& problem) const;

    const Files& files_;
    Report report_;
};

}  // namespace platform
