/*
 * Builds small pictures in code and sets up the global services that drawing tests depend on. The
 * picture makers describe pixels in straight colours, and makeImage premultiplies them on the way
 * into the image. The fixture's constructor points resource lookup at a temporary folder, installs
 * the font metrics and gives the director a software renderer; the destructor takes all three out
 * again. A test therefore adds its pictures first, then creates nodes that refer to them by
 * resource name.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/render/ImageFile.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"
#include "support/Snapshot.h"

using platform::Color4B;
using platform::Image;

namespace render_test {
namespace {

// Coverage of a disc of radius r around (cx, cy) at the pixel (x, y), softened over a pixel.
double disc(int x, int y, double cx, double cy, double r) {
    // Measured from the pixel's centre, hence the added 0.5. With r = 15 a distance of 14.5 gives
    // 1, 15 gives 0.5 and 15.5 gives 0.
    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return std::clamp(r + 0.5 - d, 0.0, 1.0);
}

std::uint8_t byte(double v) {
    // Clamped before the cast, so a value outside 0 to 255 cannot wrap around.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

}  // namespace

Image makeImage(int width, int height, const std::function<Color4B(int, int)>& colorAt) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colorAt(x, y);
            const auto times = [a = c.a](std::uint8_t v) {
                // Adding 127 rounds to the nearest whole value: 200 at alpha 128 is 25727 / 255,
                // so 100. At alpha 255 the channel is unchanged.
                return static_cast<std::uint8_t>((v * a + 127) / 255);
            };
            image.setPixel(x, y, {times(c.r), times(c.g), times(c.b), c.a});
        }
    }
    return image;
}

Image iconImage() {
    return makeImage(32, 32, [](int x, int y) {
        const bool stripe = std::abs(x - y) <= 2;
        const Color4B base = stripe   ? Color4B{255, 255, 255, 255}
                             : x < 16 ? Color4B{240, 140, 40, 255}
                                      : Color4B{40, 160, 200, 255};
        return Color4B{base.r, base.g, base.b, byte(255 * disc(x, y, 16, 16, 15))};
    });
}

Image panelImage() {
    return makeImage(30, 30, [](int x, int y) {
        // The corner blocks are 8 pixels on a side, counting the 3 pixels of border that are
        // tested first.
        const bool corner = (x < 8 || x >= 22) && (y < 8 || y >= 22);
        const bool border = x < 3 || x >= 27 || y < 3 || y >= 27;
        if (border) {
            return Color4B{30, 40, 120, 255};
        }
        return corner ? Color4B{250, 200, 40, 255} : Color4B{220, 225, 235, 255};
    });
}

Image maskImage() {
    return makeImage(64, 64, [](int x, int y) {
        return Color4B{255, 255, 255, byte(255 * disc(x, y, 32, 32, 31))};
    });
}

Image photoImage() {
    return makeImage(100, 100, [](int x, int y) {
        // Four quarters of different colours, so a turned or mirrored drawing shows at once.
        if (y < 50) {
            return x < 50 ? Color4B{200, 40, 40, 255} : Color4B{40, 200, 40, 255};
        }
        return x < 50 ? Color4B{40, 40, 200, 255} : Color4B{230, 230, 40, 255};
    });
}

RenderTest::RenderTest()
    : glyphs(platform::FreeTypeTextMetrics::open(platform::FreeTypeTextMetrics::defaultFontPath())),
      renderer(std::make_shared<platform::SoftwareRenderer>(glyphs)) {
    // A name without a readable file resolves to an empty string. The lookup holds on to this
    // fixture and its folder, so it must be uninstalled before they go.
    platform::ResourceResolver::install([this](std::string_view name) {
        const std::string path = dir.file(std::string(name));
        return std::ifstream(path).good() ? path : std::string();
    });
    platform::TextMetrics::install(glyphs);
    platform::Director::shared().setRenderer(renderer);
    // ASSERT cannot be used in a constructor, so a missing font is recorded as a failure while
    // construction goes on.
    EXPECT_TRUE(glyphs) << "the CJK font is missing";
}

RenderTest::~RenderTest() {
    platform::Director::shared().setRenderer(nullptr);
    platform::TextMetrics::install(nullptr);
    platform::ResourceResolver::install(nullptr);
}

void RenderTest::addImage(const std::string& name, const Image& image) {
    const std::filesystem::path path(dir.file(name));
    // Names may contain folders, as in images/star.png, which a new temporary folder lacks.
    std::filesystem::create_directories(path.parent_path());
    // A failed write returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(platform::writePng(image, path.string()));
}

std::string RenderTest::golden(const std::string& name) {
    return testing_support::Snapshot::golden(name);
}

}  // namespace render_test
