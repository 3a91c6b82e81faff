// The lobby logic's openers of pages: the common steps of a popup and a scene page, the openers
// of each screen, and the message-result box that the framework shows for game modules.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <memory>
#include <string>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "moduleMarvessaLobby/views/CustomerService.h"
#include "moduleMarvessaLobby/views/ExchangeConfirmBox.h"
#include "moduleMarvessaLobby/views/LobbyCommonPopupLayer.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "moduleMarvessaLobby/views/MessageRstBox.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PageNodes.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// The catalogue entries of a game.
Value miniGameEntry(const Value& gameId) {
    return qor::miniGameManager ? qor::miniGameManager->getMiniGame(gameId) : Value();
}

Value privateRoomEntry(const Value& gameId) {
    return qor::privateRoomManager ? qor::privateRoomManager->getMiniGame(gameId) : Value();
}

}  // namespace

// ---- openers: common steps --------------------------------------------------------------------

LobbyLogic::PagePtr LobbyLogic::buildPage(const LobbyPageDefinition& def, const Value& initParam,
                                          std::function<void()> entered) {
    qorFW::PageOptions options;
    options.cback = std::move(entered);
    options.ccbFileName = def.ccbFileName;
    options.ccbController = def.ccbController;
    options.pageType =
        def.ccbFileName.empty() ? qorFW::BasePage::PAGE_TYP_CODE : qorFW::BasePage::PAGE_TYP_CCB;
    options.initParam = initParam;
    if (!def.slideIn.empty()) {
        options.slideIn = def.slideIn;
    }
    if (def.placement == Placement::Centre) {
        const platform::Vec2 centre = qorFW::screenCentre();
        options.targetX = centre.x + def.offsetX;
        options.targetY = centre.y + def.offsetY;
    }
    auto page = qorFW::BasePage::create(shared_from_this(), std::string(def.pageName),
                                        std::string(kModuleName), std::move(options));
    if (def.placement == Placement::Default && page && page->view && page->view->rootNode) {
        const platform::Vec2 laidOut = page->view->rootNode->position();
        page->targetX = laidOut.x;
        page->targetY = laidOut.y;
    }
    return page;
}

void LobbyLogic::openPopup(const LobbyPageDefinition& def, const Value& initParam,
                           const std::function<void(qorFW::BasePage&)>& beforeShow) {
    PagePtr& field = this->*def.field;
    if (def.replaces && field) {
        if (const auto manager = sceneManager()) {
            manager->removePopUp(def.pageName);
        }
    }
    field.reset();
    // A popup whose screen is not built yet has no layout among the resources: its placeholder
    // panel is built in code.
    LobbyPageDefinition built = def;
    if (pages::isWaitingScreen(def.pageName)) {
        built.ccbFileName = {};
    }
    const PagePtr page = buildPage(built, initParam);
    this->*def.field = page;
    if (beforeShow) {
        beforeShow(*page);
    }
    qorFW::PopupOptions options = def.popup;
    // A screen not built yet has nothing to keep the player on it: a tap beside it closes it.
    if (std::dynamic_pointer_cast<LobbyPlaceholderView>(page->view)) {
        options.clickMaskToClose = true;
    }
    page->addToScene(options);
}

void LobbyLogic::openCommonPopup(const LobbyPageDefinition& def, const Value& params,
                                 CommonPopupCallbacks callbacks) {
    openPopup(def, params, [&callbacks](qorFW::BasePage& page) {
        if (const auto view = std::dynamic_pointer_cast<LobbyCommonPopupLayer>(page.view)) {
            view->setCallbacks(std::move(callbacks));
        }
    });
}

void LobbyLogic::openScene(const LobbyPageDefinition& def, const Value& initParam, bool block) {
    if (def.field) {
        (this->*def.field).reset();
    }
    const PagePtr page = buildPage(def, initParam);
    if (def.field) {
        this->*def.field = page;
    }
    page->enterScene(block);
}

// The removal of the page that the new scene replaces clears the same field, after the new page
// was stored: the field is set again once the new page has entered, which comes after that
// removal.
void LobbyLogic::openKeptScene(const LobbyPageDefinition& def, const Value& initParam) {
    auto shown = std::make_shared<std::weak_ptr<qorFW::BasePage>>();
    const auto field = def.field;
    const auto entered = [weak = weak_from_this(), field, shown] {
        const auto self = weak.lock();
        const auto page = shown->lock();
        if (self && page) {
            self.get()->*field = page;
        }
    };
    (this->*field).reset();
    const PagePtr page = buildPage(def, initParam, entered);
    *shown = page;
    this->*field = page;
    page->enterScene(false);
}

void LobbyLogic::lobbyOrientation() {
    if (platform::Device::shared().isIos()) {
        const platform::Orientation current = platform::Director::shared().orientation();
        qorFW::setDisplayOrientation(kPortrait);
        qorFW::setDisplayOrientation(current, true);
    }
    qorFW::setDisplayOrientation(kPortrait);
}

Value LobbyLogic::scaleParam() const {
    return Value::record({{"isScale", qorFW::fixScreenScale()}});
}

void LobbyLogic::onLobbyPageRemoved(std::string_view pageName) {
    if (const LobbyPageDefinition* def = pages::clearingDefinition(pageName)) {
        (this->*def->field).reset();
    }
}

// ---- popup openers ----------------------------------------------------------------------------

void LobbyLogic::showLoginSelectedLayer() {
    openPopup(pages::LoginSelectedLayer, {});
}

void LobbyLogic::showDengLuShouJiLayer() {
    openPopup(pages::DengLuShouJiLayer, {});
}

void LobbyLogic::showDengLuJiangLiLayer() {
    const auto manager = pluginManager();
    if (isReview() || !(manager && manager->distributions.isTrue("open7dayAward"))) {
        popupType_layer["isShowDengLuJiangLi"] = 0;
        showPopupTypeLayer();
        return;
    }
    openPopup(pages::DengLuJiangLiLayer, scaleParam());
}

void LobbyLogic::showTuiSongZhanShi(const Value& items) {
    openPopup(pages::TuiSongZhanShiLayer, items);
}

void LobbyLogic::showTouXiangGengXin(const Value& params) {
    openPopup(pages::TouXiangGengXinLayer, params);
}

void LobbyLogic::showNewSafeScene() {
    openPopup(pages::NewSafeScene, scaleParam());
}

void LobbyLogic::showShopScene(const Value& params) {
    if (params["jumpMallType"] == Value(1)) {
        openPopup(pages::ShopScene, params);
        return;
    }
    showLobbyScene(Value::record({{"jumpMallType", 1}}));
}

void LobbyLogic::showMiniGameShopScene(const Value& params) {
    if (paymentItemList.isNil() || !gBaseLogic || gBaseLogic->finalBox.isNil()) {
        showLobbyCommonPopup(
            Value::record({{"btnConfirmText", "确定"}, {"msg", "非常抱歉，暂无商品，请稍后再试"}}));
        return;
    }
    openPopup(pages::MiniGameShopScene, params);
}

void LobbyLogic::showAwardExchangeScene() {
    if (!isReview()) {
        openPopup(pages::AwardExchangeScene, {});
    }
}

void LobbyLogic::showNewAwardExchangeSceneExtra() {
    if (!isReview()) {
        openPopup(pages::NewAwardExchangeSceneExtra, scaleParam());
    }
}

void LobbyLogic::showTaskScene() {
    if (!isReview()) {
        openPopup(pages::TaskScene, scaleParam());
    }
}

void LobbyLogic::showRankListScene() {
    openPopup(pages::RankListScene, {});
}

void LobbyLogic::showBindingLayer(const Value& params) {
    const auto manager = sceneManager();
    if (manager && manager->popUp(pages::BindingLayer.pageName)) {
        return;
    }
    openPopup(pages::BindingLayer, params);
}

void LobbyLogic::showPersonalInfo(const Value& params) {
    openPopup(pages::PersonalInfoLayer, params);
}

void LobbyLogic::showLobbyCommonPopup(const Value& params, CommonPopupCallbacks callbacks) {
    openCommonPopup(pages::LobbyCommonPopupLayer, params, std::move(callbacks));
}

void LobbyLogic::showMonthCardPopup(const Value& params, CommonPopupCallbacks callbacks) {
    openCommonPopup(pages::MonthCardPopup, params, std::move(callbacks));
}

void LobbyLogic::showRechargePopup(const Value& params) {
    if (paymentItemList.length() == 0) {
        qorFW::qorMessageBox(params["msg"].toText(), "温馨提示");
        return;
    }
    openPopup(pages::RechargePopup, params);
}

void LobbyLogic::showCustomerService(const Value& params, CommonPopupCallbacks callbacks) {
    openPopup(pages::CustomerService, params, [&callbacks](qorFW::BasePage& page) {
        if (const auto view = std::dynamic_pointer_cast<CustomerService>(page.view)) {
            view->setCallbacks(std::move(callbacks));
        }
    });
}

void LobbyLogic::showValidIdentifyInfoPopup(const Value& params) {
    openPopup(pages::ValidIdentifyInfoPopup, Value::record({{"is_modal", params["is_modal"]}}));
}

void LobbyLogic::showTaskTips(const Value& params) {
    openPopup(pages::TaskTips, Value::record({{"msg", params["msg"]}}));
}

void LobbyLogic::showLobbyHelp(const Value& items) {
    openPopup(pages::LobbyHelpLayer, items);
}

void LobbyLogic::showExchangeConfirmBox(const Value& params) {
    showExchangeConfirmBox(params, {});
}

void LobbyLogic::showExchangeConfirmBox(const Value& params, ExchangeConfirmCallbacks callbacks) {
    openPopup(pages::ExchangeConfirmBox, params, [&callbacks](qorFW::BasePage& page) {
        if (!page.view) {
            return;
        }
        const auto keep = [&page](std::string name, std::function<void()> callback) {
            if (callback) {
                page.view->setCallback(
                    std::move(name),
                    [callback](platform::Node*, platform::ControlEvents) { callback(); });
            }
        };
        keep("confirmCallback", std::move(callbacks.confirmCallback));
        keep("cancelCallback", std::move(callbacks.cancelCallback));
        if (const auto box =
                std::dynamic_pointer_cast<moduleMarvessaLobby::ExchangeConfirmBox>(page.view)) {
            box->setItemOwner(callbacks.itemOwner);
        }
    });
}

void LobbyLogic::showLobbyAnnouncement() {
    if (isReview()) {
        popupType_layer["isShowLobbyAnnouncement"] = 0;
        showPopupTypeLayer();
        return;
    }
    openPopup(pages::LobbyAnnouncementLayer, Value::table());
}

void LobbyLogic::showLobbySetting() {
    openPopup(pages::LobbySettingLayer, {});
}

bool LobbyLogic::showLobbyFreeCoinLayer() {
    if (!userHasLogined) {
        showLoginTypeLayer();
        return true;
    }
    if (DengLuJiangLiLayer) {
        return false;
    }
    openPopup(pages::LobbyFreeCoinLayer, scaleParam());
    return false;
}

std::shared_ptr<qorFW::LayoutOwner> LobbyLogic::newMessageRstBox(
    std::string message, std::weak_ptr<qorFW::BaseView> relateView) {
    return std::make_shared<MessageRstBox>(std::move(message), std::move(relateView));
}

// ---- scene openers ----------------------------------------------------------------------------

void LobbyLogic::showLoadingScene(const Value& param) {
    Value loadParam = param;
    const Value gameId = param["gameId"];
    const bool privatePoker = gameId.toNumber() == Value(app::DZPK_GAME_ID);
    bool landscape = false;
    if (!gameId.isNil()) {
        const Value miniGame = miniGameEntry(gameId);
        if (!miniGame.isNil() && miniGame["orientation"] == Value(0)) {
            landscape = true;
            qorFW::setDisplayOrientation(kLandscape);
        } else if (miniGame.isNil() &&
                   privateRoomEntry(gameId).get("game_id").toNumber() == Value(app::DZPK_GAME_ID)) {
            landscape = true;
        }
        if (landscape) {
            loadParam["orientation"] = "Landscape";
        }
    }
    if (!privatePoker) {
        if (platform::Device::shared().isIos()) {
            const platform::Orientation current = platform::Director::shared().orientation();
            qorFW::setDisplayOrientation(kPortrait);
            qorFW::setDisplayOrientation(current, true);
        }
        if (!landscape) {
            qorFW::setDisplayOrientation(kPortrait);
        }
    }
    openKeptScene(landscape ? pages::LoadingSceneLandscape : pages::LoadingScene, loadParam);
    const Value loadType = param["loadType"];
    if (gBaseLogic && loadType == Value(1)) {
        gBaseLogic->onLogining = false;
        setState(qorFW::BaseLogic::stateLogin);
    } else if (gBaseLogic && loadType == Value(2)) {
        gBaseLogic->onLogining = false;
        setState(qorFW::BaseLogic::stateInMiniGame);
    }
}

void LobbyLogic::showLobbyScene(const Value& params) {
    if (lobbyScene) {
        if (const auto manager = sceneManager()) {
            manager->forceRemovePopUps();
        }
        lobbyScene.reset();
    }
    const Value param = params.isNil() ? Value::table() : params;
    lobbyOrientation();
    openKeptScene(pages::LobbyScene, param);
    if (param["jumpMallType"] == Value(1)) {
        showShopScene(Value::record({{"jumpMallType", 1}}));
    }
    setState(qorFW::BaseLogic::stateInLobby);
    judgeShowBindingAssistant(1);
}

void LobbyLogic::showNoticeScene(const Value& params) {
    qorFW::setDisplayOrientation(kLandscape);
    openScene(pages::HuoDongScene, params);
}

void LobbyLogic::showWebViewPortrait(const Value& params) {
    qorFW::setDisplayOrientation(kPortrait);
    openScene(pages::WebViewPortrait, params);
}

void LobbyLogic::showSiRenPaiJuScene(const std::string& slideIn) {
    qorFW::setDisplayOrientation(kLandscape);
    LobbyPageDefinition def = pages::SiRenPaiJuScene;
    def.slideIn = slideIn.empty() ? std::string_view("left") : std::string_view(slideIn);
    openScene(def, Value::table());
    if (gBaseLogic) {
        gBaseLogic->currentState = "sirenpaiju";
    }
}

void LobbyLogic::showCreatePaiJu(const Value& hubView) {
    openScene(pages::CreatePaiJuLayer, Value::record({{"baseView", hubView}}));
}

void LobbyLogic::showScoreLog() {
    openScene(pages::ScoreLogScene, Value::table());
}

void LobbyLogic::showMonkeyActivity(const Value& params) {
    qorFW::setDisplayOrientation(kPortrait);
    openScene(pages::MonkeyActivity, params);
}

// ---- forwarding openers -----------------------------------------------------------------------

void LobbyLogic::showLoginTypeLayer() {
    showLoginSelectedLayer();
}

void LobbyLogic::showSetupLayer() {
    showLobbySetting();
}

void LobbyLogic::showLoginScene(bool, const Value&) {
    EnterLobby();
}

void LobbyLogic::showFakeLoadingScene() {
    showLoadingScene(Value::record({{"loadType", 1}, {"moduleName", "moduleMainGame"}}));
}

void LobbyLogic::showYouXiTanChu(const Value& params, const Value&) {
    showLobbyCommonPopup(Value::record({{"msg", params["msg"]}}));
}

void LobbyLogic::showQuickPayMsgBox(const Value&) {
    quickPay(0, 3);
}

void LobbyLogic::showChongZhiShangPin() {
    quickPay(0, 3);
}

bool LobbyLogic::showQianDaoLayer(const Value& type, const Value& onLogin) {
    if (isReview()) {
        return false;
    }
    showQianDaoLayerNew(type, onLogin);
    return true;
}

void LobbyLogic::showDengLuPopLayer() {
    if (!showQianDaoLayer(1, true)) {
        showAssistantLayer();
    }
}

void LobbyLogic::closeLoginTypeLayer() {
    if (const auto manager = sceneManager()) {
        manager->removePopUp("BindAndLoginLayer");
    }
}

// ---- openers of pages outside the lobby's screens ----------------------------------------------

void LobbyLogic::showGaoGaoLayer() {
    openPopup(pages::GongGaoLayer, {});
}

void LobbyLogic::showPayTyperLayer(const Value& goodsIdx) {
    openPopup(pages::PayTyperLayer, Value::record({{"goodsIdx", goodsIdx}}));
}

void LobbyLogic::showQianDaoLayerNew(const Value& type, const Value& onLogin) {
    openPopup(pages::QianDaoLayerNew, Value::record({{"type", type}, {"onLogin", onLogin}}));
}

void LobbyLogic::showChongZhiJiangLiLayer() {
    openPopup(pages::ChongZhiJiangLiLayer, {});
}

void LobbyLogic::showMeiRiBiZuoLayer() {
    openPopup(pages::MeiRiBiZuoLayer, {});
}

void LobbyLogic::showLowMoneyMsgBox(const Value& params) {
    openPopup(pages::LowMoneyMsgBoxLayer, params);
}

void LobbyLogic::showFreeCoinLayer() {
    openPopup(pages::FreeCoinLayer, {});
}

void LobbyLogic::showStreetExchangeLayer(const Value& params) {
    openPopup(pages::StreetExchangeLayer, params);
}

void LobbyLogic::showMiniGameList() {
    openPopup(pages::MiniGameList, {});
}

void LobbyLogic::showGameList(const Value& type) {
    LobbyPageDefinition def = pages::GamePageList;
    def.popup.block = type == Value(2);
    openPopup(def, Value::record({{"type", type}}));
}

void LobbyLogic::showHelpScene(const Value& firstShow) {
    const Value param = firstShow.isNil() ? Value() : Value::record({{"firstShow", firstShow}});
    openScene(pages::NewHelpScene, param);
}

void LobbyLogic::showHelpScene2() {
    openScene(pages::HelpScene, {});
}

void LobbyLogic::gotoVipShop(const Value&) {
    const auto manager = pluginManager();
    if (manager && manager->distributions.isTrue("newQuickPay") &&
        vipData.get("vipLevel").toNumber().asInteger() == 0) {
        const Value box = VIPItemList.length() > 0 ? VIPItemList[1] : paymentItemList[1];
        Value tip = Value::record({{"newbieCCBName", "interfaces/newbieguideSpirit4.ccbi"},
                                   {"assistantType", assistantType::AssistantQuickpayStyle},
                                   {"boxInfo", box},
                                   {"quickPayType_15", 3}});
        showAssistantTips(tip);
        return;
    }
    openScene(pages::VipShopScene, Value::record({{"type", 1}}));
}

void LobbyLogic::showGoldExchangeScene() {
    openScene(pages::GoldExchangeScene, {}, true);
}

void LobbyLogic::showPromotionScene() {
    openScene(pages::PromotionScene, {});
}

void LobbyLogic::showActivationCodeScene() {
    openScene(pages::ActivationCodeScene, {});
}

void LobbyLogic::showPokerKingScene() {
    openScene(pages::PokerKingScene, {}, true);
}

}  // namespace moduleMarvessaLobby
