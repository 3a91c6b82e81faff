#pragma once

#include <memory>

#include "qorFW/BaseLogic.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {

class BaseView;

// The owner of the wild-card rule tip shown before a game (layout "LaiZiTiShi"): its check mark
// stops the tip from then on; confirm starts the game, back shows the game's rules.
class LaiZiTipsBox final : public LayoutOwner {
  public:
    LaiZiTipsBox(int gameType, int level, LaiZiTipsCalls calls, std::weak_ptr<BaseView> view);

    // What follows the tip, with or without it: the robot set-up for game type 0, else the game
    // of the type and level.
    static void goOn(int gameType, int level, const LaiZiTipsCalls& calls);

  private:
    void onPressNoTipAgain();
    void onPressBack();
    void onPressConfirm();
    // Stores whether the check mark is shown, and closes the box.
    void storeAndClose();

    int gameType_ = 0;
    int level_ = 0;
    LaiZiTipsCalls calls_;
    std::weak_ptr<BaseView> view_;
};

}  // namespace qorFW
