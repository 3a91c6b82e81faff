// The post-login popup chain: which popup shows next, the notice list that sets the announcement
// flag, the login-reward answer, the rating prompt and the purchase-confirmation popup.
#include <cstdio>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/core/Crypto.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Drives a chain of popups from the flags in popupType_layer, where 1 means waiting.
// checkNoticeDigest raises the announcement flag when the notice list differs from the one last
// noted for the account, and showPopupTypeLayer acts on one waiting flag per call. The reward
// answer updates the user data and the stored day count before it tells listeners. The rating
// prompt is limited by a day number kept in the preferences and needs a server answer before it
// shows.
constexpr std::string_view kEvaluateTime = "evaluate_time";
constexpr std::int64_t kEvaluateGap = 7;
// The common popup's kind that opens an address.
constexpr int kPopupOpenUrl = 5;

bool pending(const Value& flags, std::string_view flag) {
    return flags[flag] == Value(1);
}

// The stored number of "evaluate_time"; below 0 when never stored or not a number.
std::int64_t storedEvaluateDay() {
    const std::string text = platform::Preferences::shared().getText(kEvaluateTime, "-1.0");
    // Read as a floating-point number because the default is "-1.0"; the whole number written by
    // judgeAppStoreEvaluate parses just as well, and the cast drops any fraction.
    double day = -1;
    if (std::sscanf(text.c_str(), "%lf", &day) != 1) {
        return -1;
    }
    return static_cast<std::int64_t>(day);
}

}  // namespace

namespace lobbySupport {

std::int64_t todayNumber() {
    const platform::LocalTime today = platform::Clock::current().now();
    // Year, month and day sit side by side in decimal, so the fifth of March ends in 0305 and a
    // later day always gives a larger number.
    return static_cast<std::int64_t>(today.year) * 10000 + today.month * 100 + today.day;
}

Value noticeListForm() {
    // The signed text and the form must carry the same game id. The key enters the digest but is
    // not a field of the form.
    const std::string sign = platform::crypto::md5Hex(
        "gameid=" + std::to_string(app::MAIN_GAME_ID) + "&key=" + app::OFFER_KEY());
    return Value::record({{"gameid", app::MAIN_GAME_ID}, {"sign", sign}});
}

}  // namespace lobbySupport

void LobbyLogic::registerPopupChainHandlers() {
    setHandler("pt_lc_get_continuous_game_award_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_continuous_game_award_ack_handler));
}

// At most one branch runs per call, in fixed priority. A branch also erases lower flags that must
// not follow it: the announcement cancels the rating prompt but leaves the reward waiting, and the
// reward cancels both free coins and rating. The flag of the branch taken is not erased here, so
// until it changes another call takes the same branch.
void LobbyLogic::showPopupTypeLayer() {
    if (pending(popupType_layer, "isShowLobbyAnnouncement")) {
        popupType_layer.erase("isShowAppStoreEvaluate");
        showLobbyAnnouncement();
    } else if (pending(popupType_layer, "isShowDengLuJiangLi")) {
        popupType_layer.erase("isShowFreeCoinLayer");
        popupType_layer.erase("isShowAppStoreEvaluate");
        showDengLuJiangLiLayer();
    } else if (pending(popupType_layer, "isShowFreeCoinLayer")) {
        pt_cl_reload_user_data_req();
    } else if (pending(popupType_layer, "isShowAppStoreEvaluate")) {
        judgeAppStoreEvaluate();
    }
}

// A list already held is reused without a request. An empty list does not count as held, so the
// next call asks the server again. popupCheck only decides whether the digest is compared; the
// list is stored either way.
void LobbyLogic::requestHTTPNoticeList(bool popupCheck) {
    if (NoticeList.isTable() && NoticeList.length() > 0) {
        if (popupCheck) {
            checkNoticeDigest();
        }
        return;
    }
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    qorFW::HTTPPostRequest(Value(app::URL)["NoticeList"].toText(), noticeListForm(),
                           [weak, popupCheck](const Value& reply) {
                               const auto self = weak.lock();
                               // A reply without a notice table leaves the current list untouched.
                               if (!self || !reply["notice"].isTable()) {
                                   return;
                               }
                               self->NoticeList = reply["notice"];
                               if (popupCheck && self->NoticeList.length() > 0) {
                                   self->checkNoticeDigest();
                               }
                           });
}

// The digest covers the account id and the notices' time texts in list order. Adding, removing or
// reordering notices with different times changes it; editing a notice's text but not its time
// does not.
void LobbyLogic::checkNoticeDigest() {
    std::string times;
    for (std::int64_t i = 1; i <= NoticeList.length(); ++i) {
        times += NoticeList[i]["anTimeStr"].toText();
    }
    const std::string id = accountId();
    const std::string digest = platform::crypto::md5Hex(id + times);
    auto& store = platform::Preferences::shared();
    const std::string key = id + "NoticeList";
    // The default " " can never equal an MD5 hex digest, so an account's first check always raises
    // the flag.
    if (store.getText(key, " ") == digest) {
        return;
    }
    // Stored as soon as the change is noticed, so the same list raises the flag once per account.
    store.setText(key, digest);
    store.flush();
    popupType_layer["isShowLobbyAnnouncement"] = 1;
}

void LobbyLogic::pt_lc_get_continuous_game_award_ack_handler(const Value& m) {
    const std::int64_t coins = m["money_"].toNumber().asInteger();
    if (m["ret_"].toNumber() != Value(0) || coins <= 0) {
        return;
    }
    // money_ replaces the balance, so it is a new total and not an amount to add.
    userData["ply_lobby_data_"]["money_"] = coins;
    // Has to be read before today_ is set to 0 further down; both the day count and the
    // third-payment step depend on it.
    const std::int64_t today =
        userData.get("ply_login_award2_").get("today_").toNumber().asInteger();
    auto& store = platform::Preferences::shared();
    const std::string key = accountId() + "_days";
    const std::int64_t days = store.getInteger(key, 0);
    // The count never goes down. Stored 5 with today 1 gives 6; stored 2 with today 3 gives 3;
    // stored 3 with today 3 stays 3.
    store.setInteger(key, today < days ? days + 1 : today);
    store.flush();
    if (today >= 2) {
        addThirdPayment();
    }
    userData["ply_login_award2_"]["today_"] = 0;
    if (gBaseLogic) {
        gBaseLogic->coin_drop();
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", userData);
    sendReloadUserData();
}

void LobbyLogic::judgeAppStoreEvaluate() {
    if (!platform::Device::shared().isIos() || isReview() || !gBaseLogic ||
        gBaseLogic->bRegiLogin) {
        return;
    }
    const std::int64_t stored = storedEvaluateDay();
    const std::int64_t today = todayNumber();
    // A negative stored day means never asked, so the prompt goes ahead. A difference of exactly 7
    // still holds it back; 8 lets it through.
    if (stored >= 0 && today - stored <= kEvaluateGap) {
        return;
    }
    reqGetEvaluate();
    auto& store = platform::Preferences::shared();
    // Written without waiting for the server's answer, so an attempt that ends without a popup
    // also starts the waiting period.
    store.setText(kEvaluateTime, std::to_string(today));
    store.flush();
}

// Without a MAC address no request is made. The names listed for the address template must match
// the record's keys. The popup opens only for a reply with ret 0 and a text url, which is passed
// on as the address to open.
void LobbyLogic::reqGetEvaluate() {
    const auto manager = pluginManager();
    const std::string mac = manager ? manager->getMacAddress() : std::string();
    if (mac.empty() || !gBaseLogic) {
        return;
    }
    const std::string url = qorFW::supplant(
        Value(app::URL)["GETEVALUATE"].toText(), {"pid", "ticket", "mac", "packageName"},
        Value::record({{"pid", accountId()},
                       {"ticket", userData["ply_ticket_"].toText()},
                       {"mac", mac},
                       {"packageName", gBaseLogic->packageName}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        if (!self || reply["ret"].toNumber() != Value(0) || !reply["url"].isText()) {
            return;
        }
        self->showLobbyCommonPopup(Value::record({{"msg", "亲,帮我们去点个赞吧~点赞会有好运的哦~"},
                                                  {"btnConfirmText", "去点赞"},
                                                  {"btnCancleText", "残忍拒绝"},
                                                  {"isExchangeBtnPos", true},
                                                  {"popupType", kPopupOpenUrl},
                                                  {"url", reply["url"]}}));
    });
}

void LobbyLogic::LobbyConfirmPopup(const Value& params) {
    openPopup(pages::LobbyConfirmPopupLayer, params);
}

}  // namespace moduleMarvessaLobby
