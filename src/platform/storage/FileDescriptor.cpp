/*
 * Keeps one owner for each descriptor: moving leaves the source at -1, which close treats as
 * nothing to do.
 */
#include "platform/storage/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

FileDescriptor::~FileDescriptor() {
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor FileDescriptor::openForWriting(const std::string& path, int extraFlags, int mode) {
    return FileDescriptor(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | extraFlags, mode));
}

// A short write drops the written part and goes on: if 4 of 10 bytes go out, the next call offers
// 6. On false, some bytes may already be in the file.
bool FileDescriptor::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool FileDescriptor::close() {
    if (fd_ < 0) {
        return true;
    }
    // The member is set to -1 before the result is known, so even a failed close is not repeated
    // on a number the system may have reused.
    return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace platform
