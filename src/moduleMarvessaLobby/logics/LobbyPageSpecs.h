#pragma once

#include <optional>
#include <string_view>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/SceneManager.h"

namespace moduleMarvessaLobby {

// Where a popup is placed: at the display centre with an offset, or at the framework's target.
enum class Placement { Centre, Default };

// What an opener puts together for its page: names, layout, the field that keeps the page,
// whether its removal clears that field, whether the opener first removes an open popup of the
// same name, and how it is shown. Built with the chained setters below.
struct LobbyPageSpec {
    std::string_view pageName;
    // Empty for a page built in code.
    std::string_view ccbFileName;
    std::string_view ccbController;
    LobbyLogic::PagePtr LobbyLogic::*field = nullptr;
    bool clears = false;
    bool replaces = false;
    qorFW::PopupOptions popup;
    Placement placement = Placement::Centre;
    double offsetX = 0;
    double offsetY = 0;
    // The option slideIn of a scene page; empty for the framework's default.
    std::string_view slideIn;

    LobbyPageSpec clearing() const;
    LobbyPageSpec replacing() const;
    LobbyPageSpec noTarget() const;
    LobbyPageSpec offset(double x, double y) const;
    // Popup options over the scene manager's defaults.
    LobbyPageSpec noMaskClose() const;
    LobbyPageSpec toView() const;
    LobbyPageSpec blockTouch() const;
    LobbyPageSpec dark() const;
    LobbyPageSpec block() const;
    LobbyPageSpec slide(std::string_view kind) const;
    LobbyPageSpec top() const;
};

// A layout page; `ccbFileName` empty for a page built in code.
LobbyPageSpec page(std::string_view pageName, std::string_view ccbFileName,
                   std::string_view ccbController, LobbyLogic::PagePtr LobbyLogic::*field);

namespace pages {

extern const LobbyPageSpec LoginSelectedLayer;
extern const LobbyPageSpec DengLuShouJiLayer;
extern const LobbyPageSpec DengLuJiangLiLayer;
extern const LobbyPageSpec TuiSongZhanShiLayer;
extern const LobbyPageSpec TouXiangGengXinLayer;
extern const LobbyPageSpec NewSafeScene;
extern const LobbyPageSpec ShopScene;
extern const LobbyPageSpec MiniGameShopScene;
extern const LobbyPageSpec AwardExchangeScene;
extern const LobbyPageSpec NewAwardExchangeSceneExtra;
extern const LobbyPageSpec TaskScene;
extern const LobbyPageSpec RankListScene;
extern const LobbyPageSpec BindingLayer;
extern const LobbyPageSpec PersonalInfoLayer;
extern const LobbyPageSpec LobbyCommonPopupLayer;
extern const LobbyPageSpec MonthCardPopup;
extern const LobbyPageSpec RechargePopup;
extern const LobbyPageSpec CustomerService;
extern const LobbyPageSpec ValidIdentifyInfoPopup;
extern const LobbyPageSpec TaskTips;
extern const LobbyPageSpec LobbyHelpLayer;
extern const LobbyPageSpec ExchangeConfirmBox;
extern const LobbyPageSpec LobbyAnnouncementLayer;
extern const LobbyPageSpec LobbySettingLayer;
extern const LobbyPageSpec LobbyFreeCoinLayer;

extern const LobbyPageSpec LoadingScene;
extern const LobbyPageSpec LoadingSceneLandscape;
extern const LobbyPageSpec LobbyScene;
extern const LobbyPageSpec HuoDongScene;
extern const LobbyPageSpec WebViewPortrait;
extern const LobbyPageSpec SiRenPaiJuScene;
extern const LobbyPageSpec CreatePaiJuLayer;
extern const LobbyPageSpec ScoreLogScene;
extern const LobbyPageSpec MonkeyActivity;

extern const LobbyPageSpec GongGaoLayer;
extern const LobbyPageSpec PayTyperLayer;
extern const LobbyPageSpec QianDaoLayerNew;
extern const LobbyPageSpec ChongZhiJiangLiLayer;
extern const LobbyPageSpec MeiRiBiZuoLayer;
extern const LobbyPageSpec LowMoneyMsgBoxLayer;
extern const LobbyPageSpec FreeCoinLayer;
extern const LobbyPageSpec StreetExchangeLayer;
extern const LobbyPageSpec MiniGameList;
extern const LobbyPageSpec GamePageList;
extern const LobbyPageSpec NewHelpScene;
extern const LobbyPageSpec HelpScene;
extern const LobbyPageSpec VipShopScene;
extern const LobbyPageSpec GoldExchangeScene;
extern const LobbyPageSpec PromotionScene;
extern const LobbyPageSpec ActivationCodeScene;
extern const LobbyPageSpec PokerKingScene;

// The spec whose removal clears a field for that page name; nullptr when none does.
const LobbyPageSpec* clearingSpec(std::string_view pageName);

// Registers the lobby's pages: the common popup, and the pages whose screens are not built yet,
// each opened as a page of its own name with an empty view and controller that say so in the log.
void registerLobbyScreens();

}  // namespace pages

}  // namespace moduleMarvessaLobby
