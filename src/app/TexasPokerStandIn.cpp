/*
 * Answers a private-room launch without a server: startSocket() reads the launch record and either
 * builds a table report or logs the record, and both paths go back to the hub and end in leave().
 * The report path is delayed: it parks the report in pendingReport_ and polls from a timer until
 * no scene change runs. watch_ holds that timer and also marks that a delivery is still due.
 */
#include "app/TexasPokerStandIn.h"

#include <memory>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace app {

using qor::Value;

namespace {

constexpr int kTexasGameId = 54;

bool sceneChangeRuns() {
    return gBaseLogic && gBaseLogic->sceneManager && gBaseLogic->sceneManager->inTransition;
}

}  // namespace

TexasPokerStandIn::TexasPokerStandIn() = default;

// The timer repeats until it is cancelled, so an object dropped before its delivery has to stop it
// here.
TexasPokerStandIn::~TexasPokerStandIn() {
    if (watch_) {
        platform::Scheduler::shared().cancel(*watch_);
    }
}

void TexasPokerStandIn::startSocket(const Value&) {
    const Value param = curSocketConfigList["room_param"];
    if (param["isCreateSiRenPaiJu"].isTrue()) {
        reportCreatedTable(param["createParm"]);
        return;
    }
    qorFW::echoInfo("%s: no game server on the desktop, launch record:\n%s", kModuleName,
                    qorFW::sub_var_dump(curSocketConfigList, 4));
    backToHub();
    leave();
}

void TexasPokerStandIn::reportCreatedTable(const Value& createParm) {
    const auto now = static_cast<std::int64_t>(platform::Clock::current().wallSeconds());
    pendingReport_ =
        Value::record({{"name", "MSG_INVITE_CODE_MESSAGER"},
                       {"message", Value::record({{"room_name_", createParm["roomName_"]},
                                                  {"game_id_", kTexasGameId},
                                                  {"game_rule_", createParm["gameRule_"]},
                                                  {"base_score_", createParm["baseScore_"]},
                                                  {"table_time_", createParm["tableTime_"]},
                                                  {"create_time_", now},
                                                  {"invite_code_", kInviteCode}})}});
    backToHub();
    const std::weak_ptr<BaseGameLogic> weak = weak_from_this();
    watch_ = platform::Scheduler::shared().schedule(
        [weak](double) {
            if (const auto self = std::static_pointer_cast<TexasPokerStandIn>(weak.lock())) {
                self->deliverWhenHubShown();
            }
        },
        0);
}

void TexasPokerStandIn::deliverWhenHubShown() {
    if (sceneChangeRuns() || !watch_) {
        return;
    }
    platform::Scheduler::shared().cancel(*watch_);
    watch_.reset();
    // Timer and field are cleared before the dispatch, so a listener that leads back here finds no
    // delivery due and the report goes out once.
    const Value report = pendingReport_;
    pendingReport_ = Value();
    dispatchLogicEvent(report);
    leave();
}

// The visit is over: the client holds no private-room game any more, so the next table starts
// a module afresh.
void TexasPokerStandIn::leave() {
    // Acts only while this object is still the controller's current game, so a late call cannot
    // drop a game that has replaced it.
    if (!gBaseLogic || gBaseLogic->gameLogic.get() != this) {
        return;
    }
    if (!resDir.empty()) {
        platform::Files::shared().removeSearchPath(resDir);
    }
    // Can release the last owner of this object, so it comes last and the callers touch no member
    // after leave().
    gBaseLogic->gameLogic = nullptr;
}

void TexasPokerStandIn::backToHub() const {
    if (const auto lobby = moduleMarvessaLobby::lobbyLogic()) {
        lobby->showSiRenPaiJuScene("right");
    }
}

}  // namespace app
