/*
 * Works out where a path really lies and whether it stays inside a folder. isWithinFolder resolves
 * the folder's own links in full but takes the path through realLocation, which leaves the last
 * name unresolved, and then compares the two. confinedParts judges a name by its text alone and
 * never looks at the disk.
 */
#include "platform/storage/PathChecks.h"

#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string withoutTrailingSlash(std::string_view path) {
    std::string out(path);
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

std::string realLocation(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(withoutTrailingSlash(path)), ec).lexically_normal();
    if (ec) {
        return {};
    }
    // "/a/b/." normalizes to "/a/b/", which has no last name; its parent path is "/a/b".
    if (!p.has_filename()) {
        p = p.parent_path();
    }
    if (p == p.root_path()) {
        return p.string();
    }
    const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) {
        return {};
    }
    return (folder / p.filename()).string();
}

bool isWithinFolder(std::string_view path, std::string_view folder, bool orEqual) {
    const std::string where = realLocation(path);
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
    if (where.empty() || ec || base.empty()) {
        return false;
    }
    // Compared part by part, not as text: "/data/app2" against "/data/app" gives "../app2" and is
    // refused, though the texts begin alike.
    const fs::path rel = fs::path(where).lexically_relative(base);
    if (rel.empty()) {
        return false;
    }
    if (rel == ".") {
        return orEqual;
    }
    return *rel.begin() != "..";
}

// "." passes with no parts at all, and after a refusal `parts` may still hold the names read
// before the "..".
bool confinedParts(std::string_view name, std::vector<std::string>* parts) {
    parts->clear();
    if (name.empty() || name.front() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return false;
        }
        if (!part.empty() && part != ".") {
            parts->emplace_back(part);
        }
        start = end + 1;
    }
    return true;
}

}  // namespace platform
