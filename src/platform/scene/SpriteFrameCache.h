#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// Named pictures, most of them cut from sprite sheets. A sheet is described by a property list
// of the usual sheet layout: "frames" maps each frame name to its rectangle, rotation, offset
// and source size (formats 0 to 3), "metadata" names the texture file.
class SpriteFrameCache {
  public:
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string name);
    // The sheet's texture is the one its metadata names, next to the sheet, or else the sheet's
    // name with the ending ".png". A sheet that cannot be read adds nothing and is logged; a
    // missing texture is logged and its frames keep their sizes.
    void addSpriteFramesWithFile(std::string_view sheet);
    void addSpriteFramesWithFile(std::string_view sheet, std::string_view textureFile);
    // Adds the frames of a sheet description; `sheetKey` names the sheet for removal.
    void addSpriteFramesWithDictionary(const qor::Value& description,
                                       std::shared_ptr<Texture2D> texture,
                                       std::string_view sheetKey);

    // nullptr for a name not in the cache (not logged: callers probe names).
    std::shared_ptr<SpriteFrame> spriteFrameByName(std::string_view name) const;

    // Removes the frames that the sheet added; animations keep the frames they hold.
    void removeSpriteFramesFromFile(std::string_view sheet);
    void removeSpriteFrameByName(std::string_view name);
    void removeAll();
    std::size_t count() const { return frames_.size(); }

  private:
    std::string textureFileOf(std::string_view sheet, const qor::Value& description) const;

    std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>, std::less<>> sheets_;
};

}  // namespace platform
