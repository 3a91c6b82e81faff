/*
 * Builds the lobby's table of page descriptions and provides the two functions that work with
 * their names. An entry starts in page(), which fills in the names, the layout and the keeping
 * field, and then passes through chained setters that return changed copies. clearingSpec()
 * searches the entries by page name, and registerLobbyScreens() ties the page names to view and
 * controller classes in the shared registry. The entries are const globals built at program start,
 * so the static initialisers of another source file must not read them. A new page needs its
 * entry, a place in the lookup array and a registered name.
 */
#include "moduleMarvessaLobby/logics/LobbyPageSpecs.h"

#include "moduleMarvessaLobby/ctrllers/LobbyCommonPopupLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LobbyPlaceholderCtrller.h"
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {
namespace {

// The layer order of popups that lie above everything.
constexpr int kTop = 9999;

}  // namespace

// ---- building ---------------------------------------------------------------------------------

LobbyPageSpec page(std::string_view pageName, std::string_view ccbFileName,
                   std::string_view ccbController, LobbyLogic::PagePtr LobbyLogic::*field) {
    // The three texts are kept as views, not copies, so what they point at must outlive the spec;
    // the entries below pass string literals, which last as long as the program. Whatever is not
    // set here keeps the struct's defaults: nothing cleared, nothing replaced, centre placement
    // with offset 0, 0.
    LobbyPageSpec spec;
    spec.pageName = pageName;
    spec.ccbFileName = ccbFileName;
    spec.ccbController = ccbController;
    spec.field = field;
    return spec;
}

// Like the setters after it, this one changes a copy and leaves its own object alone, so a call
// whose result is dropped has no effect. No two setters write the same member, so their order in a
// chain does not matter. The flag set here is what clearingSpec() filters on: a spec without it is
// passed over even if it names a field.
LobbyPageSpec LobbyPageSpec::clearing() const {
    LobbyPageSpec spec = *this;
    spec.clears = true;
    return spec;
}

// Independent of clears: this flag is about an open popup of the same name before the page is
// shown, the other about the field once the page is removed.
LobbyPageSpec LobbyPageSpec::replacing() const {
    LobbyPageSpec spec = *this;
    spec.replaces = true;
    return spec;
}

// Leaves the centre placement that a spec starts with. The offsets stay in the copy but belong to
// the centre placement, and no entry below combines the two.
LobbyPageSpec LobbyPageSpec::noTarget() const {
    LobbyPageSpec spec = *this;
    spec.placement = Placement::Default;
    return spec;
}

// Overwrites both offsets instead of adding to them: offset(0, -50).offset(0, -40) ends at 0, -40.
// The placement is not touched, so a spec that went through noTarget() stays at Default.
LobbyPageSpec LobbyPageSpec::offset(double x, double y) const {
    LobbyPageSpec spec = *this;
    spec.offsetX = x;
    spec.offsetY = y;
    return spec;
}

// The one popup setter that writes false. An entry that does not call it keeps the value
// PopupOptions starts with.
LobbyPageSpec LobbyPageSpec::noMaskClose() const {
    LobbyPageSpec spec = *this;
    spec.popup.clickMaskToClose = false;
    return spec;
}

LobbyPageSpec LobbyPageSpec::toView() const {
    LobbyPageSpec spec = *this;
    spec.popup.isAddToView = true;
    return spec;
}

LobbyPageSpec LobbyPageSpec::blockTouch() const {
    LobbyPageSpec spec = *this;
    spec.popup.isBlockTouch = true;
    return spec;
}

LobbyPageSpec LobbyPageSpec::dark() const {
    LobbyPageSpec spec = *this;
    spec.popup.isDark = true;
    return spec;
}

// Separate from isBlockTouch, which blockTouch() sets; neither implies the other. MiniGameList is
// the entry that uses this one.
LobbyPageSpec LobbyPageSpec::block() const {
    LobbyPageSpec spec = *this;
    spec.popup.block = true;
    return spec;
}

// Writes the popup option and not the spec's own slideIn member, which no setter here fills. The
// view is turned into a string of its own, so the text passed in need not outlive the call. The
// text is not checked; the entries use "center", "bottom" and "left".
LobbyPageSpec LobbyPageSpec::slide(std::string_view kind) const {
    LobbyPageSpec spec = *this;
    spec.popup.slideIn = std::string(kind);
    return spec;
}

// Two popups that both use this get the same zorder, 9999, so the value alone does not decide
// which of them lies in front.
LobbyPageSpec LobbyPageSpec::top() const {
    LobbyPageSpec spec = *this;
    spec.popup.zorder = kTop;
    return spec;
}

}  // namespace moduleMarvessaLobby

namespace moduleMarvessaLobby::pages {
namespace {

using L = LobbyLogic;

}  // namespace

// ---- popups -----------------------------------------------------------------------------------

const LobbyPageSpec LoginSelectedLayer = page("LoginSelectedLayer", "interfaces/LoginSelected.ccbi",
                                              "loginSelectedController", &L::loginSelectedLayer)
                                             .clearing()
                                             .noMaskClose()
                                             .toView()
                                             .dark()
                                             .top();

// Has the same options as LoginSelectedLayer plus isBlockTouch. The extern declarations in the
// header matter for all these constants: a const at namespace scope would otherwise be private to
// this source file, and other files using it would not link.
const LobbyPageSpec DengLuShouJiLayer = page("DengLuShouJiLayer", "interfaces/ZhangHaoDengLu.ccbi",
                                             "MobileLogin", &L::dengLuShouJiLayer)
                                            .clearing()
                                            .noMaskClose()
                                            .toView()
                                            .blockTouch()
                                            .dark()
                                            .top();

// Worked through, the chain gives clears = true, clickMaskToClose = false, isBlockTouch = true and
// isDark = true. isAddToView and zorder keep the defaults of PopupOptions, and the page sits at
// the display centre with offset 0, 0.
const LobbyPageSpec DengLuJiangLiLayer = page("DengLuJiangLiLayer", "interfaces/DengLuJiangLi.ccbi",
                                              "loginReward", &L::DengLuJiangLiLayer)
                                             .clearing()
                                             .noMaskClose()
                                             .blockTouch()
                                             .dark();

// The options of DengLuJiangLiLayer without isBlockTouch, which stays at its default.
const LobbyPageSpec TuiSongZhanShiLayer =
    page("TuiSongZhanShiLayer", "interfaces/TuiSongZhanShi.ccbi", "TuiSong",
         &L::TuiSongZhanShiLayer)
        .clearing()
        .noMaskClose()
        .dark();

// Calls no setter, so placement and popup options are the defaults throughout. clears stays false,
// so clearingSpec("TouXiangGengXinLayer") returns nullptr although the spec names a field.
const LobbyPageSpec TouXiangGengXinLayer =
    page("TouXiangGengXinLayer", "interfaces/TouXiangGengXin.ccbi", "TouXiangGengXin",
         &L::TouXiangGengXinLayer);

// One of four entries that have an open popup of their own name removed first; the others are
// MiniGameShopScene, PersonalInfoLayer and ExchangeConfirmBox. All four also clear their field.
const LobbyPageSpec NewSafeScene =
    page("NewSafeScene", "interfaces/Safe.ccbi", "safeController", &L::newSafeScene)
        .replacing()
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// Shares its page name and field with VipShopScene further down, but not the layout or controller.
// As this entry clears and that one does not, a lookup of "ShopScene" ends here. The offset keeps
// x at the display centre and shifts y by -50.
const LobbyPageSpec ShopScene =
    page("ShopScene", "interfaces/LobbyShop.ccbi", "lobbyShopController", &L::shopScene)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top()
        .offset(0, -50);

// The same options as NewSafeScene except isDark, which is left at its default.
const LobbyPageSpec MiniGameShopScene = page("MiniGameShopScene", "interfaces/MiniGameShop.ccbi",
                                             "miniGameShopController", &L::miniGameShopScene)
                                            .replacing()
                                            .clearing()
                                            .noMaskClose()
                                            .toView()
                                            .blockTouch()
                                            .top();

const LobbyPageSpec AwardExchangeScene = page("AwardExchangeScene", "interfaces/AwardActivity.ccbi",
                                              "awardActivityController", &L::awardExchangeScene)
                                             .clearing()
                                             .noMaskClose()
                                             .blockTouch()
                                             .dark();

// Kept in a different field from AwardExchangeScene, so storing one page does not overwrite the
// other. It also differs by being added to the view and by its zorder of 9999.
const LobbyPageSpec NewAwardExchangeSceneExtra =
    page("NewAwardExchangeSceneExtra", "interfaces/AwardExchange.ccbi", "awardExchangeController",
         &L::newAwardExchangeSceneExtra)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// Without top() the zorder stays at the default, unlike the two shop popups above, which use 9999.
const LobbyPageSpec TaskScene =
    page("TaskScene", "interfaces/LobbyTask.ccbi", "lobbyTaskController", &L::taskScene)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark();

// Does not clear its field, so a lookup of this name yields nullptr. isBlockTouch is left at its
// default as well.
const LobbyPageSpec RankListScene =
    page("RankListScene", "interfaces/LobbyRank.ccbi", "lobbyRankController", &L::rankListScene)
        .noMaskClose()
        .toView()
        .dark()
        .top();

const LobbyPageSpec BindingLayer =
    page("BindingLayer", "interfaces/Binding.ccbi", "bindingController", &L::bindingLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

const LobbyPageSpec PersonalInfoLayer = page("PersonalInfoLayer", "interfaces/PersonalInfo.ccbi",
                                             "personalInfoController", &L::personalInfoLayer)
                                            .replacing()
                                            .clearing()
                                            .noMaskClose()
                                            .toView()
                                            .dark()
                                            .top();

// The first of two entries with this page name. clickMaskToClose is left at its default here,
// while MonthCardPopup sets it to false.
const LobbyPageSpec LobbyCommonPopupLayer =
    page("LobbyCommonPopupLayer", "interfaces/LobbyCommonPopup.ccbi", "lobbyCommonPopupController",
         &L::lobbyCommonPopupLayer)
        .clearing()
        .blockTouch();

// Reuses the page name, controller and field of the entry above with another layout, so one
// registered name serves both. clearingSpec() returns the entry above for either of them, which
// works because both name the same field. Giving this entry a field of its own would also need a
// page name of its own, or the lookup would lead to the other field.
const LobbyPageSpec MonthCardPopup = page("LobbyCommonPopupLayer", "interfaces/MonthCardPopup.ccbi",
                                          "lobbyCommonPopupController", &L::lobbyCommonPopupLayer)
                                         .clearing()
                                         .noMaskClose()
                                         .blockTouch();

// Changes a single option. It does not clear, so the lookup passes over it.
const LobbyPageSpec RechargePopup = page("RechargePopup", "interfaces/RechargePopup.ccbi",
                                         "rechargePopupController", &L::rechargePopup)
                                        .blockTouch();

const LobbyPageSpec CustomerService = page("CustomerService", "interfaces/CustomerService.ccbi",
                                           "customerServiceController", &L::customerService)
                                          .clearing()
                                          .noMaskClose()
                                          .blockTouch()
                                          .dark();

const LobbyPageSpec ValidIdentifyInfoPopup =
    page("ValidIdentifyInfoPopup", "interfaces/ValidIdentifyInfoPopup.ccbi",
         "validIdentifyInfoPopupController", &L::validIdentifyInfoPopup)
        .clearing()
        .noMaskClose()
        .blockTouch();

// Keeps the default of clickMaskToClose, as LobbyCommonPopupLayer does, and adds isAddToView to
// that entry's options.
const LobbyPageSpec TaskTips =
    page("TaskTips", "interfaces/TaskTips.ccbi", "taskTipsController", &L::taskTips)
        .clearing()
        .toView()
        .blockTouch();

const LobbyPageSpec LobbyHelpLayer =
    page("LobbyHelpLayer", "interfaces/LobbyHelp.ccbi", "lobbyHelpController", &L::lobbyHelpLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .dark()
        .top();

// The only one of the four replacing entries that leaves clickMaskToClose at its default.
const LobbyPageSpec ExchangeConfirmBox = page("ExchangeConfirmBox", "interfaces/PayGolds.ccbi",
                                              "payGoldsController", &L::ExchangeConfirmBox)
                                             .replacing()
                                             .clearing()
                                             .toView()
                                             .blockTouch()
                                             .top();

// The only entry in this group with a slide. "center" goes into popup.slideIn and is unrelated to
// Placement, which is Centre here by default.
const LobbyPageSpec LobbyAnnouncementLayer =
    page("LobbyAnnouncementLayer", "interfaces/LobbyAnnouncement_1.77.ccbi",
         "lobbyAnnouncementController", &L::lobbyAnnouncementLayer)
        .clearing()
        .noMaskClose()
        .toView()
        .blockTouch()
        .slide("center")
        .top();

// BindingLayer, LobbyHelpLayer, this page and the next one run through the same six setters; they
// differ only in name, layout, controller and field.
const LobbyPageSpec LobbySettingLayer = page("LobbySettingLayer", "interfaces/LobbySetting.ccbi",
                                             "lobbySettingController", &L::lobbySettingLayer)
                                            .clearing()
                                            .noMaskClose()
                                            .toView()
                                            .blockTouch()
                                            .dark()
                                            .top();

const LobbyPageSpec LobbyFreeCoinLayer = page("LobbyFreeCoinLayer", "interfaces/LobbyFreeCoin.ccbi",
                                              "lobbyFreeCoinController", &L::lobbyFreeCoinLayer)
                                             .clearing()
                                             .noMaskClose()
                                             .toView()
                                             .blockTouch()
                                             .dark()
                                             .top();

// ---- scenes -----------------------------------------------------------------------------------

const LobbyPageSpec LoadingScene =
    page("LoadingScene", "interfaces/LobbyLoading.ccbi", "lobbyLoadingController", &L::loadingScene)
        .clearing()
        .noTarget();

// Differs from LoadingScene only in layout and controller. Both clear the field loadingScene, so
// it makes no difference that a lookup of "LoadingScene" stops at the other entry.
const LobbyPageSpec LoadingSceneLandscape =
    page("LoadingScene", "interfaces/LobbyLoadingLandscape.ccbi", "LobbyLoadingLandscapeController",
         &L::loadingScene)
        .clearing()
        .noTarget();

// The entries of this group all call noTarget(), so the framework's target places them. None of
// them changes a popup option.
const LobbyPageSpec LobbyScene =
    page("LobbyScene", "interfaces/LobbyScene.ccbi", "lobbySceneController", &L::lobbyScene)
        .clearing()
        .noTarget();

// The keeping field is noticeScene, so page name and field name need not agree: the lookup goes by
// the first, the clearing by the second. Layout and controller are the same as in NewHelpScene,
// and the page name tells the two apart.
const LobbyPageSpec HuoDongScene =
    page("HuoDongScene", "interfaces/WebView.ccbi", "webViewControll", &L::noticeScene).noTarget();

const LobbyPageSpec WebViewPortrait = page("WebViewPortrait", "interfaces/WebViewPortrait.ccbi",
                                           "webViewPortraitControll", &L::webViewPortrait)
                                          .clearing()
                                          .noTarget();

const LobbyPageSpec SiRenPaiJuScene =
    page("SiRenPaiJuScene", "interfaces/SiRenPaiJu.ccbi", "SiRenPaiJu", &L::SiRenPaiJuLayer)
        .noTarget();

const LobbyPageSpec CreatePaiJuLayer =
    page("CreatePaiJuLayer", "interfaces/CreatePaiJu.ccbi", "CreatePaiJu", &L::createPaiJuLayer)
        .noTarget();

const LobbyPageSpec ScoreLogScene =
    page("ScoreLogScene", "interfaces/ScoreLog.ccbi", "ScoreLog", &L::createPaiJuLayer).noTarget();

// Clears its field, as do both loading entries, LobbyScene and WebViewPortrait; the other four
// entries of this group do not.
const LobbyPageSpec MonkeyActivity = page("MonkeyActivity", "interfaces/MonkeyActivity.ccbi",
                                          "monkeyActivityController", &L::monkeyActivity)
                                         .clearing()
                                         .noTarget();

// ---- pages that no screen of the lobby specifies -----------------------------------------------

const LobbyPageSpec GongGaoLayer =
    page("GongGaoLayer", "interfaces/DengLuGongGao.ccbi", "panelAnouncement", &L::GongGaoLayer)
        .noTarget();

// No entry in this last group sets clears, so clearingSpec() never returns one of them. Adding
// clearing() to one brings it into the lookup at once, since they are all in its array.
const LobbyPageSpec PayTyperLayer =
    page("PayTyperLayer", "interfaces/zhifuxuanzekuang.ccbi", "payController", &L::payTypeLayer)
        .noTarget();

// From here to GamePageList the entries keep the centre placement; the remaining ones of this
// group use the framework's target.
const LobbyPageSpec QianDaoLayerNew =
    page("QianDaoLayerNew", "interfaces/HuoDongTanChu.ccbi", "QianDao", &L::QianDaoLayerNew)
        .toView();

const LobbyPageSpec ChongZhiJiangLiLayer =
    page("ChongZhiJiangLiLayer", "interfaces/ChongZhiJiangLi.ccbi", "ChongZhiJiangLi",
         &L::ChongZhiJiangLiLayer);

const LobbyPageSpec MeiRiBiZuoLayer =
    page("MeiRiBiZuoLayer", "interfaces/MeiRiBiZuo.ccbi", "MeiRiBiZuo", &L::MeiRiBiZuoLayer);

const LobbyPageSpec LowMoneyMsgBoxLayer =
    page("LowMoneyMsgBoxLayer", "interfaces/pochanmianban.ccbi", "LowMoneyMsgBoxController",
         &L::lowMoneyMsgBox)
        .toView()
        .blockTouch()
        .top();

const LobbyPageSpec FreeCoinLayer =
    page("FreeCoinLayer", "", "", &L::FreeCoinLayer).dark().slide("bottom");

// Placed like ShopScene, with a smaller shift: x at the display centre and y at -40 from it.
const LobbyPageSpec StreetExchangeLayer =
    page("StreetExchangeLayer", "interfaces/JieJiDuiHuan.ccbi", "streetExchangeController",
         &L::streetExchangeLayer)
        .toView()
        .offset(0, -40);

const LobbyPageSpec MiniGameList = page("MiniGameList", "", "", &L::miniGameList).block();

const LobbyPageSpec GamePageList = page("GamePageList", "", "", &L::gamePageList).slide("left");

// The only entry without a keeping field. Code that goes through field must test it for nullptr
// first, and clearing() must not be added here, because the lookup would then hand out a spec with
// no field to clear.
const LobbyPageSpec NewHelpScene =
    page("NewHelpScene", "interfaces/WebView.ccbi", "webViewControll", nullptr).noTarget();

const LobbyPageSpec HelpScene =
    page("HelpScene", "interfaces/BangZhu.ccbi", "bangZhucontroll", &L::HelpScene).noTarget();

// Uses the page name "ShopScene", not the name of the constant, and shares the field shopScene
// with that entry. Registering "ShopScene" once therefore covers both.
const LobbyPageSpec VipShopScene =
    page("ShopScene", "interfaces/ShangDian.ccbi", "shopControll", &L::shopScene).noTarget();

const LobbyPageSpec GoldExchangeScene =
    page("GoldExchangeScene", "interfaces/DuiHuan.ccbi", "exChangeControll", &L::goldExchangeScene)
        .noTarget();

const LobbyPageSpec PromotionScene =
    page("PromotionScene", "interfaces/Tuiguang.ccbi", "promoteControll", &L::promotionScene)
        .noTarget();

const LobbyPageSpec ActivationCodeScene = page("ActivationCodeScene", "interfaces/JiHuoMa.ccbi",
                                               "activityCodeControll", &L::activationCodeScene)
                                              .noTarget();

const LobbyPageSpec PokerKingScene =
    page("PokerKingScene", "interfaces/PaiHangBang.ccbi", "pokerKingControll", &L::pokerKingScene)
        .noTarget();

// Scans the array from the front and returns the first match. The pointer refers to one of the
// constants above, so it stays valid for the whole run and the caller must not delete it.
const LobbyPageSpec* clearingSpec(std::string_view pageName) {
    // Holds pointers, so no spec is copied. An entry left out of this array is not found even if
    // it clears. For a page name used twice, the earlier clearing entry wins, so the order counts
    // as soon as such entries stop sharing a field.
    static const LobbyPageSpec* const all[] = {&LoginSelectedLayer,
                                               &DengLuShouJiLayer,
                                               &DengLuJiangLiLayer,
                                               &TuiSongZhanShiLayer,
                                               &TouXiangGengXinLayer,
                                               &NewSafeScene,
                                               &ShopScene,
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
                                               &LobbySettingLayer,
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
    for (const LobbyPageSpec* spec : all) {
        // Both tests are needed. "ShopScene" matches two entries by name, and the flag picks the
        // one that clears. "HuoDongScene" matches by name but has no flag, so the loop runs to its
        // end.
        if (spec->clears && spec->pageName == pageName) {
            return spec;
        }
    }
    // Reached for an unknown name as well as for a known page that does not clear; the caller
    // cannot tell the two apart from the result.
    return nullptr;
}

void registerLobbyScreens() {
    // Lists page names, not constants, each one once. The 51 specs above give 47 names here:
    // LoadingSceneLandscape and VipShopScene reuse a listed name, and LobbyCommonPopupLayer and
    // MonthCardPopup share the name registered separately below.
    static constexpr std::string_view waiting[] = {"LoginSelectedLayer",
                                                   "DengLuShouJiLayer",
                                                   "DengLuJiangLiLayer",
                                                   "TuiSongZhanShiLayer",
                                                   "TouXiangGengXinLayer",
                                                   "NewSafeScene",
                                                   "ShopScene",
                                                   "MiniGameShopScene",
                                                   "AwardExchangeScene",
                                                   "NewAwardExchangeSceneExtra",
                                                   "TaskScene",
                                                   "RankListScene",
                                                   "BindingLayer",
                                                   "PersonalInfoLayer",
                                                   "RechargePopup",
                                                   "CustomerService",
                                                   "ValidIdentifyInfoPopup",
                                                   "TaskTips",
                                                   "LobbyHelpLayer",
                                                   "ExchangeConfirmBox",
                                                   "LobbyAnnouncementLayer",
                                                   "LobbySettingLayer",
                                                   "LobbyFreeCoinLayer",
                                                   "LoadingScene",
                                                   "LobbyScene",
                                                   "HuoDongScene",
                                                   "WebViewPortrait",
                                                   "SiRenPaiJuScene",
                                                   "CreatePaiJuLayer",
                                                   "ScoreLogScene",
                                                   "MonkeyActivity",
                                                   "GongGaoLayer",
                                                   "PayTyperLayer",
                                                   "QianDaoLayerNew",
                                                   "ChongZhiJiangLiLayer",
                                                   "MeiRiBiZuoLayer",
                                                   "LowMoneyMsgBoxLayer",
                                                   "FreeCoinLayer",
                                                   "StreetExchangeLayer",
                                                   "MiniGameList",
                                                   "GamePageList",
                                                   "NewHelpScene",
                                                   "HelpScene",
                                                   "GoldExchangeScene",
                                                   "PromotionScene",
                                                   "ActivationCodeScene",
                                                   "PokerKingScene"};
    // Bound as a reference so that the pages go into the shared registry itself.
    auto& registry = qorFW::PageRegistry::shared();
    // The view class needs its namespace spelled out: inside pages the plain name
    // LobbyCommonPopupLayer finds the spec constant, which hides the class and cannot serve as a
    // template argument.
    registry.registerPage<moduleMarvessaLobby::LobbyCommonPopupLayer, LobbyCommonPopupLayerCtrller>(
        std::string(LobbyLogic::kModuleName), "LobbyCommonPopupLayer");
    // A page that gets a view and controller of its own needs a registration like the one above,
    // and its name must leave the list, or the same name would be registered twice.
    for (const std::string_view name : waiting) {
        registry.registerPage<LobbyPlaceholderView, LobbyPlaceholderCtrller>(
            std::string(LobbyLogic::kModuleName), std::string(name));
    }
}

}  // namespace moduleMarvessaLobby::pages
