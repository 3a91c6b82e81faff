#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/layout/LayoutDocument.h"
#include "platform/storage/Files.h"

namespace platform {

struct LayoutCheckReport {
    std::size_t documents = 0;
    // One line each: "<document>: <place>: <what is wrong>".
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

// Checks layout documents before they ship: each must load, name only known node kinds and
// fields, keep its member names unique per target, give every callback a control on which it
// can be registered with its control events, give document members and callbacks a
// document-controller name, name timeline callbacks of kind 1 or 2, and name only images,
// sheets and sub-documents that exist (an image may instead be listed among
// the document's placeholders). Sub-documents must not load each other in a circle. Its texts
// must fit their boxes and keep clear of each other (LayoutTextCheck).
class LayoutChecker {
  public:
    // Resources are found in these folders, in order, as the client finds them.
    explicit LayoutChecker(const std::vector<std::string>& searchFolders);

    // Every document: each "*.json" file under the "interfaces" folder of a search folder.
    LayoutCheckReport checkAll() const;
    // One document, named as the client names it ("interfaces/Foo.json").
    std::vector<std::string> checkDocument(const std::string& name) const;

  private:
    struct Walk {
        const LayoutDocument* document = nullptr;
        std::vector<std::string>* problems = nullptr;
        // Every check, or only those of loading (for a sub-document inside another).
        bool whole = true;
        std::set<std::string> ownerMembers;
        std::set<std::string> documentMembers;
        // Documents being walked, to find circles of sub-documents.
        std::vector<std::string> chain;
    };

    void checkLoaded(const std::string& name, std::vector<std::string> chain,
                     std::vector<std::string>& problems) const;
    void checkTimelines(Walk& walk) const;
    void checkNode(Walk& walk, const LayoutNode& node, const std::string& path) const;
    void checkMember(Walk& walk, const LayoutNode& node, const std::string& path) const;
    void checkCallback(Walk& walk, const LayoutNode& node, const std::string& path) const;
    void checkImages(Walk& walk, const LayoutNode& node, const std::string& path) const;
    void checkImage(Walk& walk, const LayoutImage& image, const std::string& path) const;
    void checkFile(Walk& walk, const std::string& name, const std::string& path,
                   std::string_view what) const;
    void checkSubDocument(Walk& walk, const LayoutNode& node, const std::string& path) const;
    void report(Walk& walk, const std::string& path, const std::string& problem) const;

    Files files_;
};

}  // namespace platform
