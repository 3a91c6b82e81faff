#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/FileDigest.h"

namespace platform {

// Unpacks a zip under an existing folder a slice at a time, so that a large archive does not
// hold the frame loop. open() checks every entry before anything is written: a name that is
// absolute or climbs out of the folder, or an entry that is a link or another special file,
// refuses the whole archive. While unpacking, no link already in the folder is followed. Files
// are written with mode 0644, whatever the archive says. Failures are logged.
class ZipUnpacker {
  public:
    ZipUnpacker(std::string zipPath, std::string folder);
    ~ZipUnpacker();
    ZipUnpacker(const ZipUnpacker&) = delete;
    ZipUnpacker& operator=(const ZipUnpacker&) = delete;

    // Opens the archive and checks its entries; false on a refusal.
    bool open();
    // Writes at most about `maxBytes` of unpacked data. Done when every entry is in place;
    // Failed (and every later step Failed) when something could not be written.
    SliceState step(std::size_t maxBytes);

  private:
    struct State;

    std::string zipPath_;
    std::string folder_;
    std::unique_ptr<State> state_;
};

}  // namespace platform
