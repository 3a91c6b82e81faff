#include "qorFW/BaseFunctions/Animations.h"

#include <cmath>
#include <string>

#include "buildGlobals/config.h"
#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

std::string sheetPath(std::string_view folder, const std::string& file) {
    if (folder.empty()) {
        return "images/donghua/" + file;
    }
    return "images/" + std::string(folder) + "/" + file;
}

std::shared_ptr<platform::Texture2D> loadSheet(std::string_view folder, const qor::Value& entry) {
    const std::string path = sheetPath(folder, entry["strFile"].asText());
    if (platform::ResourceResolver::fullPath(path).empty()) {
        echoInfo("%s", "file not exists!" + path);
        return nullptr;
    }
    return platform::Director::shared().textureCache().addImage(path);
}

// The keys of the emoticon sheets: "ani_" and a number from 0 to 17.
bool isEmoticonKey(std::string_view key) {
    constexpr std::string_view prefix = "ani_";
    if (!key.starts_with(prefix) || key.size() == prefix.size() || key.size() > prefix.size() + 2) {
        return false;
    }
    int number = 0;
    for (const char c : key.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    return number <= 17;
}

// An emoticon sheet comes from the achievement-icon host through the image fetcher, which
// hands back a picture it stored before during the call. A fetch that completes later only
// stores the picture, for the next call.
std::shared_ptr<platform::Texture2D> emoticonSheet(std::string_view key) {
    if (!isEmoticonKey(key)) {
        return nullptr;
    }
    const std::string address =
        app::URL["ACHIEVE"].asText() + "biaoqing/" + std::string(key) + ".png";
    if (!qor::resourceManager) {
        echoError("getAnimation: there is no image fetcher for %s", address);
        return nullptr;
    }
    auto stored = std::make_shared<std::string>();
    auto answering = std::make_shared<bool>(true);
    qor::resourceManager->imgFileDown(
        address, true,
        [stored, answering](const std::string& file) {
            if (*answering) {
                *stored = file;
            }
        },
        nullptr);
    *answering = false;
    if (stored->empty()) {
        return nullptr;
    }
    return platform::Director::shared().textureCache().addImage(*stored);
}

// The grid area of the sheet: its rectangle, or the whole texture for an empty one.
platform::Rect gridArea(const qor::Value& entry, const platform::Texture2D& texture) {
    const qor::Value rect = entry["sRect"];
    const platform::Rect area{{rect["x"].asNumber(), rect["y"].asNumber()},
                              {rect["width"].asNumber(), rect["height"].asNumber()}};
    if (area.size.width == 0 && area.size.height == 0) {
        return {{0, 0}, texture.size()};
    }
    return area;
}

std::vector<int> frameNumbers(std::int64_t total, const std::optional<std::vector<int>>& list) {
    std::vector<int> numbers;
    if (!list) {
        for (int k = 0; k < total; ++k) {
            numbers.push_back(k);
        }
        return numbers;
    }
    for (const int k : *list) {
        if (k > total - 1) {
            break;
        }
        numbers.push_back(k);
    }
    return numbers;
}

// Frame numbers count from 0: a list with a negative one is refused.
bool isFrameListUsable(std::string_view key, const std::optional<std::vector<int>>& list) {
    if (!list) {
        return true;
    }
    for (const int k : *list) {
        if (k < 0) {
            echoError("getAnimationWithFrameList: the frame list of %s holds the frame %d",
                      std::string(key), k);
            return false;
        }
    }
    return true;
}

platform::AnimationPtr cutSheet(const qor::Value& entry,
                                const std::shared_ptr<platform::Texture2D>& texture,
                                const std::optional<std::vector<int>>& frameList) {
    const std::int64_t columns = std::max<std::int64_t>(1, entry["nWFrames"].asInteger());
    const std::int64_t rows = std::max<std::int64_t>(1, entry["nHFrames"].asInteger());
    const platform::Rect area = gridArea(entry, *texture);
    const double width = std::floor(area.size.width / static_cast<double>(columns));
    const double height = std::floor(area.size.height / static_cast<double>(rows));
    std::vector<platform::SpriteFramePtr> frames;
    for (const int k : frameNumbers(entry["nTotal"].asInteger(), frameList)) {
        const platform::Rect rect{{area.origin.x + width * static_cast<double>(k % columns),
                                   area.origin.y + height * static_cast<double>(k / columns)},
                                  {width, height}};
        frames.push_back(platform::SpriteFrame::create(texture, rect));
    }
    return platform::Animation::create(std::move(frames), entry["nDuration"].asNumber() / 1000);
}

}  // namespace

platform::AnimationPtr getAnimationWithFrameList(std::string_view cacheName, std::string_view key,
                                                 std::string_view folder,
                                                 const std::optional<std::vector<int>>& frameList) {
    auto& cache = platform::Director::shared().animationCache();
    if (auto cached = cache.animationByName(cacheName)) {
        return cached;
    }
    if (!pic_table_animation.isTable() || !isFrameListUsable(key, frameList)) {
        return nullptr;
    }
    const qor::Value entry = pic_table_animation[key];
    std::shared_ptr<platform::Texture2D> texture;
    if (entry.isTable()) {
        texture = loadSheet(folder, entry);
    }
    if (!texture) {
        texture = emoticonSheet(key);
    }
    if (!texture || !entry.isTable()) {
        return nullptr;
    }
    auto animation = cutSheet(entry, texture, frameList);
    cache.addAnimation(animation, std::string(cacheName));
    return animation;
}

platform::AnimationPtr getAnimation(std::string_view name, std::string_view folder) {
    return getAnimationWithFrameList(name, name, folder);
}

}  // namespace qorFW
