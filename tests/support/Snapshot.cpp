/*
 * matches() rules out a missing file, an unreadable one and a different size before it compares
 * pixels, and the first check that fails decides the message. Failures go through
 * failWithActual(), which stores the new picture and names its path. Writing and the later removal
 * both take that path from actualPathFor(), so they must keep agreeing on it.
 */
#include "support/Snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/render/ImageFile.h"

namespace testing_support {
namespace {

// `worst` covers all pixels, also those within the tolerance, while `pixels` and the first
// position concern only those beyond it. The position stays at -1, -1 when there are none.
struct Difference {
    int worst = 0;
    long pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

// Both pictures must have the same size, since the rows of b are read with the bounds of a;
// matches() checks this first.
Difference compare(const platform::Image& a, const platform::Image& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* pa = a.row(y);
        const std::uint8_t* pb = b.row(y);
        for (int x = 0; x < a.width(); ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) {
                // The bytes are promoted to int before the subtraction, so 10 - 14 gives -4 and
                // counts as 4 instead of wrapping round.
                worst = std::max(worst, std::abs(pa[x * 4 + c] - pb[x * 4 + c]));
            }
            d.worst = std::max(d.worst, worst);
            // The limit itself still passes: with a tolerance of 8, a difference of 8 is accepted
            // and 9 is counted.
            if (worst > tolerance) {
                if (d.pixels++ == 0) {
                    d.firstX = x;
                    d.firstY = y;
                }
            }
        }
    }
    return d;
}

::testing::AssertionResult failWithActual(const platform::Image& picture,
                                          const std::string& storedPath, const std::string& why) {
    const std::string actual = Snapshot::actualPathFor(storedPath);
    platform::writePng(picture, actual);
    return ::testing::AssertionFailure() << why << "; the new picture is at " << actual;
}

}  // namespace

// Keeps only the last folder and the stem: "render/golden/menu.png" becomes
// "golden/menu.actual.png" under the output folder. Stored pictures that agree in both therefore
// share one output file.
std::string Snapshot::actualPathFor(const std::string& storedPath) {
    const std::filesystem::path path(storedPath);
    const std::filesystem::path folder =
        std::filesystem::path(QOR_SNAPSHOT_OUTPUT_DIR) / path.parent_path().filename();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / (path.stem().string() + ".actual.png")).string();
}

std::string Snapshot::golden(const std::string& name) {
    // parent_path() has to yield the source root, so the macro must not end in a slash; otherwise
    // only the slash would be dropped.
    const auto root = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path();
    return (root / "tests" / "render" / "golden" / (name + ".png")).string();
}

::testing::AssertionResult Snapshot::matches(const platform::Image& picture,
                                             const std::string& storedPath, int tolerance) {
    if (!std::filesystem::exists(storedPath)) {
        return failWithActual(picture, storedPath, "no stored picture " + storedPath);
    }
    const auto stored = platform::readImageFile(storedPath);
    if (!stored) {
        return failWithActual(picture, storedPath, "stored picture unreadable: " + storedPath);
    }
    if (stored->width() != picture.width() || stored->height() != picture.height()) {
        std::ostringstream why;
        why << "size " << picture.width() << "x" << picture.height() << ", stored "
            << stored->width() << "x" << stored->height();
        return failWithActual(picture, storedPath, why.str());
    }
    const Difference d = compare(picture, *stored, tolerance);
    if (d.pixels > 0) {
        std::ostringstream why;
        why << d.pixels << " pixels differ by more than " << tolerance << " (at most " << d.worst
            << "), the first at (" << d.firstX << ", " << d.firstY << ") from the top-left";
        return failWithActual(picture, storedPath, why.str());
    }
    // Clears away the picture of an earlier failure, so that it does not outlast the mismatch. A
    // file that is not there is no error here.
    std::error_code ignored;
    std::filesystem::remove(actualPathFor(storedPath), ignored);
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
