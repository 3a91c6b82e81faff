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
    }
    return {&entry.image, stepped};
}

void TextImageCache::sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.node.expired(); });
}

}  // namespace platform
