/*
 * Connects the lobby logic's events to the lobby page through one constant table of names and
 * member functions. run registers that table, loads the audio and picture settings, starts the
 * music and, for a logged-in player, asks for the task list. Most handlers look up the view first
 * and do nothing to the screen when it is gone. Two handlers also drive the popup chain after
 * login: the relief-times answer shows the free-coin popup, tries the month card, or passes the
 * turn on through continueFreeCoinStep. Each path has to do one of these, or the chain stops.
 */
#include "moduleMarvessaLobby/ctrllers/LobbySceneCtrller.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "moduleMarvessaLobby/logics/AudioConfig.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PicConfig.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using Handler = void (LobbySceneCtrller::*)(const qor::Value& event);

// Pairs an event name with a member function. The entry holds no object, so one constant table
// serves every controller instance, and the target is supplied when the event arrives.
struct EventEntry {
    std::string_view name;
    Handler handler;
};

// The events of the lobby page, registered in this order.
const std::array<EventEntry, 16> kEvents{{
    {"MSG_Socket_UserData", &LobbySceneCtrller::onMsgUser},
    {"MSG_SOCK_pt_lc_trumpet_not", &LobbySceneCtrller::pt_lc_trumpet_not},
    {"MSG_Socket_pt_lc_get_player_level_ack", &LobbySceneCtrller::pt_lc_get_player_level_ack},
    {"MSG_Socket_pt_lc_get_online_rank_list_mj_ack",
     &LobbySceneCtrller::pt_lc_get_online_rank_list_mj_ack},
    {"MSG_headImage_rst_send", &LobbySceneCtrller::onHeadImageData},
    {"MSG_Socket_pt_lc_send_user_data_change_not",
     &LobbySceneCtrller::pt_lc_send_user_data_change_not_rec},
    {"MSG_get_bind_status", &LobbySceneCtrller::get_bind_status},
    {"MSG_Socket_pt_lc_get_relief_times_ack", &LobbySceneCtrller::pt_lc_get_relief_times_ack},
    {"MSG_Socket_pt_lc_get_zzyk_status_ack", &LobbySceneCtrller::pt_lc_get_zzyk_status_ack},
    {"MSG_SOCK_pt_lc_get_at_achieve_list_ack", &LobbySceneCtrller::pt_lc_get_at_achieve_list_ack},
    {"MSG_SOCK_pt_lc_login_online_data_not", &LobbySceneCtrller::pt_lc_login_online_data_not},
    {"MSG_SOCK_pt_lc_valid_identify_info_ack", &LobbySceneCtrller::pt_lc_valid_identify_info_ack},
    {"MSG_GAME_SOCKET_NOLOGIN", &LobbySceneCtrller::on_game_error},
    {"MSG_GAME_SOCKET_ERR", &LobbySceneCtrller::on_game_error},
    {"MSG_GAME_SOCKET_KICK", &LobbySceneCtrller::on_game_error},
    {"MSG_TUISONG_SHOWDIALOG", &LobbySceneCtrller::onShowTuiSong},
}};

// Null until the base logic and its plugin manager exist. Each caller picks its own default for
// that case: review counts as off, music as on, and share tasks are counted.
const app::Distributions* flags() {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        return &gBaseLogic->KDPluginManager->distributions;
    }
    return nullptr;
}

bool inReview() {
    const auto* table = flags();
    return table != nullptr && table->isSet("ios_review");
}

// Does nothing without a lobby logic, so handlers can call it unchecked.
void showCommonPopup(const qor::Value& param) {
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->showLobbyCommonPopup(param);
    }
}

// A finished task whose award is not claimed; with closeShareTask set, tasks of game 0 (the
// share tasks) do not count.
bool hasUnclaimedAward(const qor::Value& tasks) {
    const auto* table = flags();
    const bool noShareTasks = table != nullptr && table->isTrue("closeShareTask");
    // Lists in a Value are indexed from 1, so the last entry is at length() itself.
    for (std::int64_t i = 1; i <= tasks.length(); ++i) {
        const qor::Value task = tasks[i];
        // With max_ 5, a task at value_ 5 and status_ 0 counts; at value_ 4 it is unfinished, and
        // at status_ 1 it no longer counts.
        const bool finished = task["value_"].asNumber() >= task["max_"].asNumber() &&
                              task["status_"] == qor::Value(0);
        if (finished && !(noShareTasks && task["game_id_"] == qor::Value(0))) {
            return true;
        }
    }
    return false;
}

// Both named tasks of the forest-party game (108) are claimed.
bool claimedPayUnlockTasks(const qor::Value& tasks) {
    // Two separate marks are kept instead of a counter, so the tasks may come in either order and
    // one listed twice does not stand in for the other. The loop ends as soon as both are found.
    bool first = false;
    bool second = false;
    for (std::int64_t i = 1; i <= tasks.length() && !(first && second); ++i) {
        const qor::Value task = tasks[i];
        if (task["game_id_"] != qor::Value(108) || task["status_"] != qor::Value(1)) {
            continue;
        }
        first = first || task["name_"] == qor::Value("第一桶金");
        second = second || task["name_"] == qor::Value("森林菜鸟");
    }
    return first && second;
}

// Never shown automatically: the stored default of the month-card date.
constexpr std::string_view kNeverShown = "-1.0";

// Today's local date as eight digits, YYYYMMDD.
std::string todayDigits() {
    const platform::LocalTime today = platform::Clock::current().now();
    // Eight digits and the closing null character fill the buffer exactly.
    char digits[9];
    std::snprintf(digits, sizeof(digits), "%04d%02d%02d", today.year, today.month, today.day);
    return digits;
}

std::string lobbyPlayerId() {
    const auto lobby = lobbyLogic();
    return lobby ? lobby->userData["ply_guid_"].toText() : std::string();
}

}  // namespace

LobbySceneCtrller::LobbySceneCtrller(std::string pageName, std::string moduleName,
                                     qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)),
      plyGuidData(qor::Value::table()) {}

// Null when the page's view is gone or is not a LobbyScene. Handlers call this anew for each event
// instead of keeping the pointer.
std::shared_ptr<LobbyScene> LobbySceneCtrller::lobbyView() const {
    return std::dynamic_pointer_cast<LobbyScene>(view.lock());
}

// The events are registered before the task list is requested, so its answer cannot arrive without
// a handler. The base run follows once the page's own setup is done.
void LobbySceneCtrller::run() {
    registerEvents();
    AudioConfig::load();
    PicConfig::load();
    startLobbyMusic();
    // A lobby shown logged out does not start a login for the task badge.
    if (const auto lobby = lobbyLogic(); lobby && lobby->userHasLogined) {
        lobby->newTaskListReq(1);
    }
    BaseCtrller::run();
}

void LobbySceneCtrller::registerEvents() {
    for (const auto& entry : kEvents) {
        // The lambda captures this copy of the member pointer, not the loop's entry, and applies
        // it to the controller passed in with the event.
        const Handler handler = entry.handler;
        addLogicEvent(std::string(entry.name),
                      [handler](BaseCtrller& self, const qor::Value& event) {
                          (static_cast<LobbySceneCtrller&>(self).*handler)(event);
                      });
    }
}

// A missing flag table or a missing music flag means music on; only a flag that is present and not
// set turns it off. Review mode keeps the lobby silent whatever that flag says.
void LobbySceneCtrller::startLobbyMusic() {
    const auto* table = flags();
    const bool music = table == nullptr || !table->has("playBackgroundMusicAtLobby") ||
                       table->isSet("playBackgroundMusicAtLobby");
    if (inReview() || !music || !qor::baseAudio) {
        return;
    }
    // Whatever was playing is stopped first, then the lobby track starts.
    qor::baseAudio->stopMusic();
    qor::baseAudio->playMusic("bg_music", true);
}

void LobbySceneCtrller::onMsgUser(const qor::Value&) {
    if (const auto screen = lobbyView()) {
        screen->initBaseInfo();
    }
}

void LobbySceneCtrller::pt_lc_trumpet_not(const qor::Value& event) {
    const auto screen = lobbyView();
    if (!screen || !screen->marqueeAndNotice) {
        return;
    }
    // The message is handed to the page before the animation is started on the announcement label,
    // so the scrolling begins with the new message already received.
    screen->marqueeAndNotice->showAnnouncement();
    screen->srollNoticeMsg(event["message"]);
    screen->srollNoticeMsgAni(screen->marqueeAndNotice->announcementLabel());
}

// The number comes from the lobby logic, not from the event, so the logic must have stored the new
// level before it sends this event.
void LobbySceneCtrller::pt_lc_get_player_level_ack(const qor::Value&) {
    const auto screen = lobbyView();
    const auto lobby = lobbyLogic();
    if (!screen || !lobby) {
        return;
    }
    if (const auto label = screen->memberAs<platform::Label>("lbl_levelNum")) {
        label->setString(std::to_string(lobby->playerLevel));
    }
}

// A list with players marks the download and redraws the game list; a missing or empty list only
// changes the loading animation. In review mode both are skipped.
void LobbySceneCtrller::pt_lc_get_online_rank_list_mj_ack(const qor::Value& event) {
    if (inReview()) {
        return;
    }
    const qor::Value players = event["message"]["rank_data_"];
    if (players.isTable() && !players.empty()) {
        if (gBaseLogic) {
            // Set before the redraw below, so code that reads the mark while the list is rebuilt
            // sees it. It is also set when the view is gone.
            gBaseLogic->ifDownLoadList = 1;
        }
        if (const auto screen = lobbyView()) {
            screen->reShowGameList();
        }
        return;
    }
    if (const auto screen = lobbyView()) {
        screen->showLoadPLYListAni(false, true);
    }
}

void LobbySceneCtrller::onHeadImageData(const qor::Value& event) {
    if (const auto screen = lobbyView()) {
        screen->updataHeadInfo(event["message"]);
    }
}

void LobbySceneCtrller::pt_lc_send_user_data_change_not_rec(const qor::Value&) {
    if (const auto screen = lobbyView()) {
        screen->initBaseInfo();
    }
}

// The reward is stored even if there is no view or the result is not usable; the view is updated
// only for a result of 0 or 1.
void LobbySceneCtrller::get_bind_status(const qor::Value& event) {
    const qor::Value reply = event["message"];
    const auto lobby = lobbyLogic();
    if (reply.isNil() || !lobby) {
        return;
    }
    // A reply without a numeric reward keeps the amount already stored.
    if (const qor::Value reward = reply["bindReward"].toNumber(); !reward.isNil()) {
        lobby->bindReward = reward.asInteger();
    }
    const qor::Value ret = reply["ret"].toNumber();
    const auto screen = lobbyView();
    if (screen && (ret == qor::Value(0) || ret == qor::Value(1))) {
        screen->updateBindingStatus(reply);
    }
}

// The free-coin step of the post-login popup chain.
void LobbySceneCtrller::pt_lc_get_relief_times_ack(const qor::Value& event) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    bool shown = false;
    const qor::Value message = event["message"];
    if (!message.isNil()) {
        // One of three things follows. A positive count opens the free-coin popup unless it is
        // already open or this is the first login; a count of zero or less tries the month card
        // unless that is open; everything else, including a nil message, passes the turn on.
        const double times = message["times_"].toNumber().asNumber();
        if (times > 0 && !lobby->lobbyFreeCoinLayer && !lobby->bCurFirstLogin) {
            lobby->showLobbyFreeCoinLayer();
            shown = true;
        } else if (times <= 0 && !lobby->MonthCardLayer) {
            judgeAutoShowMonthCardLayer();
            // Counts as shown even if the month card stays hidden, because
            // judgeAutoShowMonthCardLayer then continues the chain itself. Leaving this false
            // would run the continuation a second time.
            shown = true;
        }
    }
    if (!shown) {
        continueFreeCoinStep();
    }
}

// Acts only while the step is marked as pending, so a relief answer that comes outside the popup
// chain opens nothing.
void LobbySceneCtrller::continueFreeCoinStep() {
    const auto lobby = lobbyLogic();
    if (lobby && lobby->popupType_layer["isShowFreeCoinLayer"] == qor::Value(1)) {
        // The mark is cleared before the chain is asked for its next popup; otherwise the chain
        // would still see this step as pending.
        lobby->popupType_layer["isShowFreeCoinLayer"] = 0;
        lobby->showPopupTypeLayer();
    }
}

// Each way out that shows nothing calls continueFreeCoinStep, and any new early return after the
// lobby test must do the same, or the popups behind this one never appear.
void LobbySceneCtrller::judgeAutoShowMonthCardLayer() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const qor::Value status = lobby->monthCardStatus;
    if (!status["bVisible"].isTrue() || status["currentStatus"] == qor::Value(-3)) {
        continueFreeCoinStep();
        return;
    }
    auto& preferences = platform::Preferences::shared();
    // The key ends in the player's id, so players sharing a device each have their own last
    // showing.
    const std::string key = "AutoShowMonthCard" + gBaseLogic->ply_guid_;
    // Nothing stored yields the default -1.0, which is below zero and therefore always leads to a
    // showing.
    const double stored = qor::Value(preferences.getText(key, kNeverShown)).toNumber().asNumber(-1);
    const std::string today = todayDigits();
    // Eight-digit dates compared as numbers: the day after a showing is skipped inside a month.
    const bool show = stored < 0 || qor::Value(today).toNumber().asNumber() - stored > 1;
    // A difference of 1 hides the popup and 2 shows it. From the 31st to the 1st of the next month
    // the difference is 70 (100 for the month less 30 for the day), so it shows again there.
    if (!show) {
        continueFreeCoinStep();
        return;
    }
    // The day is stored and flushed before the popup opens, so the showing counts even if the app
    // ends while the popup is up.
    preferences.setText(key, today);
    preferences.flush();
    lobby->showMonthCardLayer(true);
}

void LobbySceneCtrller::pt_lc_get_zzyk_status_ack(const qor::Value&) {
    if (const auto screen = lobbyView()) {
        screen->startMonthCardAni();
    }
}

// Works out whether an award is waiting, records it for the log events and sets the task markers,
// then checks whether the finished tasks unlock a further payment method. The record and the
// unlock do not need the view.
void LobbySceneCtrller::pt_lc_get_at_achieve_list_ack(const qor::Value& event) {
    const qor::Value tasks = event["message"]["vecItems_"];
    const bool award = hasUnclaimedAward(tasks);
    qorFW::UMengLogEventDefine["logEventTemData"]["haveTaskAward"] = award ? 1 : 0;
    if (const auto screen = lobbyView()) {
        for (const auto name : {"ndTaskTip", "sptTaskRemind"}) {
            // Either marker may be missing from the page, so each is looked up and tested on its
            // own.
            if (const auto node = screen->member(name)) {
                node->setVisible(award);
            }
        }
    }
    // The preference is kept per player. This method only reads it: until it is true, each task
    // list that has both tasks claimed calls addThirdPayment again.
    const std::string unlocked = "openAlipay" + lobbyPlayerId();
    if (platform::Device::shared().isIos() &&
        !platform::Preferences::shared().getBoolean(unlocked) && claimedPayUnlockTasks(tasks)) {
        if (const auto lobby = lobbyLogic()) {
            lobby->addThirdPayment();
        }
    }
}

// The text and the binding and modal marks are passed on as received; only the button text and the
// popup type are fixed here.
void LobbySceneCtrller::pt_lc_login_online_data_not(const qor::Value& event) {
    const qor::Value message = event["message"];
    showCommonPopup(qor::Value::record({{"btnConfirmText", "确定"},
                                        {"popupType", 9},
                                        {"msg", message["message_"]},
                                        {"is_binding", message["is_binding_"]},
                                        {"is_modal", message["is_modal_"]}}));
}

// Result 0 closes the identity popup, and -1, -2 and -3 show the message that came with the answer
// while that popup stays. Other results are ignored.
void LobbySceneCtrller::pt_lc_valid_identify_info_ack(const qor::Value& event) {
    const qor::Value message = event["message"];
    const qor::Value ret = message["ret_"];
    if (ret == qor::Value(0)) {
        if (gBaseLogic) {
            gBaseLogic->sceneManager->removePopUp("ValidIdentifyInfoPopup");
        }
    } else if (ret == qor::Value(-1) || ret == qor::Value(-2) || ret == qor::Value(-3)) {
        showCommonPopup(qor::Value::record(
            {{"btnConfirmText", "确定"}, {"popupType", 1}, {"msg", message["message_"]}}));
    }
}

// Serves three events and tells them apart by name. A socket error leads back to the login scene
// when the network is unreachable and otherwise to a message box; the not-logged-in and kick
// events open the game popup instead.
void LobbySceneCtrller::on_game_error(const qor::Value& event) {
    const qor::Value message = event["message"];
    if (event["name"] == qor::Value("MSG_GAME_SOCKET_ERR")) {
        if (!platform::Device::shared().isNetworkReachable()) {
            if (gBaseLogic && gBaseLogic->lobbyLogic) {
                gBaseLogic->lobbyLogic->reShowLoginScene();
            }
            return;
        }
        qorFW::qorMessageBox(message["info"].toText(), message["title"].toText());
        return;
    }
    // A parameter sent with the event is used unchanged; without one, a record of type 1000 is
    // built around the info text.
    const qor::Value param = message["initParam"].isNil()
                                 ? qor::Value::record({{"type", 1000}, {"msg", message["info"]}})
                                 : qor::Value(message["initParam"]);
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->showYouXiTanChu(param);
    }
}

void LobbySceneCtrller::onShowTuiSong(const qor::Value&) {
    if (const auto screen = lobbyView()) {
        screen->initTuiSong();
    }
}

}  // namespace moduleMarvessaLobby
