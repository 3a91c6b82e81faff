#include "moduleMarvessaLobby/logics/OnlineParams.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/net/Http.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/KDPluginManager.h"

namespace moduleMarvessaLobby {
namespace {

using qorFW::echoError;
using qorFW::echoInfo;

constexpr double kRequestTimeout = 20.0;

// How a key of the record changes its flag.
enum class Rule {
    OnOnly,    // 1: true
    OffOnly,   // 0: false
    OnOff,     // 1: true, 0: false
    AsGiven,   // any value, as it is
    AsNumber,  // any value, converted to a number (none when it is not one)
    AsText,    // any value, as its text
    List,      // a non-empty list
};

struct KeyRule {
    std::string_view key;
    Rule rule;
    // The flag the key sets; the key's own name when empty.
    std::string_view flag = {};
};

// The keys in the order they are applied; the pay narrowing comes after onlyLevelIAP.
constexpr std::array kBeforeNarrowing{
    KeyRule{"noWebsiteInfo", Rule::OnOnly},
    KeyRule{"close_huodong", Rule::OnOnly},
    KeyRule{"novip", Rule::OnOnly},
    KeyRule{"ios_review", Rule::OnOnly},
    KeyRule{"helpForApplestore", Rule::OffOnly},
    KeyRule{"nominigame", Rule::OnOnly},
    KeyRule{"forceusesimtyp", Rule::AsGiven},
    KeyRule{"closeWpsms", Rule::OnOnly},
    KeyRule{"closePromotionGoods", Rule::OnOnly},
    KeyRule{"closeYuLeTing", Rule::OnOnly, "noYuLeTing"},
    KeyRule{"openSmsPayConfirm", Rule::OnOnly},
    KeyRule{"forceOpenSmsPayConfirm", Rule::OnOnly},
    KeyRule{"forceQuickMiniGameid", Rule::AsNumber},
    KeyRule{"closeJihuoma", Rule::OnOnly},
    KeyRule{"closeBindingPhone", Rule::OnOnly},
    KeyRule{"helpDescriptionText", Rule::AsText},
    KeyRule{"openSingleGameFree", Rule::OnOff},
    KeyRule{"closePopupActivity", Rule::OnOnly},
    KeyRule{"mainPushGameID", Rule::AsGiven},
    KeyRule{"directSDKPay", Rule::OnOff},
    KeyRule{"enableDump", Rule::OnOff},
    KeyRule{"lobbyBigPicStyle", Rule::OnOff},
    KeyRule{"openTurnTable", Rule::OnOff},
    KeyRule{"open7dayAward", Rule::OnOff},
    KeyRule{"openTask", Rule::OnOff},
    KeyRule{"filterLevel", Rule::AsGiven},
    KeyRule{"closeShareTask", Rule::OnOff},
    KeyRule{"openMonkeyActivity", Rule::OnOff},
    KeyRule{"openFCM", Rule::OnOff},
    KeyRule{"openLandscapeShow", Rule::OnOff},
    KeyRule{"closeUserAgreement", Rule::OnOff},
    KeyRule{"openLogout", Rule::OnOff},
    KeyRule{"openLoadingAni", Rule::OnOff},
    KeyRule{"onlyLevelIAP", Rule::OnOff},
};

constexpr std::array kAfterNarrowing{
    KeyRule{"newQuickPay", Rule::OffOnly},     KeyRule{"backDaTing", Rule::OffOnly},
    KeyRule{"ChessLobby", Rule::AsNumber},     KeyRule{"onlineGameIdFilter", Rule::List},
    KeyRule{"noFirstAutoLogin", Rule::OnOnly},
};

bool isNumber(const qor::Value& value, double number) {
    return value.isNumber() && value.asNumber() == number;
}

// The flag's new value; nothing (nil and false) when the value leaves the flag as it was.
std::pair<bool, qor::Value> newFlagValue(Rule rule, const qor::Value& value) {
    switch (rule) {
        case Rule::OnOnly:
            return {isNumber(value, 1), true};
        case Rule::OffOnly:
            return {isNumber(value, 0), false};
        case Rule::OnOff:
            return {isNumber(value, 1) || isNumber(value, 0), isNumber(value, 1)};
        case Rule::AsGiven:
            return {true, value};
        case Rule::AsNumber:
            return {true, value.toNumber()};
        case Rule::AsText:
            return {true, value.toText()};
        case Rule::List:
            return {value.isTable() && !value.empty(), value};
    }
    return {false, {}};
}

bool isPayKind(const qor::Value& config) {
    const qor::Value kind = config["type"].toNumber();
    return isNumber(kind, app::kPluginIAP) || isNumber(kind, app::kPluginIAPSms);
}

bool listHolds(const qor::Value& list, const qor::Value& name) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (list[i] == name) {
            return true;
        }
    }
    return false;
}

qor::Value storePayEntry(const qor::Value& entry) {
    return qor::Value::record({{"pluginName", entry["pluginName"]}, {"znName", entry["znName"]}});
}

}  // namespace

OnlineParams::OnlineParams(std::shared_ptr<qorFW::KDPluginManager> plugins, std::string packageName)
    : plugins_(std::move(plugins)), packageName_(std::move(packageName)) {}

void OnlineParams::getFunctionStatus(const qor::Value& fromUpdateCheck, Done done) {
    isGetOnlineParam = true;
    if (fromUpdateCheck.isTable()) {
        const auto outcome = analyseOnlineParam(fromUpdateCheck);
        if (done) {
            done(outcome);
        }
        return;
    }
    isGetOnlineParam = false;
    const qor::Value endpoint = qor::Value(app::URL)["GETFUNCTIONSTATUS"];
    const qor::Value code = plugins_->getVersionInfo()["version_code"];
    platform::HttpRequest request;
    request.url = qorFW::supplant(
        endpoint.asText(), {"pName", "appcode"},
        qor::Value::record({{"pName", packageName_ + ".config2"}, {"appcode", code}}));
    request.timeout = kRequestTimeout;
    echoInfo("getFunctionStatus: %s", request.url);
    const std::weak_ptr<OnlineParams> weak = weak_from_this();
    request.owner = std::weak_ptr<const void>(weak);
    request.onComplete = [weak, done = std::move(done)](const platform::HttpResult& result) {
        if (const auto self = weak.lock()) {
            self->takeReply(result, done);
        }
    };
    platform::Http::shared().send(std::move(request));
}

void OnlineParams::takeReply(const platform::HttpResult& result, const Done& done) {
    qor::Value params = qor::Value::table();
    if (result.outcome != platform::HttpOutcome::Completed || result.status != 200) {
        echoError("getFunctionStatus: %s, status %d", platform::outcomeName(result.outcome),
                  result.status);
    } else if (const auto read = qor::fromJson(result.body); !read.ok || !read.value.isTable()) {
        echoError("getFunctionStatus: the reply is not a JSON record; it is ignored");
    } else {
        params = read.value;
    }
    const auto outcome = analyseOnlineParam(params);
    if (done) {
        done(outcome);
    }
}

OnlineParamOutcome OnlineParams::analyseOnlineParam(const qor::Value& params) {
    echoInfo("analyseOnlineParam: %s", qorFW::sub_var_dump(params));
    echoInfo("analyseOnlineParam: app version %s", qorFW::sub_var_dump(plugins_->getVersionInfo()));
    isGetOnlineParam = true;
    OnlineParamOutcome outcome;
    if (versionMatches(params)) {
        outcome.applied = true;
        applyKeys(params, outcome);
    } else {
        echoInfo("analyseOnlineParam: ver_code is not this app's; nothing applied");
    }
    applyAfterwards(outcome);
    return outcome;
}

bool OnlineParams::versionMatches(const qor::Value& params) const {
    const qor::Value code = params["ver_code"];
    return code.isNumber() && code == plugins_->getVersionInfo()["version_code"];
}

void OnlineParams::applyKeys(const qor::Value& params, OnlineParamOutcome& outcome) {
    auto& flags = plugins_->distributions;
    const auto apply = [&](const KeyRule& rule) {
        const qor::Value value = params[rule.key];
        if (value.isNil()) {
            return;
        }
        const auto [changes, flagValue] = newFlagValue(rule.rule, value);
        if (!changes) {
            return;
        }
        flags.set(rule.flag.empty() ? rule.key : rule.flag, flagValue);
        if (rule.key == "ios_review") {
            flags.set("helpForApplestore", false);
            platform::Preferences::shared().setBoolean("isiOSReview", true);
        } else if (rule.key == "mainPushGameID") {
            outcome.mainPushGameID = value;
        }
    };
    for (const auto& rule : kBeforeNarrowing) {
        apply(rule);
    }
    outcome.payNarrowed = narrowPayPlugins(params);
    for (const auto& rule : kAfterNarrowing) {
        apply(rule);
    }
}

bool OnlineParams::narrowPayPlugins(const qor::Value& params) {
    const qor::Value forced = params["forcePayPlugin"];
    if (forced.isText() && !forced.asText().empty()) {
        plugins_->distributions.set("forcePayPlugin", forced);
        keepOnlyPayPlugin(forced.asText());
        return true;
    }
    const qor::Value closed = params["closePayPlugins"];
    if (closed.isTable() && closed.length() > 0) {
        removePayPlugins(closed);
        return true;
    }
    return false;
}

void OnlineParams::keepOnlyPayPlugin(const std::string& plugin) {
    auto& manager = *plugins_;
    const qor::Value name(plugin);
    for (const auto& [key, config] : manager.pluginConfigs.entries()) {
        if (isPayKind(config) && key != name) {
            manager.pluginConfigs.erase(key);
        }
    }
    qor::Value kept = qor::Value::table();
    for (const auto& [mid, entry] : manager.allIApTyp.entries()) {
        if (entry["pluginName"] == name) {
            kept.set(mid, storePayEntry(entry));
            manager.IAPType = plugin;
        }
    }
    manager.allIApTyp = kept;
    qor::Value sms = qor::Value::table();
    for (std::int64_t i = 1; i <= manager.allIAPSmsType.length(); ++i) {
        const qor::Value entry = manager.allIAPSmsType[i];
        if (entry["pluginName"] == name) {
            sms.push(entry);
            manager.IAPSmsType = plugin;
            manager.IAPSmsNeedConfirm = entry["needConfirm"];
        }
    }
    manager.allIAPSmsType = sms;
}

void OnlineParams::removePayPlugins(const qor::Value& names) {
    auto& manager = *plugins_;
    for (const auto& [key, config] : manager.pluginConfigs.entries()) {
        if (isPayKind(config) && listHolds(names, key)) {
            manager.pluginConfigs.erase(key);
        }
    }
    // Ascending pay-method ids, so that the last one kept names the store plugin.
    auto entries = manager.allIApTyp.entries();
    std::sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
        return left.first.asNumber() < right.first.asNumber();
    });
    qor::Value kept = qor::Value::table();
    for (const auto& [mid, entry] : entries) {
        if (!listHolds(names, entry["pluginName"])) {
            kept.set(mid, storePayEntry(entry));
            manager.IAPType = entry["pluginName"].toText();
        }
    }
    manager.allIApTyp = kept;
    qor::Value sms = qor::Value::table();
    for (std::int64_t i = 1; i <= manager.allIAPSmsType.length(); ++i) {
        const qor::Value entry = manager.allIAPSmsType[i];
        if (!listHolds(names, entry["pluginName"])) {
            sms.push(entry);
            manager.IAPSmsType = entry["pluginName"].toText();
            manager.IAPSmsNeedConfirm = entry["needConfirm"];
        }
    }
    manager.allIAPSmsType = sms;
}

void OnlineParams::applyAfterwards(OnlineParamOutcome& outcome) const {
    const auto& flags = plugins_->distributions;
    if (!flags.isSet("ios_review")) {
        platform::Preferences::shared().setBoolean("isiOSReview", false);
    }
    outcome.emptyRooms = flags.table()["ChessLobby"].isNumber();
    outcome.reviewCentre = flags.isSet("ios_review");
}

void OnlineParams::keepUserPayMid(const qor::Value& payList) {
    auto& store = platform::Preferences::shared();
    const std::int64_t stored = store.getInteger("UserPayMid", -1);
    if (stored == -1 || payList.length() == 0) {
        return;
    }
    for (std::int64_t i = 1; i <= payList.length(); ++i) {
        if (payList[i]["mid"] == qor::Value(stored)) {
            return;
        }
    }
    store.setInteger("UserPayMid", payList[1]["mid"].asInteger());
    store.setText("UserPayType", payList[1]["payTyp"].toText());
    store.flush();
}

qor::Value OnlineParams::pluginAssetEvent(std::string_view report, const qor::Value& plugin) {
    const auto read = qor::fromJson(report);
    if (!read.ok || !read.value.isTable()) {
        echoError("onCheckGameModules: the report is not a JSON record; it is ignored");
        return {};
    }
    const qor::Value& r = read.value;
    const qor::Value event = r["e"];
    const auto raise = [](std::string_view name, qor::Value message) {
        return qor::Value::record({{"name", name}, {"message", std::move(message)}});
    };
    if (event == qor::Value("progress")) {
        return raise(
            "MSG_PLUGIN_ASSET_PROGRESS",
            qor::Value::record({{"plugin", plugin}, {"package", r["p"]}, {"progress", r["data"]}}));
    }
    if (event == qor::Value("success")) {
        return raise("MSG_PLUGIN_ASSET_SUCCESS",
                     qor::Value::record({{"typ", "DOWNLOAD"}, {"plugin", plugin}}));
    }
    if (event != qor::Value("error")) {
        return {};
    }
    if (r["type"] == qor::Value("errorNoNewVersion")) {
        return raise("MSG_PLUGIN_ASSET_SUCCESS",
                     qor::Value::record({{"typ", "NO_NEW_VERSION"}, {"plugin", plugin}}));
    }
    return raise("MSG_PLUGIN_ASSET_ERROR",
                 qor::Value::record({{"plugin", plugin}, {"typ", r["type"]}}));
}

}  // namespace moduleMarvessaLobby
