#pragma once

#include <string>

#include "support/HttpPeer.h"
#include "support/ZipBuilder.h"

namespace testing_support {

// A package as a download service hands it out: the bytes of a real zip and their MD5.
struct TestPackage {
    std::string bytes;
    std::string md5;

    // Writes the zip to a temporary file and reads it back.
    static TestPackage fromZip(const ZipBuilder& zip);
    // Bytes that are not a zip, with their MD5.
    static TestPackage fromBytes(std::string bytes);

    // Serves the package at `path` with status 200.
    void serve(HttpPeer& peer, const std::string& path) const;
};

}  // namespace testing_support
