/*
 * Cuts a source picture to the shape of a mask by drawing both into a render texture. The mask
 * goes first and leaves its alpha in the texture, then the source is blended against that alpha,
 * so the order of the two visits matters. drawMaskSprite builds the pieces and returns them;
 * reRenderdrawMaskSprite takes them again to repeat the drawing after a change.
 */
#include "qorFW/BaseFunctions/MaskSprite.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"

namespace qorFW {
namespace {

using platform::BlendFactor;

// The mask is copied as it is; the source keeps only what lies over the mask's alpha.
constexpr platform::BlendFunc kMaskBlend{BlendFactor::One, BlendFactor::Zero};
constexpr platform::BlendFunc kSourceBlend{BlendFactor::DstAlpha, BlendFactor::Zero};
// Two zero factors write zeros wherever the source lies, which also wipes the mask drawn just
// before.
constexpr platform::BlendFunc kHiddenSourceBlend{BlendFactor::Zero, BlendFactor::Zero};
constexpr double kBiggerScale = 1.03;

// Scales the source to cover the area. A source without a picture keeps its scale (its missing
// picture was logged where it was looked up).
void coverArea(platform::Sprite& source, const platform::Size& area, bool bigger) {
    const platform::Size size = source.contentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    // The larger ratio covers both sides. A 100x50 source on an 80x80 area has ratios 0.8 and 1.6;
    // 1.6 makes it 160x80, and the surplus width falls outside the texture.
    const double scale = std::max(area.width / size.width, area.height / size.height);
    source.setScale(bigger ? scale * kBiggerScale : scale);
}

bool cuts(const platform::Sprite& mask) {
    return mask.spriteFrame() != nullptr;
}

platform::Size resultSize(const MaskSpriteOptions& options, const platform::Sprite& mask,
                          const platform::Sprite& source) {
    if (cuts(mask)) {
        return mask.contentSize();
    }
    return options.size.isZero() ? source.contentSize() : options.size;
}

platform::BlendFunc sourceBlend(bool invisible, bool masked) {
    if (invisible) {
        return kHiddenSourceBlend;
    }
    return masked ? kSourceBlend : platform::BlendFunc{};
}

}  // namespace

MaskedPicture drawMaskSprite(const MaskSpriteOptions& options) {
    auto mask = createSpt(options.maskPic);
    auto source = createSpt(options.srcPic);
    // Both sprites are dereferenced without a check, so createSpt has to return a sprite even when
    // the picture is missing.
    const platform::Size size = resultSize(options, *mask, *source);
    auto texture = platform::RenderTexture::create(size.width, size.height);
    texture->setPosition(options.point);
    if (options.parent) {
        options.parent->addChild(texture);
    }
    const platform::Vec2 centre{size.width / 2, size.height / 2};
    mask->setPosition(centre);
    mask->setBlendFunc(kMaskBlend);
    texture->addChild(mask);
    source->setPosition(centre);
    source->setBlendFunc(sourceBlend(options.invisible, cuts(*mask)));
    texture->addChild(source);
    coverArea(*source, size, options.biggerScale);
    texture->begin();
    mask->visit();
    source->visit();
    texture->end();
    return {texture, source, mask};
}

void reRenderdrawMaskSprite(const std::weak_ptr<platform::RenderTexture>& texture,
                            const std::shared_ptr<platform::Sprite>& source,
                            const std::shared_ptr<platform::Sprite>& mask) {
    // False when no mask is given at all: the source is then still blended against the alpha left
    // in the texture.
    const bool uncut = mask && !cuts(*mask);
    if (mask) {
        mask->setBlendFunc(kMaskBlend);
    }
    if (source) {
        // Passes false for invisible, so a picture first drawn invisible shows its source after
        // this call.
        source->setBlendFunc(sourceBlend(false, !uncut));
    }
    const auto target = texture.lock();
    if (!target) {
        return;
    }
    // With no mask to replace the old pixels, the earlier picture would show through transparent
    // parts of the new one.
    if (uncut) {
        target->clear({0, 0, 0, 0});
        if (source) {
            coverArea(*source, target->contentSize(), false);
        }
    }
    target->begin();
    if (mask) {
        mask->visit();
    }
    if (source) {
        source->visit();
    }
    target->end();
}

bool redrawMaskSprite(const MaskSpriteOptions& options) {
    if (!platform::Device::shared().isAndroid()) {
        return false;
    }
    drawMaskSprite(options);
    return true;
}

}  // namespace qorFW
