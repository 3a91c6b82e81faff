/*
 * Finds resources along a list of search folders and does file work confined to one writable
 * folder. Lookups by name go through fullPathFor, which does not touch the writable folder.
 * Operations that change files first test the target's location, and most do so through
 * checkWritable, which also creates the writable folder if needed. Failures are reported by return
 * value, with a log line for refused or failed changes. The search entries depend on the resource
 * root at the time they are added.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/AtomicWrite.h"
#include "platform/storage/FileDescriptor.h"
#include "platform/storage/PathChecks.h"
#include "platform/storage/TreeRemoval.h"
#include "platform/storage/Unzip.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAppFolder = "marvessa-lobby";

// Values that are unset or not absolute are passed over, so a relative XDG_DATA_HOME falls through
// to HOME, and then to the temporary folder. With HOME at "/home/u" the result is
// "/home/u/.local/share/" plus the application folder.
std::string defaultWritablePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return std::string(data) + "/" + std::string(kAppFolder);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/" + std::string(kAppFolder);
    }
    std::error_code ec;
    return (fs::temp_directory_path(ec) / kAppFolder).string();
}

std::string reason() {
    return std::strerror(errno);
}

}  // namespace

// Nothing is created on disk here; the folder is made by the first operation that passes
// checkWritable.
Files::Files() : writablePath_(defaultWritablePath()) {}

Files::Files(std::string writablePath) {
    setWritablePath(std::move(writablePath));
}

bool Files::setWritablePath(std::string path) {
    writablePath_ = withoutTrailingSlash(path);
    return makeWritableFolder();
}

bool Files::makeWritableFolder() const {
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    // The outcome is judged by whether a folder is there now, not by the error code, so a folder
    // that already existed counts as success.
    if (!fs::is_directory(writablePath_, ec)) {
        Log::error("the writable folder " + writablePath_ + " cannot be made");
        return false;
    }
    return true;
}

// Entries already in the search list keep the old root, so the root has to be set before relative
// search folders are added.
void Files::setResourceRoot(std::string_view folder) {
    resourceRoot_ = withoutTrailingSlash(folder);
}

// With the root "/app/res", "img/" becomes "/app/res/img", while "/data/img" stays as it is.
// Adding and removing both use this form, which is how removal finds the entry that was added.
std::string Files::searchEntry(std::string_view folder) const {
    std::string entry = withoutTrailingSlash(folder);
    if (resourceRoot_.empty() || entry.empty() || entry.front() == '/') {
        return entry;
    }
    return resourceRoot_ + "/" + entry;
}

void Files::addSearchPath(std::string_view folder, bool atFront) {
    if (folder.empty()) {
        return;
    }
    // Taking the entry out first keeps it from being listed twice and lets a repeated call move it
    // to the front or the back.
    removeSearchPath(folder);
    searchPaths_.insert(atFront ? searchPaths_.begin() : searchPaths_.end(), searchEntry(folder));
}

void Files::removeSearchPath(std::string_view folder) {
    if (folder.empty()) {
        return;
    }
    std::erase(searchPaths_, searchEntry(folder));
}

std::optional<std::string> Files::fullPathFor(std::string_view name) const {
    std::error_code ec;
    // An absolute name skips the search list and is returned unchanged if it exists.
    if (!name.empty() && name.front() == '/') {
        return fs::exists(fs::path(name), ec) ? std::optional<std::string>(name) : std::nullopt;
    }
    std::vector<std::string> parts;
    // Relative names must pass confinedParts before being joined to a folder; one that is refused,
    // or that has no parts, counts as not found.
    if (!confinedParts(name, &parts) || parts.empty()) {
        return std::nullopt;
    }
    std::string relative;
    for (const auto& part : parts) {
        relative += (relative.empty() ? "" : "/") + part;
    }
    // The first folder that holds the name wins, so the order of the list decides which of several
    // files with one name is used.
    for (const auto& folder : searchPaths_) {
        const fs::path candidate = fs::absolute(fs::path(folder) / relative, ec);
        if (!ec && fs::exists(candidate, ec)) {
            return candidate.lexically_normal().string();
        }
    }
    return std::nullopt;
}

bool Files::fileExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::folderExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::isWritableLocation(const std::string& path) const {
    return isWithinFolder(path, writablePath_, true);
}

// The location is tested before the folder is made, so a refused operation creates nothing.
bool Files::checkWritable(const std::string& path, std::string_view operation) const {
    if (!isWritableLocation(path)) {
        Log::error(std::string(operation) + " refused outside the writable folder: " + path);
        return false;
    }
    return makeWritableFolder();
}

bool Files::makeFolder(const std::string& path) const {
    if (!checkWritable(path, "make folder")) {
        return false;
    }
    // mkdir makes one level only, so the parent must exist. A folder already at the path is a
    // success, but a plain file there is a failure.
    if (::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && folderExists(path))) {
        return true;
    }
    Log::error("cannot make the folder " + path + ": " + reason());
    return false;
}

bool Files::copyFile(const std::string& from, const std::string& to) const {
    if (!checkWritable(to, "copy")) {
        return false;
    }
    // The whole source is held in memory and then written through writeFile, so the target is
    // replaced in one step. The source may lie outside the writable folder.
    const auto bytes = readFile(from);
    if (!bytes) {
        Log::error("copy: cannot read " + from);
        return false;
    }
    return writeFile(to, *bytes);
}

bool Files::removeFile(const std::string& path) const {
    if (!checkWritable(path, "remove")) {
        return false;
    }
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder is not refused as a folder: unlink
    // removes the link and leaves its target.
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        Log::error("remove: " + path + " is a folder");
        return false;
    }
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Log::error("cannot remove " + path + ": " + reason());
        return false;
    }
    return true;
}

bool Files::removeFolder(const std::string& path) const {
    if (!isWithinFolder(path, writablePath_, false)) {
        Log::error("folder removal refused (only strictly inside the writable folder): " + path);
        return false;
    }
    // The tree is removed at its resolved location rather than through the path as given.
    return removeTree(realLocation(path));
}

std::optional<std::string> Files::readFile(const std::string& path) const {
    if (!fileExists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The input stream is tested, not the output one: an empty file makes the insertion set
    // failbit on `bytes`, yet it must come back as an empty string, not as nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

bool Files::writeFile(const std::string& path, std::string_view bytes) const {
    return checkWritable(path, "write") && writeFileAtomically(path, bytes, 0644);
}

bool Files::appendFile(const std::string& path, std::string_view bytes) const {
    if (!checkWritable(path, "append")) {
        return false;
    }
    // This adds to the file in place, creating it if absent, without the temporary file that
    // writeFile uses. A failure midway can leave part of the bytes at the end.
    FileDescriptor file = FileDescriptor::openForWriting(path, O_APPEND, 0644);
    if (!file.valid() || !file.writeAll(bytes) || !file.close()) {
        Log::error("cannot append to " + path + ": " + reason());
        return false;
    }
    return true;
}

bool Files::unzip(const std::string& zipPath, const std::string& folder) const {
    if (!checkWritable(folder, "unzip")) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself may be a link; what counts is where the files would land.
    const fs::path real = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(real, ec) || !isWritableLocation(real.string())) {
        Log::error("unzip refused: " + folder + " is not a folder inside the writable folder");
        return false;
    }
    // The resolved path is passed on, so that the files land in the very folder that was just
    // checked.
    return unzipInto(zipPath, real.string());
}

Files& Files::shared() {
    // Built on the first call, with the default writable path, and shared from then on; C++
    // guarantees that concurrent first calls construct it once.
    static Files files;
    return files;
}

}  // namespace platform
