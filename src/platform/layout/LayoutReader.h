#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout/LayoutDocument.h"
#include "platform/layout/TimelineManager.h"
#include "platform/scene/Node.h"

namespace platform {

// Reads a layout document through the search folders and builds its node tree. Given the
// system's name of a compiled layout ("interfaces/Foo.ccbi") it reads "interfaces/Foo.json".
// It then reports what the document names: the owner's callbacks and members (those of its
// sub-documents included, in tree order), and the documents' timeline managers, the loaded
// document's first. A document that cannot be read, is not JSON, names an unknown node kind,
// misses a required field, or loads itself through its sub-documents, loads nothing: the
// reader reports no root and empty lists, and logs the file and the reason.
class LayoutReader {
  public:
    // The root, or nullptr when the document did not load.
    std::shared_ptr<Node> load(std::string_view name);
    // Why the last load failed; empty after a load that worked.
    const std::string& error() const { return error_; }

    const std::shared_ptr<Node>& rootNode() const { return root_; }
    // Three lists of equal length.
    const std::vector<std::string>& ownerCallbackNames() const { return callbackNames_; }
    const std::vector<std::shared_ptr<Node>>& ownerCallbackNodes() const { return callbackNodes_; }
    const std::vector<std::optional<ControlEvents>>& ownerCallbackControlEvents() const {
        return callbackEvents_;
    }
    // Two lists of equal length.
    const std::vector<std::string>& ownerMemberNames() const { return memberNames_; }
    const std::vector<std::shared_ptr<Node>>& ownerMemberNodes() const { return memberNodes_; }
    // The root of each document (the loaded one and its sub-documents) and its manager: two
    // lists of equal length.
    const std::vector<std::shared_ptr<Node>>& animatedNodes() const { return animatedNodes_; }
    const std::vector<std::shared_ptr<TimelineManager>>& animationManagers() const {
        return managers_;
    }

  private:
    // Sub-documents deeper than this are refused.
    static constexpr std::size_t kMaxDocumentDepth = 16;

    std::shared_ptr<Node> loadDocument(std::string_view name, std::vector<std::string>& chain);
    std::shared_ptr<Node> build(const LayoutNode& description, TimelineManager& manager,
                                std::vector<std::string>& chain);
    void addChildren(Node& parent, const LayoutNode& description, TimelineManager& manager,
                     std::vector<std::string>& chain, bool& ok);
    void bind(const std::shared_ptr<Node>& node, const LayoutNode& description,
              TimelineManager& manager);
    std::shared_ptr<Node> fail(std::string reason);
    void clear();

    std::string error_;
    std::shared_ptr<Node> root_;
    std::vector<std::string> callbackNames_;
    std::vector<std::shared_ptr<Node>> callbackNodes_;
    std::vector<std::optional<ControlEvents>> callbackEvents_;
    std::vector<std::string> memberNames_;
    std::vector<std::shared_ptr<Node>> memberNodes_;
    std::vector<std::shared_ptr<Node>> animatedNodes_;
    std::vector<std::shared_ptr<TimelineManager>> managers_;
};

}  // namespace platform
