/*
 * Pairs a block of bytes with its MD5 and serves it through an HttpPeer; zips take a detour
 * through a temporary file.
 */
#include "support/TestPackage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Crypto.h"
#include "support/TempDir.h"

namespace testing_support {

TestPackage TestPackage::fromZip(const ZipBuilder& zip) {
    // Deleted on return, when the bytes are already in memory.
    const TempDir dir;
    const std::string path = dir.file("package.zip");
    if (!zip.write(path)) {
        throw std::runtime_error("the test zip could not be written");
    }
    std::ifstream in(path, std::ios::binary);
    return fromBytes(std::string(std::istreambuf_iterator<char>(in), {}));
}

TestPackage TestPackage::fromBytes(std::string bytes) {
    // The hash comes first, since the move empties the parameter.
    TestPackage package;
    package.md5 = platform::crypto::md5Hex(bytes);
    package.bytes = std::move(bytes);
    return package;
}

void TestPackage::serve(HttpPeer& peer, const std::string& path) const {
    peer.reply(path, 200, bytes, "application/zip");
}

}  // namespace testing_support
