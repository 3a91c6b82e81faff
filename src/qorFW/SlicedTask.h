#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/FileDigest.h"

namespace qorFW {

// Long file work (the MD5 of a package, its unpacking) run a slice per frame on the scheduler,
// so that the frame loop keeps its timers, the lobby's ping among them. The first slice runs on
// the next frame; the completion runs on the frame of the last slice. Work whose owner has gone
// stops without calling anything.
class SlicedTask {
  public:
    using Step = std::function<platform::SliceState()>;
    using Done = std::function<void(bool ok)>;

    // Bytes of file work per frame.
    static constexpr std::size_t kSliceBytes = 1024 * 1024;

    static void run(std::weak_ptr<const void> owner, Step step, Done done);

    // Whether the file's MD5 equals `md5` (compared as text); false for a missing file or an
    // empty md5.
    static void checkFile(std::weak_ptr<const void> owner, const std::string& path,
                          const std::string& md5, Done done);
    // Unpacks the zip into `folder`, which must exist and lie inside the writable folder; every
    // entry must stay inside it (else nothing is written).
    static void unzip(std::weak_ptr<const void> owner, const std::string& zipPath,
                      const std::string& folder, Done done);
};

}  // namespace qorFW
