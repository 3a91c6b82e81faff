// The safe box of the local lobby's answers: its balances, deposits and withdrawals that move
// coins between the player and the box, its password and its records.
#include <cmath>

#include "LobbyAnswerRecords.h"
#include "LobbyPlayerAnswers.h"
#include "platform/time/Clock.h"

namespace local_services {

using qor::Value;

namespace {

// The codes of the safe box's answers.
constexpr std::int64_t kDone = 0;
// Codes are read per answer, so numbers repeat: -2 is a wrong amount for a deposit or withdrawal
// but a wrong old password for a password change, and -3 depends on the request in the same way.
constexpr std::int64_t kWrongAmount = -2;
constexpr std::int64_t kNotVip = -3;
constexpr std::int64_t kWrongPassword = -3;
constexpr std::int64_t kWrongOldPassword = -2;
constexpr std::int64_t kNoRecords = -1;

// The numbers go out to the client as type_ in the history rows, so they must not be reordered.
enum class Move { Deposit = 0, Withdrawal = 1 };

// Wall time cut down to whole seconds, as the history rows carry it.
std::int64_t now() {
    return static_cast<std::int64_t>(std::floor(platform::Clock::current().wallSeconds()));
}

// Call it after the balances have moved, because it stores the box's balance at that moment as the
// remaining sum. It runs inside a change callback, so the entry and the move happen under one
// lock.
void note(PlayerRecord& record, Move move, std::int64_t amount) {
    record.safeHistory.push_back(
        {now(), static_cast<std::int64_t>(move), amount, record.safeAmount});
}

// Sets the answer's code; true when it is done.
bool answerWith(Value answer, std::int64_t code) {
    if (!answer.isNil()) {
        answer["ret_"] = code;
    }
    return code == kDone;
}

}  // namespace

void LobbyPlayerAnswers::fillSafeData(const Value&, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_get_safe_data_ack");
    if (answer.isNil()) {
        return;
    }
    // One snapshot serves all three fields, so a change from another thread cannot leave the box
    // and the coins from different moments.
    const PlayerRecord record = state_.snapshot().record;
    answer["amount_"] = record.safeAmount;
    answer["money_"] = record.coins;
    answer["isBindMobile_"] = record.safeBound ? 1 : 0;
}

void LobbyPlayerAnswers::fillDeposit(const Value& request, Answers& answers) {
    const std::int64_t amount = wholeField(request, "amount_");
    std::int64_t code = kDone;
    const bool changed = state_.change([&](PlayerRecord& record) {
        // The VIP check comes first, so a player without VIP gets -3 whatever the amount.
        if (record.vipLevel <= 0) {
            code = kNotVip;
        } else if (amount <= 0 || amount > record.coins) {
            code = kWrongAmount;
        } else {
            // With 1000 coins and an empty box, a deposit of 300 leaves 700 coins and 300 in the
            // box. The range check above keeps the coins from going below 0.
            record.coins -= amount;
            record.safeAmount += amount;
            note(record, Move::Deposit, amount);
        }
        // A refused move returns false, so the change count stays put and `tell` has no change to
        // report.
        return code == kDone;
    });
    answerWith(answerNamed(answers, "pt_lc_store_safe_amount_ack"), code);
    tell(changed, answers);
}

void LobbyPlayerAnswers::fillWithdrawal(const Value& request, Answers& answers) {
    const std::int64_t amount = wholeField(request, "amount_");
    const std::string password = request["password_"].toText();
    std::int64_t code = kDone;
    const bool changed = state_.change([&](PlayerRecord& record) {
        // The password is checked before the amount, so a wrong password answers -3 even when the
        // amount is wrong as well.
        if (password != record.safePassword) {
            code = kWrongPassword;
        } else if (amount <= 0 || amount > record.safeAmount) {
            code = kWrongAmount;
        } else {
            record.safeAmount -= amount;
            record.coins += amount;
            note(record, Move::Withdrawal, amount);
        }
        return code == kDone;
    });
    answerWith(answerNamed(answers, "pt_lc_remove_safe_amount_ack"), code);
    tell(changed, answers);
}

void LobbyPlayerAnswers::fillPasswordChange(const Value& request, Answers& answers) {
    const std::string old = request["old_password_"].toText();
    const std::string fresh = request["new_password_"].toText();
    std::int64_t code = kDone;
    state_.change([&](PlayerRecord& record) {
        if (old != record.safePassword) {
            code = kWrongOldPassword;
        } else {
            record.safePassword = fresh;
        }
        // False even when the password was replaced: the return value only says whether the client
        // needs a user-data change, and the ret_ of this answer tells it the outcome.
        return false;
    });
    answerWith(answerNamed(answers, "pt_lc_modify_password_safe_ack"), code);
}

// Binding the box to a phone sets its password.
void LobbyPlayerAnswers::fillPasswordSetting(const Value& request, Answers& answers) {
    state_.change([&](PlayerRecord& record) {
        record.safePassword = request["password_"].toText();
        record.safeMobile = request["mobile_"].toText();
        record.safeBound = true;
        // The binding is stored, but as with a password change it does not count as a change to
        // push.
        return false;
    });
    answerWith(answerNamed(answers, "pt_lc_set_password_safe_ack"), kDone);
}

void LobbyPlayerAnswers::fillSafeHistory(const Value&, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_get_safe_history_ack");
    if (answer.isNil()) {
        return;
    }
    const PlayerRecord record = state_.snapshot().record;
    Value rows = Value::table();
    // Entries were appended as they happened, so the rows run from oldest to newest.
    for (const auto& entry : record.safeHistory) {
        rows.push(Value::record({{"op_time_", entry.time},
                                 {"type_", entry.type},
                                 {"amount_", entry.amount},
                                 {"remaining_sum_", entry.remaining}}));
    }
    answer["history_"] = rows;
    // An empty history still sends an empty history_ table, with -1 as its code.
    answerWith(answer, record.safeHistory.empty() ? kNoRecords : kDone);
}

}  // namespace local_services
