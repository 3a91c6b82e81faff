/*
 * Builds a node tree from a layout document and gathers, on the way, the names, nodes and timeline
 * managers its callers ask for. loadDocument parses one document and hands its root description to
 * build, which makes a node, binds its names and tracks, and descends through addChildren; a
 * sub-document node sends build back into loadDocument. A failure leaves its reason in error_ and
 * travels up as nullptr, and load then empties whatever was gathered.
 */
#include "platform/layout/LayoutReader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/layout/LayoutDocumentParser.h"
#include "platform/layout/LayoutFiles.h"
#include "platform/layout/LayoutNodes.h"
#include "platform/storage/Files.h"
#include "platform/ui/ScrollView.h"

namespace platform {

std::shared_ptr<Node> LayoutReader::load(std::string_view name) {
    clear();
    std::vector<std::string> chain;
    auto root = loadDocument(name, chain);
    if (!root) {
        // clear empties error_ too, so the reason is kept aside and put back once the
        // half-gathered lists are gone.
        const std::string reason = error_;
        clear();
        error_ = reason;
        Log::error("layout " + std::string(name) + " not loaded: " + error_);
        return nullptr;
    }
    root_ = std::move(root);
    return root_;
}

std::shared_ptr<Node> LayoutReader::loadDocument(std::string_view name,
                                                 std::vector<std::string>& chain) {
    const std::string file = layoutDocumentName(name);
    // The chain holds the documents still being built, outermost first. If A contains B and B
    // contains A, the inner A is refused, while two B's side by side in A load, since the first
    // leaves the chain before the second starts.
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
        return fail(file + ": the document loads itself");
    }
    // With 16 documents open the next one is refused, which bounds the recursion.
    if (chain.size() >= kMaxDocumentDepth) {
        return fail(file + ": sub-documents nest too deep");
    }
    const Files& files = Files::shared();
    const auto path = files.fullPathFor(file);
    const auto text = path ? files.readFile(*path) : std::nullopt;
    if (!text) {
        return fail(file + ": not in the resources");
    }
    LayoutParse parse = LayoutDocumentParser::parse(*text, file);
    if (!parse.ok) {
        return fail(parse.error);
    }
    for (const auto& warning : parse.warnings) {
        Log::info("layout " + warning);
    }
    const LayoutDocument& document = parse.document;
    auto manager = std::make_shared<TimelineManager>(document.controller, document.timelines,
                                                     document.autoPlay);
    // The document's own manager comes before those of its sub-documents.
    const std::size_t place = managers_.size();
    chain.push_back(file);
    auto root = build(document.root, *manager, chain);
    chain.pop_back();
    if (!root) {
        return nullptr;
    }
    manager->setRootNode(root);
    // Sub-documents have added their entries by now. If A holds B and then C, the lists read B, C,
    // and A goes in at its remembered place 0, giving A, B, C. Both lists use the same place and
    // so stay paired.
    managers_.insert(managers_.begin() + static_cast<std::ptrdiff_t>(place), std::move(manager));
    animatedNodes_.insert(animatedNodes_.begin() + static_cast<std::ptrdiff_t>(place), root);
    return root;
}

std::shared_ptr<Node> LayoutReader::build(const LayoutNode& description, TimelineManager& manager,
                                          std::vector<std::string>& chain) {
    std::shared_ptr<Node> node;
    if (description.kind == LayoutNodeKind::Document) {
        // The other document's root takes this node's place, with this node's properties.
        node = loadDocument(description.file, chain);
        if (!node) {
            return nullptr;
        }
    } else {
        node = makeLayoutNode(description);
    }
    applyLayoutProperties(*node, description);
    // Binding comes after the properties because addTrack records the node's current values, and
    // before the children so that names are listed parent first. The root of a sub-document is
    // bound twice: first with its own manager, then here with the outer one.
    bind(node, description, manager);
    bool ok = true;
    addChildren(*node, description, manager, chain, ok);
    return ok ? node : nullptr;
}

void LayoutReader::addChildren(Node& parent, const LayoutNode& description,
                               TimelineManager& manager, std::vector<std::string>& chain,
                               bool& ok) {
    // Children of a scroll view belong in its container, not in the view itself.
    auto* view = dynamic_cast<ScrollView*>(&parent);
    Node& holder = view != nullptr ? *view->container() : parent;
    for (const auto& childDescription : description.children) {
        auto child = build(childDescription, manager, chain);
        if (!child) {
            ok = false;
            return;
        }
        if (childDescription.z) {
            holder.addChild(std::move(child), *childDescription.z);
        } else {
            holder.addChild(std::move(child));
        }
    }
}

void LayoutReader::bind(const std::shared_ptr<Node>& node, const LayoutNode& description,
                        TimelineManager& manager) {
    if (const auto& member = description.member) {
        if (member->target == LayoutTarget::Owner) {
            memberNames_.push_back(member->name);
            memberNodes_.push_back(node);
        } else {
            manager.addDocumentMember(member->name, node);
        }
    }
    if (const auto& callback = description.callback) {
        if (callback->target == LayoutTarget::Owner) {
            callbackNames_.push_back(callback->name);
            callbackNodes_.push_back(node);
            callbackEvents_.push_back(callback->events);
        } else {
            manager.addDocumentCallback(callback->name, node, callback->events);
        }
    }
    for (const auto& track : description.tracks) {
        manager.addTrack(node, track);
    }
}

std::shared_ptr<Node> LayoutReader::fail(std::string reason) {
    error_ = std::move(reason);
    return nullptr;
}

void LayoutReader::clear() {
    error_.clear();
    root_.reset();
    callbackNames_.clear();
    callbackNodes_.clear();
    callbackEvents_.clear();
    memberNames_.clear();
    memberNodes_.clear();
    animatedNodes_.clear();
    managers_.clear();
}

}  // namespace platform
