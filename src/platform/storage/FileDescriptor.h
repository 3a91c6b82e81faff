#pragma once

#include <string>
#include <string_view>

namespace platform {

// Owns an open POSIX file descriptor and closes it when it goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // open(2) that never follows a link at the last name and never leaks into a child process.
    static FileDescriptor openForWriting(const std::string& path, int extraFlags, int mode);

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }

    // Writes every byte, retrying short writes and interruptions.
    bool writeAll(std::string_view bytes) const;
    // Closes now, reporting whether the close succeeded.
    bool close();

  private:
    int fd_ = -1;
};

}  // namespace platform
