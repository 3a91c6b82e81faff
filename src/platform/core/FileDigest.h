#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

namespace platform {

enum class SliceState { Running, Done, Failed };

// The MD5 of a file computed a slice at a time, so that a large file does not hold the frame
// loop: each step() reads at most the given number of bytes.
class FileDigest {
  public:
    explicit FileDigest(std::string path);
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    // Reads the next slice. Failed when the file cannot be opened or read.
    SliceState step(std::size_t maxBytes);
    // Lower-case hexadecimal digest once step() answered Done; empty before.
    const std::string& hex() const { return hex_; }

  private:
    struct Context;

    std::string path_;
    std::ifstream in_;
    std::unique_ptr<Context> context_;
    bool opened_ = false;
    std::string hex_;
};

}  // namespace platform
