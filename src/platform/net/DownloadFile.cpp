/*
 * Saves a body through stdio into a temporary file and swaps it in with a rename. A caller runs
 * open(), any number of write() calls and then commit() or discard(). After a failed open() or
 * write(), discard() or the destructor does the cleaning up.
 */
#include "platform/net/DownloadFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

DownloadFile::DownloadFile(std::string target) : target_(std::move(target)) {}

DownloadFile::~DownloadFile() {
    discard();
}

bool DownloadFile::open() {
    if (file_ != nullptr) {
        std::rewind(file_);
        // The rewind comes first because it flushes buffered bytes, which would otherwise land in
        // the file after it was emptied.
        if (ftruncate(fileno(file_), 0) != 0) {
            return fail("cannot empty");
        }
        return true;
    }
    // The same directory means the same file system, which rename needs.
    std::string pattern = target_ + ".part-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return fail("cannot create a file beside");
    }
    temporary_ = pattern;
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        return fail("cannot open");
    }
    return true;
}

bool DownloadFile::write(std::string_view bytes) {
    if (file_ == nullptr) {
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        return fail("cannot write");
    }
    return true;
}

bool DownloadFile::commit() {
    if (file_ == nullptr) {
        return false;
    }
    // The bytes must reach the disk before the rename makes them visible under the target's name.
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) {
        fail("cannot finish");
        discard();
        return false;
    }
    std::fclose(file_);
    file_ = nullptr;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("cannot rename into place");
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void DownloadFile::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

bool DownloadFile::fail(std::string_view what) {
    error_ = std::string(what) + " " + target_ + ": " + std::strerror(errno);
    return false;
}

}  // namespace platform
