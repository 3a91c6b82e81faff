#include "platform/storage/Unzip.h"

#include <limits>

#include "platform/storage/ZipUnpacker.h"

namespace platform {

bool unzipInto(const std::string& zipPath, const std::string& folder) {
    ZipUnpacker unpacker(zipPath, folder);
    if (!unpacker.open()) {
        return false;
    }
    return unpacker.step(std::numeric_limits<std::size_t>::max()) == SliceState::Done;
}

}  // namespace platform
