#include "qorFW/BaseFunctions/FrameAnimations.h"

#include <algorithm>

#include "platform/scene/Director.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"

qor::Value anipaytable;

namespace qorFW {
namespace {

constexpr double kCreatedFrameSeconds = 0.1;

}  // namespace

platform::AnimationPtr getAnimation2(std::string_view name, std::string_view folder) {
    auto& cache = platform::Director::shared().animationCache();
    if (auto cached = cache.animationByName(name)) {
        return cached;
    }
    const qor::Value entry = anipaytable[name];
    if (!anipaytable.isTable() || folder.empty() || !entry.isTable()) {
        return nullptr;
    }
    const std::string prefix = "images/" + std::string(folder) + "/" + std::string(name) + "_";
    const std::string fileType = entry["fileType"].asText();
    std::vector<platform::SpriteFramePtr> frames;
    for (std::int64_t i = 0; i < entry["nTotal"].asInteger(); ++i) {
        if (auto frame = platform::SpriteFrame::fromImage(prefix + std::to_string(i) + fileType)) {
            frames.push_back(std::move(frame));
        }
    }
    auto animation =
        platform::Animation::create(std::move(frames), entry["nDuration"].asNumber() / 1000);
    cache.addAnimation(animation, std::string(name));
    return animation;
}

platform::AnimationPtr createAnimation(std::size_t lastIndex,
                                       const std::vector<std::string>& names) {
    std::vector<platform::SpriteFramePtr> frames;
    const std::size_t count = std::min(lastIndex + 1, names.size());
    for (std::size_t k = 0; k < count; ++k) {
        const auto sprite = createSpt(names[k]);
        frames.push_back(platform::SpriteFrame::create(sprite->texture(), sprite->textureRect()));
    }
    return platform::Animation::create(std::move(frames), kCreatedFrameSeconds);
}

}  // namespace qorFW
