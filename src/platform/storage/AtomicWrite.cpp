#include "platform/storage/AtomicWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"

namespace platform {
namespace {

std::string reason() {
    return std::strerror(errno);
}

// Writes and syncs the temporary file; false after logging when a step fails.
bool writeTemporary(const std::string& tmp, std::string_view bytes, mode_t mode) {
    // Whatever an interrupted run left under the name goes first, so that the file is made
    // afresh with `mode` (narrowed by the umask, never widened).
    ::unlink(tmp.c_str());
    FileDescriptor file = FileDescriptor::openForWriting(tmp, O_EXCL, static_cast<int>(mode));
    if (!file.valid()) {
        Log::error("cannot create " + tmp + ": " + reason());
        return false;
    }
    if (!file.writeAll(bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        Log::error("cannot write " + tmp + ": " + reason());
        return false;
    }
    return true;
}

// Makes the rename itself durable.
void syncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

}  // namespace

std::string temporaryFileFor(const std::string& path) {
    return path + ".tmp";
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                         const BeforeReplace& beforeReplace) {
    const std::string tmp = temporaryFileFor(path);
    if (!writeTemporary(tmp, bytes, mode)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (beforeReplace && !beforeReplace()) {
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("cannot replace " + path + ": " + reason());
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

}  // namespace platform
