// The personal card opened from the lobby header (the own card) and from the lists (another
// player's card), against the lobby peer and the web peer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/PersonalInfoLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/PersonalInfoLayer.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::PersonalInfoLayer;
using moduleMarvessaLobby::PersonalInfoLayerCtrller;

constexpr const char* kNameCount = "/official/web/get/modify/count.do";
constexpr const char* kSexCommit = "/official/login2/new/gateway/user/uptinfo";
constexpr const char* kNameCommit = "/official/login2/user/detail/upt";
constexpr const char* kUserBatch = "/official/login2/new/gateway/user/batch";
constexpr const char* kBindStatus = "/official/web/get/user/info";
constexpr std::int64_t kOtherGuid = 20001;

// Builds the records that sit inside a message, such as a player, an item or a server. The opcode
// is written after the fields, so one passed among them would be overwritten.
Value nested(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = 999;
    return r;
}

// An item with a description: itemsDesc holds one entry that repeats the item's index_ and uses
// its name as the text. The backpack test sets such items against one without itemsDesc, which
// must not be shown.
Value described(std::int64_t index, std::int64_t num, const std::string& name) {
    return Value::record(
        {{"index_", index},
         {"num_", num},
         {"name_", name},
         {"url_", ""},
         {"itemsDesc", Value::array({Value::record({{"index_", index}, {"desc_", name}})})}});
}

class PersonalCard : public ScenarioTest {
  protected:
    void SetUp() override {
        // Default answers, in place before start. A test that needs another one replaces it before
        // opening the card. The count of 0 is what lets the rename button appear.
        web_.reply(kNameCount, 200, R"({"count":0})", "application/json");
        web_.reply(kSexCommit, 200, R"({"ret":0})", "application/json");
        web_.reply(kNameCommit, 200, R"({"ret":0})", "application/json");
        web_.reply(kBindStatus, 200, R"({"ret":0})", "application/json");
        web_.reply(kUserBatch, 200, R"({"list":[]})", "application/json");
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The answer repeats the text it was sent. A write therefore comes back as the new
        // signature, while the read on opening, which sends an empty text, comes back empty and
        // leaves the placeholder in the label.
        lobby_->onRequest("pt_cl_player_signature_req", [](const Value& request) {
            const Value sent = request["signature_"];
            return std::vector<Value>{
                opcodeRecord("pt_lc_player_signature_ack", {{"ret_", 0}, {"signature_", sent}})};
        });
    }

    std::string guid() const { return lobby().userData["ply_guid_"].toText(); }

    // The own card, as the player taps the header's profile button.
    std::shared_ptr<PersonalInfoLayer> openOwn() {
        tap(*currentPage()->view->member("btnPersonInfo"));
        return shown();
    }
    // Another player's card, as the lists open it.
    std::shared_ptr<PersonalInfoLayer> openOther(const Value& row) {
        // infoType 1 goes with a row from a list. The own card uses infoType 0 with the player's
        // own record, as the logged-out test does.
        lobby().showPersonalInfo(Value::record({{"infoType", 1}, {"infoData", row}}));
        return shown();
    }
    std::shared_ptr<PersonalInfoLayer> shown() {
        // Null both when the popup does not open in time and when its view is of another class, so
        // callers assert the result before using it.
        return openedPopup("PersonalInfoLayer") ? card() : nullptr;
    }
    std::shared_ptr<PersonalInfoLayer> card() const {
        const auto page = popup("PersonalInfoLayer");
        return page ? std::dynamic_pointer_cast<PersonalInfoLayer>(page->view) : nullptr;
    }
    std::shared_ptr<PersonalInfoLayerCtrller> ctrl() const {
        // Looked up on each call and not kept, so the result follows the card that is open now and
        // is null once it has closed.
        const auto page = popup("PersonalInfoLayer");
        return page ? std::dynamic_pointer_cast<PersonalInfoLayerCtrller>(page->ctrller) : nullptr;
    }
    static std::string text(const PersonalInfoLayer& view, const char* member) {
        const auto label = view.memberAs<platform::Label>(member);
        // A missing member, or one that is not a Label, gives a text that no test expects, so the
        // comparison fails with a readable value and no null is dereferenced.
        return label ? label->string() : std::string("<none>");
    }
    static bool visible(const PersonalInfoLayer& view, const char* member) {
        const auto node = view.member(member);
        // A member that does not exist counts as not visible. An EXPECT_FALSE on a misspelt name
        // would therefore pass, so check the names when adding to a list of hidden parts.
        return node && node->isVisible();
    }
    static bool enabled(const PersonalInfoLayer& view, const char* member) {
        const auto button = view.memberAs<platform::ControlButton>(member);
        return button && button->isEnabled();
    }
    std::vector<testing_support::HttpPeerRequest> webRequests(const std::string& path) const {
        std::vector<testing_support::HttpPeerRequest> found;
        // Goes through the requests in the order the peer holds them, so index i of the result is
        // the i-th one for this path since the test began. Requests from earlier openings of the
        // card are included.
        for (const auto& request : web_.requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    bool webRequested(const std::string& path, std::size_t count = 1) {
        // Waits for a total and not for new requests. A test that opens the card repeatedly passes
        // the earlier count plus one, or i + 1 in its loop.
        return waitFor([this, &path, count] { return webRequests(path).size() >= count; }, path);
    }
    std::vector<Value> signatureRequests() const {
        std::vector<Value> found;
        for (const auto& received : lobby_->received()) {
            // Reads and writes of the signature share this opcode: flag_ is 0 for the read on
            // opening and 1 for a write. Indexes into the result count both kinds.
            if (received.record["opcode"] == Value("pt_cl_player_signature_req")) {
                found.push_back(received.record);
            }
        }
        return found;
    }
    std::string headerNickname() const {
        // Goes through the lobby scene and not through the card, so it still works after the card
        // has closed.
        const auto page = lobby().lobbyScene;
        const auto label =
            page && page->view
                ? std::dynamic_pointer_cast<platform::Label>(page->view->member("lblNickname"))
                : nullptr;
        return label ? label->string() : std::string("<none>");
    }
    // Types the text into the signature box and confirms it.
    void typeSignature(PersonalInfoLayer& view, const std::string& typed, bool clear = false) {
        const auto box = view.signEditBox();
        // A failed ASSERT in a helper leaves the helper only; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(box);
        box->beginEditing();
        if (clear) {
            // Without clear the typed text is added to what the box holds. An empty text without
            // clear thus opens and confirms the box with nothing changed, which the signature test
            // uses to show that no request goes out.
            while (!box->text().empty()) {
                box->deleteBackward();
            }
        }
        box->insertText(typed);
        box->endEditing();
    }
    void rename(PersonalInfoLayer& view, const std::string& typed) {
        // onPressName has to come first, as it starts the editing; onPressNameConfirm then sends
        // what the box holds. The old text is deleted one step at a time, as by a player at the
        // keyboard.
        ASSERT_TRUE(view.call("onPressName"));
        const auto box = view.nameEditBox();
        ASSERT_TRUE(box);
        box->beginEditing();
        while (!box->text().empty()) {
            box->deleteBackward();
        }
        box->insertText(typed);
        box->endEditing();
        ASSERT_TRUE(view.call("onPressNameConfirm"));
    }
    // The server's push of the player's record: coins and the small monkeys of the event.
    Value userDataPush(std::int64_t coins, std::int64_t monkeys) const {
        // Only the coins and the item's number vary. The guid is copied from the current record,
        // so the push concerns the player who is logged in. The tests find the coins in
        // lblMoneyNum and the monkeys in lblTicketNum.
        return opcodeRecord(
            "pt_lc_send_user_data_change_not",
            {{"ply_lobby_data_", nested({{"ply_guid_", lobby().userData["ply_guid_"]},
                                         {"nickname_", kNickname},
                                         {"sex_", 1},
                                         {"money_", coins},
                                         {"gift_", 0},
                                         {"param_2_", 0}})},
             {"ply_items_",
              Value::array({nested(
                  {{"index_", 67}, {"num_", monkeys}, {"name_", "小猴子"}, {"url_", ""}})})},
             {"ply_vip_",
              nested(
                  {{"level_", 0}, {"status_", 0}, {"remain_due_days_", 0}, {"login_award_", 0}})}});
    }
    static Value otherRow(int status) {
        // The nickname has eight characters, so a card that shows seven proves the cut. The
        // 2500000 coins appear as "250W", and vip_ 2 as the VIP number.
        return Value::record({{"ply_guid_", kOtherGuid},
                              {"ply_nickname_", "隔壁的老王先生呀"},
                              {"ply_status_", status},
                              {"level_", 5},
                              {"vip_", 2},
                              {"money_", 2500000}});
    }
    void answerStatus(int status, int gameId) {
        // The server number 7 and table 12 given here are what a follow works with: the 7 returns
        // in the request for the server's data, the 12 as tableId in the launch record.
        lobby_->onRequest(
            "pt_cl_get_ply_status_req",
            {opcodeRecord("pt_lc_get_ply_status_ack",
                          {{"players_", Value::array({nested({{"ply_status_", status},
                                                              {"sex_", 1},
                                                              {"game_id_", gameId},
                                                              {"game_server_id_", 7},
                                                              {"table_id_", 12}})})}})});
    }
    void answerServer(int ret, int gameId, const std::string& ext) {
        // A ret other than 0 makes the follow fail. The ext text carries the room's parameters,
        // which ProcessServerData takes apart before the launch.
        lobby_->onRequest("pt_cl_get_serverdata_by_serverid_req",
                          {opcodeRecord("pt_lc_get_serverdata_by_serverid_ack",
                                        {{"ret_", ret},
                                         {"serverData", nested({{"game_id_", gameId},
                                                                {"server_id_", 7},
                                                                {"server_name_", "room"},
                                                                {"server_addr_", "127.0.0.1"},
                                                                {"server_port_", 7300},
                                                                {"min_money_", 0},
                                                                {"base_bet_", 100},
                                                                {"ext_param_", ext}})}})});
    }
};

// ---- the own card -----------------------------------------------------------------------------

TEST_F(PersonalCard, OwnCardShowsThePlayerAndAsksForTheCountBindingAndSignature) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    // The full nickname has one more character, 呀; the label holds the first seven, while the
    // controller keeps all eight.
    EXPECT_EQ(text(*view, "lblNickname"), "快乐的小明同学");
    EXPECT_EQ(text(*view, "lblMoneyNum"), "12.3W");
    EXPECT_EQ(text(*view, "lblUserID"), guid());
    EXPECT_EQ(text(*view, "lblPlayerStatus"), "online");
    ASSERT_TRUE(webRequested(kNameCount));
    EXPECT_EQ(webRequests(kNameCount)[0].queryValue("uid"), guid());
    ASSERT_TRUE(webRequested(kBindStatus));
    ASSERT_TRUE(waitFor([this] { return !signatureRequests().empty(); }, "the signature read"));
    // The read names the player and sends an empty text with flag_ 0. A write differs: flag_ 1,
    // and 0 as the guid.
    const Value read = signatureRequests()[0];
    EXPECT_EQ(read["flag_"], Value(0));
    EXPECT_EQ(read["ply_guid_"].toText(), guid());
    EXPECT_EQ(read["signature_"], Value(""));
    ASSERT_TRUE(waitFor([&] { return visible(*view, "btn_person_name"); }, "the rename button"));
    // Stands in for an empty signature, which is what the echoing peer returned to the read.
    EXPECT_EQ(text(*view, "lblSign"), "说点什么呢~");
    EXPECT_TRUE(visible(*view, "btnBindPhone"));
    EXPECT_FALSE(visible(*view, "btnLevel"));
    EXPECT_FALSE(visible(*view, "nodeOther"));
}

TEST_F(PersonalCard, RenameSendsTheGenderThenTheCutNicknameEncoded) {
    struct Case {
        std::string typed;
        std::string sent;
    };
    // The cut is at seven characters, not bytes: ten letters lose three, and nine Chinese
    // characters lose two. The last text has exactly seven and passes whole, so what it tests is
    // the encoding of its signs.
    const std::vector<Case> cases{{"abcdefghij", "abcdefg"},
                                  {"一二三四五六七八九", "一二三四五六七"},
                                  {"a&p=1#x", "a&p=1#x"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].typed);
        const auto view = openOwn();
        ASSERT_TRUE(view);
        // The button appears only after the count's answer of 0, so waiting for it makes sure the
        // answer has been handled before the rename starts.
        ASSERT_TRUE(waitFor([&] { return visible(*view, "btn_person_name"); }, "the count"));
        rename(*view, cases[i].typed);
        // The peer keeps the requests of earlier passes, so pass i needs i + 1 of them and finds
        // its own at index i.
        ASSERT_TRUE(webRequested(kNameCommit, i + 1));
        ASSERT_TRUE(webRequested(kSexCommit, i + 1));
        const auto sent = webRequests(kNameCommit)[i];
        EXPECT_EQ(sent.queryValue("nickname"), cases[i].sent);
        EXPECT_EQ(sent.queryValue("pid"), guid());
        // Sent without encoding, the & in "a&p=1#x" would end the nickname and begin a parameter
        // named p.
        EXPECT_EQ(sent.query.count("p"), 0u);
        EXPECT_EQ(webRequests(kSexCommit)[i].queryValue("sex"), "1");
        ASSERT_TRUE(commonPopupSays("修改昵称成功。"));
        // One success has to reach the player's record, the lobby header and the open card alike,
        // each with the cut name.
        EXPECT_EQ(lobby().userData["ply_lobby_data_"]["nickname_"], Value(cases[i].sent));
        EXPECT_EQ(headerNickname(), cases[i].sent);
        EXPECT_EQ(text(*view, "lblNickname"), cases[i].sent);
        EXPECT_FALSE(visible(*view, "btn_person_name"));
        ASSERT_TRUE(view->call("onPressClose"));
        // Both the card and the popup have to go, or the next pass could find the success text of
        // this one and pass without a rename of its own.
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        run(1);
    }
}

TEST_F(PersonalCard, GenderSaveDoesNotWaitAndGenderTogglesOnlyWhileEditing) {
    // The peer keeps this answer back until release is called, and heldCount tells that it is
    // waiting. This shows that the nickname's request does not depend on the gender's answer.
    web_.route(kSexCommit, [held = jsonReply(200, R"({"ret":0})", true)](
                               const testing_support::HttpPeerRequest&) { return held; });
    const auto view = openOwn();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->userData["sex"], Value(1));
    // Pressed before the editing starts, so currSex stays 1. The same press after onPressName
    // turns it to 0.
    ASSERT_TRUE(view->call("onPressGender"));
    EXPECT_EQ(view->userData["currSex"], Value(1));
    ASSERT_TRUE(view->call("onPressName"));
    ASSERT_TRUE(view->call("onPressGender"));
    EXPECT_EQ(view->userData["currSex"], Value(0));
    ASSERT_TRUE(view->call("onPressNameConfirm"));
    // The nickname goes out while the gender's answer is held back.
    ASSERT_TRUE(webRequested(kNameCommit));
    // The request may be recorded before its answer is held, so the release waits until there is
    // something to let go.
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1u; }, "the gender's held answer"));
    EXPECT_EQ(webRequests(kSexCommit)[0].queryValue("sex"), "0");
    web_.release();
    // The record takes the new gender only from the answer, after the release; the card's own sex
    // follows with it.
    ASSERT_TRUE(waitFor([this] { return lobby().userData["ply_lobby_data_"]["sex_"] == Value(0); },
                        "the save"));
    EXPECT_EQ(view->userData["sex"], Value(0));
}

TEST_F(PersonalCard, RefusedOrFailedRenameBringsTheStoredNicknameBack) {
    struct Case {
        int status;
        std::string body;
        std::string shown;
    };
    // A refusal shows the server's own msg. An error status gives the general text even though its
    // body says ret 0, and so does a body that is not JSON.
    const std::vector<Case> cases{{200, R"({"ret":1,"msg":"昵称已被使用"})", "昵称已被使用"},
                                  {500, R"({"ret":0})", "未知错误"},
                                  {200, "not json", "未知错误"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        web_.reply(kNameCommit, c.status, c.body, "application/json");
        const auto view = openOwn();
        ASSERT_TRUE(view);
        rename(*view, "新名字");
        ASSERT_TRUE(commonPopupSays(c.shown));
        // The label goes back to the seven-character form and the controller to the full name. The
        // rename button stays, so the player can try again.
        EXPECT_EQ(text(*view, "lblNickname"), "快乐的小明同学");
        EXPECT_EQ(ctrl()->nikename, "快乐的小明同学呀");
        EXPECT_TRUE(visible(*view, "btn_person_name"));
        EXPECT_FALSE(view->bSave);
        EXPECT_EQ(lobby().userData["ply_lobby_data_"]["nickname_"], Value(kNickname));
        ASSERT_TRUE(view->call("onPressClose"));
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        run(1);
    }
}

TEST_F(PersonalCard, NicknameReplyAfterTheCloseStillUpdatesTheRecordAndTheHeader) {
    // Held until the card is gone, so the answer arrives with no card to receive it. The record
    // and the header must be updated all the same.
    web_.route(kNameCommit, [held = jsonReply(200, R"({"ret":0})", true)](
                                const testing_support::HttpPeerRequest&) { return held; });
    const auto view = openOwn();
    ASSERT_TRUE(view);
    rename(*view, "晚到的名字");
    ASSERT_TRUE(webRequested(kNameCommit));
    ASSERT_TRUE(view->call("onPressClose"));
    // The release may come only after this, or the open card could handle the answer and the test
    // would prove nothing about a late one.
    ASSERT_TRUE(popupClosed("PersonalInfoLayer"));
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1u; }, "the held nickname answer"));
    web_.release();
    ASSERT_TRUE(commonPopupSays("修改昵称成功。"));
    EXPECT_EQ(lobby().userData["ply_nickname_"], Value("晚到的名字"));
    EXPECT_EQ(headerNickname(), "晚到的名字");
}

TEST_F(PersonalCard, BindingLineShowsTheMaskedNumberOrTheBindButton) {
    struct Case {
        std::string body;
        std::string line;  // empty: the bind button shows
        bool untouched = false;
    };
    const std::vector<Case> cases{
        {R"({"ret":1,"phone":"13812345678"})", "已绑定手机号：138****5678"},
        {R"({"ret":1})", "已绑定手机号：****"},
        {R"({"ret":1,"phone":"123"})", "已绑定手机号：123****"},
        {R"({"ret":0})", ""},
        {R"({"ret":2})", "", true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].body);
        // Earlier openings have asked on this path too, so the wait below is for one answer more
        // than were requested so far. Checking before that answer would see the card's first
        // state.
        const std::size_t before = webRequests(kBindStatus).size();
        web_.reply(kBindStatus, 200, cases[i].body, "application/json");
        const auto view = openOwn();
        ASSERT_TRUE(view);
        ASSERT_TRUE(webAnswered(kBindStatus, before + 1));
        if (cases[i].untouched) {
            EXPECT_FALSE(visible(*view, "lbl_phone"));
            EXPECT_FALSE(visible(*view, "btnBindPhone"));
        } else if (cases[i].line.empty()) {
            EXPECT_FALSE(visible(*view, "lbl_phone"));
            EXPECT_TRUE(visible(*view, "btnBindPhone"));
            EXPECT_TRUE(visible(*view, "btnBindPhoneIcon"));
        } else {
            EXPECT_TRUE(visible(*view, "lbl_phone"));
            EXPECT_EQ(text(*view, "lbl_phone"), cases[i].line);
            EXPECT_FALSE(visible(*view, "btnBindPhone"));
        }
        ASSERT_TRUE(view->call("onPressClose"));
        run(1);
    }
}

TEST_F(PersonalCard, ReviewOnIosHidesTheEditingAndLeavesTheBindingLineAlone) {
    // The platform name and the flag are both set before the card opens, and the web peer reports
    // a bound phone, so a hidden lbl_phone is due to the review state and not to a missing number.
    platform::Device::shared().setPlatformName("ios");
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    web_.reply(kBindStatus, 200, R"({"ret":1,"phone":"13812345678"})", "application/json");
    const auto view = openOwn();
    ASSERT_TRUE(view);
    // The hidden parts are checked after the answer has come; before it, lbl_phone could be hidden
    // simply because nothing had arrived.
    ASSERT_TRUE(webAnswered(kBindStatus, 2));
    for (const char* name : {"btnPhoto", "btn_person_name", "btn_gender", "nodeTicket", "ndVip",
                             "btnCopyID", "lbl_phone", "nodeBackpackControl"}) {
        EXPECT_FALSE(visible(*view, name)) << name;
    }
}

TEST_F(PersonalCard, FlagsHideTheLogoutAndTheVipArea) {
    auto& flags = gBaseLogic->KDPluginManager->distributions;
    // Two separate flags: openLogout set to false takes the logout button away, and openFCM set to
    // true takes the VIP area away.
    flags.set("openLogout", false);
    flags.set("openFCM", true);
    const auto view = openOwn();
    ASSERT_TRUE(view);
    EXPECT_FALSE(visible(*view, "btnLogout"));
    EXPECT_FALSE(visible(*view, "ndVip"));
}

TEST_F(PersonalCard, ARenameCountOtherThanZeroKeepsTheRenameButtonHidden) {
    struct Case {
        int status;
        const char* body;
    };
    // Counts of 1 and 2, a body without the field, and an error status whose body says 0. The last
    // one shows that the status is looked at before the count.
    const Case cases[] = {{200, R"({"count":2})"},
                          {200, R"({"count":1})"},
                          {200, R"({"other":0})"},
                          {500, R"({"count":0})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        web_.reply(kNameCount, c.status, c.body, "application/json");
        const std::size_t before = webRequests(kNameCount).size();
        const auto view = openOwn();
        ASSERT_TRUE(view);
        ASSERT_TRUE(webRequested(kNameCount, before + 1));
        // The button starts hidden, so a check made too early would pass for the wrong reason. The
        // test waits until no request is pending and then runs half a second more, in which a
        // wrongly shown button would appear.
        ASSERT_TRUE(waitFor([] { return platform::Http::shared().pendingCount() == 0; },
                            "the count's reply"));
        run(0.5);
        EXPECT_FALSE(visible(*view, "btn_person_name"));
        ASSERT_TRUE(view->call("onPressClose"));
        ASSERT_TRUE(popupClosed("PersonalInfoLayer"));
    }
}

TEST_F(PersonalCard, OpeningACardWhileOneIsOpenReplacesIt) {
    const auto own = openOwn();
    ASSERT_TRUE(own);
    const auto other = openOther(otherRow(1));
    ASSERT_TRUE(other);
    EXPECT_NE(other, own);
    // Counts the pages by name, since a lookup by name could not tell one card from two.
    std::size_t cards = 0;
    for (const auto& page : gBaseLogic->sceneManager->popUps()) {
        cards += page->pageName == "PersonalInfoLayer" ? 1 : 0;
    }
    EXPECT_EQ(cards, 1u);
    EXPECT_EQ(lobby().personalInfoLayer->view, other);
    EXPECT_EQ(text(*other, "lblNickname"), "隔壁的老王先生");
    // The test still holds the old view, so it can be examined after the replacement: its root
    // node must be gone or no longer have a parent.
    EXPECT_FALSE(own->rootNode && own->rootNode->parent());
}

// ---- pushes of the player record --------------------------------------------------------------

TEST_F(PersonalCard, PushesOfThePlayerRecordRefreshTheOwnCardOnly) {
    const std::string face = folder_.file("face.png");
    ASSERT_TRUE(platform::writePng(platform::Image(40, 40), face));
    const std::string pushedFace = folder_.file("pushed.png");
    ASSERT_TRUE(platform::writePng(platform::Image(40, 40), pushedFace));
    // What a card must show after the same kinds of push. The own card follows them, while the
    // other player's card keeps the values of its row: 250W, VIP 2 and the old avatar.
    struct Case {
        const char* what;
        bool own;
        int vipPushed;
        const char* coins;
        const char* monkeys;  // nullptr: as before the push
        const char* vip;
        bool vipTip;
        bool avatarRedrawn;
    };
    const Case cases[] = {
        {"own card", true, 3, "200W", "5", "3", true, true},
        {"other card", false, 0, "250W", nullptr, "2", false, false},
    };
    std::int64_t coins = 2000000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass leaves the pushed picture in the lobby's face, so it is set back before
        // the next card is opened.
        lobby().face = face;
        const auto view = c.own ? openOwn() : openOther(otherRow(1));
        ASSERT_TRUE(view);
        run(1);
        const std::string monkeysBefore = text(*view, "lblTicketNum");
        // Compared by pointer further down: drawing the avatar again puts other nodes here, so the
        // lists differ even when both pictures are of the same size.
        const std::vector<std::shared_ptr<platform::Node>> avatarBefore =
            view->member("nodeAvatar")->children();

        lobby_->push(userDataPush(coins, 5));
        // Waits on the lobby's record and not on the label, because the record changes in both
        // cases and the other card's label must not.
        ASSERT_TRUE(
            waitFor([&] { return lobby().userData["ply_lobby_data_"]["money_"] == Value(coins); },
                    "the user data"));
        EXPECT_EQ(text(*view, "lblMoneyNum"), c.coins);
        EXPECT_EQ(text(*view, "lblTicketNum"), c.monkeys ? c.monkeys : monkeysBefore);

        // Cleared first, so that the wait below sees this push arrive.
        lobby().vipData["vipLevel"] = Value();
        lobby_->push(opcodeRecord(
            "pt_lc_send_vip_data_change_not",
            {{"vipLevel", c.vipPushed}, {"vipRate", 0}, {"nextVipneedMoney", 0}, {"param_", 0}}));
        ASSERT_TRUE(waitFor(
            [&] { return Value(lobby().vipData["vipLevel"]).toNumber() == Value(c.vipPushed); },
            "the VIP data"));
        EXPECT_EQ(text(*view, "lblVipNum"), c.vip);
        EXPECT_EQ(visible(*view, "nodeVipTip"), c.vipTip);

        lobby().dispatchLogicEvent("MSG_headImage_rst_send",
                                   Value::record({{"PlatformResultCode", 0}, {"url", pushedFace}}));
        // The lobby takes the new face in both cases; only the own card redraws its avatar.
        EXPECT_EQ(lobby().face, Value(pushedFace));
        EXPECT_EQ(view->member("nodeAvatar")->children() != avatarBefore, c.avatarRedrawn);

        ASSERT_TRUE(view->call("onPressClose"));
        ASSERT_TRUE(popupClosed("PersonalInfoLayer"));
        // The next push has to carry another amount. With 2000000 again, the wait on the record
        // would be met before the push arrived.
        coins += 1000000;
    }
}

TEST_F(PersonalCard, LoggedOutOwnCardWelcomesAndOffersNothing) {
    // Only the login flag is turned off. The record is still filled, so the welcome text, the 0
    // coins and the empty ID show that the card goes by the flag.
    lobby().userHasLogined = false;
    const std::size_t counts = webRequests(kNameCount).size();
    lobby().showPersonalInfo(Value::record({{"infoType", 0}, {"infoData", lobby().userData}}));
    const auto view = shown();
    ASSERT_TRUE(view);
    EXPECT_EQ(text(*view, "lblNickname"), "欢迎光临");
    EXPECT_EQ(text(*view, "lblPlayerStatus"), "offline");
    EXPECT_EQ(text(*view, "lblMoneyNum"), "0");
    EXPECT_EQ(text(*view, "lblUserID"), "");
    for (const char* name :
         {"btnPhoto", "btnCopyID", "btnVIP", "btnLevel", "btnFollow", "btnChat", "btnAddFriend"}) {
        EXPECT_FALSE(enabled(*view, name)) << name;
    }
    EXPECT_FALSE(visible(*view, "btn_person_name"));
    // Compared with the count from before the opening: a card without a login must not ask how
    // often the name was changed.
    EXPECT_EQ(webRequests(kNameCount).size(), counts);
    // A tab needs a login: the login choice opens instead.
    ASSERT_TRUE(view->call("onPressBackpack"));
    EXPECT_TRUE(waitFor([this] { return popup("LoginSelectedLayer") != nullptr; }, "the choice"));
    // The tab was not switched: the base page is still showing behind the login choice.
    EXPECT_TRUE(visible(*view, "nodeBaseInfo"));
}

TEST_F(PersonalCard, LogoutClosesTheConnectionAndEmptiesTheRecord) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->call("onPressLogout"));
    EXPECT_TRUE(lobby().bExitAccount);
    EXPECT_FALSE(lobby().userHasLogined);
    EXPECT_FALSE(lobby().userData.has("ply_guid_"));
    // Either state will do: the socket object is gone, or it is there without a transport.
    EXPECT_FALSE(lobby().lobbySocket && lobby().lobbySocket->hasTransport());
    ASSERT_TRUE(popupClosed("PersonalInfoLayer"));
    EXPECT_TRUE(waitFor([this] { return popup("LoginSelectedLayer") != nullptr; }, "the choice"));
    // The close is checked at the peer as well, so clearing the client's own state is not enough
    // to pass.
    EXPECT_TRUE(waitFor([this] { return !lobby_->connected(); }, "the peer's side closed"));
}

// ---- backpack ---------------------------------------------------------------------------------

TEST_F(PersonalCard, BackpackShowsDescribedItemsInRowsOfThree) {
    // Eight items, seven of them described. The undescribed one is dropped, and the rest fill rows
    // of 3, 3 and 1, the rows being counted from 1.
    Value items = Value::table();
    items.push(described(0, 0, "金币"));
    items.push(Value::record({{"index_", 3}, {"num_", 1}, {"name_", "无描述"}, {"url_", ""}}));
    for (int i = 1; i <= 6; ++i) {
        items.push(described(100 + i, i, "道具" + std::to_string(i)));
    }
    lobby().userData["ply_items_"] = items;
    const auto view = openOwn();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->call("onPressBackpack"));
    EXPECT_TRUE(visible(*view, "nodeBackpack"));
    const auto& pack = view->backpack();
    ASSERT_EQ(pack.itemInfoNum(), 3);
    EXPECT_EQ(pack.itemInfo()[1].length(), 3);
    EXPECT_EQ(pack.itemInfo()[2].length(), 3);
    EXPECT_EQ(pack.itemInfo()[3].length(), 1);
    EXPECT_FALSE(treeHasText(*view->member("layerBackpack"), "无描述"));
    // The cards' buy button is bound to nothing, and says nothing of it.
    EXPECT_EQ(logCount("onPressBuy"), 0u);
    struct Coins {
        std::int64_t money;
        std::string shown;
    };
    // From a million on, the coins appear in ten-thousands with a small w, rounded down: 1234567 /
    // 10000 is 123.4567, shown as "123w". One coin below a million is still written out in full.
    for (const auto& c :
         std::vector<Coins>{{999999, "999999"}, {1000000, "100w"}, {1234567, "123w"}}) {
        // The coin item itself has the number 0, so the amount shown must come from money_ in the
        // player's record.
        lobby().userData["ply_lobby_data_"]["money_"] = c.money;
        view->updateBackpackInfo(items);
        EXPECT_TRUE(treeHasText(*view->member("layerBackpack"), c.shown)) << c.shown;
    }
    // A list whose one item lacks a description counts as empty and brings up the notice text.
    view->updateBackpackInfo(Value::array({Value::record({{"index_", 3}, {"num_", 1}})}));
    EXPECT_TRUE(treeHasText(*view->member("layerBackpack"), "暂无信息"));
}

// ---- signature --------------------------------------------------------------------------------

TEST_F(PersonalCard, SignatureIsCutSentOnlyWhenChangedAndShownFromTheAnswer) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    // The read on opening is the first request and must be out before any typing, as the checks
    // below count from it.
    ASSERT_TRUE(waitFor([this] { return signatureRequests().size() == 1; }, "the read"));
    run(1);
    std::string sixty;
    for (int i = 0; i < 60; ++i) {
        sixty += "字";
    }
    typeSignature(*view, sixty);
    ASSERT_TRUE(waitFor([this] { return signatureRequests().size() == 2; }, "the write"));
    const Value write = signatureRequests()[1];
    EXPECT_EQ(write["flag_"], Value(1));
    EXPECT_EQ(write["ply_guid_"].toText(), "0");
    // Counted in characters: 60 are typed and 50 are sent. The label is then compared with the
    // sent text, so it must show the cut form.
    EXPECT_EQ(qorFW::UTF8::length(write["signature_"].toText()), 50);
    ASSERT_TRUE(waitFor([&] { return text(*view, "lblSign") == write["signature_"].toText(); },
                        "the answer"));

    // Opens and confirms the box without a change, so the count stays at 2. The second of running
    // gives a wrong request time to show up.
    typeSignature(*view, "");
    run(1);
    EXPECT_EQ(signatureRequests().size(), 2u);

    // Emptying the box is a change and is sent as an empty text, after which the label returns to
    // its placeholder.
    typeSignature(*view, "", true);
    ASSERT_TRUE(waitFor([this] { return signatureRequests().size() == 3; }, "the clear"));
    EXPECT_EQ(signatureRequests()[2]["signature_"], Value(""));
    ASSERT_TRUE(waitFor([&] { return text(*view, "lblSign") == "说点什么呢~"; }, "the empty"));

    // The stored signature is empty by now, so confirming an empty box is again no change.
    typeSignature(*view, "");
    run(1);
    EXPECT_EQ(signatureRequests().size(), 3u);

    // An answer with a ret_ other than 0 must leave the label alone, even though it carries a
    // text.
    lobby_->push(
        opcodeRecord("pt_lc_player_signature_ack", {{"ret_", -1}, {"signature_", "别的"}}));
    run(1);
    EXPECT_EQ(text(*view, "lblSign"), "说点什么呢~");
}

// ---- developer codes --------------------------------------------------------------------------

class DeveloperCodes : public PersonalCard {
  protected:
    void TearDown() override {
        // Some codes end the application through the director, as PreferenceCodes checks, so it is
        // reset before the base class takes the scenario down.
        platform::Director::shared().reset();
        PersonalCard::TearDown();
    }
    // Sets every code empty: developer mode off.
    static void clearCodes() {
        Value codes = platform::Settings::shared().values()["DEVELOPER_CODES"];
        // With an empty code no typed text is a command any more. This has to happen before the
        // typing, as in the test with the codes off.
        for (const auto& [command, code] : codes.entries()) {
            codes.set(command, "");
        }
    }
};

// PrintTo prints the code from its sixth character on, "qaf" for "~#^~#qaf". A code shorter than
// five characters would make substr throw.
struct EnvironmentCode {
    std::string code;
    int environment;
};

// Names a case by the code's last letters, so the test's name is the same in every run.
void PrintTo(const EnvironmentCode& c, std::ostream* os) {
    *os << c.code.substr(5);
}

class EnvironmentCodes : public DeveloperCodes,
                         public ::testing::WithParamInterface<EnvironmentCode> {};

TEST_P(EnvironmentCodes, SwitchTheEnvironmentAndCloseTheCard) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    // Set to a value that none of the cases expects, so the check sees the code's own write even
    // for the environment that is already in force.
    app::PLUGIN_ENV = -1;
    const std::size_t writes = signatureRequests().size();
    typeSignature(*view, GetParam().code, true);
    EXPECT_EQ(app::PLUGIN_ENV, GetParam().environment);
    // The stored number is the environment plus 10, so whatever reads the preference has to take
    // the 10 off again.
    EXPECT_EQ(platform::Preferences::shared().getInteger("LAST_PLUGIN_ENV"),
              GetParam().environment + 10);
    EXPECT_TRUE(lobby().bExitAccount);
    // The card does not close within the confirming call itself; the loop has to run a little
    // first.
    run(0.2);
    EXPECT_EQ(popup("PersonalInfoLayer"), nullptr);
    // A code is consumed as a command and never goes to the lobby as a signature.
    EXPECT_EQ(signatureRequests().size(), writes);
}

INSTANTIATE_TEST_SUITE_P(Codes, EnvironmentCodes,
                         ::testing::Values(EnvironmentCode{"~#^~#qaf", app::ENV_OFFICIAL},
                                           EnvironmentCode{"~#^~#qab", app::ENV_TEST},
                                           EnvironmentCode{"~#^~#qak", app::ENV_MIRROR}));

TEST_F(DeveloperCodes, VersionCodeKeepsTheCardWithItsPanel) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    typeSignature(*view, "~#^~#zyx", true);
    run(0.5);
    // Unlike the environment codes, this one leaves the card open, half a second later too, and
    // adds its panel under the card's root node.
    ASSERT_NE(popup("PersonalInfoLayer"), nullptr);
    EXPECT_TRUE(view->rootNode->childByName("nodeTipsmsg"));
}

// One struct for two kinds of code: a positive upgrade means testUpgradeNew is checked and
// superLog is not; -1 means the reverse.
struct PreferenceCode {
    std::string code;
    // -1: the code sets superLog.
    std::int64_t upgrade;
    bool superLog;
};

void PrintTo(const PreferenceCode& c, std::ostream* os) {
    *os << c.code.substr(5);
}

class PreferenceCodes : public DeveloperCodes,
                        public ::testing::WithParamInterface<PreferenceCode> {};

TEST_P(PreferenceCodes, StoreTheSettingAndEndTheApplication) {
    const PreferenceCode& c = GetParam();
    auto& store = platform::Preferences::shared();
    // Stores the opposite of the expected value first, so a code that writes nothing is caught.
    store.setBoolean("superLog", !c.superLog);
    const auto view = openOwn();
    ASSERT_TRUE(view);
    typeSignature(*view, c.code, true);
    EXPECT_TRUE(platform::Director::shared().isEnded());
    if (c.upgrade > 0) {
        EXPECT_EQ(store.getInteger("testUpgradeNew"), c.upgrade);
    } else {
        // The fallback is the opposite value too, so a key that is missing fails the check just as
        // a wrong one does.
        EXPECT_EQ(store.getBoolean("superLog", !c.superLog), c.superLog);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, PreferenceCodes,
                         ::testing::Values(PreferenceCode{"~#^~#hwf", 1, false},
                                           PreferenceCode{"~#^~#hwb", 2, false},
                                           PreferenceCode{"~#^~#hwk", 3, false},
                                           PreferenceCode{"~#^~#jdn", -1, true},
                                           PreferenceCode{"~#^~#jdc", -1, false}));

TEST_F(DeveloperCodes, MarkerInsideATextLogsOutLocallyAndClosesTheCard) {
    const auto view = openOwn();
    ASSERT_TRUE(view);
    const std::size_t writes = signatureRequests().size();
    // The marker ~# is enough in the middle of an ordinary text; the whole text need not be a
    // code.
    typeSignature(*view, "你好~#朋友", true);
    EXPECT_FALSE(lobby().userHasLogined);
    EXPECT_TRUE(lobby().bExitAccount);
    EXPECT_EQ(text(*view, "lblNickname"), "欢迎光临");
    // The logout is local: the connection to the lobby stays up, where the logout button closes
    // it.
    EXPECT_TRUE(lobby_->connected());
    EXPECT_NE(popup("PersonalInfoLayer"), nullptr);
    // One frame of the loop: 0.1 s.
    run(0.1);
    EXPECT_EQ(popup("PersonalInfoLayer"), nullptr);
    EXPECT_EQ(signatureRequests().size(), writes);
}

TEST_F(DeveloperCodes, WithTheCodesOffTheTextsAreSignatures) {
    clearCodes();
    const auto view = openOwn();
    ASSERT_TRUE(view);
    // The same texts that acted as commands above: an environment code and a text with the marker.
    // Each must now add exactly one write, sent unchanged.
    for (const std::string typed : {"~#^~#qab", "你好~#朋友"}) {
        const std::size_t writes = signatureRequests().size();
        typeSignature(*view, typed, true);
        ASSERT_TRUE(waitFor([&] { return signatureRequests().size() == writes + 1; }, typed));
        EXPECT_EQ(signatureRequests().back()["signature_"], Value(typed));
    }
    EXPECT_EQ(app::PLUGIN_ENV, app::ENV_OFFICIAL);
    EXPECT_TRUE(lobby().userHasLogined);
    EXPECT_NE(popup("PersonalInfoLayer"), nullptr);
}

// ---- the other player's card and follow -------------------------------------------------------

TEST_F(PersonalCard, OtherCardShowsTheStatusAnswerAndNoOwnParts) {
    web_.reply(kUserBatch, 200, R"({"list":[{"uid":20001,"face":"faces/none.png"}]})",
               "application/json");
    web_.reply(kBindStatus, 200, R"({"ret":1,"phone":"13812345678"})", "application/json");
    // The row passed to openOther says 1 and this answer says 0, so the label shows which of the
    // two wins.
    answerStatus(0, 108);
    const auto view = openOther(otherRow(1));
    ASSERT_TRUE(view);
    EXPECT_EQ(text(*view, "lblNickname"), "隔壁的老王先生");
    EXPECT_EQ(text(*view, "lblMoneyNum"), "250W");
    EXPECT_EQ(text(*view, "lblVipNum"), "2");
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_get_ply_status_req") == 1; },
                        "the status request"));
    ASSERT_TRUE(webRequested(kUserBatch));
    EXPECT_EQ(webRequests(kUserBatch)[0].queryValue("uids"), "20001");
    // The row said online; the answer says offline.
    ASSERT_TRUE(waitFor([&] { return text(*view, "lblPlayerStatus") == "offline"; }, "status"));
    EXPECT_FALSE(enabled(*view, "btnFollow"));
    EXPECT_FALSE(enabled(*view, "btnPhoto"));
    for (const char* name : {"nodeBackpackControl", "nodeMailBoxControl", "nodeMyself",
                             "nodeUserID", "nodeTicket", "lbl_phone"}) {
        EXPECT_FALSE(visible(*view, name)) << name;
    }
    EXPECT_TRUE(visible(*view, "nodeOther"));
    ASSERT_TRUE(waitFor([this] { return !signatureRequests().empty(); }, "the read"));
    // The read carries the guid of the row, not that of the player who is logged in.
    EXPECT_EQ(signatureRequests()[0]["ply_guid_"].toText(), "20001");
    // Another player's card has no use for the rename count, so nothing is asked on that path.
    EXPECT_EQ(webRequests(kNameCount).size(), 0u);
}

TEST_F(PersonalCard, FollowBeforeTheStatusDoesNothingAndAFailedRoomSaysSo) {
    const auto view = openOther(otherRow(1));
    ASSERT_TRUE(view);
    // No status answer is registered in this test, so the controller has no followData yet and the
    // press must send nothing.
    ASSERT_TRUE(view->call("onPressFollow"));
    run(1);
    EXPECT_EQ(lobby_->count("pt_cl_get_serverdata_by_serverid_req"), 0u);

    const auto status = opcodeRecord("pt_lc_get_ply_status_ack",
                                     {{"players_", Value::array({nested({{"ply_status_", 1},
                                                                         {"sex_", 0},
                                                                         {"game_id_", 17},
                                                                         {"game_server_id_", 7},
                                                                         {"table_id_", 12}})})}});
    // Pushed by hand, so the moment the status arrives lies between the two presses. It fills
    // followData and enables the button.
    lobby_->push(status);
    ASSERT_TRUE(waitFor([this] { return ctrl()->followData.isTable(); }, "the status"));
    EXPECT_TRUE(enabled(*view, "btnFollow"));
    answerServer(-1, 17, "");
    ASSERT_TRUE(view->call("onPressFollow"));
    ASSERT_TRUE(commonPopupSays("追踪失败"));
    EXPECT_NE(popup("PersonalInfoLayer"), nullptr);
    // Finds the first request for the server's data. With none sent it gives an empty Value, and
    // the two comparisons below fail.
    const Value sent = [this] {
        for (const auto& received : lobby_->received()) {
            if (received.record["opcode"] == Value("pt_cl_get_serverdata_by_serverid_req")) {
                return received.record;
            }
        }
        return Value();
    }();
    EXPECT_EQ(sent["game_id_"], Value(17));
    EXPECT_EQ(sent["server_id_"], Value(7));
}

TEST_F(PersonalCard, FollowIntoGameSeventeenLaunchesMiniGame106) {
    Value entry = qor::miniGameManager->getMiniGame(108);
    ASSERT_TRUE(entry.isTable());
    // A deep copy of the entry for 108 serves as the pattern, so the changes below do not reach
    // that game's own entry.
    Value launched = entry.deepCopy();
    launched["game_id"] = 106;
    launched["initparam"] = Value::record({{"min_money_", 0}, {"base_bet_", 100}});
    // Game 106 has no code installed: the loading screen stays with its launch record.
    launched["code"] = "";
    qor::miniGameManager->miniGameCfg.set(Value(106), launched);
    // The status and the server both speak of game 17, while the entry to launch is stored under
    // 106. The launch has to make that change.
    answerStatus(1, 17);
    answerServer(0, 17, "laizi:1|tax:300");
    const auto view = openOther(otherRow(1));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([this] { return ctrl()->followData.isTable(); }, "the status"));
    EXPECT_EQ(text(*view, "lblPlayerStatus"), "online");
    EXPECT_TRUE(enabled(*view, "btnFollow"));
    ASSERT_TRUE(view->call("onPressFollow"));
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LoadingScene"; }, "the launch"));
    EXPECT_EQ(popup("PersonalInfoLayer"), nullptr);
    // The launch record joins three sources: table 12 from the status, address and port from the
    // server's answer, and base bet and game from the configuration set above. isLaiZi and
    // needMoney come from the text "laizi:1|tax:300".
    const Value param = currentPage()->initParam;
    EXPECT_EQ(param["gameId"], Value(106));
    const Value record = param["socketConfigList"];
    EXPECT_EQ(record["tableId"], Value(12));
    EXPECT_EQ(record["SocketConfig"]["socketPort"], Value(7300));
    EXPECT_EQ(record["SocketConfigList"][1]["socketIp"], Value("127.0.0.1"));
    EXPECT_EQ(record["initparam"]["base_bet_"], Value(100));
    EXPECT_EQ(record["currGameInfo"]["game_id_"], Value(106));
    EXPECT_EQ(record["isLaiZi"], Value(1));
    EXPECT_EQ(record["needMoney"], Value(300));
    EXPECT_EQ(record["gametype"], Value(0));
}

TEST_F(PersonalCard, ForestRoomStopsAPlayerWithoutVip) {
    struct Case {
        std::string ext;
        int vip;
        bool review;
        bool gated;
    };
    // The first case is stopped: no VIP, no gametype in the text, no review. Each of the others
    // changes one of these things, and that alone lets the player through.
    const std::vector<Case> cases{{"tax:300", 0, false, true},
                                  {"gametype:1", 0, false, false},
                                  {"tax:300", 1, false, false},
                                  {"tax:300", 0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext + " vip " + std::to_string(c.vip));
        lobby().vipData["vipLevel"] = c.vip;
        gBaseLogic->KDPluginManager->distributions.set("ios_review", c.review);
        answerStatus(1, 108);
        answerServer(0, 108, c.ext);
        const auto view = openOther(otherRow(1));
        ASSERT_TRUE(view);
        ASSERT_TRUE(waitFor([this] { return ctrl()->followData.isTable(); }, "the status"));
        ASSERT_TRUE(view->call("onPressFollow"));
        // The card closes whether or not the player is stopped, so only the popup tells the two
        // outcomes apart.
        ASSERT_TRUE(popupClosed("PersonalInfoLayer"));
        run(1);
        const auto shown = popup("LobbyCommonPopupLayer");
        // Decided by the text and not by the popup alone, so another message in the same popup is
        // not taken for the refusal.
        const bool refused =
            shown && treeHasText(*shown->view->rootNode, "亲，您当前还不是vip用户");
        EXPECT_EQ(refused, c.gated);
        if (refused) {
            EXPECT_EQ(shown->initParam["popupType"], Value(7));
            EXPECT_EQ(shown->initParam["btnConfirmText"], Value("去充值"));
        }
        // Removed before the next pass, where a refusal left over from this one would be read as a
        // new one.
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        run(1);
    }
}

TEST_F(PersonalCard, ForestRoomWithoutParametersIsNotGated) {
    lobby().vipData["vipLevel"] = 0;
    answerStatus(1, 108);
    const auto view = openOther(otherRow(1));
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([this] { return ctrl()->followData.isTable(); }, "the status"));
    // The wire always carries the text: a server record without it comes from a module's own
    // answer.
    Value server = Value::record({{"game_id_", 108},
                                  {"server_id_", 7},
                                  {"server_addr_", "127.0.0.1"},
                                  {"server_port_", 7300},
                                  {"min_money_", 0},
                                  {"base_bet_", 100}});
    // Handed straight to the lobby's logic, past the socket, so the record reaches the follow
    // without ext_param_.
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_get_serverdata_by_serverid_ack",
                               Value::record({{"ret_", 0}, {"serverData", server}}));
    run(1);
    EXPECT_EQ(popup("PersonalInfoLayer"), nullptr);
    const auto shown = popup("LobbyCommonPopupLayer");
    // A popup may be there for another reason; only the VIP text would mean that the player was
    // stopped.
    EXPECT_FALSE(shown && treeHasText(*shown->view->rootNode, "亲，您当前还不是vip用户"));
}

TEST(ProcessServerData, ParsesTheRoomParametersOfTheExtensionText) {
    struct Case {
        int game;
        std::string ext;
        int isLaiZi;
        Value needMoney;
        Value maxMoney;
    };
    // Game 17 splits the text at bars and game 16 at commas, so in the third case only laizi is
    // read. Spaces around a key are dropped, race gives 2, and a tax of -1 becomes 1. Text that is
    // no number, or one too large, leaves an empty Value. A repeated key takes its last value, and
    // empty pieces are skipped.
    const std::vector<Case> cases{
        {17, "laizi:1|tax:300|maxmoney:5000", 1, 300, 5000},
        {16, "laizi:1,tax:300,maxmoney:5000", 1, 300, 5000},
        {16, "laizi:1|tax:300|maxmoney:5000", 1, 0, 0},
        {17, " race :1|tax:-1", 2, 1, 0},
        {17, "tax:abc|maxmoney:99999999999999999999", 0, Value(), Value()},
        {17, "tax:1|tax:2||", 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        Value server = Value::record({{"game_id_", c.game}, {"ext_param_", c.ext}});
        // Static and working on the record passed in, so the parsing is tested without a card or a
        // lobby.
        PersonalInfoLayerCtrller::ProcessServerData(server);
        EXPECT_EQ(server["isLaiZi"], Value(c.isLaiZi));
        EXPECT_EQ(server["needMoney"], c.needMoney);
        EXPECT_EQ(server["maxMoney"], c.maxMoney);
        // None of the texts sets these four, so each case must end with their default values.
        EXPECT_EQ(server["level"], Value(0));
        EXPECT_EQ(server["gametype"], Value(0));
        EXPECT_EQ(server["roomIndex"], Value(-1));
        EXPECT_EQ(server["max_player_size"], Value(1000));
    }
    // Without ext_param_ the parsing adds no gametype at all, not even the default 0. This is the
    // kind of record that the test of the ungated forest room hands to the lobby.
    Value bare = Value::record({{"game_id_", 108}});
    PersonalInfoLayerCtrller::ProcessServerData(bare);
    EXPECT_FALSE(bare.has("gametype"));
}

}  // namespace
}  // namespace scenario_tests
