#include "platform/layout/LayoutChecker.h"

#include <algorithm>
#include <filesystem>

#include "platform/layout/LayoutDocumentParser.h"
#include "platform/layout/LayoutFiles.h"
#include "platform/layout/LayoutNames.h"
#include "platform/layout/LayoutTextCheck.h"
#include "platform/storage/Plist.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isControl(LayoutNodeKind kind) {
    return kind == LayoutNodeKind::ControlButton || kind == LayoutNodeKind::ControlSlider;
}

std::string quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

LayoutChecker::LayoutChecker(const std::vector<std::string>& searchFolders) {
    for (const auto& folder : searchFolders) {
        files_.addSearchPath(folder);
    }
}

LayoutCheckReport LayoutChecker::checkAll() const {
    LayoutCheckReport report;
    std::set<std::string> names;
    for (const auto& folder : files_.searchPaths()) {
        const fs::path interfaces = fs::path(folder) / "interfaces";
        std::error_code ec;
        if (!fs::is_directory(interfaces, ec)) {
            continue;
        }
        for (fs::recursive_directory_iterator it(interfaces, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json") {
                names.insert(fs::relative(it->path(), folder, ec).generic_string());
            }
        }
    }
    for (const auto& name : names) {
        ++report.documents;
        auto problems = checkDocument(name);
        report.problems.insert(report.problems.end(), problems.begin(), problems.end());
    }
    return report;
}

std::vector<std::string> LayoutChecker::checkDocument(const std::string& name) const {
    std::vector<std::string> problems;
    checkLoaded(name, {}, problems);
    return problems;
}

void LayoutChecker::checkLoaded(const std::string& name, std::vector<std::string> chain,
                                std::vector<std::string>& problems) const {
    const auto path = files_.fullPathFor(name);
    const auto text = path ? files_.readFile(*path) : std::nullopt;
    if (!text) {
        problems.push_back(name + ": the document cannot be read");
        return;
    }
    LayoutParse parse = LayoutDocumentParser::parse(*text, name);
    if (!parse.ok) {
        problems.push_back(parse.error);
        return;
    }
    // A sub-document is checked on its own as well; inside the one that loads it, only for
    // loading and for circles.
    Walk walk;
    walk.document = &parse.document;
    walk.problems = &problems;
    walk.whole = chain.empty();
    walk.chain = std::move(chain);
    walk.chain.push_back(name);
    if (walk.whole) {
        problems.insert(problems.end(), parse.warnings.begin(), parse.warnings.end());
        checkTimelines(walk);
    }
    checkNode(walk, parse.document.root, "/root");
    if (walk.whole) {
        const LayoutTextCheck texts(
            files_, [&walk, this](const std::string& place, const std::string& problem) {
                report(walk, place, problem);
            });
        texts.check(parse.document);
    }
}

void LayoutChecker::checkTimelines(Walk& walk) const {
    const auto& timelines = walk.document->timelines;
    for (std::size_t t = 0; t < timelines.size(); ++t) {
        for (std::size_t c = 0; c < timelines[t].callbacks.size(); ++c) {
            const std::string& call = timelines[t].callbacks[c].call;
            const std::string path =
                "/timelines/" + std::to_string(t) + "/callbacks/" + std::to_string(c);
            const std::string kind = call.substr(0, call.find(':'));
            if (kind != "1" && kind != "2") {
                report(walk, path, "the callback kind is 1 (document) or 2 (owner), not " + kind);
            } else if (kind == "1" && walk.document->controller.empty()) {
                report(walk, path, "a document callback needs the document's \"controller\"");
            }
        }
    }
}

void LayoutChecker::checkNode(Walk& walk, const LayoutNode& node, const std::string& path) const {
    if (walk.whole) {
        checkMember(walk, node, path);
        checkCallback(walk, node, path);
        checkImages(walk, node, path);
    }
    if (node.kind == LayoutNodeKind::Document) {
        checkSubDocument(walk, node, path);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        checkNode(walk, node.children[i], path + "/children/" + std::to_string(i));
    }
}

void LayoutChecker::checkMember(Walk& walk, const LayoutNode& node, const std::string& path) const {
    if (!node.member) {
        return;
    }
    const bool owner = node.member->target == LayoutTarget::Owner;
    auto& names = owner ? walk.ownerMembers : walk.documentMembers;
    if (!names.insert(node.member->name).second) {
        report(walk, path + "/member",
               "the member " + quote(node.member->name) + " is named twice for the " +
                   (owner ? "owner" : "document"));
    }
    if (!owner && walk.document->controller.empty()) {
        report(walk, path + "/member", "a document member needs the document's \"controller\"");
    }
}

void LayoutChecker::checkCallback(Walk& walk, const LayoutNode& node,
                                  const std::string& path) const {
    if (!node.callback) {
        return;
    }
    const std::string here = path + "/callback";
    if (!isControl(node.kind)) {
        report(walk, here,
               "a " + std::string(layoutValueName(node.kind)) + " sends no control events");
    }
    if (!node.callback->events) {
        report(walk, here, "the callback " + quote(node.callback->name) + " names no events");
    }
    if (node.callback->target == LayoutTarget::Document && walk.document->controller.empty()) {
        report(walk, here, "a document callback needs the document's \"controller\"");
    }
}

void LayoutChecker::checkImages(Walk& walk, const LayoutNode& node, const std::string& path) const {
    checkImage(walk, node.image, path + "/image");
    static constexpr const char* kStates[] = {"normal", "pressed", "disabled"};
    for (std::size_t i = 0; i < node.stateImages.size(); ++i) {
        checkImage(walk, node.stateImages[i], path + "/images/" + kStates[i]);
    }
    if (!node.fntFile.empty()) {
        checkFile(walk, node.fntFile, path + "/fntFile", "font");
    }
    checkImage(walk, node.background, path + "/background");
    checkImage(walk, node.progress, path + "/progress");
    checkImage(walk, node.thumb, path + "/thumb");
    for (const auto& track : node.tracks) {
        for (const auto& key : track.keys) {
            checkImage(walk, key.frame, path + "/animations");
        }
    }
}

void LayoutChecker::checkImage(Walk& walk, const LayoutImage& image,
                               const std::string& path) const {
    if (!image.file.empty()) {
        checkFile(walk, image.file, path, "image");
        return;
    }
    // A frame named without its sheet comes from a sheet the code loads.
    if (image.sheet.empty()) {
        return;
    }
    const auto& placeholders = walk.document->placeholders;
    if (std::find(placeholders.begin(), placeholders.end(), image.sheet) != placeholders.end()) {
        return;
    }
    const auto sheetPath = files_.fullPathFor(image.sheet);
    if (!sheetPath) {
        report(walk, path, "the sheet " + quote(image.sheet) + " is not in the resources");
        return;
    }
    const PlistRead sheet = Plist::readFile(*sheetPath);
    if (!sheet.ok || !sheet.value["frames"].has(qor::Value(image.frame))) {
        report(walk, path,
               "the sheet " + quote(image.sheet) + " has no frame " + quote(image.frame));
    }
}

void LayoutChecker::checkFile(Walk& walk, const std::string& name, const std::string& path,
                              std::string_view what) const {
    if (!name.empty() && name.front() == '/') {
        report(walk, path, "resources are named inside the search folders, not " + quote(name));
        return;
    }
    const auto& placeholders = walk.document->placeholders;
    if (std::find(placeholders.begin(), placeholders.end(), name) != placeholders.end()) {
        return;
    }
    if (!files_.fullPathFor(name)) {
        report(walk, path,
               "the " + std::string(what) + " " + quote(name) +
                   " is not in the resources nor among the placeholders");
    }
}

void LayoutChecker::checkSubDocument(Walk& walk, const LayoutNode& node,
                                     const std::string& path) const {
    const std::string name = layoutDocumentName(node.file);
    if (std::find(walk.chain.begin(), walk.chain.end(), name) != walk.chain.end()) {
        report(walk, path + "/file", "the document " + quote(name) + " loads itself");
        return;
    }
    std::vector<std::string> problems;
    checkLoaded(name, walk.chain, problems);
    for (const auto& problem : problems) {
        report(walk, path + "/file", "in the sub-document: " + problem);
    }
}

void LayoutChecker::report(Walk& walk, const std::string& path, const std::string& problem) const {
    walk.problems->push_back(walk.document->file + ": " + path + ": " + problem);
}

}  // namespace platform
