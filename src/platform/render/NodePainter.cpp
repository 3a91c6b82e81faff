/*
 * Draws one scene node at a time into a Rasterizer, without visiting its children. paint picks a
 * method by the node's type; that method pairs a source rectangle in picture pixels, rows from the
 * top, with a target rectangle in the node's own points, y upwards, and look.toPixels carries the
 * target to the screen. Sprite pictures come through pixelsOf, which loads them on first use, and
 * a sprite without a usable picture gets a tinted placeholder bearing its file name. Labels and
 * placeholder names both end in paintText.
 */
#include "platform/render/NodePainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"

namespace platform {
namespace {

constexpr std::uint8_t kPlaceholderAlpha = 200;
// A placeholder that covers the whole picture is a background, a mask or a touch catcher: a
// thin veil in a dark shade of its tint keeps what lies under it readable.
constexpr std::uint8_t kCoveringPlaceholderAlpha = 96;
constexpr Color3B kCoveringShade{100, 100, 100};
// The tints are mid-tones and the names light, so that the light texts the screens put on
// their art stay readable over the placeholders.
constexpr Color3B kPlaceholderText{235, 235, 235};
// The name sits small in the top-left corner, clear of the captions that buttons and panels
// centre on their pictures.
constexpr double kPlaceholderMaxFont = 14;
constexpr double kPlaceholderInset = 3;
constexpr double kPlaceholderMinFont = 8;
constexpr const char* kPlaceholderFont = "Helvetica";

// As large as fits the name on one line of the rectangle, within the limits.
double placeholderFontSize(const std::string& name, const Size& size) {
    // The name is measured once at the largest size and scaled down in proportion, leaving a tenth
    // of the width free. In a box 100 wide and 40 high the largest size is 14; a name 150 wide at
    // that size gets 14 * 100 * 0.9 / 150 = 8.4.
    const double largest = std::min(size.height * 0.4, kPlaceholderMaxFont);
    const double width =
        TextMetrics::current().width(name, kPlaceholderFont, static_cast<float>(largest));
    const double fitting = width > 0 ? largest * size.width * 0.9 / width : largest;
    // The minimum is applied last, so it wins over fitting: a very long name keeps size 8 and may
    // be wider than the box.
    return std::max(std::min(largest, fitting), kPlaceholderMinFont);
}

// The texture's pixels, read from its file the first time; nullptr when it cannot be decoded.
const Image* pixelsOf(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) {
        return nullptr;
    }
    if (!texture->pixels()) {
        auto decoded = readImageFile(texture->path());
        // A failed decode stores an empty image, so the file is not read and logged again at every
        // paint; the check below then keeps answering nullptr.
        texture->setPixels(std::make_shared<const Image>(decoded ? std::move(*decoded) : Image{}));
    }
    // The texture stays the owner, so the pointer is good only while it keeps these pixels.
    const Image* pixels = texture->pixels().get();
    return pixels->isEmpty() ? nullptr : pixels;
}

Paint paintOf(const NodeLook& look, const BlendFunc& blend = {}) {
    return {look.color, look.opacity, blend};
}

// Channels count as fractions of 255, rounded to nearest: 170 times 100 gives 67, and 255 leaves
// the other colour as it is.
Color3B multiplied(const Color3B& a, const Color3B& b) {
    const auto times = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b)};
}

// Pixels a point along the transform's longer axis.
double scaleOf(const AffineTransform& t) {
    // (a, b) and (c, d) are the images of the two unit axes, so their lengths are the scales and a
    // rotation does not change them.
    return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

// A part of a picture, given in the picture's own pixels (rows from the top).
PictureSource partOf(const PictureSource& whole, const Rect& part) {
    // The size stays in the picture's own orientation even when it is stored turned; only the
    // origin is converted.
    PictureSource out = whole;
    out.rect.size = part.size;
    if (whole.rotated) {
        // Turned a quarter clockwise: the picture's rows run right to left across the image.
        out.rect.origin = {whole.rect.origin.x + whole.rect.size.height - part.maxY(),
                           whole.rect.origin.y + part.minX()};
    } else {
        out.rect.origin = {whole.rect.origin.x + part.minX(), whole.rect.origin.y + part.minY()};
    }
    return out;
}

// Cuts along one side: the two cap sizes (shrunk evenly when the side is shorter than both).
std::array<double, 4> cuts(double length, double startCap, double endCap) {
    // A length of 30 with caps of 40 and 20 gives k = 0.5 and cuts at 0, 20, 20 and 30, so the
    // middle part is empty. The second condition keeps the division away from zero.
    if (startCap + endCap > length && startCap + endCap > 0) {
        const double k = length / (startCap + endCap);
        startCap *= k;
        endCap *= k;
    }
    return {0, startCap, length - endCap, length};
}

Insets capsOf(const Scale9Sprite& sprite, const Size& picture) {
    Insets in = sprite.insets();
    // Default insets count as not set, and the picture is then cut into thirds.
    if (in == Insets{}) {
        in = {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    }
    // Left and top are limited first, and right and bottom get at most what remains: at width 60,
    // left 50 and right 20 become 50 and 10. The caps therefore never exceed the picture, and cuts
    // leaves them unshrunk on the source side.
    in.left = std::clamp(in.left, 0.0, picture.width);
    in.right = std::clamp(in.right, 0.0, picture.width - in.left);
    in.top = std::clamp(in.top, 0.0, picture.height);
    in.bottom = std::clamp(in.bottom, 0.0, picture.height - in.top);
    return in;
}

// A light tint of its own for every picture name, so neighbouring placeholders differ.
Color3B tintOf(const std::string& name) {
    // A 32-bit FNV-1a hash of the name: the same name gets the same tint in every run, which
    // std::hash does not promise.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The hash picks a fully saturated hue, counted in sixths of the colour circle. A remainder of
    // 90 gives hue 1.5, sector 1 and x = 0.5, so the parts 0.5, 1 and 0 become the channels 120,
    // 170 and 70. Channels stay within 70 to 170.
    const double hue = static_cast<double>(hash % 360) / 60.0;
    const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
    const std::array<std::array<double, 3>, 6> sectors = {
        {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
    const auto& rgb = sectors[static_cast<std::size_t>(hue) % 6];
    const auto channel = [](double v) { return static_cast<std::uint8_t>(70 + v * 100); };
    return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
}

// True when the node's pixel bounds reach or pass the drawing area on all four sides; touching
// edges count as covered.
bool coversAll(const AffineTransform& toPixels, const Size& size, const PixelRect& area) {
    const PixelRect covered = PixelRect::around(toPixels, {{0, 0}, size});
    return covered.x0 <= area.x0 && covered.y0 <= area.y0 && covered.x1 >= area.x1 &&
           covered.y1 >= area.y1;
}

// The part after the last slash: "ui/star.png" gives "star.png".
std::string shortName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

NodePainter::NodePainter(std::shared_ptr<const FreeTypeTextMetrics> glyphs)
    : texts_(std::move(glyphs)) {}

// The first matching type wins, so the order of the tests matters for a node that fits more than
// one. A node of another type draws nothing.
void NodePainter::paint(const Node& node, const NodeLook& look, Rasterizer& rasterizer) {
    if (const auto* texture = dynamic_cast<const RenderTexture*>(&node)) {
        paintRenderTexture(*texture, look, rasterizer);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        paintSprite(*sprite, look, rasterizer);
    } else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(&node)) {
        paintScale9(*nine, look, rasterizer);
    } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
        paintLayer(*layer, look, rasterizer);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        paintLabel(*label, look, rasterizer);
    } else if (const auto* bitmap = dynamic_cast<const LabelBMFont*>(&node)) {
        paintBitmapLabel(*bitmap, look, rasterizer);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
        paintParticles(*particles, look, rasterizer);
    }
}

void NodePainter::paintSprite(const Sprite& sprite, const NodeLook& look, Rasterizer& rasterizer) {
    const auto& frame = sprite.spriteFrame();
    const Image* pixels = frame ? pixelsOf(frame->texture()) : nullptr;
    if (pixels == nullptr) {
        paintPlaceholder(sprite, sprite.pictureName(), look, rasterizer);
        return;
    }
    // A trimmed picture sits where it was in the untrimmed one; the whole fills the content.
    const Size& original = frame->originalSize();
    const Rect& rect = frame->rect();
    const Size& content = sprite.contentSize();
    // An untrimmed side of 0 would divide by zero, so its scale is 1.
    const double sx = original.width > 0 ? content.width / original.width : 1;
    const double sy = original.height > 0 ? content.height / original.height : 1;
    // The offset runs between the centres of the trimmed and the untrimmed picture. With an
    // original of 100 by 100, a rect of 60 by 40, an offset of (10, -5) and a content of 200 by
    // 200, the quad starts at ((10 + 20) * 2, (-5 + 30) * 2) = (60, 50) and measures 120 by 80.
    const Rect quad{{(frame->offset().x + (original.width - rect.size.width) / 2) * sx,
                     (frame->offset().y + (original.height - rect.size.height) / 2) * sy},
                    {rect.size.width * sx, rect.size.height * sy}};
    rasterizer.draw(look.toPixels, quad, {pixels, rect, frame->isRotated()},
                    paintOf(look, sprite.blendFunc()));
}

void NodePainter::paintScale9(const Scale9Sprite& sprite, const NodeLook& look,
                              Rasterizer& rasterizer) {
    const auto& frame = sprite.spriteFrame();
    const Image* pixels = frame ? pixelsOf(frame->texture()) : nullptr;
    if (pixels == nullptr) {
        paintPlaceholder(sprite, sprite.pictureName(), look, rasterizer);
        return;
    }
    const PictureSource whole{pixels, frame->rect(), frame->isRotated()};
    const Size picture = frame->rect().size;
    const Insets caps = capsOf(sprite, picture);
    const Size& content = sprite.contentSize();
    // Source columns and rows (rows from the top); target columns and rows (rows from the bottom).
    const auto sourceX = cuts(picture.width, caps.left, caps.right);
    // The top cap leads here because source rows run downwards; targetY starts with the bottom cap
    // because target rows run upwards.
    const auto sourceY = cuts(picture.height, caps.top, caps.bottom);
    // The caps keep their picture size and the middle takes up the rest: caps of 10 on a content
    // width of 100 give 0, 10, 90 and 100. Only a content smaller than both caps shrinks them.
    const auto targetX = cuts(content.width, caps.left, caps.right);
    const auto targetY = cuts(content.height, caps.bottom, caps.top);
    const Paint paint = paintOf(look);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{
                {sourceX[column], sourceY[row]},
                {sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]}};
            // Flips the row order: source row 0, the top one, goes between targetY[2] and
            // targetY[3], which is 90 to 100 for a content height of 100 and a top cap of 10.
            const Rect target{
                {targetX[column], targetY[2 - row]},
                {targetX[column + 1] - targetX[column], targetY[3 - row] - targetY[2 - row]}};
            // A cap of 0 leaves an empty source strip with nothing to sample.
            if (part.size.width > 0 && part.size.height > 0) {
                rasterizer.draw(look.toPixels, target, partOf(whole, part), paint);
            }
        }
    }
}

void NodePainter::paintLayer(const LayerColor& layer, const NodeLook& look,
                             Rasterizer& rasterizer) {
    rasterizer.fill(look.toPixels, {{0, 0}, layer.contentSize()}, paintOf(look));
}

void NodePainter::paintLabel(const Label& label, const NodeLook& look, Rasterizer& rasterizer) {
    paintText(label, textBlockOf(label), Color3B{}, look, rasterizer);
}

// The glyph pictures are not drawn: the text shows in the system font, one line in its box.
void NodePainter::paintBitmapLabel(const LabelBMFont& label, const NodeLook& look,
                                   Rasterizer& rasterizer) {
    const TextBlock block{
        label.string(),      LabelBMFont::kFallbackFont, LabelBMFont::kFallbackFontSize, 0,
        label.contentSize(), TextHAlignment::Center,     TextVAlignment::Center};
    paintText(label, block, Color3B{}, look, rasterizer);
}

void NodePainter::paintRenderTexture(const RenderTexture& texture, const NodeLook& look,
                                     Rasterizer& rasterizer) {
    const Image& pixels = texture.pixels();
    // The source is measured in pixels and the target in points, so a texture with more pixels
    // than points is scaled to its content size.
    const Rect whole{{0, 0},
                     {static_cast<double>(pixels.width()), static_cast<double>(pixels.height())}};
    rasterizer.draw(look.toPixels, {{0, 0}, texture.contentSize()}, {&pixels, whole, false},
                    paintOf(look));
}

void NodePainter::paintParticles(const ParticleSystem& system, const NodeLook& look,
                                 Rasterizer& rasterizer) {
    // Leaving here also puts off loading the picture until there is a particle to draw.
    if (system.particles().empty()) {
        return;
    }
    const Image* pixels = pixelsOf(system.texture());
    const Rect whole =
        pixels != nullptr
            ? Rect{{0, 0},
                   {static_cast<double>(pixels->width()), static_cast<double>(pixels->height())}}
            : Rect{};
    for (const auto& particle : system.particles()) {
        // The position is the particle's centre: size 10 at (50, 20) gives a square from (45, 15).
        const double half = particle.size / 2;
        const Rect quad{{particle.position.x - half, particle.position.y - half},
                        {particle.size, particle.size}};
        const auto alpha =
            static_cast<std::uint8_t>(look.opacity * ParticleSystem::opacityOf(particle) / 255);
        // Without a usable picture the particles show as plain squares of the same size, colour
        // and alpha.
        if (pixels != nullptr) {
            rasterizer.draw(look.toPixels, quad, {pixels, whole, false}, {look.color, alpha, {}});
        } else {
            rasterizer.fill(look.toPixels, quad, {look.color, alpha, {}});
        }
    }
}

void NodePainter::paintPlaceholder(const Node& node, const std::string& pictureName,
                                   const NodeLook& look, Rasterizer& rasterizer) {
    const Size& size = node.contentSize();
    // A sprite without a picture name is left invisible, and the box must have an area for the
    // frame and the text to fit in.
    if (pictureName.empty() || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Color3B tint = multiplied(tintOf(pictureName), look.color);
    const bool covering = coversAll(look.toPixels, size, rasterizer.area());
    const int fill = covering ? kCoveringPlaceholderAlpha : kPlaceholderAlpha;
    // Scales the fill by the node's own opacity: at opacity 128 the usual 200 becomes 100.
    const auto alpha = static_cast<std::uint8_t>(look.opacity * fill / 255);
    rasterizer.fill(look.toPixels, {{0, 0}, size},
                    {covering ? multiplied(tint, kCoveringShade) : tint, alpha, {}});
    // A frame one pixel wide, in a darker shade of the tint.
    const double line = 1 / std::max(scaleOf(look.toPixels), 1e-6);
    const Paint edge{multiplied(tint, {120, 120, 120}), look.opacity, {}};
    rasterizer.fill(look.toPixels, {{0, 0}, {size.width, line}}, edge);
    rasterizer.fill(look.toPixels, {{0, size.height - line}, {size.width, line}}, edge);
    // The sides stop short of the top and bottom lines, so that no corner is painted twice and
    // looks denser when the frame is translucent.
    rasterizer.fill(look.toPixels, {{0, line}, {line, size.height - 2 * line}}, edge);
    rasterizer.fill(look.toPixels, {{size.width - line, line}, {line, size.height - 2 * line}},
                    edge);
    const std::string name = shortName(pictureName);
    // A box smaller than its two insets still gets a side of 1, so the text sizes stay positive.
    const Size inner{std::max(size.width - 2 * kPlaceholderInset, 1.0),
                     std::max(size.height - 2 * kPlaceholderInset, 1.0)};
    const TextBlock block{name,
                          kPlaceholderFont,
                          placeholderFontSize(name, inner),
                          inner.width,
                          inner,
                          TextHAlignment::Left,
                          TextVAlignment::Top};
    NodeLook inside = look;
    // The shift applies in the node's points, before its own transform, so the inset turns and
    // scales with the node. As inner is two insets smaller than the node, the text keeps a margin
    // on every side.
    inside.toPixels = look.toPixels.after({1, 0, 0, 1, kPlaceholderInset, kPlaceholderInset});
    paintText(node, block, kPlaceholderText, inside, rasterizer);
}

void NodePainter::paintText(const Node& node, const TextBlock& block, const Color3B& color,
                            const NodeLook& look, Rasterizer& rasterizer) {
    // The pixel scale is passed along so that the text can be rasterised for the size it has on
    // screen.
    const auto painted = texts_.imageFor(node, block, scaleOf(look.toPixels));
    if (painted.image == nullptr || painted.ink.isEmpty()) {
        return;
    }
    // Only the inked part is drawn: a placeholder's name is a line across a large box.
    const PixelRect& ink = painted.ink;
    // Converts with the scale the picture reports, not the one asked for, so the text keeps its
    // place even if the two differ.
    const double s = painted.scale;
    const Rect source{{1.0 * ink.x0, 1.0 * ink.y0},
                      {1.0 * (ink.x1 - ink.x0), 1.0 * (ink.y1 - ink.y0)}};
    // Goes from image pixels, rows from the top, to points with y upwards. At scale 2 in a box 40
    // high, ink rows 10 to 30 give y = 40 - 15 = 25 and a height of 10.
    const Rect local{{ink.x0 / s, block.box.height - ink.y1 / s},
                     {(ink.x1 - ink.x0) / s, (ink.y1 - ink.y0) / s}};
    rasterizer.draw(look.toPixels, local, {painted.image, source, false},
                    {multiplied(color, look.color), look.opacity, {}});
}

}  // namespace platform
