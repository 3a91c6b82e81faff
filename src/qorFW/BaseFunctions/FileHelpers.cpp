#include "qorFW/BaseFunctions/FileHelpers.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/PathChecks.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

namespace fs = std::filesystem;

bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

void logWorkingFolder() {
    std::error_code error;
    echoInfo("old path------> %s", fs::current_path(error).string());
}

// A folder counts as existing when it can be entered.
bool canEnter(const std::string& path) {
    return platform::Files::shared().folderExists(path) && ::access(path.c_str(), X_OK) == 0;
}

bool isRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

bool removeEntries(const fs::path& folder);

bool removeEntry(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    echoInfo("do rm for %s", name);
    if (isRealFolder(entry.path())) {
        return removeEntries(entry.path());
    }
    if (!platform::Files::shared().removeFile(entry.path().string())) {
        echoError("Error removing file: %s:%s", name, "refused or failed");
        return false;
    }
    echoVerb("%s removed", name);
    return true;
}

// Removes what the folder holds, depth first, then the folder itself.
bool removeEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    bool removed = !error;
    for (const auto& entry : entries) {
        removed = removeEntry(entry) && removed;
    }
    const std::string path = folder.string();
    if (!removed || !platform::Files::shared().removeFolder(path)) {
        echoError("Error removing file: %s:%s", path, "the folder could not be emptied");
        return false;
    }
    echoInfo("%s dir removed", path);
    return true;
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    return platform::Files::shared().readFile(path);
}

bool removeFile(const std::string& path) {
    return platform::Files::shared().removeFile(path);
}

bool renameFile(const std::string& from, const std::string& to) {
    const platform::Files& files = platform::Files::shared();
    if (!files.isWritableLocation(from) || !files.isWritableLocation(to)) {
        echoError("renameFile: %s or %s lies outside the writable folder", from, to);
        return false;
    }
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        echoError("renameFile: %s to %s: %s", from, to, error.message());
        return false;
    }
    return true;
}

bool checkDirExists(const std::string& path) {
    logWorkingFolder();
    if (!canEnter(path)) {
        return false;
    }
    echoInfo("path check OK------> %s", path);
    return true;
}

bool checkDirOK(const std::string& path) {
    if (checkDirExists(path)) {
        return true;
    }
    if (!platform::Files::shared().makeFolder(path)) {
        return false;
    }
    echoInfo("path make OK------> %s", path);
    return true;
}

bool rmDir(const std::string& path) {
    if (!checkDirExists(path)) {
        return false;
    }
    const std::string writable = platform::Files::shared().writablePath();
    if (!isRealFolder(path) || !platform::isWithinFolder(path, writable, false)) {
        echoError("Error removing file: %s:%s", path,
                  "only folders inside the writable folder are removed");
        return false;
    }
    return removeEntries(platform::withoutTrailingSlash(path));
}

std::optional<std::string> getFileExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == path.size()) {
        return std::nullopt;
    }
    const std::string_view tail = path.substr(dot + 1);
    for (const char c : tail) {
        if (!isAlnum(c)) {
            return std::nullopt;
        }
    }
    return std::string(tail);
}

std::optional<std::string> getUrlExtension(std::string_view url) {
    for (size_t dot = url.rfind('.'); dot != std::string_view::npos;
         dot = dot == 0 ? std::string_view::npos : url.rfind('.', dot - 1)) {
        size_t end = dot + 1;
        while (end < url.size() && isAlnum(url[end])) {
            ++end;
        }
        if (end > dot + 1) {
            const std::string extension(url.substr(dot + 1, end - dot - 1));
            return extension == "cn" ? "jpg" : extension;
        }
    }
    return std::nullopt;
}

std::string hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0x0F]);
    }
    return out;
}

bool isLocalFile(std::string_view path) {
    if (path.starts_with("http")) {
        return false;
    }
    const platform::Files& files = platform::Files::shared();
    const auto full = files.fullPathFor(path);
    return full.has_value() && files.fileExists(*full);
}

bool isLocalReplyPicture(std::string_view name) {
    const std::filesystem::path path{std::string(name)};
    if (name.empty() || path.is_absolute() || name.starts_with("/")) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return isLocalFile(name);
}

}  // namespace qorFW
