// The lobby logic's go-higher suggestion: while a game runs, whether to suggest a richer room of
// the same type, with the player's refusals counted per day in the preferences.
#include <cmath>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// Decides whether a running game may suggest a richer room and carries out the player's answer.
// The state lives in the preferences under keys that begin with the account id: a mark for each
// module, the time of the last refusal and the count of refusals. showGoHigherAssistantLayer asks
// judgeIfEnableGoHigher, which clears the refusals of an earlier day before it applies the limits.
// goHigherConfirm starts the other game, while goHigherRefuse counts the refusal and tells the
// running game to go on.
constexpr std::int64_t kRefusalsPerDay = 3;
constexpr std::int64_t kPauseAfterRefusal = 1200;

// An empty text stands for no account. The callers return on it before they build a key, so no
// record is kept under a bare suffix.
std::string accountId(const Value& userData) {
    const Value id = userData["ply_guid_"];
    return id.isNil() ? std::string() : qorFW::tostring64(id);
}

std::int64_t nowSeconds() {
    return static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
}

// Compares calendar dates in local time, not a span of 24 hours: 23:59 and 00:01 are different
// days though two minutes apart.
bool sameLocalDay(std::int64_t a, std::int64_t b) {
    const platform::Clock& clock = platform::Clock::current();
    const platform::LocalTime x = clock.localTime(static_cast<double>(a));
    const platform::LocalTime y = clock.localTime(static_cast<double>(b));
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// A missing entry reads as "0", which the callers take as no refusal on record.
std::int64_t storedTime(const std::string& id) {
    return Value(platform::Preferences::shared().getText(id + "RGGOHT", "0"))
        .toNumber()
        .asInteger();
}

// The steps that tell a running game to go on in its own room, by its module's operations.
std::vector<std::string_view> goOnSteps(std::string_view module, const Value& tableState) {
    const Value state = tableState.toNumber();
    if (module == "moduleQelt") {
        // goHigherRefuse calls the steps in list order. The names are views of string literals, so
        // they stay valid after this function returns.
        if (state == Value(2)) {
            return {"showChangeTableTips", "pt_cb_change_table_req", "clearNotShowMatchTips"};
        }
        if (state == Value(0)) {
            return {"showPlayer1Ready", "unscheduleReadyTable", "pt_cb_ready_req"};
        }
        return {"disableReadyTable", "showPlayer1Ready", "unscheduleReadyTable", "pt_cb_ready_req",
                "matchPlayerAfterLeave"};
    }
    if (module == "moduleVesk") {
        if (state == Value(2)) {
            return {"showChangeTableTip", "pt_cb_change_table_req"};
        }
        return {"pt_cb_ready_req", "hideNodeReady"};
    }
    return {};
}

}  // namespace

void LobbyLogic::setPlayGameCount(std::string_view moduleName) {
    const std::string id = accountId(userData);
    if (id.empty()) {
        return;
    }
    platform::Preferences& prefs = platform::Preferences::shared();
    // The value is a mark, not a running count: it is 1 however often the module is played, and
    // judgeIfEnableGoHigher only tests it against 0.
    prefs.setInteger(id + "RGJC" + std::string(moduleName), 1);
    prefs.flush();
}

void LobbyLogic::resetGoHigherConditionData() {
    const std::string id = accountId(userData);
    if (id.empty()) {
        return;
    }
    platform::Preferences& prefs = platform::Preferences::shared();
    const std::int64_t refused = storedTime(id);
    // No refusal time means the count must be 0 too. A time from another day clears both entries,
    // and one from today leaves both alone.
    if (refused == 0) {
        prefs.setInteger(id + "RGGOHC", 0);
    } else if (!sameLocalDay(nowSeconds(), refused)) {
        prefs.setText(id + "RGGOHT", "0");
        prefs.setInteger(id + "RGGOHC", 0);
    }
    prefs.flush();
}

bool LobbyLogic::judgeIfEnableGoHigher(std::string_view moduleName) {
    const std::string id = accountId(userData);
    if (id.empty() ||
        platform::Preferences::shared().getInteger(id + "RGJC" + std::string(moduleName), 0) == 0 ||
        !isCanGotoHigher(std::string(moduleName))) {
        return false;
    }
    // Has to run before the count is read, or three refusals from yesterday would still block the
    // suggestion today.
    resetGoHigherConditionData();
    if (platform::Preferences::shared().getInteger(id + "RGGOHC", 0) >= kRefusalsPerDay) {
        return false;
    }
    const std::int64_t refused = storedTime(id);
    // The pause must be exceeded, not just reached: after a refusal at second 1000, second 2200
    // still gives false and 2201 gives true.
    return refused == 0 || nowSeconds() - refused > kPauseAfterRefusal;
}

void LobbyLogic::updateGoHigherConditionData(const Value& refused) {
    const std::string id = accountId(userData);
    if (id.empty() || !refused.isTrue()) {
        return;
    }
    platform::Preferences& prefs = platform::Preferences::shared();
    // Read before the new time is stored, since otherwise each refusal would be compared with
    // itself and look like one of the same day.
    const std::int64_t previous = storedTime(id);
    const std::int64_t now = nowSeconds();
    prefs.setText(id + "RGGOHT", std::to_string(now));
    const bool sameDay = previous != 0 && sameLocalDay(previous, now);
    // The first refusal of a day sets the count to 1 whatever was stored, so a count of 3 from
    // yesterday becomes 1, while a count of 1 from today becomes 2.
    prefs.setInteger(id + "RGGOHC", sameDay ? prefs.getInteger(id + "RGGOHC", 0) + 1 : 1);
    prefs.flush();
}

// True tells the caller that the tip was requested, false that the conditions did not allow it.
bool LobbyLogic::showGoHigherAssistantLayer(std::string_view moduleName, const Value& tableState) {
    if (!judgeIfEnableGoHigher(moduleName)) {
        return false;
    }
    const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr;
    const auto current = manager ? manager->currentPage : nullptr;
    Value tip = Value::record({{"newbieCCBName", "interfaces/newbieguideSpirit.ccbi"},
                               {"assistantType", assistantType::AssistantGoHigher},
                               {"moduleName", moduleName},
                               {"tableState", tableState}});
    if (current && current->view) {
        tip["parentView"] = current->pageName;
    }
    showAssistantTips(tip);
    return true;
}

void LobbyLogic::goHigherConfirm(std::string_view moduleName) {
    updateGoHigherConditionData();
    const Value gameId = getGameidByGameModule(moduleName);
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (gameId.toNumber().asNumber() > 0 && game) {
        // The running game's own gametype is passed on, which keeps the player in the same type of
        // room.
        startGame(gameId, game->gametype);
    }
}

void LobbyLogic::goHigherRefuse(std::string_view moduleName, const Value& tableState) {
    updateGoHigherConditionData(true);
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (!game || !game->gamePage) {
        return;
    }
    if (moduleName == "moduleQelt" && tableState.toNumber() == Value(2)) {
        // Set before the steps run, so the flag is already in place when the game handles
        // pt_cb_change_table_req.
        game->is_chang_table = 1;
    }
    for (const std::string_view step : goOnSteps(moduleName, tableState)) {
        game->callOperation(step);
    }
}

}  // namespace moduleMarvessaLobby
