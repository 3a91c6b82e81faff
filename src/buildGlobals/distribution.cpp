/*
 * Builds the default flag set and keeps one flag table for the whole process. The first
 * distribution() call finds the shared slot without a table and fills it from
 * distributionDefaults(); later calls hand back what the slot holds. resetDistribution() empties
 * the slot, so the next read starts again from the defaults.
 */
#include "buildGlobals/distribution.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace app {
namespace {

// The slot is a function-local static, so it is constructed at the first call, whatever the order
// in which globals elsewhere are initialised. It is returned by reference because distribution()
// and resetDistribution() assign to it.
qor::Value& sharedTable() {
    static qor::Value table;
    return table;
}

}  // namespace

qor::Value distributionDefaults() {
    // The type of a default counts as well as its value: displayversion "-1" and yaoyaoleneedmoney
    // "80000" are text, while filterLevel 1 and mainPushGameID 108 are numbers.
    const std::initializer_list<std::pair<std::string_view, qor::Value>> defaults = {
        {"banedpay", false},
        {"checkapple", false},
        {"closeBindingPhone", false},
        {"closePopupActivity", false},
        {"closeShareTask", false},
        {"closeUserAgreement", false},
        {"dianxin_sms", true},
        {"directSDKPay", false},
        {"displayversion", "-1"},
        {"enableDump", false},
        {"filterLevel", 1},
        {"forceOpenSmsPayConfirm", false},
        {"helpForApplestore", true},
        {"ios_review", false},
        {"liantong_sms", true},
        {"lobbyBigPicStyle", false},
        {"logoutwhenlogin", false},
        {"mainPushGameID", 108},
        {"newQuickPay", false},
        {"noFirstAutoLogin", true},
        {"noShowSCRIPTVERSION", false},
        {"noWebsiteInfo", false},
        {"noYuLeTing", false},
        {"noguidhelp", true},
        {"onlyLevelIAP", false},
        {"open7dayAward", true},
        {"openFCM", false},
        {"openLogout", true},
        {"openMonkeyActivity", false},
        {"openSingleGame", false},
        {"openSmsPayConfirm", false},
        {"openTask", true},
        {"openTurnTable", false},
        {"playBackgroundMusicAtLobby", true},
        {"quickpay", true},
        {"scriptlabel", ""},
        {"showloginfaildialog", true},
        {"skipupgrade", false},
        {"startdata", false},
        {"staticStartupPic", "startup.jpg"},
        {"thirdplatformexitpage", false},
        {"toolbar", false},
        {"trumpetDefaultMsg", "欢迎进入Tovenar城！"},
        {"usetestenv", false},
        {"wpsmspay", false},
        {"yidong_sms", true},
        {"onlineGameIdFilter", qor::Value::table()},
        // Flags that nothing in the client reads.
        {"ClosePopPromotion", false},
        {"forceQuickMiniGameid", 106},
        {"autologin", true},
        {"backDaTing", false},
        {"channel", ""},
        {"closePayOrderCheck", true},
        {"closeYuLeTingTips", false},
        {"close_huodong", false},
        {"directShowRooms", false},
        {"forcePayPlugin", ""},
        {"gamename", "Qelt"},
        {"logoutwhenswitch", true},
        {"openLandscapeShow", true},
        {"openLoadingAni", true},
        {"openSingleGameFree", false},
        {"promotionaddress", "http://www.qorvath.com/"},
        {"quickpay_tips", true},
        {"replace_text", ""},
        {"searchpath", ""},
        {"sessionType", ""},
        {"sexSound", 2},
        {"share", true},
        {"showRatioLabel", false},
        {"showjihuomatips", true},
        {"showloginchoose", true},
        {"smsPayConfirmTwoButton", false},
        {"switchuser", true},
        {"thirdplatformquickpay", false},
        {"usercenter", false},
        {"visitlogin", false},
        {"yaoyaoleneedmoney", "80000"},
    };
    qor::Value table = qor::Value::table();
    for (const auto& [flag, value] : defaults) {
        // Set by key, so a flag listed twice would end with the later of its two values.
        table[flag] = value;
    }
    return table;
}

qor::Value distribution() {
    qor::Value& table = sharedTable();
    // An empty slot is not a table, which is how the first call, and the first one after a reset,
    // is recognised. A table already there is not refilled, so values changed in it are not put
    // back to their defaults.
    if (!table.isTable()) {
        table = distributionDefaults();
    }
    return table;
}

void resetDistribution() {
    sharedTable() = qor::Value();
}

}  // namespace app
