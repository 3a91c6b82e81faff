#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Image.h"

namespace testing_support {

// Compares a picture with a stored one (a PNG file kept with the tests). On a mismatch, or when
// there is no stored picture yet, the new picture is written under the build folder, as
// "snapshots/<folder of the stored one>/<name>.actual.png", for review; copied over the stored
// picture, it becomes the new reference. The source tree is never written.
class Snapshot {
  public:
    // Every channel of every pixel (premultiplied) may differ by up to `tolerance`.
    static constexpr int kDefaultTolerance = 8;

    static ::testing::AssertionResult matches(const platform::Image& picture,
                                              const std::string& storedPath,
                                              int tolerance = kDefaultTolerance);
    // Where matches() writes the new picture for a stored one.
    static std::string actualPathFor(const std::string& storedPath);
    // The stored picture of that name among the render tests' golden pictures, found from the
    // source tree's root (the compiler may give this file's own path relative to the build).
    static std::string golden(const std::string& name);
};

}  // namespace testing_support
