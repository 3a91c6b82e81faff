// The player record of the local lobby's answers: the start taken from the scenario, the ticket
// login and the reload of the player data, the signature, and the pushed user-data change.
#include "LobbyPlayerAnswers.h"

#include <utility>

#include "LobbyAnswerRecords.h"

namespace local_services {

using qor::Value;

namespace {

constexpr std::string_view kTicketRequest = "pt_cl_verify_ticket_req";
constexpr std::string_view kTicketAnswer = "pt_lc_verity_ticket_ack";
constexpr std::string_view kVipPush = "pt_lc_send_vip_data_change_not";

}  // namespace

// Takes what the fillers need from the scenario. ticket_ has to be set before seed() runs, because
// seed() reads the player's name, coins and items from it; later it is the pattern for every
// record about the player.
LobbyPlayerAnswers::LobbyPlayerAnswers(PlayerState& state, const Value& scenario,
                                       testing_support::LobbyPeer& lobby)
    : state_(state), lobby_(lobby) {
    ticket_ = scriptedAnswer(scenario, kTicketRequest, kTicketAnswer);
    tasks_ =
        scriptedAnswer(scenario, "pt_cl_get_at_achieve_list_req", "pt_lc_get_at_achieve_list_ack");
    reliefGrant_ = wholeField(
        scriptedAnswer(scenario, "pt_cl_check_relief_status_req", "pt_lc_check_relief_status_ack"),
        "relief_award_count_");
    seed(scenario);
}

// Builds the player's start from the answers scripted for the login, the safe data and the safe
// history. Only the safe's password and mobile come from the "player" entry, as no answer tells
// them.
void LobbyPlayerAnswers::seed(const Value& scenario) {
    const Value vipPush = scriptedAnswer(scenario, kTicketRequest, kVipPush);
    const Value safe =
        scriptedAnswer(scenario, "pt_cl_get_safe_data_req", "pt_lc_get_safe_data_ack");
    const Value history =
        scriptedAnswer(scenario, "pt_cl_get_safe_history_req", "pt_lc_get_safe_history_ack");
    const Value player = scenario["player"];
    state_.change([&](PlayerRecord& record) {
        const Value lobbyData = ticket_["ply_lobby_data_"];
        record.nickname = lobbyData["nickname_"].toText();
        record.sex = wholeField(lobbyData, "sex_");
        record.coins = wholeField(lobbyData, "money_");
        const Value items = ticket_["ply_items_"];
        for (std::int64_t i = 1; i <= items.length(); ++i) {
            const std::int64_t index = wholeField(items[i], "index_");
            // Item 0 is the coins, which record.coins already holds. A second count here could
            // drift from it, so only the other items are stored.
            if (index != 0) {
                record.items[index] = wholeField(items[i], "num_");
            }
        }
        record.vipLevel = wholeField(vipPush, "vipLevel");
        record.safeAmount = wholeField(safe, "amount_");
        record.safeBound = wholeField(safe, "isBindMobile_") != 0;
        record.safePassword = player["safePassword"].toText();
        record.safeMobile = player["safeMobile"].toText();
        const Value rows = history["history_"];
        for (std::int64_t i = 1; i <= rows.length(); ++i) {
            record.safeHistory.push_back(
                {wholeField(rows[i], "op_time_"), wholeField(rows[i], "type_"),
                 wholeField(rows[i], "amount_"), wholeField(rows[i], "remaining_sum_")});
        }
        return false;
    });
}

// Maps a request to the method that fills its answers, in a table built once and shared by all
// instances. A request not listed here goes out as scripted.
const std::map<std::string, LobbyPlayerAnswers::Filler>& LobbyPlayerAnswers::fillers() {
    static const std::map<std::string, Filler> table{
        {"pt_cl_verify_ticket_req", &LobbyPlayerAnswers::fillTicket},
        {"pt_cl_reload_user_data_req", &LobbyPlayerAnswers::fillReload},
        {"pt_cl_player_signature_req", &LobbyPlayerAnswers::fillSignature},
        {"pt_cl_get_safe_data_req", &LobbyPlayerAnswers::fillSafeData},
        {"pt_cl_store_safe_amount_req", &LobbyPlayerAnswers::fillDeposit},
        {"pt_cl_remove_safe_amount_req", &LobbyPlayerAnswers::fillWithdrawal},
        {"pt_cl_modify_password_safe_req", &LobbyPlayerAnswers::fillPasswordChange},
        {"pt_cl_set_password_safe_req", &LobbyPlayerAnswers::fillPasswordSetting},
        {"pt_cl_get_safe_history_req", &LobbyPlayerAnswers::fillSafeHistory},
        {"pt_cl_get_continuous_game_award_req", &LobbyPlayerAnswers::fillLoginAward},
        {"pt_cl_get_zzyk_award_req", &LobbyPlayerAnswers::fillMonthCardAward},
        {"pt_cl_get_at_achieve_list_req", &LobbyPlayerAnswers::fillTaskList},
        {"pt_cl_get_at_achieve_award_req", &LobbyPlayerAnswers::fillTaskAward},
        {"pt_cl_get_relief_req", &LobbyPlayerAnswers::fillRelief}};
    return table;
}

// Wraps the script of a request the player has a part in. The script runs first and its filler
// then writes the player's values into those answers, so delays, copied fields and refusals of the
// scenario still apply.
LobbyScenario::Script LobbyPlayerAnswers::decorate(const std::string& opcode,
                                                   LobbyScenario::Script scripted) {
    const auto found = fillers().find(opcode);
    if (found == fillers().end()) {
        return scripted;
    }
    const Filler fill = found->second;
    // The returned script holds `this`, so this object must stay in place as long as the lobby can
    // call it.
    return [this, fill, scripted = std::move(scripted)](const Value& request) {
        Answers answers = scripted(request);
        (this->*fill)(request, answers);
        return answers;
    };
}

void LobbyPlayerAnswers::poll() {
    // loggedIn_ is the connection count at the last accepted ticket. After the first login both
    // are 1; a new connection makes the count 2, and nothing is pushed until its own login sets
    // loggedIn_ to 2.
    const bool loggedIn = loggedIn_ > 0 && loggedIn_ == lobby_.connectionCount();
    // Several changes between two polls go out as one push, since each push carries the player as
    // he is now.
    if (loggedIn && lobby_.connected() && state_.changes() != told_) {
        lobby_.push(userDataChange());
    }
}

// ---- the player record ------------------------------------------------------------------------

void LobbyPlayerAnswers::fillTicket(const Value& request, Answers& answers) {
    Value answer = answerNamed(answers, kTicketAnswer);
    // A missing ret_ reads as -1 and counts as a refusal. A refused login goes out as scripted and
    // leaves the player and loggedIn_ alone.
    if (answer.isNil() || wholeField(answer, "ret_", -1) != 0) {
        return;
    }
    // The player takes the guid of whoever logs in, so it must be stored before the snapshot that
    // lobbyData() copies it from.
    state_.change([&](PlayerRecord& record) {
        record.guid = wholeField(request, "ply_guid_");
        return false;
    });
    // The record and its change count are taken together, so told_ stands for exactly the state
    // that is sent.
    const auto [record, changes] = state_.snapshot();
    answer["ply_lobby_data_"] = lobbyData(record);
    answer["ply_items_"] = items(record);
    answer["ply_vip_"] = vip(record);
    // The award is changed in place within the answer. It is left alone until the player has taken
    // it.
    if (Value award = answer["ply_login_award2_"]; record.loginAwardTaken && award.isTable()) {
        award["today_"] = 0;
    }
    if (Value push = answerNamed(answers, kVipPush); !push.isNil()) {
        push["vipLevel"] = record.vipLevel;
    }
    // The ticket answer already carries the whole player, so changes made before the login need no
    // push of their own.
    told_ = changes;
    loggedIn_ = lobby_.connectionCount();
}

void LobbyPlayerAnswers::fillReload(const Value&, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_reload_user_data_ack");
    if (!answer.isNil()) {
        // Only the coins are filled in. told_ stays as it is, so a change not yet told is still
        // pushed in full.
        answer["money_"] = state_.snapshot().record.coins;
    }
}

// Reading gives the stored signature of the own account and the scripted one of any other;
// writing (flag 1) stores the text.
void LobbyPlayerAnswers::fillSignature(const Value& request, Answers& answers) {
    Value answer = answerNamed(answers, "pt_lc_player_signature_ack");
    if (answer.isNil()) {
        return;
    }
    const std::string text = request["signature_"].toText();
    // A write ignores ply_guid_ and always goes to the own account; a read compares it with the
    // guid of the login.
    const bool writing = wholeField(request, "flag_") == 1;
    if (writing) {
        state_.change([&](PlayerRecord& record) {
            record.signature = text;
            return false;
        });
    }
    const PlayerRecord record = state_.snapshot().record;
    // Any other account falls through, and the scripted ret_ and signature_ stay.
    if (writing || wholeField(request, "ply_guid_") == record.guid) {
        answer["ret_"] = 0;
        answer["signature_"] = record.signature;
    }
}

// Builds the push and marks its state as told in one step. That holds for both callers, so a
// change sent behind an answer by tell() is not sent again by poll().
Value LobbyPlayerAnswers::userDataChange() {
    const auto [record, changes] = state_.snapshot();
    told_ = changes;
    return Value::record({{"opcode", "pt_lc_send_user_data_change_not"},
                          {"ply_lobby_data_", lobbyData(record)},
                          {"ply_items_", items(record)},
                          {"ply_vip_", vip(record)}});
}

// Puts the push behind the answer in the same reply, so the client reads the result of its request
// before the new balance.
void LobbyPlayerAnswers::tell(bool changed, Answers& answers) {
    if (changed) {
        answers.push_back(userDataChange());
    }
}

// The copy keeps ticket_ as scripted. Fields the player's record does not hold keep the scenario's
// values, and without a scripted table the data starts empty.
Value LobbyPlayerAnswers::lobbyData(const PlayerRecord& record) const {
    Value data = ticket_["ply_lobby_data_"].deepCopy();
    if (!data.isTable()) {
        data = Value::table();
    }
    data["ply_guid_"] = record.guid;
    data["nickname_"] = record.nickname;
    data["sex_"] = record.sex;
    data["money_"] = record.coins;
    return data;
}

// The scenario's items with the player's counts; coins are item 0.
Value LobbyPlayerAnswers::items(const PlayerRecord& record) const {
    Value list = ticket_["ply_items_"].deepCopy();
    // With 52000 coins and 15 of item 1, the entry with index_ 0 gets 52000 and the one with
    // index_ 1 gets 15. The scenario's list decides which entries there are: a count for an index
    // it lacks adds none.
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        Value item = list[i];
        const std::int64_t index = wholeField(item, "index_");
        const auto count = record.items.find(index);
        if (index == 0) {
            item["num_"] = record.coins;
        } else if (count != record.items.end()) {
            item["num_"] = count->second;
        }
    }
    // Without a scripted list the client still gets a table, an empty one.
    return list.isTable() ? list : Value::table();
}

Value LobbyPlayerAnswers::vip(const PlayerRecord& record) const {
    Value data = ticket_["ply_vip_"].deepCopy();
    if (!data.isTable()) {
        data = Value::table();
    }
    data["level_"] = record.vipLevel;
    // The status follows from the level: level 1 gives 1, level 0 gives 0, whatever the scenario
    // says.
    data["status_"] = record.vipLevel > 0 ? 1 : 0;
    return data;
}

}  // namespace local_services
