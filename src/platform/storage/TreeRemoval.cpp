#include "platform/storage/TreeRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"

namespace platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string reason() {
    return std::strerror(errno);
}

// The names in an open folder, read before anything in it is removed.
bool listNames(int folderFd, std::vector<std::string>* names) {
    const int copy = ::dup(folderFd);
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (dir == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return false;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names->push_back(name);
        }
    }
    ::closedir(dir);
    return true;
}

bool removeContents(int folderFd, const std::string& shown);

bool removeEntry(int folderFd, const std::string& name, const std::string& shown) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(info.st_mode)) {
        const FileDescriptor child(::openat(folderFd, name.c_str(), kFolderFlags));
        if (!child.valid()) {
            Log::error("cannot open the folder " + shown + ": " + reason());
            return false;
        }
        if (!removeContents(child.get(), shown)) {
            return false;
        }
    }
    if (::unlinkat(folderFd, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0) {
        Log::error("cannot remove " + shown + ": " + reason());
        return false;
    }
    return true;
}

bool removeContents(int folderFd, const std::string& shown) {
    std::vector<std::string> names;
    if (!listNames(folderFd, &names)) {
        return false;
    }
    bool ok = true;
    for (const auto& name : names) {
        ok = removeEntry(folderFd, name, shown + "/" + name) && ok;
    }
    return ok;
}

}  // namespace

bool removeTree(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(info.st_mode)) {
        Log::error("not a folder, not removed: " + path);
        return false;
    }
    const FileDescriptor folder(::open(path.c_str(), kFolderFlags));
    if (!folder.valid() || !removeContents(folder.get(), path)) {
        Log::error("the folder " + path + " could not be removed whole");
        return false;
    }
    if (::rmdir(path.c_str()) != 0) {
        Log::error("cannot remove the folder " + path + ": " + reason());
        return false;
    }
    return true;
}

}  // namespace platform
