#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace app {

// The page of a compiled-in game module: the room's name, the player's coins and a back button
// that asks the module's logic to leave the game (judgeExitGame).
class BuiltInGameView : public qorFW::BaseView {
  public:
    BuiltInGameView(const std::string& pageName, const std::string& moduleName,
                    const qor::Value& initParam);

    void onInitView() override;
    void onPressKeyBack() override;

  private:
    void leave();
};

}  // namespace app
