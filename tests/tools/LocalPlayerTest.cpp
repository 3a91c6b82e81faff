// The local services keep the player for the run: the lobby's and the web services' answers come
// from him as the run has changed him, and every change reaches the client as the user-data push.
#include <gtest/gtest.h>

#include <string>

#include "LobbyLine.h"
#include "LocalServices.h"

namespace tools_test {
namespace {

using qor::Value;

constexpr std::int64_t kGuid = 90000001;
// The coins the scenario's player starts with. The balances expected below build on it, some of
// them written out as plain numbers, so another start value in the scenario means changing those
// too.
constexpr std::int64_t kStartCoins = 52000;
constexpr const char* kUserData = "pt_lc_send_user_data_change_not";

// The fields are set one by one after the opcode, so a name given twice keeps its last value.
Value request(const char* opcode, std::initializer_list<std::pair<const char*, Value>> fields) {
    Value record = Value::record({{"opcode", opcode}});
    for (const auto& [name, value] : fields) {
        record[name] = value;
    }
    return record;
}

// The fixture starts a new process for each test, so every test begins with the scenario's player
// and nothing one test credits shows up in another.
class LocalPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        services_ = LocalServices::startWithWeb();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // services_ and line_ without a null check.
        ASSERT_TRUE(services_);
        line_ = login();
        ASSERT_TRUE(line_);
    }

    // A connection that has logged in; its ticket answer is kept in `ticket_`.
    std::unique_ptr<LobbyLine> login() {
        auto line = std::make_unique<LobbyLine>(services_->lobbyPort());
        line->send(
            request("pt_cl_verify_ticket_req",
                    {{"ply_guid_", kGuid}, {"ply_ticket_", "0123456789abcdef"}, {"game_id_", 41}}));
        // The VIP push follows the ticket answer and ends the login exchange. Waiting for it
        // therefore collects both: the ticket answer is the first record and the push is the last.
        const auto answers = line->until("pt_lc_send_vip_data_change_not");
        if (answers.empty()) {
            ADD_FAILURE() << "no login";
            return nullptr;
        }
        ticket_ = answers.front();
        vipLevel_ = answers.back()["vipLevel"];
        return line;
    }

    // The answer named `opcode`, with the records that came before it.
    std::vector<Value> ask(const Value& record, const char* opcode) {
        line_->send(record);
        // The named answer is the last record returned, which is why the callers read back().
        auto answers = line_->until(opcode);
        EXPECT_FALSE(answers.empty()) << opcode;
        return answers;
    }

    // The coins of the next user-data push.
    std::int64_t pushedCoins() {
        // A missing push gives -1, which no expected balance equals, so the caller's comparison
        // fails as well.
        const auto records = line_->until(kUserData);
        EXPECT_FALSE(records.empty()) << "no user-data push";
        return records.empty() ? -1 : records.back()["ply_lobby_data_"]["money_"].asInteger();
    }

    // The coins the lobby holds now, by a reload of the player data.
    std::int64_t reloadedCoins() {
        // This answer is filled from the current record without waiting for a push, so it can also
        // show that a refused request left the coins alone.
        const auto answers =
            ask(request("pt_cl_reload_user_data_req", {}), "pt_lc_reload_user_data_ack");
        return answers.empty() ? -1 : answers.back()["money_"].asInteger();
    }

    // The extra parameters are put straight behind pid, so `query` has to bring its own leading
    // "&".
    std::string web(const std::string& path, const std::string& query = "") {
        return "/official/" + path + "?uid=" + std::to_string(kGuid) +
               "&pid=" + std::to_string(kGuid) + query;
    }

    std::unique_ptr<LocalServices> services_;
    std::unique_ptr<LobbyLine> line_;
    Value ticket_;
    Value vipLevel_;
};

TEST_F(LocalPlayer, TheLoginCarriesThePlayerAtVipLevelOne) {
    EXPECT_EQ(ticket_["ret_"], Value(0));
    EXPECT_EQ(ticket_["ply_lobby_data_"]["ply_guid_"], Value(kGuid));
    EXPECT_EQ(ticket_["ply_lobby_data_"]["money_"], Value(kStartCoins));
    // Lists count from 1, so this is the first item, the one whose index_ is 0. Its count is
    // filled from the same coins as money_, and the two must agree.
    EXPECT_EQ(ticket_["ply_items_"][1]["num_"], Value(kStartCoins));
    EXPECT_EQ(vipLevel_, Value(1));
    EXPECT_EQ(reloadedCoins(), kStartCoins);
}

TEST_F(LocalPlayer, TheSafeBoxMovesCoinsBetweenThePlayerAndTheBox) {
    // Reads both sides at once as {coins, box}, so a move that changes only one of them is
    // noticed.
    auto safe = [this] {
        const auto answers = ask(request("pt_cl_get_safe_data_req", {{"ply_guid_", kGuid}}),
                                 "pt_lc_get_safe_data_ack");
        return std::pair{answers.back()["money_"].asInteger(),
                         answers.back()["amount_"].asInteger()};
    };
    EXPECT_EQ(safe(), (std::pair<std::int64_t, std::int64_t>{52000, 300000}));

    // The moves build on each other. From 52000 and 300000, the deposit of 20000 gives 32000 and
    // 320000; 40000 is then more than the player holds (-2). A wrong password gives -3 though the
    // box could pay, and 400000 is more than the box holds (-2). The last move takes 100000 out
    // and leaves 132000 and 220000.
    const struct {
        const char* request;
        std::int64_t amount;
        const char* password;
        std::int64_t ret;
        std::int64_t coins;
        std::int64_t box;
    } moves[] = {
        {"pt_cl_store_safe_amount_req", 20000, "", 0, 32000, 320000},
        {"pt_cl_store_safe_amount_req", 40000, "", -2, 32000, 320000},
        {"pt_cl_remove_safe_amount_req", 100000, "654321", -3, 32000, 320000},
        {"pt_cl_remove_safe_amount_req", 400000, "123456", -2, 32000, 320000},
        {"pt_cl_remove_safe_amount_req", 100000, "123456", 0, 132000, 220000},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(std::string(move.request) + " " + std::to_string(move.amount));
        const bool deposit = std::string(move.request) == "pt_cl_store_safe_amount_req";
        const auto answers = ask(
            request(move.request,
                    {{"ply_guid_", kGuid}, {"amount_", move.amount}, {"password_", move.password}}),
            deposit ? "pt_lc_store_safe_amount_ack" : "pt_lc_remove_safe_amount_ack");
        EXPECT_EQ(answers.back()["ret_"], Value(move.ret));
        // Only an accepted move brings a user-data push; after a refusal there is none to wait
        // for.
        if (move.ret == 0) {
            EXPECT_EQ(pushedCoins(), move.coins);
        }
        // Checked after refusals too, where both balances must still be those of the row before.
        EXPECT_EQ(safe(), (std::pair{move.coins, move.box}));
    }
    const auto history = ask(request("pt_cl_get_safe_history_req", {{"ply_guid_", kGuid}}),
                             "pt_lc_get_safe_history_ack");
    const Value rows = history.back()["history_"];
    // The scenario brings two rows and the two accepted moves add one each at the end; the three
    // refused moves leave no row.
    ASSERT_EQ(rows.length(), 4);
    // Row 3 is the deposit (type 0) with the box's 320000 after it, and row 4 is the withdrawal
    // (type 1).
    EXPECT_EQ(rows[3]["type_"], Value(0));
    EXPECT_EQ(rows[3]["remaining_sum_"], Value(320000));
    EXPECT_EQ(rows[4]["type_"], Value(1));
    EXPECT_EQ(rows[4]["amount_"], Value(100000));
}

TEST_F(LocalPlayer, TheSafePasswordChangesOnlyWithTheOldOne) {
    // The third change offers the first password again after the second has replaced it, so its -2
    // shows that the old one no longer counts.
    const struct {
        const char* old;
        const char* fresh;
        std::int64_t ret;
    } changes[] = {{"111111", "222222", -2}, {"123456", "222222", 0}, {"123456", "333333", -2}};
    for (const auto& change : changes) {
        const auto answers =
            ask(request("pt_cl_modify_password_safe_req", {{"ply_guid_", kGuid},
                                                           {"old_password_", change.old},
                                                           {"new_password_", change.fresh}}),
                "pt_lc_modify_password_safe_ack");
        EXPECT_EQ(answers.back()["ret_"], Value(change.ret)) << change.old;
    }
    // The withdrawal has to use the changed password too: the old one is refused with -3, and the
    // same request with the new one goes through.
    const auto refused =
        ask(request("pt_cl_remove_safe_amount_req",
                    {{"ply_guid_", kGuid}, {"amount_", 10000}, {"password_", "123456"}}),
            "pt_lc_remove_safe_amount_ack");
    EXPECT_EQ(refused.back()["ret_"], Value(-3));
    const auto taken =
        ask(request("pt_cl_remove_safe_amount_req",
                    {{"ply_guid_", kGuid}, {"amount_", 10000}, {"password_", "222222"}}),
            "pt_lc_remove_safe_amount_ack");
    EXPECT_EQ(taken.back()["ret_"], Value(0));
}

// Each web change of the coins is pushed by the lobby; an award is given once, an order each time
// it is paid.
TEST_F(LocalPlayer, WebCreditsArePushedByTheLobby) {
    // The coins run 62000, 212000, 232000, 252000 and 302000. The order is paid twice for 20000
    // each time. Binding the phone again still answers 0 but credits nothing, so its answer alone
    // does not tell whether coins were given.
    const struct {
        std::string path;
        std::int64_t credit;
        // The answer and the credit of the same request once more.
        std::int64_t againRet;
        std::int64_t againCredit;
    } credits[] = {
        {web("web/gift/key/activation", "&giftkey=LOCAL-CODE-1"), 10000, -1, 0},
        {web("web/get/promotion/award", "&gameid=13"), 150000, -1, 0},
        {"/desktop/pay/notify?pid=90000001&boxid=101&serialno=LOCAL101_30", 20000, 0, 20000},
        {web("login2/new/gateway/phone/login", "&flag=bind&phone=13800138000&code=1234"), 50000, 0,
         0},
    };
    std::int64_t coins = kStartCoins;
    for (const auto& credit : credits) {
        SCOPED_TRACE(credit.path);
        EXPECT_EQ(services_->get(credit.path)["ret"], Value(0));
        coins += credit.credit;
        EXPECT_EQ(pushedCoins(), coins);
        EXPECT_EQ(services_->get(credit.path)["ret"], Value(credit.againRet));
        // A repeat without a credit brings no coin push to wait for, so the reload below is what
        // shows that the balance stood still.
        if (credit.againCredit > 0) {
            coins += credit.againCredit;
            EXPECT_EQ(pushedCoins(), coins);
        }
        EXPECT_EQ(reloadedCoins(), coins);
    }
    // A box the services do not know is refused.
    EXPECT_EQ(services_->get("/desktop/pay/notify?pid=90000001&boxid=999")["ret"], Value(-1));
    EXPECT_EQ(services_->get(web("web/get/bound/friend/info.do"))["status"], Value(1));
    EXPECT_EQ(services_->get("/desktop/pay/notify?pid=90000001&boxid=401")["ret"], Value(0));
    // Box 401 is seen in the items instead of the coins: the second entry, whose index_ is 1, must
    // come to 15.
    const Value items = line_->until(kUserData).back()["ply_items_"];
    EXPECT_EQ(items[2]["index_"], Value(1));
    EXPECT_EQ(items[2]["num_"], Value(15));
}

// What the player set is there for the next connection, as it is for the next screen.
TEST_F(LocalPlayer, TheRecordOutlivesTheConnection) {
    // Here ret tells whether a phone is bound: 0 now, and 1 at the end of the test after the
    // binding.
    EXPECT_EQ(services_->get(web("web/get/user/info"))["ret"], Value(0));
    EXPECT_EQ(services_->get(web("web/get/modify/count.do"))["count"], Value(0));
    // The nickname travels percent-encoded as UTF-8, and the push must carry the decoded text.
    EXPECT_EQ(services_->get(web("login2/user/detail/upt", "&nickname=%E5%B0%8F%E7%BA%A2"))["ret"],
              Value(0));
    EXPECT_EQ(line_->until(kUserData).back()["ply_lobby_data_"]["nickname_"], Value("小红"));
    EXPECT_EQ(services_->get(web("login2/new/gateway/user/uptinfo", "&sex=0"))["ret"], Value(0));
    EXPECT_EQ(line_->until(kUserData).back()["ply_lobby_data_"]["sex_"], Value(0));
    // The binding also credits 50000 coins, which is why the next login expects 102000.
    services_->get(web("login2/new/gateway/phone/login", "&flag=bind&phone=13900139000&code=1"));
    // Writing goes by flag_ 1 alone, so the ply_guid_ of 0 does not matter here; reading with
    // flag_ 0 does look at it.
    const auto written =
        ask(request("pt_cl_player_signature_req",
                    {{"flag_", 1}, {"ply_guid_", 0}, {"signature_", "今天手气不错"}}),
            "pt_lc_player_signature_ack");
    EXPECT_EQ(written.back()["signature_"], Value("今天手气不错"));

    // The new connection logs in before the assignment closes the old one. Its ticket answer
    // replaces ticket_, so the checks below read what the second login was told.
    line_ = login();
    ASSERT_TRUE(line_);
    EXPECT_EQ(ticket_["ply_lobby_data_"]["nickname_"], Value("小红"));
    EXPECT_EQ(ticket_["ply_lobby_data_"]["sex_"], Value(0));
    EXPECT_EQ(ticket_["ply_lobby_data_"]["money_"], Value(kStartCoins + 50000));
    const auto read = ask(request("pt_cl_player_signature_req",
                                  {{"flag_", 0}, {"ply_guid_", kGuid}, {"signature_", ""}}),
                          "pt_lc_player_signature_ack");
    EXPECT_EQ(read.back()["signature_"], Value("今天手气不错"));
    // Another account keeps the scripted signature, which is empty, and must not show the text the
    // player has just stored.
    const auto other = ask(request("pt_cl_player_signature_req",
                                   {{"flag_", 0}, {"ply_guid_", 20001}, {"signature_", ""}}),
                           "pt_lc_player_signature_ack");
    EXPECT_EQ(other.back()["signature_"], Value(""));
    const Value binding = services_->get(web("web/get/user/info"));
    EXPECT_EQ(binding["ret"], Value(1));
    EXPECT_EQ(binding["phone"], Value("13900139000"));
    EXPECT_EQ(binding["bindReward"], Value(50000));
    // One nickname change and one change of sex have been made by now, yet the count is 1.
    EXPECT_EQ(services_->get(web("web/get/modify/count.do"))["count"], Value(1));
}

// The lobby's awards are credited once; the next claim is refused and changes nothing.
TEST_F(LocalPlayer, LobbyAwardsAreTakenOnce) {
    // The first award brings 6000 (52000 to 58000) and the second 20000 (58000 to 78000). A
    // repeated claim is refused with -1 for the one and -3 for the other, and the coins stay.
    const struct {
        const char* request;
        const char* answer;
        std::int64_t ret;
        std::int64_t coins;
    } claims[] = {
        {"pt_cl_get_continuous_game_award_req", "pt_lc_get_continuous_game_award_ack", 0, 58000},
        {"pt_cl_get_continuous_game_award_req", "pt_lc_get_continuous_game_award_ack", -1, 58000},
        {"pt_cl_get_zzyk_award_req", "pt_lc_get_zzyk_award_ack", 0, 78000},
        {"pt_cl_get_zzyk_award_req", "pt_lc_get_zzyk_award_ack", -3, 78000},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.request);
        const auto answers = ask(request(claim.request, {}), claim.answer);
        EXPECT_EQ(answers.back()["ret_"], Value(claim.ret));
        if (claim.ret == 0) {
            EXPECT_EQ(pushedCoins(), claim.coins);
        }
        EXPECT_EQ(reloadedCoins(), claim.coins);
    }
    line_ = login();
    ASSERT_TRUE(line_);
    // The taken award is remembered in the player's record, so a new login offers nothing for
    // today.
    EXPECT_EQ(ticket_["ply_login_award2_"]["today_"], Value(0));
}

// A finished task's award is credited once; a task not finished or taken already brings none.
TEST_F(LocalPlayer, ATaskAwardIsTakenOnceAndOnlyWhenFinished) {
    const auto tasks = [this] {
        return ask(request("pt_cl_get_at_achieve_list_req", {}), "pt_lc_get_at_achieve_list_ack")
            .back()["vecItems_"];
    };
    // The three start as nil, and the loop puts the first task of each kind into them.
    Value finished, unfinished, taken;
    const Value list = tasks();
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value task = list[i];
        // Finished means that the progress has reached the goal: 5 of 5 is done, 4 of 5 is not.
        const bool done = task["value_"].asInteger() >= task["max_"].asInteger();
        const bool claimed = task["status_"] == Value(1);
        // A claimed task counts as taken whatever its progress. The reference picks the variable
        // to fill, and one already filled keeps its first task.
        Value& slot = claimed ? taken : done ? finished : unfinished;
        if (slot.isNil()) {
            slot = task;
        }
    }
    // The scenario's list must hold at least one task of each kind, or the claims below would have
    // nothing to send.
    ASSERT_FALSE(finished.isNil() || unfinished.isNil() || taken.isNil());
    const auto claim = [this](const Value& task) {
        return ask(request("pt_cl_get_at_achieve_award_req",
                           {{"game_id_", task["game_id_"]}, {"index_", task["index_"]}}),
                   "pt_lc_get_at_achieve_award_ack")
            .back();
    };
    // Read from the list before the claim, so the test follows whatever amount the scenario gives.
    const std::int64_t award = finished["vecAwards_"][1]["item_num_"].asInteger();
    const Value first = claim(finished);
    EXPECT_EQ(first["ret_"], Value(0));
    EXPECT_EQ(first["vecAwards_"][1]["item_num_"], Value(award));
    EXPECT_EQ(pushedCoins(), kStartCoins + award);
    // `finished` is claimed a second time here; its award has been taken by the claim above, so it
    // is refused like the other two.
    for (const Value& refused : {finished, unfinished, taken}) {
        EXPECT_EQ(claim(refused)["ret_"], Value(-1)) << refused["name_"].toText();
    }
    EXPECT_EQ(reloadedCoins(), kStartCoins + award);
    // The list is asked for again because the values read earlier are those from before the claim.
    const Value again = tasks();
    for (std::int64_t i = 1; i <= again.length(); ++i) {
        // A task is known by game_id_ and index_ together, the same pair the claim sends.
        if (again[i]["game_id_"] == finished["game_id_"] &&
            again[i]["index_"] == finished["index_"]) {
            EXPECT_EQ(again[i]["status_"], Value(1));
        }
    }
}

}  // namespace
}  // namespace tools_test
