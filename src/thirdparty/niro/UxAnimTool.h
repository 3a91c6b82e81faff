#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/actions/Action.h"
#include "platform/core/Value.h"
#include "platform/scene/Animation.h"

namespace platform {
class Scene;
}

namespace thirdparty::niro {

// The partner's frame animations: a sheet under "thirdparty/" (its frame list "<sheet>.plist"
// and its picture "<sheet>.<extension>") whose frames are named prefix + running number +
// ".png".
class UxAnimTool {
  public:
    // Seconds each frame is shown.
    static constexpr double kFrameSeconds = 0.3;

    // From `first` on, every frame that exists, stopping also after `last` when `last` is above
    // 1. The second argument has no effect. The sheet's frames leave the frame cache afterwards;
    // the animation keeps those it took.
    platform::AnimationPtr CreateAnimByPng(std::string_view sheet = "SplashScreen",
                                           const qor::Value& ignored = {},
                                           std::string_view extension = "png",
                                           std::string_view prefix = {}, int first = 1,
                                           int last = 100, bool restore = false);
    // The same animation repeated for ever.
    platform::ActionPtr CreateRptAnimByPng(std::string_view sheet = "SplashScreen",
                                           const qor::Value& ignored = {},
                                           std::string_view extension = "png",
                                           std::string_view prefix = {}, int first = 1,
                                           int last = 100, bool restore = false);
    // Plays the "SplashScreen" animation once over the scene (the running one when none is
    // given), centred at z-order 1000, then removes it and calls `callback`.
    void PlayStartSplash(std::shared_ptr<platform::Scene> scene, std::function<void()> callback);

    qor::Value data = qor::Value::table();
};

}  // namespace thirdparty::niro
