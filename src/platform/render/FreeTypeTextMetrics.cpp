/*
 * Measures and rasterises the glyphs of one font file through FreeType and remembers the results.
 * open fills a Face, the owner of the FreeType handles, and builds the object only once the font
 * is loaded, so the other methods can count on a usable face. That face has one current size
 * shared by all queries, which is why they go through setSize before reading from it. The maps and
 * the current size change inside const methods without a lock, so calls on one object must not
 * overlap.
 */
#include "platform/render/FreeTypeTextMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Sizes are cached in quarter points.
int sizeKey(float size) {
    // Rounds to the nearest quarter: 12.0 and 12.1 share key 48, while 12.2 gives 49.
    return static_cast<int>(std::lround(size * 4));
}

// Texts drawn at ever new sizes (a label that grows in an animation) would fill the cache of
// glyph pictures without end; past this many it starts again.
constexpr std::size_t kMaxCachedGlyphs = 4096;

GlyphBitmap bitmapOf(const FT_GlyphSlot slot) {
    const FT_Bitmap& b = slot->bitmap;
    GlyphBitmap out;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // The pitch is the byte step from row to row and can exceed the width, so rows are copied one
    // by one into the tightly packed buffer. With a negative pitch the lowest row comes first in
    // memory: for 3 rows and a pitch of -8, row 0 is read from byte 16.
    const int pitch = b.pitch;
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* from =
            pitch >= 0 ? b.buffer + y * pitch : b.buffer + (out.height - 1 - y) * -pitch;
        std::copy(from, from + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace

struct FreeTypeTextMetrics::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // No size from 0 up has the key -1, so the first setSize reaches FreeType.
    mutable int currentSize = -1;

    // The face belongs to the library and has to go first. Either handle can still be null when
    // open gave up halfway.
    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

std::shared_ptr<FreeTypeTextMetrics> FreeTypeTextMetrics::open(const std::string& fontPath) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        Log::error("FreeType could not start");
        return nullptr;
    }
    // Face index 0 takes the first font of a collection such as a .ttc file.
    if (FT_New_Face(face->library, fontPath.c_str(), 0, &face->face) != 0) {
        Log::error("font not readable: " + fontPath);
        return nullptr;
    }
    return std::shared_ptr<FreeTypeTextMetrics>(new FreeTypeTextMetrics(std::move(face)));
}

std::string FreeTypeTextMetrics::defaultFontPath() {
    static constexpr std::array<const char*, 3> kCandidates = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : kCandidates) {
        // With an error_code, exists does not throw; a path that cannot be checked counts as
        // absent.
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) {
            return path;
        }
    }
    return {};
}

FreeTypeTextMetrics::FreeTypeTextMetrics(std::unique_ptr<Face> face) : face_(std::move(face)) {}

FreeTypeTextMetrics::~FreeTypeTextMetrics() = default;

void FreeTypeTextMetrics::setSize(float size) const {
    const int key = sizeKey(size);
    if (face_->currentSize != key) {
        // FreeType wants 64ths of a point and a quarter point is 16 of them: size 12.5 has key 50
        // and gives 800. At 72 dpi a point is a pixel.
        FT_Set_Char_Size(face_->face, 0, static_cast<FT_F26Dot6>(key * 16), 72, 72);
        face_->currentSize = key;
    }
}

float FreeTypeTextMetrics::advance(char32_t codePoint, std::string_view, float size) const {
    const auto key = std::make_pair(codePoint, sizeKey(size));
    const auto found = advances_.find(key);
    if (found != advances_.end()) {
        return found->second;
    }
    setSize(size);
    float a = size / 2;  // a code point the font lacks still takes room
    const FT_UInt glyph = FT_Get_Char_Index(face_->face, codePoint);
    // Index 0 means the font has no such glyph. That case and a failed load both keep the
    // half-size fallback, which is stored too, so neither is tried again.
    if (glyph != 0 && FT_Load_Glyph(face_->face, glyph, FT_LOAD_NO_BITMAP) == 0) {
        a = static_cast<float>(face_->face->glyph->advance.x) / 64.0f;
    }
    advances_.emplace(key, a);
    return a;
}

float FreeTypeTextMetrics::lineHeight(std::string_view, float size) const {
    setSize(size);
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

const GlyphBitmap& FreeTypeTextMetrics::glyph(char32_t codePoint, float size) const {
    const auto key = std::make_pair(codePoint, sizeKey(size));
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    // Clearing comes before the insertion so that the new entry survives; references handed out
    // earlier end here.
    if (glyphs_.size() >= kMaxCachedGlyphs) {
        glyphs_.clear();
    }
    setSize(size);
    GlyphBitmap bitmap;
    const FT_UInt index = FT_Get_Char_Index(face_->face, codePoint);
    // bitmapOf copies one byte a pixel, so only 8-bit gray bitmaps may reach it. Otherwise an
    // empty picture is stored.
    if (FT_Load_Glyph(face_->face, index, FT_LOAD_RENDER) == 0 &&
        face_->face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        bitmap = bitmapOf(face_->face->glyph);
    }
    return glyphs_.emplace(key, std::move(bitmap)).first->second;
}

float FreeTypeTextMetrics::ascender(float size) const {
    setSize(size);
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

float FreeTypeTextMetrics::descender(float size) const {
    setSize(size);
    // FreeType counts a descender below the baseline as negative: -256 becomes 4.0.
    return static_cast<float>(-face_->face->size->metrics.descender) / 64.0f;
}

}  // namespace platform
