#pragma once

#include <optional>
#include <string_view>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/SceneManager.h"

namespace moduleMarvessaLobby {

// Where a popup is placed: at the display centre with an offset, or where its layout places it.
enum class Placement { Centre, Default };

// What an opener puts together for its page: names, layout, the field that keeps the page,
// whether its removal clears that field, whether the opener first removes an open popup of the
// same name, and how it is shown. Built with the chained setters below.
struct LobbyPageDefinition {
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

    LobbyPageDefinition clearing() const;
    LobbyPageDefinition replacing() const;
    LobbyPageDefinition noTarget() const;
    LobbyPageDefinition offset(double x, double y) const;
    // Popup options over the scene manager's defaults.
    LobbyPageDefinition noMaskClose() const;
    LobbyPageDefinition toView() const;
    LobbyPageDefinition blockTouch() const;
    // No mask under the popup: touches beside it reach the page below.
    LobbyPageDefinition passTouch() const;
    LobbyPageDefinition dark() const;
    LobbyPageDefinition block() const;
    LobbyPageDefinition slide(std::string_view kind) const;
    LobbyPageDefinition top() const;
    LobbyPageDefinition zorder(int order) const;
};

// A layout page; `ccbFileName` empty for a page built in code.
LobbyPageDefinition page(std::string_view pageName, std::string_view ccbFileName,
                         std::string_view ccbController, LobbyLogic::PagePtr LobbyLogic::*field);

namespace pages {

extern const LobbyPageDefinition LoginSelectedLayer;
extern const LobbyPageDefinition DengLuShouJiLayer;
extern const LobbyPageDefinition DengLuJiangLiLayer;
extern const LobbyPageDefinition TuiSongZhanShiLayer;
extern const LobbyPageDefinition TouXiangGengXinLayer;
extern const LobbyPageDefinition NewSafeScene;
extern const LobbyPageDefinition ShopScene;
extern const LobbyPageDefinition ChoosePayType;
extern const LobbyPageDefinition MonthCardLayer;
extern const LobbyPageDefinition MiniGameShopScene;
extern const LobbyPageDefinition AwardExchangeScene;
extern const LobbyPageDefinition NewAwardExchangeSceneExtra;
extern const LobbyPageDefinition TaskScene;
extern const LobbyPageDefinition RankListScene;
extern const LobbyPageDefinition BindingLayer;
extern const LobbyPageDefinition PersonalInfoLayer;
extern const LobbyPageDefinition LobbyCommonPopupLayer;
extern const LobbyPageDefinition MonthCardPopup;
extern const LobbyPageDefinition RechargePopup;
extern const LobbyPageDefinition CustomerService;
extern const LobbyPageDefinition ValidIdentifyInfoPopup;
extern const LobbyPageDefinition TaskTips;
extern const LobbyPageDefinition LobbyHelpLayer;
extern const LobbyPageDefinition ExchangeConfirmBox;
extern const LobbyPageDefinition LobbyAnnouncementLayer;
extern const LobbyPageDefinition AssistantLayer;
extern const LobbyPageDefinition LobbyConfirmPopupLayer;
extern const LobbyPageDefinition LobbySettingLayer;
// The world chat: its horizontal rows and its vertical bubbles.
extern const LobbyPageDefinition WorldChannel;
extern const LobbyPageDefinition WorldChannelVertical;
extern const LobbyPageDefinition LobbyFreeCoinLayer;

extern const LobbyPageDefinition LoadingScene;
extern const LobbyPageDefinition LoadingSceneLandscape;
extern const LobbyPageDefinition LobbyScene;
extern const LobbyPageDefinition HuoDongScene;
extern const LobbyPageDefinition WebViewPortrait;
extern const LobbyPageDefinition SiRenPaiJuScene;
extern const LobbyPageDefinition CreatePaiJuLayer;
extern const LobbyPageDefinition ScoreLogScene;
extern const LobbyPageDefinition MonkeyActivity;
extern const LobbyPageDefinition MonkeyActivityGuide;
extern const LobbyPageDefinition MonkeyActivityRule;
extern const LobbyPageDefinition MonkeyActivityDisclaimer;
extern const LobbyPageDefinition MonkeyActivityRecord;
extern const LobbyPageDefinition MonkeyActivityAward;
extern const LobbyPageDefinition MonkeyActivityTips;

extern const LobbyPageDefinition GongGaoLayer;
extern const LobbyPageDefinition PayTyperLayer;
extern const LobbyPageDefinition QianDaoLayerNew;
extern const LobbyPageDefinition ChongZhiJiangLiLayer;
extern const LobbyPageDefinition MeiRiBiZuoLayer;
extern const LobbyPageDefinition LowMoneyMsgBoxLayer;
extern const LobbyPageDefinition FreeCoinLayer;
extern const LobbyPageDefinition StreetExchangeLayer;
extern const LobbyPageDefinition MiniGameList;
extern const LobbyPageDefinition GamePageList;
extern const LobbyPageDefinition NewHelpScene;
extern const LobbyPageDefinition HelpScene;
extern const LobbyPageDefinition VipShopScene;
extern const LobbyPageDefinition GoldExchangeScene;
extern const LobbyPageDefinition PromotionScene;
extern const LobbyPageDefinition ActivationCodeScene;
extern const LobbyPageDefinition PokerKingScene;

// The definition whose removal clears a field for that page name; nullptr when none does.
const LobbyPageDefinition* clearingDefinition(std::string_view pageName);

// Registers the lobby's pages: the common popup, and the pages whose screens are not built yet,
// each opened as a page of its own name with an empty view and controller that say so in the log.
// The page shows the placeholder panel, built in code: its layout is not part of the resources.
bool isWaitingScreen(std::string_view pageName);
void registerLobbyScreens();

}  // namespace pages

}  // namespace moduleMarvessaLobby
