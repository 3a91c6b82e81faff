#include "platform/render/TextImageCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

constexpr double kScaleStep = 0.25;
// Text is never painted larger than this many pixels a point: a huge scale stretches it.
constexpr double kMaxScale = 8;

double steppedScale(double scale) {
    return std::clamp(std::ceil(scale / kScaleStep) * kScaleStep, kScaleStep, kMaxScale);
}

// The smallest rectangle that holds every pixel that is not transparent, and a transparent
// pixel around it where the picture has one (so that the edge of the part drawn, when it falls
// between pixels, cuts no ink).
PixelRect inkOf(const Image& image) {
    PixelRect ink{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x * 4 + 3] != 0) {
                ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), y + 1};
            }
        }
    }
    if (ink.isEmpty()) {
        return {};
    }
    return {std::max(ink.x0 - 1, 0), std::max(ink.y0 - 1, 0), std::min(ink.x1 + 1, image.width()),
            std::min(ink.y1 + 1, image.height())};
}

}  // namespace

TextImageCache::TextImageCache(std::shared_ptr<const FreeTypeTextMetrics> glyphs)
    : glyphs_(std::move(glyphs)) {}

TextImageCache::Painted TextImageCache::imageFor(const Node& node, const TextBlock& block,
                                                 double scale) {
    if (!glyphs_) {
        return {};
    }
    const double stepped = steppedScale(scale);
    Entry& entry = entries_[&node];
    const bool sameNode = !entry.node.expired() && entry.node.lock().get() == &node;
    if (!sameNode || entry.scale != stepped || !(entry.block == block)) {
        entry.node = node.weak_from_this();
        entry.block = block;
        entry.scale = stepped;
        entry.image = paintText(block, *glyphs_, stepped);
        entry.ink = inkOf(entry.image);
    }
    return {&entry.image, stepped, entry.ink};
}

void TextImageCache::sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.node.expired(); });
}

}  // namespace platform
