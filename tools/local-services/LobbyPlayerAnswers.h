#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LobbyScenario.h"
#include "PlayerState.h"
#include "platform/core/Value.h"
#include "support/LobbyPeer.h"

namespace local_services {

// The lobby's answers that come from the player as the server keeps him: the scenario's answers
// give their shape, the player's state fills in what it holds (coins, items, VIP level, nickname,
// safe box, signature, the awards taken), and a request that changes the player is followed by
// the user-data change (pt_lc_send_user_data_change_not), as a server pushes it. Changes made by
// the web services are pushed the same way by poll(). Lives on the lobby loop's thread.
class LobbyPlayerAnswers {
  public:
    // Takes the player's start from the scenario's answers (the ticket login, the VIP push, the
    // safe data and records) and its "player" section (safePassword, safeMobile).
    LobbyPlayerAnswers(PlayerState& state, const qor::Value& scenario,
                       testing_support::LobbyPeer& lobby);

    // The script of `opcode`: the scenario's `scripted` answers, filled from the player's state
    // when the player's state answers that request.
    LobbyScenario::Script decorate(const std::string& opcode, LobbyScenario::Script scripted);
    // Pushes the user-data change once for the changes that no answer has told the client of,
    // when the latest connection has logged in.
    void poll();

  private:
    using Answers = std::vector<qor::Value>;
    using Filler = void (LobbyPlayerAnswers::*)(const qor::Value& request, Answers& answers);

    static const std::map<std::string, Filler>& fillers();
    void seed(const qor::Value& scenario);

    // ---- the player record (LobbyPlayerAnswers.cpp)
    void fillTicket(const qor::Value& request, Answers& answers);
    void fillReload(const qor::Value& request, Answers& answers);
    void fillSignature(const qor::Value& request, Answers& answers);
    // The user-data change for the record as it is now; the client counts as told.
    qor::Value userDataChange();
    // Appends the user-data change when `changed`.
    void tell(bool changed, Answers& answers);
    qor::Value lobbyData(const PlayerRecord& record) const;
    qor::Value items(const PlayerRecord& record) const;
    qor::Value vip(const PlayerRecord& record) const;

    // ---- the safe box (LobbyPlayerSafe.cpp)
    void fillSafeData(const qor::Value& request, Answers& answers);
    void fillDeposit(const qor::Value& request, Answers& answers);
    void fillWithdrawal(const qor::Value& request, Answers& answers);
    void fillPasswordChange(const qor::Value& request, Answers& answers);
    void fillPasswordSetting(const qor::Value& request, Answers& answers);
    void fillSafeHistory(const qor::Value& request, Answers& answers);

    // ---- the awards (LobbyPlayerAwards.cpp)
    void fillLoginAward(const qor::Value& request, Answers& answers);
    void fillMonthCardAward(const qor::Value& request, Answers& answers);
    void fillTaskList(const qor::Value& request, Answers& answers);
    void fillTaskAward(const qor::Value& request, Answers& answers);
    void fillRelief(const qor::Value& request, Answers& answers);
    // The award of today's login in the ticket answer's login awards; 0 when there is none.
    std::int64_t todaysLoginAward() const;
    // The task of the scenario's task list; nil when it has none of that game and index.
    qor::Value task(std::int64_t game, std::int64_t index) const;

    PlayerState& state_;
    testing_support::LobbyPeer& lobby_;
    // The scenario's answer to the ticket login, the shape of the pushed records.
    qor::Value ticket_;
    // The scenario's task list answer and relief status answer.
    qor::Value tasks_;
    std::int64_t reliefGrant_ = 0;
    std::uint64_t told_ = 0;
    // The connection count when the ticket login was last answered: the client on the latest
    // connection is logged in when they are the same.
    std::size_t loggedIn_ = 0;
};

}  // namespace local_services
