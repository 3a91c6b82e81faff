#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A body being saved: written under a temporary name beside its target and renamed into place
// only by commit(), so the target never holds a partial body. Dropped uncommitted, the
// temporary file is removed.
class DownloadFile {
  public:
    explicit DownloadFile(std::string target);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Creates the temporary file, or empties it again for a second attempt. On failure the
    // reason is in error().
    bool open();
    bool write(std::string_view bytes);
    // Renames the finished file into place, replacing what was there.
    bool commit();
    // Removes the temporary file; the target is left as it was.
    void discard();

    const std::string& target() const { return target_; }
    const std::string& error() const { return error_; }

  private:
    bool fail(std::string_view what);

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace platform
