/*
 * Turns sprite sheet descriptions into named frames and hands them out by name. Loading by file
 * resolves and reads the property list, picks the texture file, and passes both to
 * addSpriteFramesWithDictionary, which builds a frame for each entry. Two maps are kept: one from
 * name to frame, the other from sheet key to the names it added. The second is what lets a whole
 * sheet be removed later, so removal must use the key given at loading.
 */
#include "platform/scene/SpriteFrameCache.h"
#include "platform/storage/Plist.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"

namespace platform {
namespace {

// The numbers of a sheet's text forms: "{{x,y},{w,h}}", "{x,y}".
std::vector<double> numbersIn(const std::string& text) {
    // Braces and commas are not parsed, only stepped over: "{{2,4},{30,40}}" gives 2, 4, 30, 40.
    // The nesting is therefore not checked, and callers rely on the count and order of the numbers
    // alone.
    std::vector<double> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        const double n = std::strtod(p, &end);
        // strtod leaves `end` at `p` when no number starts there; stepping one character on keeps
        // the loop from standing still.
        if (end != p) {
            numbers.push_back(n);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// Fewer than four numbers give an empty rectangle rather than an error; numbers after the fourth
// are ignored.
Rect rectIn(const qor::Value& v) {
    const auto n = numbersIn(v.toText());
    return n.size() >= 4 ? Rect{{n[0], n[1]}, {n[2], n[3]}} : Rect{};
}

Vec2 pointIn(const qor::Value& v) {
    const auto n = numbersIn(v.toText());
    return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

// Text without two numbers ends as an empty size, which the SpriteFrame constructor replaces with
// the size of the frame's rectangle.
Size sizeIn(const qor::Value& v) {
    const Vec2 p = pointIn(v);
    return {p.x, p.y};
}

double numberIn(const qor::Value& v) {
    return v.toNumber().asNumber();
}

bool flagIn(const qor::Value& v) {
    // Accepts a real boolean, the text "true" or a number other than zero, since sheets may write
    // the flag in different ways.
    return v.isTrue() || v.asText() == "true" || numberIn(v) != 0;
}

// The format decides which keys are read and whether values are single numbers or brace texts. The
// texture may be null; the frame then still carries its rectangle and sizes.
std::shared_ptr<SpriteFrame> frameOf(const qor::Value& f, int format,
                                     const std::shared_ptr<Texture2D>& texture) {
    switch (format) {
        case 0:
            // This format has no rotation, and the sign of its original width and height is
            // dropped: -32 counts as 32.
            return std::make_shared<SpriteFrame>(
                texture,
                Rect{{numberIn(f["x"]), numberIn(f["y"])},
                     {numberIn(f["width"]), numberIn(f["height"])}},
                false, Vec2{numberIn(f["offsetX"]), numberIn(f["offsetY"])},
                Size{std::abs(numberIn(f["originalWidth"])),
                     std::abs(numberIn(f["originalHeight"]))});
        case 1:
        case 2:
            // Formats 1 and 2 share their keys, but rotation is honoured for format 2 alone; a
            // "rotated" entry in format 1 has no effect.
            return std::make_shared<SpriteFrame>(texture, rectIn(f["frame"]),
                                                 format == 2 && flagIn(f["rotated"]),
                                                 pointIn(f["offset"]), sizeIn(f["sourceSize"]));
        case 3:
            return std::make_shared<SpriteFrame>(
                texture, rectIn(f["textureRect"]), flagIn(f["textureRotated"]),
                pointIn(f["spriteOffset"]), sizeIn(f["spriteSourceSize"]));
        default:
            return nullptr;
    }
}

// The slash is kept so that a file name can be appended directly: "ui/icons.plist" gives "ui/",
// and a path without a slash gives an empty string.
std::string folderOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string name) {
    if (frame) {
        frames_[std::move(name)] = std::move(frame);
    }
}

void SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheet) {
    addSpriteFramesWithFile(sheet, {});
}

void SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheet,
                                               std::string_view textureFile) {
    const std::string path = ResourceResolver::fullPath(sheet);
    if (path.empty()) {
        Log::infoOnce("sprite sheet not found: " + std::string(sheet));
        return;
    }
    const PlistRead read = Plist::readFile(path);
    if (!read.ok) {
        Log::error("sprite sheet not readable: " + std::string(sheet));
        return;
    }
    const qor::Value& description = read.value;
    if (!description["frames"].isTable()) {
        Log::error("sprite sheet without frames: " + std::string(sheet));
        return;
    }
    const std::string texturePath =
        textureFile.empty() ? textureFileOf(sheet, description) : std::string(textureFile);
    auto texture = Director::shared().textureCache().addImage(texturePath);
    // The sheet name as the caller wrote it, not the resolved path, becomes the key for
    // removeSpriteFramesFromFile.
    addSpriteFramesWithDictionary(description, std::move(texture), sheet);
}

std::string SpriteFrameCache::textureFileOf(std::string_view sheet,
                                            const qor::Value& description) const {
    const std::string named = description["metadata"]["textureFileName"].asText();
    if (!named.empty()) {
        return folderOf(sheet) + named;
    }
    // Without a dot the search gives npos, and substr then keeps the whole name: "ui/icons"
    // becomes "ui/icons.png".
    const auto dot = sheet.find_last_of('.');
    return std::string(sheet.substr(0, dot)) + ".png";
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const qor::Value& description,
                                                     std::shared_ptr<Texture2D> texture,
                                                     std::string_view sheetKey) {
    const int format = static_cast<int>(numberIn(description["metadata"]["format"]));
    // Checked before anything is stored, so an unknown format leaves both maps as they were and
    // frameOf gets only formats it handles.
    if (format < 0 || format > 3) {
        Log::error("sprite sheet format not known: " + std::to_string(format));
        return;
    }
    auto& names = sheets_[std::string(sheetKey)];
    description["frames"].forEach([&](const qor::Value& key, const qor::Value& entry) {
        const std::string name = key.toText();
        // A name already in the cache gets the new frame; holders of the old one keep it through
        // their shared pointer.
        frames_[name] = frameOf(entry, format, texture);
        names.push_back(name);
    });
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    const auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view sheet) {
    const auto it = sheets_.find(sheet);
    if (it == sheets_.end()) {
        return;
    }
    for (const auto& name : it->second) {
        // A name may already be gone, removed singly or listed twice after a repeated load;
        // erasing it again does nothing.
        frames_.erase(name);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    frames_.erase(std::string(name));
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace platform
