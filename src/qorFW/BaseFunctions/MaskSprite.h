#pragma once

#include <memory>
#include <string>

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

// Pictures cut out by a mask (the round avatars): the source is drawn into a render texture of
// the mask's size only where the mask is opaque.
namespace qorFW {

struct MaskSpriteOptions {
    // Its size is the size of the result. Without its picture it cuts nothing: the source is
    // drawn whole, in a result of `size`.
    std::string maskPic;
    // The result's size when the mask picture is missing; zero takes the source's own size.
    platform::Size size;
    std::string srcPic;
    std::shared_ptr<platform::Node> parent;
    platform::Vec2 point;
    // Draw nothing of the source: the result is fully transparent.
    bool invisible = false;
    // Enlarge the source by a further 3 %.
    bool biggerScale = false;
};

// What a masked picture is made of; a re-render draws into the texture again.
struct MaskedPicture {
    std::shared_ptr<platform::RenderTexture> texture;
    std::shared_ptr<platform::Sprite> source;
    std::shared_ptr<platform::Sprite> mask;
};

// A render texture of the mask's size at `point` in `parent`, holding the mask and over it the
// source, scaled to cover the mask, both at its centre; drawn once.
MaskedPicture drawMaskSprite(const MaskSpriteOptions& options);
// Draws mask (when given) and source into the texture again, without clearing it; without a
// mask the alpha already in the texture masks the source. A mask without its picture cuts
// nothing: the texture is cleared and the source drawn whole, scaled to cover it. Nothing when the
// texture has gone.
void reRenderdrawMaskSprite(const std::weak_ptr<platform::RenderTexture>& texture,
                            const std::shared_ptr<platform::Sprite>& source,
                            const std::shared_ptr<platform::Sprite>& mask);
// On Android a new masked picture in the same parent (over the earlier one) and true; elsewhere
// false: the caller gives the old source its new picture and re-renders it.
bool redrawMaskSprite(const MaskSpriteOptions& options);

}  // namespace qorFW
