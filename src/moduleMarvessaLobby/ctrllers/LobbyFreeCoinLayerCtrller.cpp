/*
 * Builds the free-coin rows once, from the distribution flags and the lobby logic's player data,
 * and then adjusts them in place as answers arrive. The events registered in run first change the
 * row data where needed and then have the view refresh. A pressed row goes through
 * onPressOperating, which runs the action, logs it and closes the popup. The view may be gone at
 * any of these points, so each use of it goes through freeCoinView and a null test.
 */
#include "moduleMarvessaLobby/ctrllers/LobbyFreeCoinLayerCtrller.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyFreeCoinLayer.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// Analytics of kind 2: a key-value event.
constexpr int kKeyValueEvent = 2;

// A flag reads as not set while the base logic or its plugin manager does not exist.
bool flagSet(std::string_view flag) {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet(flag);
}

// The distribution flag openTask, on unless it is set to false.
bool openTask() {
    if (!gBaseLogic || !gBaseLogic->KDPluginManager) {
        return true;
    }
    const auto& flags = gBaseLogic->KDPluginManager->distributions;
    // An absent flag gives true; a present one gives its own state, so only a present flag that is
    // not set turns tasks off.
    return !flags.has("openTask") || flags.isSet("openTask");
}

// Collects the inputs for the rows. Without a lobby logic the card, relief, money and login fields
// keep the defaults of Situation, and only the flags are filled in.
FreeCoinRows::Situation situation() {
    FreeCoinRows::Situation s;
    s.openTask = openTask();
    s.review = flagSet("ios_review");
    s.closeBindingPhone = flagSet("closeBindingPhone");
    if (const auto lobby = lobbyLogic()) {
        s.monthCardStatus = lobby->monthCardStatus;
        s.reliefTimes = lobby->relief_times_;
        const Value& user = lobby->userData;
        const Value money = user["ply_lobby_data_"]["money_"];
        s.money = money.toNumber().asInteger();
        s.loginToday = user["ply_login_award2_"]["today_"];
    }
    return s;
}

// The scene page can exist without its view, so both are tested before the quick-game row acts.
bool lobbyPageShown(const LobbyLogic& lobby) {
    return lobby.lobbyScene && lobby.lobbyScene->view;
}

}  // namespace

// The rows are built in the initialiser list, so getDataByTag works before run has been called.
// situation reads only globals and touches no member.
LobbyFreeCoinLayerCtrller::LobbyFreeCoinLayerCtrller(const std::string& pageName,
                                                     const std::string& moduleName,
                                                     const Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam), data(FreeCoinRows::build(situation())) {}

// Each handler casts the passed controller down to this class, which holds only as long as events
// are delivered to the controller that registered them. The base run comes after the
// registrations.
void LobbyFreeCoinLayerCtrller::run() {
    addLogicEvent("MSG_get_bind_status", [](BaseCtrller& self, const Value& event) {
        static_cast<LobbyFreeCoinLayerCtrller&>(self).get_bind_status(event["message"]);
    });
    addLogicEvent(
        "MSG_Socket_pt_lc_send_user_data_change_not", [](BaseCtrller& self, const Value&) {
            static_cast<LobbyFreeCoinLayerCtrller&>(self).pt_lc_send_user_data_change_not_rec();
        });
    addLogicEvent("MSG_Socket_pt_lc_get_zzyk_status_ack", [](BaseCtrller& self, const Value&) {
        static_cast<LobbyFreeCoinLayerCtrller&>(self).pt_lc_get_zzyk_status_ack();
    });
    BaseCtrller::run();
}

const FreeCoinRow* LobbyFreeCoinLayerCtrller::getDataByTag(int tag) const {
    return FreeCoinRows::byTag(data, tag);
}

// Only sends the request; the result is not returned here but handled in get_bind_status.
void LobbyFreeCoinLayerCtrller::getBindingStatus() {
    if (const auto lobby = lobbyLogic()) {
        lobby->requestHttpBindingPhone();
    }
}

void LobbyFreeCoinLayerCtrller::get_bind_status(const Value& reply) {
    const Value ret = reply["ret"].toNumber();
    // Any result other than 0 or 1 ends in the message box, and the stored reward and the rows
    // stay unchanged.
    if (ret != Value(0) && ret != Value(1)) {
        qorFW::qorMessageBox("对不起,未成功获取账号绑定状态,请稍候再试!");
        return;
    }
    // The reward is stored and written into the rows before the view is told, so a view that reads
    // them during its update finds the new amount.
    bindGetMoney = reply["bindReward"].toNumber().asInteger();
    FreeCoinRows::adjustBindReward(data, bindGetMoney);
    if (const auto view = freeCoinView()) {
        view->updateBindingStatus(ret.asInteger());
    }
}

void LobbyFreeCoinLayerCtrller::pt_lc_send_user_data_change_not_rec() {
    if (const auto view = freeCoinView()) {
        view->initBaseInfo();
    }
}

void LobbyFreeCoinLayerCtrller::pt_lc_get_zzyk_status_ack() {
    // The status is read from the lobby logic, not from the event, and goes into the rows before
    // they are redrawn.
    if (const auto lobby = lobbyLogic()) {
        FreeCoinRows::adjustMonthCard(data, lobby->monthCardStatus);
    }
    if (const auto view = freeCoinView()) {
        view->initBaseInfo();
        view->redrawShownRows();
    }
}

// The popup closes even when the tag is unknown or no lobby logic exists, because runAction then
// simply does nothing. The removal comes last, so no member is used after the page has been taken
// away.
void LobbyFreeCoinLayerCtrller::onPressOperating(int tag) {
    runAction(tag);
    if (gBaseLogic) {
        // The task flag is passed along because the quick-game tag stands for two actions: the
        // task scene with it on, a quick game with it off.
        gBaseLogic->addLogEvent(kKeyValueEvent, "freeCoinSceneAction",
                                FreeCoinRows::actionName(tag, openTask()));
        if (gBaseLogic->sceneManager) {
            gBaseLogic->sceneManager->removePopUp(LobbyFreeCoinLayer::kPageName);
        }
    }
}

void LobbyFreeCoinLayerCtrller::runAction(int tag) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    switch (tag) {
        case FreeCoinRows::monthCardTag:
            lobby->showMonthCardLayer(true);
            break;
        case FreeCoinRows::reliefTag:
            lobby->pt_cl_check_relief_status_req();
            break;
        case FreeCoinRows::phoneBindingTag:
            lobby->showBindingLayer();
            break;
        case FreeCoinRows::quickGameTag:
            // With no lobby page on show this row starts nothing, though the popup still closes.
            if (!lobbyPageShown(*lobby)) {
                break;
            }
            if (openTask()) {
                lobby->showTaskScene();
            } else {
                lobby->quickBeginGame(LobbyLogic::LastGameType::LastMiniGame);
            }
            break;
        case FreeCoinRows::LoginAwardTag:
            lobby->showDengLuJiangLiLayer();
            break;
        default:
            break;
    }
}

// Null when the view is gone or is of another type; callers must test the result.
std::shared_ptr<LobbyFreeCoinLayer> LobbyFreeCoinLayerCtrller::freeCoinView() const {
    return std::dynamic_pointer_cast<LobbyFreeCoinLayer>(view.lock());
}

}  // namespace moduleMarvessaLobby
