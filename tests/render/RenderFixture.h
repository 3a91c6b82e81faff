#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/Image.h"
#include "platform/render/SoftwareRenderer.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

namespace render_test {

// A picture made pixel by pixel from straight (not premultiplied) colours.
platform::Image makeImage(int width, int height,
                          const std::function<platform::Color4B(int x, int y)>& colorAt);
// The sample pictures the tests draw: a 32 x 32 round icon, a 30 x 30 framed panel, a 64 x 64
// round mask and a 100 x 100 square photo in four colours.
platform::Image iconImage();
platform::Image panelImage();
platform::Image maskImage();
platform::Image photoImage();

// Resources in a temporary folder, the CJK font's metrics installed for labels, and the
// software renderer on the director; all put back afterwards.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest();
    ~RenderTest() override;

    // Writes the picture as a PNG resource under that name.
    void addImage(const std::string& name, const platform::Image& image);
    // The stored picture of a snapshot test.
    static std::string golden(const std::string& name);

    testing_support::TestClock time;
    testing_support::TempDir dir;
    std::shared_ptr<platform::FreeTypeTextMetrics> glyphs;
    std::shared_ptr<platform::SoftwareRenderer> renderer;
};

}  // namespace render_test
