// The assistant: the first-time guide page and the counters of the tips. The tips themselves are
// switched off, so only the guide and the bookkeeping have an effect.
#include <cstdlib>
#include <memory>
#include <string>

#include "moduleMarvessaLobby/ctrllers/LobbyPlaceholderCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "moduleMarvessaLobby/views/LobbyPlaceholderView.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Text stored in place of a missing or reset number. storedNumber reads it back as -1, so "never
// written" and "reset" look the same to callers.
constexpr std::string_view kAbsent = "-1.0";
// Checked against the stored count before it is raised. A count starting at -1 is written as 0, 1
// and 2 by three showings, and the next call stops at 2 >= 2.
constexpr std::int64_t kCountedTimes = 2;
constexpr double kLowCoins = 1000;

// Parses the leading number and drops its fraction, so "1" and "1.0" both give 1. Text that does
// not start with a number gives -1, the same as an absent key.
std::int64_t storedNumber(std::string_view key) {
    const std::string text = platform::Preferences::shared().getText(key, kAbsent);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? -1 : static_cast<std::int64_t>(number);
}

// Flushes after every write, so a marker is handed to storage before the caller goes on to open a
// page or tip.
void storeText(std::string_view key, const std::string& value) {
    auto& store = platform::Preferences::shared();
    store.setText(key, value);
    store.flush();
}

// Returns an empty string when there is no plugin manager or the setting is absent;
// showAssistantLayer takes that as "no guide to show".
std::string guideName(const Value& guideKind) {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!manager) {
        return {};
    }
    const bool sub = guideKind.toNumber() == Value(1);
    return manager->distributions.text(sub ? "subGameGuideFileName" : "mainGameGuideFileName")
        .value_or(std::string());
}

bool tipsPopupOpen() {
    const auto manager = sceneManager();
    return manager && manager->popUp("AssistantTips") != nullptr;
}

}  // namespace

void LobbyLogic::showAssistantTips(const Value&) {}

void LobbyLogic::showXinShouTiShiLayer(const Value&) {}

// Returns true only when a guide was started. The marker key joins the guide kind and the account
// id, so each account gets each kind once.
bool LobbyLogic::showAssistantLayer(const Value& fromGame, const Value& guideKind) {
    if (!userHasLogined || isReview()) {
        return false;
    }
    const bool inGame = fromGame.isTrue();
    const auto manager = pluginManager();
    const std::string name = guideName(guideKind);
    const std::string key =
        "XinShouTiShi" + std::to_string(guideKind.toNumber().asInteger()) + accountId();
    // The guide is skipped when the configuration turns it off, when it has no name, or when this
    // account's marker is already 1. Outside a game, the skipped guide gives way to the app store
    // rating check.
    if ((manager && manager->distributions.isTrue("noYuLeTing")) || name.empty() ||
        storedNumber(key) == 1) {
        if (!inGame) {
            judgeAppStoreEvaluate();
        }
        return false;
    }
    // Only the in-game branch uses the guide name as a page; the other opens the fixed assistant
    // popup, and there the name merely has to be non-empty.
    storeText(key, "1");
    if (inGame) {
        showNewbieGuide("login", name);
    } else {
        openPopup(pages::AssistantLayer, Value::table());
    }
    return true;
}

void LobbyLogic::showNewbieGuide(const std::string& enterType, const std::string& pageName) {
    if (pageName.empty()) {
        return;
    }
    // The guide page is named by the host configuration; its screen is not built here. A name
    // that is a page already keeps that page.
    const std::string module(kModuleName);
    auto& registry = qorFW::PageRegistry::shared();
    // Registering only when no view exists keeps a real page from being replaced by the
    // placeholder, and lets repeated calls reuse the first registration.
    if (!registry.hasView(module, pageName)) {
        registry.registerPage<LobbyPlaceholderView, LobbyPlaceholderCtrller>(module, pageName);
    }
    qorFW::PageOptions options;
    options.isCodeScene = true;
    options.slideIn = "left";
    options.initParam = Value::record({{"enterType", enterType}});
    // shared_from_this needs this object to be owned by a shared_ptr already, so this cannot run
    // from the constructor.
    const auto page =
        qorFW::BasePage::create(shared_from_this(), pageName, module, std::move(options));
    setState(qorFW::BaseLogic::stateInNewbieGuide);
    page->enterScene(false);
}

void LobbyLogic::judgeShowAssistantTips(int kind, int step) {
    // Leaving the game passes this guard even with a tip open or nobody logged in; leaving the
    // account does not.
    if (kind != assistantType::AssistantExitGame && (tipsPopupOpen() || !userHasLogined)) {
        return;
    }
    const std::string id = accountId();
    switch (kind) {
        case assistantType::AssistantOfYuLeTing:
            countDailyTip("YuLeTingTiShiTime", "YuLeTingTiShi" + id, step, kind);
            break;
        case assistantType::AssistantLowMoney:
            // The comparison is strict: 999 coins qualify, 1000 do not.
            if (userData.get("ply_lobby_data_").get("money_").toNumber().asNumber() < kLowCoins) {
                countDailyTip("DiBaoTiShiTime", "DiBaoTiShi" + id, step, kind);
            }
            break;
        case assistantType::AssistantOfHuaFeiQuan:
        case assistantType::AssistantOfCaiPiao: {
            const bool voucher = kind == assistantType::AssistantOfHuaFeiQuan;
            const std::string key = (voucher ? "HuaFeiQuanTiShi" : "CaiPiaoTiShi") + id;
            // A reference, so step 2 arms the member flag itself and a later step 1 call can find
            // it set. Step 1 without a preceding step 2 shows nothing.
            bool& tipPending = voucher ? isShowHuaFeiQuanTips : isShowCaiPiaoTips;
            if (storedNumber(key) == 1) {
                break;
            }
            if (step == 2) {
                tipPending = true;
            } else if (step == 1 && tipPending) {
                showAssistantTips(Value::record({{"assistantType", kind}}));
                // The stored 1 ends this tip for the account; the pending flag stays set, but the
                // check above now leaves first.
                storeText(key, "1");
            }
            break;
        }
        case assistantType::AssistantExitGame:
        case assistantType::AssistantOfExitAccount:
            showAssistantTips(Value::record({{"assistantType", kind}}));
            break;
        default:
            break;
    }
}

void LobbyLogic::countDailyTip(std::string_view dateKey, std::string_view countKey, int step,
                               int kind) {
    const std::int64_t today = todayNumber();
    const std::int64_t stored = storedNumber(dateKey);
    // The first run records only the date. A later day also resets the count to -1, while a stored
    // date equal to or after today changes neither.
    if (stored < 0) {
        storeText(dateKey, std::to_string(today));
    } else if (stored < today) {
        storeText(dateKey, std::to_string(today));
        storeText(countKey, std::string(kAbsent));
    }
    const bool lobbyTip = kind == assistantType::AssistantOfYuLeTing;
    // The date has been updated by now, so a lobby tip refused here still leaves the day's
    // bookkeeping done.
    if (lobbyTip && !(userHasLogined && gBaseLogic && gBaseLogic->inGamelist == -1)) {
        return;
    }
    const std::int64_t count = storedNumber(countKey);
    if (count >= kCountedTimes) {
        return;
    }
    // Step 1 only sends a request and leaves the count alone; the count rises in step 2, which for
    // the low-coin tip also needs relief_times_ to be 0.
    if (step == 1) {
        if (lobbyTip) {
            pt_cl_get_total_game_round_req();
        } else {
            isShowAssistantTips = Value(true);
            pt_cl_get_relief_times_req();
        }
        return;
    }
    if (step == 2 && (lobbyTip || relief_times_ == 0)) {
        storeText(countKey, std::to_string(count + 1));
        showAssistantTips(Value::record({{"assistantType", kind}}));
    }
}

}  // namespace moduleMarvessaLobby
