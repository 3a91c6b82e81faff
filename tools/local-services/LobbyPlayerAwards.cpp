// The awards of the local lobby's answers: each is credited to the player's coins once and then
// refused, as a server keeps them.
#include "LobbyAnswerRecords.h"
#include "LobbyPlayerAnswers.h"

namespace local_services {

using qor::Value;

namespace {

constexpr std::int64_t kDone = 0;
constexpr std::int64_t kRefused = -1;
// The month card's code for an award already taken today.
constexpr std::int64_t kTakenToday = -3;
constexpr std::int64_t kTaskTaken = 1;

// Adds up item_num_ over a 1-based list, so awards of 500 and 200 give 700; an empty list gives 0.
std::int64_t awardsSum(const Value& awards) {
    std::int64_t sum = 0;
    for (std::int64_t i = 1; i <= awards.length(); ++i) {
        sum += wholeField(awards[i], "item_num_");
    }
    return sum;
}

}  // namespace

// The answer's money_ is the new balance.
void LobbyPlayerAnswers::fillLoginAward(const Value&, Answers& answers) {
    // A Value table is a handle: writes through `answer` land in the record held by `answers`, so
    // nothing is put back.
    Value answer = answerNamed(answers, "pt_lc_get_continuous_game_award_ack");
    if (answer.isNil()) {
        return;
    }
    const std::int64_t award = todaysLoginAward();
    std::int64_t balance = 0;
    const bool changed = state_.change([&](PlayerRecord& record) {
        // The taken flag is tested and set under the same lock as the credit, so two claims cannot
        // both pass. A day without an award leaves the flag unset.
        if (record.loginAwardTaken || award <= 0) {
            return false;
        }
        record.loginAwardTaken = true;
        record.coins += award;
        balance = record.coins;
        return true;
    });
    // One refusal code covers both an award already taken and a day without one; `balance` is then
    // still 0.
    answer["ret_"] = changed ? kDone : kRefused;
    answer["money_"] = balance;
    tell(changed, answers);
}

// The answer's money_ is the amount credited.
void LobbyPlayerAnswers::fillMonthCardAward(const Value&, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_get_zzyk_award_ack");
    // A missing ret_ reads as -1, so only an answer the scenario marks as done goes on to credit
    // coins; a scripted refusal goes out as it is.
    if (answer.isNil() || wholeField(answer, "ret_", -1) != kDone) {
        return;
    }
    const std::int64_t award = wholeField(answer, "money_");
    const bool changed = state_.change([&](PlayerRecord& record) {
        if (record.monthCardAwardTaken) {
            return false;
        }
        record.monthCardAwardTaken = true;
        record.coins += award;
        return true;
    });
    // On success the scripted ret_ and money_ already fit, so only a repeated claim has to be
    // rewritten.
    if (!changed) {
        answer["ret_"] = kTakenToday;
        answer["money_"] = 0;
    }
    tell(changed, answers);
}

void LobbyPlayerAnswers::fillTaskList(const Value&, Answers& answers) {
    const Value answer = answerNamed(answers, "pt_lc_get_at_achieve_list_ack");
    const PlayerRecord record = state_.snapshot().record;
    const Value list = answer["vecItems_"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        Value item = list[i];
        // Tasks are keyed by the pair of game and index, since an index alone may repeat between
        // games. Other tasks keep the status the scenario gave them.
        if (record.tasksTaken.count({wholeField(item, "game_id_"), wholeField(item, "index_")})) {
            item["status_"] = kTaskTaken;
        }
    }
}

// A finished task's awards, once; any other claim is refused.
void LobbyPlayerAnswers::fillTaskAward(const Value& request, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_get_at_achieve_award_ack");
    if (answer.isNil()) {
        return;
    }
    const std::int64_t game = wholeField(request, "game_id_");
    const std::int64_t index = wholeField(request, "index_");
    const Value found = task(game, index);
    // Progress comes from the scenario's list: value_ 10 of max_ 10 is finished, 9 of 10 is not. A
    // task the scenario already lists as taken is refused too.
    const bool finished = !found.isNil() && wholeField(found, "status_") != kTaskTaken &&
                          wholeField(found, "value_") >= wholeField(found, "max_");
    const std::int64_t award = awardsSum(found["vecAwards_"]);
    const bool changed = finished && state_.change([&](PlayerRecord& record) {
        // The insert is both test and mark: `second` is false when the pair was already there, and
        // the coins stay as they are.
        if (!record.tasksTaken.insert({game, index}).second) {
            return false;
        }
        record.coins += award;
        return true;
    });
    answer["ret_"] = changed ? kDone : kRefused;
    // The copy keeps later edits of this answer out of the task list in `tasks_`, which serves
    // further claims.
    answer["vecAwards_"] = changed ? found["vecAwards_"].deepCopy() : Value::table();
    tell(changed, answers);
}

// The relief grant is the amount the relief status names.
void LobbyPlayerAnswers::fillRelief(const Value&, Answers& answers) {
    const Value answer = answerNamed(answers, "pt_lc_get_relief_ack");
    // The scenario's own answer decides whether relief is granted: any ret_ other than 0, or none,
    // leaves the coins alone.
    if (answer.isNil() || wholeField(answer, "ret_", -1) != kDone || reliefGrant_ <= 0) {
        return;
    }
    const std::int64_t grant = reliefGrant_;
    tell(state_.change([grant](PlayerRecord& record) {
        record.coins += grant;
        return true;
    }),
         answers);
}

std::int64_t LobbyPlayerAnswers::todaysLoginAward() const {
    const Value award = ticket_["ply_login_award2_"];
    const std::int64_t today = wholeField(award, "today_");
    const Value days = award["login_award_"];
    // Matches the day by its login_days_ field, not by its position: with today_ 3, the entry
    // whose login_days_ is 3 gives the award, wherever it stands.
    for (std::int64_t i = 1; i <= days.length(); ++i) {
        if (wholeField(days[i], "login_days_") == today) {
            return wholeField(days[i], "money_");
        }
    }
    return 0;
}

Value LobbyPlayerAnswers::task(std::int64_t game, std::int64_t index) const {
    const Value list = tasks_["vecItems_"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (wholeField(list[i], "game_id_") == game && wholeField(list[i], "index_") == index) {
            // This is a handle into `tasks_`, not a copy, so a caller that hands parts of it out
            // has to copy them first.
            return list[i];
        }
    }
    return {};
}

}  // namespace local_services
