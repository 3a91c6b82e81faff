// The online-time notice with openFCM on, the common popup it opens and the real-name form that
// popup leads to, against the lobby peer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ValidIdentifyInfoPopup.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::ValidIdentifyInfoPopup;

constexpr const char* kForm = "ValidIdentifyInfoPopup";
constexpr const char* kRequest = "pt_cl_valid_identify_info_req";
constexpr const char* kBadNumber = "身份证号错误，请重新输入！";

// Builds the server's online-time notice. The modal value decides whether the form reached from it
// can be closed by the player; the binding value is 0 in every call here.
Value notice(int binding, int modal) {
    return Value::record({{"opcode", "pt_lc_login_online_data_not"},
                          {"is_binding_", binding},
                          {"is_modal_", modal},
                          {"message_", "您今日在线时间已满"}});
}

class IdentityForm : public ScenarioTest {
  protected:
    // Brings the player to the lobby with openFCM on or with the default parameters. The flag must
    // be chosen before the start, since it comes with the online parameters.
    void startWith(bool fcm) {
        Start options;
        if (fcm) {
            options.onlineParams = R"({"ver_code":6,"mainPushGameID":108,"openFCM":1})";
        }
        start(options);
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        run(1);
    }
    std::shared_ptr<qorFW::BasePage> message() const { return popup("LobbyCommonPopupLayer"); }
    bool messageShows(const char* text) const {
        const auto shown = message();
        return shown && treeHasText(*shown->view->rootNode, text);
    }
    // Null means that no form is open, so tests poll this both for the opening and for the
    // closing.
    std::shared_ptr<ValidIdentifyInfoPopup> form() const {
        const auto page = popup(kForm);
        return page ? std::dynamic_pointer_cast<ValidIdentifyInfoPopup>(page->view) : nullptr;
    }
    // The form as the notice's popup opens it.
    std::shared_ptr<ValidIdentifyInfoPopup> formFromNotice(int modal) {
        lobby_->push(notice(0, modal));
        if (!waitFor([this] { return message() != nullptr; }, "the notice's popup")) {
            return nullptr;
        }
        run(0.5);
        message()->view->call("onPressConfirm");
        // The notice's popup must be gone as well, because the form's own messages use the same
        // page and message() would otherwise find the old one.
        if (!waitFor([this] { return form() != nullptr && message() == nullptr; }, kForm)) {
            return nullptr;
        }
        run(0.5);
        return form();
    }
    // Overwrites both boxes before confirming, so one open form can be used for several numbers in
    // a row.
    void send(ValidIdentifyInfoPopup& view, const std::string& number) {
        view.numberBox()->setText(number);
        view.nameBox()->setText("张三");
        view.call("onPressConfirm");
        run(0.5);
    }
};

TEST_F(IdentityForm, WithTheFlagOffTheNoticeOpensNothing) {
    startWith(false);
    lobby_->push(notice(0, 0));
    // The notice gets three seconds to show an effect, as an absence can only be checked after
    // some time has passed.
    run(3);
    EXPECT_FALSE(message());
    EXPECT_EQ(currentPageName(), "LobbyScene");
}

TEST_F(IdentityForm, OnlyWellFormedNumbersAreSent) {
    startWith(true);
    const auto view = formFromNotice(0);
    ASSERT_TRUE(view);
    const std::string digits17 = "11010119900101123";
    const struct {
        std::string number;
        bool sent;
    } cases[] = {
        {digits17 + "X", true},       {digits17 + "x", true},        {digits17 + "4", true},
        {"110101900101123", true},    {"11010190010112A", true},     {"1101011990010112", false},
        {"1101011990 101123", false}, {"1101011990010112X4", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::size_t before = lobby_->count(kRequest);
        send(*view, c.number);
        // For a refused number the wait is met at once. The half second already run in send() is
        // the time in which a wrongly sent request could arrive.
        ASSERT_TRUE(waitFor([&] { return lobby_->count(kRequest) > before || !c.sent; }, "sent"));
        EXPECT_EQ(lobby_->count(kRequest), before + (c.sent ? 1 : 0));
        EXPECT_EQ(messageShows(kBadNumber), !c.sent);
        if (c.sent) {
            const Value request = lobby_->received().back().record;
            EXPECT_EQ(request["identify_card_"], Value(c.number));
            EXPECT_EQ(request["name_"], Value("张三"));
        } else {
            // Closed before the next round, so that each number is judged by its own message only.
            message()->view->call("onPressConfirm");
            ASSERT_TRUE(waitFor([this] { return message() == nullptr; }, "the message"));
        }
        EXPECT_TRUE(form());
    }
    EXPECT_EQ(view->nameBox()->maxLength(), ValidIdentifyInfoPopup::kNameLength);
    EXPECT_EQ(view->numberBox()->maxLength(), ValidIdentifyInfoPopup::kNumberLength);
}

TEST_F(IdentityForm, AModalFormHasNoCloseButtonAndIgnoresTheBackKeyAndNoFormClosesOnItsMask) {
    startWith(true);
    for (const int modal : {1, 0}) {
        SCOPED_TRACE(modal);
        const auto view = formFromNotice(modal);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->member("btn_close")->isVisible(), modal == 0);
        auto& touches = platform::Director::shared().touchDispatcher();
        // The point lies outside the form, on its mask. Neither kind of form may close from this
        // tap.
        touches.touchBegan({10, 10});
        touches.touchEnded({10, 10});
        run(1);
        EXPECT_TRUE(form());
        view->call("onPressBack");
        run(1);
        EXPECT_EQ(form() == nullptr, modal == 0);
        if (form()) {
            // The modal form has ignored Back and hides its button, yet the close handler itself
            // still works. The test uses it to clear the form for the next round.
            form()->call("onPressClose");
            ASSERT_TRUE(waitFor([this] { return form() == nullptr; }, "the close"));
        }
        EXPECT_FALSE(lobby().validIdentifyInfoPopup);
    }
}

TEST_F(IdentityForm, TheServersAnswerClosesTheFormOrTellsWhy) {
    startWith(true);
    // Answered from the back: 5, then -2, then 0.
    std::vector<int> answers = {0, -2, 5};
    // Each request takes one answer from the end of the vector, so the test may send exactly three
    // times; a fourth request would find it empty. The vector is captured by reference and must
    // outlive the handler's use.
    lobby_->onRequest(kRequest, [&answers](const Value&) {
        const int ret = answers.back();
        answers.pop_back();
        return std::vector<Value>{Value::record({{"opcode", "pt_lc_valid_identify_info_ack"},
                                                 {"ret_", ret},
                                                 {"message_", "身份证号与姓名不符"}})};
    });
    const auto view = formFromNotice(1);
    ASSERT_TRUE(view);
    send(*view, "110101199001011234");
    // The answer 5 brings neither a message nor a close: the form just stays and can be sent
    // again.
    run(1);
    EXPECT_FALSE(message());
    EXPECT_TRUE(form());
    send(*view, "110101199001011234");
    ASSERT_TRUE(waitFor([this] { return messageShows("身份证号与姓名不符"); }, "the reason"));
    EXPECT_TRUE(form());
    message()->view->call("onPressConfirm");
    ASSERT_TRUE(waitFor([this] { return message() == nullptr; }, "the message"));
    send(*view, "110101199001011234");
    // The answer 0 closes the form even though it was opened as modal.
    ASSERT_TRUE(waitFor([this] { return form() == nullptr; }, "the accepted form"));
}

TEST_F(IdentityForm, WithoutAConnectionALoginStartsAndNothingIsSent) {
    startWith(true);
    const auto view = formFromNotice(0);
    ASSERT_TRUE(view);
    // The start has already logged in once, so the new login is seen as a rise above this count.
    const std::size_t logins = lobby_->count("pt_cl_verify_ticket_req");
    lobby().closeSocket();
    send(*view, "110101199001011234");
    ASSERT_TRUE(waitFor([&] { return lobby_->count("pt_cl_verify_ticket_req") > logins; },
                        "the new login"));
    // When the new ticket request arrives, the identity request has still not been sent: the
    // confirm was spent on the login.
    EXPECT_EQ(lobby_->count(kRequest), 0u);
}

}  // namespace
}  // namespace scenario_tests
