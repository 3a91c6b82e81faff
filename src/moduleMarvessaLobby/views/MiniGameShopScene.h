#pragma once

#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The one-box quick shop inside a landscape game: the coin box the application controller chose
// for the running game, with its grade title, coins, bonus and deal badge. It stays open under
// the pay-method chooser.
class MiniGameShopScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MiniGameShopScene";
    static constexpr const char* kSpecialPicture =
        "images/ShangCheng/mini_game_shop_icon_special.png";
    static constexpr double kNoBonusShift = 40;

    MiniGameShopScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onPressBuy();
    void onPressBack();

  private:
    void showTitle(const qor::Value& box);
    void showCoins(const qor::Value& box);
    void showBadge(const qor::Value& box);
    void fetchIcon(const qor::Value& box);

    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
