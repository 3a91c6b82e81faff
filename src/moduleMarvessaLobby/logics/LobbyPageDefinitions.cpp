/*
 * Builds the table of pages the lobby can open and ties page names to the screens behind them.
 * Each definition starts in page() and passes through chained setters, which return changed
 * copies, so a finished constant is a plain record for an opener to read. The page name is the
 * shared key: clearingDefinition uses it to find the field to reset when a page is removed,
 * isWaitingScreen to recognise a placeholder page, and registerLobbyScreens to bind view and
 * controller classes under the module name. A name must therefore be spelled alike in the
 * definition, the waiting list and the registration, and registration has to run before a page is
 * opened by name.
 */
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"

#include "moduleMarvessaLobby/ctrllers/LobbyCommonPopupLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LobbyPlaceholderCtrller.h"
#include "moduleMarvessaLobby/ctrllers/WorldChannelCtrller.h"
#include "moduleMarvessaLobby/views/ActivityScreens.h"
#include "moduleMarvessaLobby/views/ExchangeScreens.h"
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "moduleMarvessaLobby/views/LobbyPopupScreens.h"
#include "moduleMarvessaLobby/views/MainRoadScreens.h"
#include "moduleMarvessaLobby/views/MonkeyEventScreens.h"
#include "moduleMarvessaLobby/views/OfferScreens.h"
#include "moduleMarvessaLobby/views/PhoneAccountScreens.h"
#include "moduleMarvessaLobby/views/PopupChainScreens.h"
#include "moduleMarvessaLobby/views/PrivateRoomScreens.h"
#include "moduleMarvessaLobby/views/SafeBoxScreens.h"
#include "moduleMarvessaLobby/views/ShopScreens.h"
#include "moduleMarvessaLobby/views/TaskScreens.h"
#include "moduleMarvessaLobby/views/WorldChannel.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {
namespace {

// The layer order of popups that lie above everything.
constexpr int kTop = 9999;

}  // namespace

// ---- building ---------------------------------------------------------------------------------

LobbyPageDefinition page(std::string_view pageName, std::string_view ccbFileName,
                         std::string_view ccbController, LobbyLogic::PagePtr LobbyLogic::*field) {
    // What is not set here keeps the struct's defaults: no clearing, no replacing, placement at
    // the centre with offset 0, 0, and the popup options as the scene manager has them. The three
    // texts are kept as views, so the caller must pass text that outlives the definition, such as
    // the string literals below; a temporary std::string would leave them dangling.
    LobbyPageDefinition def;
    def.pageName = pageName;
    def.ccbFileName = ccbFileName;
    def.ccbController = ccbController;
    def.field = field;
    return def;
}

// Like the other setters it leaves its own object alone and returns a changed copy, so a call
// whose result is dropped has no effect. Without this flag clearingDefinition skips the definition
// even when the name matches.
LobbyPageDefinition LobbyPageDefinition::clearing() const {
    LobbyPageDefinition def = *this;
    def.clears = true;
    return def;
}

// Independent of clearing(): this one concerns the moment of opening, the other the moment of
// removal. With both set, the old page has to be gone before the new one is stored, because its
// removal resets the same field.
LobbyPageDefinition LobbyPageDefinition::replacing() const {
    LobbyPageDefinition def = *this;
    def.replaces = true;
    return def;
}

// Switches placement only and leaves the offsets as they are. Not calling it means Centre, so a
// full-screen page that relies on its own layout position must ask for this.
LobbyPageDefinition LobbyPageDefinition::noTarget() const {
    LobbyPageDefinition def = *this;
    def.placement = Placement::Default;
    return def;
}

// Replaces both offsets at once and does not add to earlier ones: offset(0, -50).offset(0, -40)
// ends at -40. Placement is not touched, and the offset is described only for Placement::Centre.
LobbyPageDefinition LobbyPageDefinition::offset(double x, double y) const {
    LobbyPageDefinition def = *this;
    def.offsetX = x;
    def.offsetY = y;
    return def;
}

// Turns the option off explicitly. A definition that leaves this out takes the scene manager's
// default for taps on the mask.
LobbyPageDefinition LobbyPageDefinition::noMaskClose() const {
    LobbyPageDefinition def = *this;
    def.popup.clickMaskToClose = false;
    return def;
}

LobbyPageDefinition LobbyPageDefinition::toView() const {
    LobbyPageDefinition def = *this;
    def.popup.isAddToView = true;
    return def;
}

// Writes the same option as passTouch(), so if both stand in one chain the later one wins. With
// neither, the scene manager's default applies.
LobbyPageDefinition LobbyPageDefinition::blockTouch() const {
    LobbyPageDefinition def = *this;
    def.popup.isBlockTouch = true;
    return def;
}

// Not the same as leaving blockTouch() out: it forces false, where silence would hand the choice
// to the scene manager's default.
LobbyPageDefinition LobbyPageDefinition::passTouch() const {
    LobbyPageDefinition def = *this;
    def.popup.isBlockTouch = false;
    return def;
}

LobbyPageDefinition LobbyPageDefinition::dark() const {
    LobbyPageDefinition def = *this;
    def.popup.isDark = true;
    return def;
}

// Sets popup.block, a separate option from the isBlockTouch that blockTouch() sets; neither
// implies the other.
LobbyPageDefinition LobbyPageDefinition::block() const {
    LobbyPageDefinition def = *this;
    def.popup.block = true;
    return def;
}

// Fills the slideIn of the popup options. The struct has a second slideIn of its own, meant for
// scene pages, and this setter leaves that one as it was. The conversion to std::string has to be
// written out because a string_view does not convert to one implicitly.
LobbyPageDefinition LobbyPageDefinition::slide(std::string_view kind) const {
    LobbyPageDefinition def = *this;
    def.popup.slideIn = std::string(kind);
    return def;
}

// Shorthand for zorder(kTop), so top() and the zorder(9999) written out in some definitions give
// the same layer. Changing kTop alone would move only the pages that use top().
LobbyPageDefinition LobbyPageDefinition::top() const {
    return zorder(kTop);
}

// The last call in a chain decides, and top() counts as such a call: top().zorder(5) ends at 5.
LobbyPageDefinition LobbyPageDefinition::zorder(int order) const {
    LobbyPageDefinition def = *this;
    def.popup.zorder = order;
    return def;
}

}  // namespace moduleMarvessaLobby

namespace moduleMarvessaLobby::pages {
namespace {

using L = LobbyLogic;

}  // namespace

// ---- popups -----------------------------------------------------------------------------------

const LobbyPageDefinition LoginSelectedLayer =
    page("LoginSelectedLayer", "interfaces/LoginSelected.ccbi", "loginSelectedController",
         &L::loginSelectedLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .dark()
        .top();

// These constants get external linkage from their extern declarations in the header; a
// namespace-scope const without one would be private to this source file. They are filled by
// ordinary function calls at start-up, so static initialisers in other source files must not read
// them, since the order between source files is not fixed.
const LobbyPageDefinition DengLuShouJiLayer =
    page("DengLuShouJiLayer", "interfaces/ZhangHaoDengLu.ccbi", "MobileLogin",
         &L::dengLuShouJiLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// Sets neither toView() nor top(), so both the parent it is added to and its layer order are left
// to the scene manager.
const LobbyPageDefinition DengLuJiangLiLayer =
    page("DengLuJiangLiLayer", "interfaces/DengLuJiangLi.ccbi", "loginReward",
         &L::DengLuJiangLiLayer)
        .clearing()
        .noMaskClose()
        .blockTouch()
        .dark();

const LobbyPageDefinition TuiSongZhanShiLayer =
    page("TuiSongZhanShiLayer", "interfaces/TuiSongZhanShi.ccbi", "TuiSong",
         &L::TuiSongZhanShiLayer)
        .clearing()
        .noMaskClose()
        .dark();

// Only clearing is set: the page is centred with no offset, and mask, touch and darkening all
// follow the scene manager's defaults.
const LobbyPageDefinition TouXiangGengXinLayer =
    page("TouXiangGengXinLayer", "interfaces/TouXiangGengXin.ccbi", "TouXiangGengXin",
         &L::TouXiangGengXinLayer)
        .clearing();

// replacing() keeps a second opening from stacking another copy on the first: the open popup of
// this name is removed before the new one is shown.
const LobbyPageDefinition NewSafeScene =
    page("NewSafeScene", "interfaces/Safe.ccbi", "safeController", &L::newSafeScene)
        .replacing()
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// Shown 50 units off the display centre on the y axis: page() starts at offset 0, 0 with
// Placement::Centre, and offset(0, -50) changes only the numbers. VipShopScene below uses the same
// page name and the same field with another layout.
const LobbyPageDefinition ShopScene =
    page("ShopScene", "interfaces/LobbyShop.ccbi", "lobbyShopController", &L::shopScene)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top()
        .offset(0, -50);

const LobbyPageDefinition MiniGameShopScene =
    page("MiniGameShopScene", "interfaces/MiniGameShop.ccbi", "miniGameShopController",
         &L::miniGameShopScene)
        .replacing()
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .top();

const LobbyPageDefinition AwardExchangeScene =
    page("AwardExchangeScene", "interfaces/AwardActivity.ccbi", "awardActivityController",
         &L::awardExchangeScene)
        .clearing()
        .noMaskClose()
        .blockTouch()
        .dark();

const LobbyPageDefinition NewAwardExchangeSceneExtra =
    page("NewAwardExchangeSceneExtra", "interfaces/AwardExchange.ccbi", "awardExchangeController",
         &L::newAwardExchangeSceneExtra)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

const LobbyPageDefinition TaskScene =
    page("TaskScene", "interfaces/LobbyTask.ccbi", "lobbyTaskController", &L::taskScene)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark();

// Has no clearing(), so clearingDefinition("RankListScene") gives nullptr although the definition
// is in its list. Code that reads rankListScene cannot count on this table to have it reset.
const LobbyPageDefinition RankListScene =
    page("RankListScene", "interfaces/LobbyRank.ccbi", "lobbyRankController", &L::rankListScene)
        .noMaskClose()
        .toView()
        .dark()
        .top();

const LobbyPageDefinition BindingLayer =
    page("BindingLayer", "interfaces/Binding.ccbi", "bindingController", &L::bindingLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

const LobbyPageDefinition PersonalInfoLayer =
    page("PersonalInfoLayer", "interfaces/PersonalInfo.ccbi", "personalInfoController",
         &L::personalInfoLayer)
        .replacing()
        .clearing()
        .noMaskClose()
        .toView()
        .dark()
        .top();

// Shares page name, controller name and field with MonthCardPopup. The registry sees one page
// under this name, so a single view and controller class serves both layouts and must cope with
// either.
const LobbyPageDefinition LobbyCommonPopupLayer =
    page("LobbyCommonPopupLayer", "interfaces/LobbyCommonPopup.ccbi", "lobbyCommonPopupController",
         &L::lobbyCommonPopupLayer)
        .clearing()
        .blockTouch();

// The page name is deliberately that of the common popup, not the name of this constant. Looking
// up "MonthCardPopup" in clearingDefinition finds nothing, while "LobbyCommonPopupLayer" resets
// the field both definitions use. It differs from the common popup in its layout and in turning
// off closing by a tap on the mask.
const LobbyPageDefinition MonthCardPopup =
    page("LobbyCommonPopupLayer", "interfaces/MonthCardPopup.ccbi", "lobbyCommonPopupController",
         &L::lobbyCommonPopupLayer)
        .clearing()
        .noMaskClose()
        .blockTouch();

// Does not clear, so a lookup by its name gives nullptr and rechargePopup is not reset through
// this table.
const LobbyPageDefinition RechargePopup = page("RechargePopup", "interfaces/RechargePopup.ccbi",
                                               "rechargePopupController", &L::rechargePopup)
                                              .blockTouch();

const LobbyPageDefinition CustomerService =
    page("CustomerService", "interfaces/CustomerService.ccbi", "customerServiceController",
         &L::customerService)
        .clearing()
        .noMaskClose()
        .blockTouch()
        .dark();

const LobbyPageDefinition ValidIdentifyInfoPopup =
    page("ValidIdentifyInfoPopup", "interfaces/ValidIdentifyInfoPopup.ccbi",
         "validIdentifyInfoPopupController", &L::validIdentifyInfoPopup)
        .clearing()
        .noMaskClose()
        .blockTouch();

const LobbyPageDefinition TaskTips =
    page("TaskTips", "interfaces/TaskTips.ccbi", "taskTipsController", &L::taskTips)
        .clearing()
        .toView()
        .blockTouch();

const LobbyPageDefinition LobbyHelpLayer =
    page("LobbyHelpLayer", "interfaces/LobbyHelp.ccbi", "lobbyHelpController", &L::lobbyHelpLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// Leaves out noMaskClose(), so whether a tap on the mask dismisses it depends on the scene
// manager's default. The page name, the layout and the controller name all differ here; the name
// is the one used for lookups.
const LobbyPageDefinition ExchangeConfirmBox =
    page("ExchangeConfirmBox", "interfaces/PayGolds.ccbi", "payGoldsController",
         &L::ExchangeConfirmBox)
        .replacing()
        .clearing()
        .toView()
        .blockTouch()
        .top();

// The page name "ChoosePayType" and the field choosePayTypeLayer differ in spelling; only the page
// name counts for lookups and registration.
const LobbyPageDefinition ChoosePayType =
    page("ChoosePayType", "interfaces/LobbyShopChoosePayType.ccbi",
         "lobbyShopChoosePayTypeController", &L::choosePayTypeLayer)
        .replacing()
        .clearing()
        .toView()
        .blockTouch()
        .zorder(9999);

const LobbyPageDefinition MonthCardLayer =
    page("MonthCardLayer", "interfaces/MonthCard.ccbi", "MonthCardController", &L::MonthCardLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark();

const LobbyPageDefinition LobbyAnnouncementLayer =
    page("LobbyAnnouncementLayer", "interfaces/LobbyAnnouncement_1.77.ccbi",
         "lobbyAnnouncementController", &L::lobbyAnnouncementLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .slide("center")
        .top();

const LobbyPageDefinition AssistantLayer = page("AssistantLayer", "interfaces/AssistantLayer.ccbi",
                                                "assistantController", &L::assistantLayer)
                                               .clearing()
                                               .blockTouch();

// Listed in kWaiting, so the name is bound to the placeholder classes for now. The definition
// still decides the field, the clearing and the popup options.
const LobbyPageDefinition LobbyConfirmPopupLayer =
    page("LobbyConfirmPopupLayer", "interfaces/LobbyConfirmPopup.ccbi",
         "lobbyConfirmPopupController", &L::lobbyConfirmPopupLayer)
        .clearing()
        .noMaskClose()
        .blockTouch();

const LobbyPageDefinition LobbySettingLayer =
    page("LobbySettingLayer", "interfaces/LobbySetting.ccbi", "lobbySettingController",
         &L::lobbySettingLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

const LobbyPageDefinition LobbyFreeCoinLayer =
    page("LobbyFreeCoinLayer", "interfaces/LobbyFreeCoin.ccbi", "lobbyFreeCoinController",
         &L::lobbyFreeCoinLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// The horizontal and the vertical chat share the name "WorldChannel", the controller name and the
// field, so one registration covers both and the field holds a page of either layout.
const LobbyPageDefinition WorldChannel =
    page("WorldChannel", "interfaces/WorldChannel.ccbi", "WorldChannelCtrller", &L::worldChannel)
        .clearing()
        .toView()
        .blockTouch()
        .top();

// Not in the list of clearingDefinition and does not need to be: a lookup of "WorldChannel" finds
// the horizontal definition, which names the same field. If this one ever gets its own page name
// or field, it must be added to that list.
const LobbyPageDefinition WorldChannelVertical =
    page("WorldChannel", "interfaces/WorldChannel_v.ccbi", "WorldChannelCtrller", &L::worldChannel)
        .clearing()
        .toView()
        .blockTouch()
        .top();

// ---- scenes -----------------------------------------------------------------------------------

const LobbyPageDefinition LoadingScene =
    page("LoadingScene", "interfaces/LobbyLoading.ccbi", "lobbyLoadingController", &L::loadingScene)
        .clearing()
        .noTarget();

// Same page name and field as LoadingScene, but another layout and controller name. Since both
// clear the same field, it makes no difference to the reset that a lookup of "LoadingScene" stops
// at the portrait entry.
const LobbyPageDefinition LoadingSceneLandscape =
    page("LoadingScene", "interfaces/LobbyLoadingLandscape.ccbi", "LobbyLoadingLandscapeController",
         &L::loadingScene)
        .clearing()
        .noTarget();

const LobbyPageDefinition LobbyScene =
    page("LobbyScene", "interfaces/LobbyScene.ccbi", "lobbySceneController", &L::lobbyScene)
        .clearing()
        .noTarget();

// The page name is HuoDongScene but the page is kept in noticeScene. It does not clear, unlike
// WebViewPortrait below, so the table gives no field to reset for it.
const LobbyPageDefinition HuoDongScene =
    page("HuoDongScene", "interfaces/WebView.ccbi", "webViewControll", &L::noticeScene).noTarget();

const LobbyPageDefinition WebViewPortrait =
    page("WebViewPortrait", "interfaces/WebViewPortrait.ccbi", "webViewPortraitControll",
         &L::webViewPortrait)
        .clearing()
        .noTarget();

const LobbyPageDefinition SiRenPaiJuScene =
    page("SiRenPaiJuScene", "interfaces/SiRenPaiJu.ccbi", "SiRenPaiJu", &L::SiRenPaiJuLayer)
        .noTarget();

const LobbyPageDefinition CreatePaiJuLayer =
    page("CreatePaiJuLayer", "interfaces/CreatePaiJu.ccbi", "CreatePaiJu", &L::createPaiJuLayer)
        .noTarget();

// Kept in the same field as CreatePaiJuLayer, so a set createPaiJuLayer does not by itself tell
// which of the two pages it holds.
const LobbyPageDefinition ScoreLogScene =
    page("ScoreLogScene", "interfaces/ScoreLog.ccbi", "ScoreLog", &L::createPaiJuLayer).noTarget();

const LobbyPageDefinition MonkeyActivity = page("MonkeyActivity", "interfaces/MonkeyActivity.ccbi",
                                                "monkeyActivityController", &L::monkeyActivity)
                                               .clearing()
                                               .noTarget();

// Lies on layer 9999 yet lets touches beside it through, so the page under the guide can still be
// used while it is shown.
const LobbyPageDefinition MonkeyActivityGuide =
    page("MonkeyActivityGuide", "interfaces/MonkeyActivityGuide.ccbi",
         "monkeyActivityGuideController", &L::monkeyActivityGuide)
        .clearing()
        .noMaskClose()
        .toView()
        .passTouch()
        .zorder(9999);

// Combines noTarget() with popup options: placement and popup options are separate parts of the
// record, so its layout decides the position while mask, touch and layer are set as for the other
// popups.
const LobbyPageDefinition MonkeyActivityRule =
    page("MonkeyActivityRule", "interfaces/MonkeyActivityRule.ccbi", "monkeyActivityRuleController",
         &L::monkeyActivityRule)
        .clearing()
        .noTarget()
        .noMaskClose()
        .toView()
        .blockTouch()
        .zorder(9999);

const LobbyPageDefinition MonkeyActivityDisclaimer =
    page("MonkeyActivityDisclaimer", "interfaces/MonkeyActivityDisclaimer.ccbi",
         "monkeyActivityDisclaimerController", &L::monkeyActivityDisclaimer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .zorder(9999);

const LobbyPageDefinition MonkeyActivityRecord =
    page("MonkeyActivityRecord", "interfaces/MonkeyActivityRecord.ccbi",
         "monkeyActivityRecordController", &L::monkeyActivityRecord)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .zorder(9999);

const LobbyPageDefinition MonkeyActivityAward =
    page("MonkeyActivityAward", "interfaces/MonkeyActivityAward.ccbi",
         "monkeyActivityAwardController", &L::monkeyActivityAward)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .zorder(9999);

// Here clearing() stands before replacing(), the reverse of the other definitions. The order has
// no effect, since each setter writes its own member; it matters only for setters that write the
// same one.
const LobbyPageDefinition MonkeyActivityTips =
    page("MonkeyActivityTips", "interfaces/MonkeyActivityTips.ccbi", "monkeyActivityTipsController",
         &L::monkeyActivityTips)
        .clearing()
        .replacing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .zorder(9999);

// ---- pages outside the lobby's screens ---------------------------------------------------------

const LobbyPageDefinition GongGaoLayer =
    page("GongGaoLayer", "interfaces/DengLuGongGao.ccbi", "panelAnouncement", &L::GongGaoLayer)
        .noTarget();

// The page name has an "r" that the field payTypeLayer lacks. kWaiting spells it the same way, and
// the two must stay alike for the placeholder to be found.
const LobbyPageDefinition PayTyperLayer =
    page("PayTyperLayer", "interfaces/zhifuxuanzekuang.ccbi", "payController", &L::payTypeLayer)
        .noTarget();

const LobbyPageDefinition QianDaoLayerNew =
    page("QianDaoLayerNew", "interfaces/HuoDongTanChu.ccbi", "QianDao", &L::QianDaoLayerNew)
        .toView();

// No setter follows page(), so the starting values stand: centred, no offset, no clearing, and
// popup options left to the scene manager.
const LobbyPageDefinition ChongZhiJiangLiLayer =
    page("ChongZhiJiangLiLayer", "interfaces/ChongZhiJiangLi.ccbi", "ChongZhiJiangLi",
         &L::ChongZhiJiangLiLayer);

const LobbyPageDefinition MeiRiBiZuoLayer =
    page("MeiRiBiZuoLayer", "interfaces/MeiRiBiZuo.ccbi", "MeiRiBiZuo", &L::MeiRiBiZuoLayer);

const LobbyPageDefinition LowMoneyMsgBoxLayer =
    page("LowMoneyMsgBoxLayer", "interfaces/pochanmianban.ccbi", "LowMoneyMsgBoxController",
         &L::lowMoneyMsgBox)
        .toView()
        .blockTouch()
        .top();

const LobbyPageDefinition FreeCoinLayer =
    page("FreeCoinLayer", "", "", &L::FreeCoinLayer).dark().slide("bottom");

const LobbyPageDefinition StreetExchangeLayer =
    page("StreetExchangeLayer", "interfaces/JieJiDuiHuan.ccbi", "streetExchangeController",
         &L::streetExchangeLayer)
        .toView()
        .offset(0, -40);

// The one definition that uses block(). It says nothing about isBlockTouch, which keeps its
// default.
const LobbyPageDefinition MiniGameList = page("MiniGameList", "", "", &L::miniGameList).block();

const LobbyPageDefinition GamePageList =
    page("GamePageList", "", "", &L::gamePageList).slide("left");

// The null member pointer means that no field keeps this page. Code that stores or resets a page
// through `field` has to test it first, because applying a null member pointer is undefined
// behaviour. Layout and controller name are those of HuoDongScene.
const LobbyPageDefinition NewHelpScene =
    page("NewHelpScene", "interfaces/WebView.ccbi", "webViewControll", nullptr).noTarget();

const LobbyPageDefinition HelpScene =
    page("HelpScene", "interfaces/BangZhu.ccbi", "bangZhucontroll", &L::HelpScene).noTarget();

// Opens under the page name "ShopScene" and uses the field of the ShopScene definition. As it does
// not clear, clearingDefinition("ShopScene") can only return the other definition, whichever of
// the two was opened.
const LobbyPageDefinition VipShopScene =
    page("ShopScene", "interfaces/ShangDian.ccbi", "shopControll", &L::shopScene).noTarget();

const LobbyPageDefinition GoldExchangeScene =
    page("GoldExchangeScene", "interfaces/DuiHuan.ccbi", "exChangeControll", &L::goldExchangeScene)
        .noTarget();

const LobbyPageDefinition PromotionScene =
    page("PromotionScene", "interfaces/Tuiguang.ccbi", "promoteControll", &L::promotionScene)
        .noTarget();

const LobbyPageDefinition ActivationCodeScene =
    page("ActivationCodeScene", "interfaces/JiHuoMa.ccbi", "activityCodeControll",
         &L::activationCodeScene)
        .noTarget();

const LobbyPageDefinition PokerKingScene =
    page("PokerKingScene", "interfaces/PaiHangBang.ccbi", "pokerKingControll", &L::pokerKingScene)
        .noTarget();

// Works from the name alone, because several definitions may share one. The caller gets a pointer
// to a constant with static lifetime and must not delete it; the part of interest is its `field`.
const LobbyPageDefinition* clearingDefinition(std::string_view pageName) {
    // A new clearing definition has to be added here by hand, or its field is never found on
    // removal. The array holds only addresses, so it does not depend on when the definitions
    // themselves are filled.
    static const LobbyPageDefinition* const all[] = {&LoginSelectedLayer,
                                                     &DengLuShouJiLayer,
                                                     &DengLuJiangLiLayer,
                                                     &TuiSongZhanShiLayer,
                                                     &TouXiangGengXinLayer,
                                                     &NewSafeScene,
                                                     &ShopScene,
                                                     &ChoosePayType,
                                                     &MonthCardLayer,
                                                     &MiniGameShopScene,
                                                     &AwardExchangeScene,
                                                     &NewAwardExchangeSceneExtra,
                                                     &TaskScene,
                                                     &RankListScene,
                                                     &BindingLayer,
                                                     &PersonalInfoLayer,
                                                     &LobbyCommonPopupLayer,
                                                     &MonthCardPopup,
                                                     &RechargePopup,
                                                     &CustomerService,
                                                     &ValidIdentifyInfoPopup,
                                                     &TaskTips,
                                                     &LobbyHelpLayer,
                                                     &ExchangeConfirmBox,
                                                     &LobbyAnnouncementLayer,
                                                     &AssistantLayer,
                                                     &LobbyConfirmPopupLayer,
                                                     &LobbySettingLayer,
                                                     &WorldChannel,
                                                     &LobbyFreeCoinLayer,
                                                     &LoadingScene,
                                                     &LoadingSceneLandscape,
                                                     &LobbyScene,
                                                     &HuoDongScene,
                                                     &WebViewPortrait,
                                                     &SiRenPaiJuScene,
                                                     &CreatePaiJuLayer,
                                                     &ScoreLogScene,
                                                     &MonkeyActivity,
                                                     &MonkeyActivityGuide,
                                                     &MonkeyActivityRule,
                                                     &MonkeyActivityDisclaimer,
                                                     &MonkeyActivityRecord,
                                                     &MonkeyActivityAward,
                                                     &MonkeyActivityTips,
                                                     &GongGaoLayer,
                                                     &PayTyperLayer,
                                                     &QianDaoLayerNew,
                                                     &ChongZhiJiangLiLayer,
                                                     &MeiRiBiZuoLayer,
                                                     &LowMoneyMsgBoxLayer,
                                                     &FreeCoinLayer,
                                                     &StreetExchangeLayer,
                                                     &MiniGameList,
                                                     &GamePageList,
                                                     &NewHelpScene,
                                                     &HelpScene,
                                                     &VipShopScene,
                                                     &GoldExchangeScene,
                                                     &PromotionScene,
                                                     &ActivationCodeScene,
                                                     &PokerKingScene};
    for (const LobbyPageDefinition* def : all) {
        // Both tests are needed. For "ShopScene" the clearing ShopScene matches; were VipShopScene
        // listed ahead of it, the clears test would still skip that one. When two clearing
        // definitions share a name the first wins, so "LobbyCommonPopupLayer" gives
        // LobbyCommonPopupLayer and not MonthCardPopup; this is harmless as long as both name the
        // same field.
        if (def->clears && def->pageName == pageName) {
            return def;
        }
    }
    // Reached for an unknown name and also for a listed page that does not clear, such as
    // "TaskRules" or "HelpScene"; the result does not tell the two apart.
    return nullptr;
}

namespace {

// The pages whose screens are not built yet: each shows the placeholder panel.
constexpr std::string_view kWaiting[] = {"AssistantLayer",      "LobbyConfirmPopupLayer",
                                         "GongGaoLayer",        "PayTyperLayer",
                                         "QianDaoLayerNew",     "ChongZhiJiangLiLayer",
                                         "MeiRiBiZuoLayer",     "LowMoneyMsgBoxLayer",
                                         "FreeCoinLayer",       "StreetExchangeLayer",
                                         "MiniGameList",        "GamePageList",
                                         "NewHelpScene",        "HelpScene",
                                         "GoldExchangeScene",   "PromotionScene",
                                         "ActivationCodeScene", "PokerKingScene"};

}  // namespace

// Compares whole names, case included: "MiniGameList" gives true, "ShopScene" and an unknown name
// give false. It reads the same list that registerLobbyScreens registers from, so the answer and
// the placeholder registrations stay in step.
bool isWaitingScreen(std::string_view pageName) {
    for (const std::string_view name : kWaiting) {
        if (name == pageName) {
            return true;
        }
    }
    return false;
}

// Fills the shared page registry, partly here and partly through one function per group of
// screens. Every registration made directly here goes under LobbyLogic::kModuleName.
void registerLobbyScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    // The view class is written with its namespace because inside `pages` the bare name
    // LobbyCommonPopupLayer means the definition constant, which cannot serve as a type argument.
    registry.registerPage<moduleMarvessaLobby::LobbyCommonPopupLayer, LobbyCommonPopupLayerCtrller>(
        std::string(LobbyLogic::kModuleName), "LobbyCommonPopupLayer");
    registerMainRoadScreens();
    registerLobbyPopupScreens();
    // Qualified for the same reason: `pages::WorldChannel` is a constant that hides the view
    // class.
    registry.registerPage<moduleMarvessaLobby::WorldChannel, WorldChannelCtrller>(
        std::string(LobbyLogic::kModuleName), "WorldChannel");
    registerSafeBoxScreens();
    registerPhoneAccountScreens();
    registerShopScreens();
    registerPopupChainScreens();
    registerActivityScreens();
    registerTaskScreens();
    registerOfferScreens();
    registerPrivateRoomScreens();
    registerExchangeScreens();
    registerMonkeyEventScreens();
    // One view class and one controller class serve all the waiting names. When a page gets its
    // real screen, take its name out of kWaiting; otherwise this loop registers the name a second
    // time and isWaitingScreen keeps returning true for it.
    for (const std::string_view name : kWaiting) {
        registry.registerPage<LobbyPlaceholderView, LobbyPlaceholderCtrller>(
            std::string(LobbyLogic::kModuleName), std::string(name));
    }
}

}  // namespace moduleMarvessaLobby::pages
