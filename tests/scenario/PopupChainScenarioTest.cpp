// The post-login popups of the desktop client: the announcements popup when the notices
// changed, the push-notice dialog over the lobby, and what the next login shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyAnnouncementLayer.h"
#include "moduleMarvessaLobby/views/TuiSongZhanShiLayer.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::LobbyAnnouncementLayer;
using moduleMarvessaLobby::TuiSongZhanShiLayer;

constexpr const char* kJson = "application/json";
constexpr const char* kNotices = "/official/web/get/activity/notice";
constexpr const char* kPush = "/official/web/get/activity/push";
constexpr const char* kMiniGames = "/official/web/get/smallgame/showlist";

// The adjacent raw strings join into one JSON text. The curly quotes inside the contents are
// ordinary characters to JSON and need no escape. The tests take a list of three rows as the sign
// that this reply has arrived.
const std::string kNoticeBody =
    R"({"notice":[)"
    R"({"anTitle":"新年活动","anContent":"每天登录领取“新春红包”……","anTimeStr":"2026-01-01"},)"
    R"({"anTitle":"系统维护","anContent":"周四“例行维护”……","anTimeStr":"2025-12-28"},)"
    R"({"anTitle":"防骗提醒","anContent":"请认准“官方客服”……","anTimeStr":"2025-12-20"}]})";

// One page of each pushType: once-1 with 0 ends up in the single list of seen pages, daily-1 with
// 1 in the cycle list. Only the daily page has isEnter set, and it is the page whose confirm
// button the last test presses.
const std::string kPushBody =
    R"({"ret":0,"globalParms":{"titleSize":36},"pushInfo":[)"
    R"({"pushNo":"once-1","pushType":0,"type":0,"title":"欢迎来到Tovenar城",)"
    R"("content":"新玩家首次登录即送“新手礼包”！","isEnter":0,"endTime":4102444800},)"
    R"({"pushNo":"daily-1","pushType":1,"type":0,"title":"每日活动",)"
    R"("content":"每天参加活动赢取游戏币。","isEnter":1,"endTime":4102444800}]})";

// The tests steer the order in which the web answers arrive, since the popups that open depend on
// whether the notices are in before the lobby is built.
class PopupChainScenario : public ScenarioTest {
  protected:
    // Starts the client with the notice and push replies of the test.
    void startWith(const std::string& notices, bool holdNotices = false) {
        start({});
        // The handler is called after startWith() has returned, so it keeps copies of the text and
        // the flag, not references to the parameters.
        web_.route(kNotices, [notices, holdNotices](const testing_support::HttpPeerRequest&) {
            testing_support::HttpPeerReply reply;
            reply.body = notices;
            reply.contentType = kJson;
            // A held reply goes out only when the test calls web_.release().
            reply.hold = holdNotices;
            return reply;
        });
        web_.reply(kPush, 200, kPushBody, kJson);
    }
    // Gives null if the popup does not come in time, so the callers must assert on it. After the
    // first sight of it the client runs for another second to let it settle, and the page is
    // looked up anew in case it has gone.
    std::shared_ptr<qorFW::BasePage> awaitPopup(const char* name) {
        if (!waitFor([this, name] { return popup(name) != nullptr; }, name)) {
            return nullptr;
        }
        run(1);
        return popup(name);
    }
    // Safe to poll while the dialog changes or closes: without the popup or its label it gives a
    // text that matches no title.
    std::string dialogTitle() const {
        const auto page = popup(TuiSongZhanShiLayer::kPageName);
        const auto label = page ? page->view->memberAs<platform::Label>("labelTitle") : nullptr;
        return label ? label->string() : "<none>";
    }
    static std::vector<std::string> numbersOf(const Value& records) {
        std::vector<std::string> numbers;
        // The records of a Value count from 1, so the last one is at length() itself.
        for (std::int64_t i = 1; i <= records.length(); ++i) {
            numbers.push_back(records[i]["pushNo"].toText());
        }
        return numbers;
    }
};

// Covers two logins in one run. The first is played through on screen; for the second only its two
// fetches are repeated, with the seen pages already recorded.
TEST_F(PopupChainScenario, AFirstLoginShowsTheNoticesAndThePushPagesAndTheNextShowsNeither) {
    startWith(kNoticeBody);
    // The lobby is built once the mini-game list is in: it waits for the notices.
    web_.route(kMiniGames, [](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = R"([{"game_id":108,"gameType":0,"game_module":"moduleMiniForest",)"
                     R"("game_name":"森林派对","displayName":"森林派对","version":"1","order":1,)"
                     R"("version_files":{}}])";
        reply.contentType = kJson;
        reply.hold = true;
        return reply;
    });
    ASSERT_TRUE(waitFor([this] { return lobby().NoticeList.length() == 3; }, "the notices"));
    // Waits until at least one mini-game request was made and every one made is being held.
    // Releasing earlier could miss a request still on its way, and the route would then hold that
    // one with nothing left to release it.
    ASSERT_TRUE(waitFor(
        [this] { return web_.heldCount() > 0 && web_.heldCount() == webRequestCount(kMiniGames); },
        "the held mini-game lists"));
    web_.release();
    const auto notices = awaitPopup(LobbyAnnouncementLayer::kPageName);
    ASSERT_TRUE(notices);
    const auto view = std::dynamic_pointer_cast<LobbyAnnouncementLayer>(notices->view);
    // Only the first of the three notices starts unfolded, which is why the checks below look for
    // its text.
    EXPECT_EQ(view->openFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(treeHasText(*view->member("layerItem"), "新年活动"));
    EXPECT_TRUE(treeHasText(*view->member("layerItem"), "“新春红包”"));

    const auto dialog = awaitPopup(TuiSongZhanShiLayer::kPageName);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialogTitle(), "欢迎来到Tovenar城");
    EXPECT_TRUE(treeHasText(*dialog->view->rootNode, "新玩家首次登录即送“新手礼包”！"));

    // The dialog lies above the lobby's view, and the announcements in it: it goes first.
    tap(*dialog->view->member("btnClose"));
    ASSERT_TRUE(waitFor([this] { return dialogTitle() == "每日活动"; }, "the daily page"));
    // The daily page is the last one, so the back key closes the dialog here, while the close
    // button on the first page only moved on to the next.
    dialog->view->onPressKeyBack();
    ASSERT_TRUE(waitFor([this] { return !popup(TuiSongZhanShiLayer::kPageName); }, "closed"));
    // Both pages count as seen, the one left by the close button and the one left by the back key.
    EXPECT_EQ(numbersOf(gBaseLogic->getSingleTuiSongInfo()), std::vector<std::string>{"once-1"});
    EXPECT_EQ(numbersOf(gBaseLogic->getCycleTuiSongInfo()), std::vector<std::string>{"daily-1"});
    tap(*view->member("btnClose"));
    ASSERT_TRUE(waitFor([this] { return !popup(LobbyAnnouncementLayer::kPageName); }, "closed"));
    // Closing the popup sets the flag to 0; it does not remove it.
    EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], Value(0));

    // The next login's fetches: the same rows set no flag, the pages seen are left out.
    lobby().NoticeList = Value();
    // The list and the flags are emptied so that the checks below see what the second fetch brings
    // and not what the first login left.
    lobby().popupType_layer = Value::table();
    // Both counts are taken before the fetches, so the waits below cannot be met by requests of
    // the first login.
    const std::size_t before = web_.requestCount();
    const std::size_t pushes = webRequestCount(kPush);
    lobby().requestHTTPNoticeList(true);
    lobby().gettuiSongData();
    // Two more requests: one for the notices and one for the push pages.
    ASSERT_TRUE(waitFor([this, before] { return web_.requestCount() >= before + 2; }, "fetches"));
    ASSERT_TRUE(waitFor([this] { return lobby().NoticeList.length() == 3; }, "the notices"));
    ASSERT_TRUE(webAnswered(kPush, pushes + 1));
    // Leaves time for a popup to open, so that its absence below means something.
    run(2);
    // Nil, not 0: after the reset nothing has written the flag, because the notices are the same
    // as before.
    EXPECT_TRUE(lobby().popupType_layer["isShowLobbyAnnouncement"].isNil());
    EXPECT_TRUE(lobby().tuiSongData.isNil());
    EXPECT_FALSE(popup(TuiSongZhanShiLayer::kPageName));
}

TEST_F(PopupChainScenario, NoticesAfterTheLobbyWasBuiltWaitAndTheMenuOpensThem) {
    // The notices are held back, so the lobby is built and the push dialog shown without them.
    startWith(kNoticeBody, true);
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    ASSERT_TRUE(awaitPopup(TuiSongZhanShiLayer::kPageName));
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held notices"));
    web_.release();
    ASSERT_TRUE(waitFor([this] { return lobby().NoticeList.length() == 3; }, "the notices"));
    run(2);
    // The late notices are noted as due, but no popup opens over the lobby that is already there.
    EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], Value(1));
    EXPECT_FALSE(popup(LobbyAnnouncementLayer::kPageName));

    // From the menu's "大厅公告" entry: the chain's flag is not this popup's, and stays.
    lobby().popupType_layer["isShowLobbyAnnouncement"] = 0;
    const auto lobbyView = currentPage()->view;
    // The menu is opened first, then its announcement entry is pressed, in the order a player
    // would do it.
    EXPECT_TRUE(lobbyView->call("onPressSetting"));
    EXPECT_TRUE(lobbyView->call("onPressAnnouncement"));
    const auto notices = awaitPopup(LobbyAnnouncementLayer::kPageName);
    ASSERT_TRUE(notices);
    // Counted while the announcements are open. One less afterwards shows that the back key closed
    // this popup alone and left the others below it.
    const std::size_t popupsOpen = gBaseLogic->sceneManager->popUps().size();
    notices->view->onPressKeyBack();
    ASSERT_TRUE(waitFor([this] { return !popup(LobbyAnnouncementLayer::kPageName); }, "closed"));
    run(1);
    EXPECT_EQ(gBaseLogic->sceneManager->popUps().size(), popupsOpen - 1);
}

// An empty notice list keeps the announcements out of the way, so the push dialog is alone on
// screen.
TEST_F(PopupChainScenario, ConfirmOpensTheActivityPageAndKeepsTheRestForLater) {
    startWith(R"({"notice":[]})");
    const auto dialog = awaitPopup(TuiSongZhanShiLayer::kPageName);
    ASSERT_TRUE(dialog);
    // Closing the first page brings up the second, whose confirm button is the one under test.
    dialog->view->call("onPressClose");
    ASSERT_TRUE(waitFor([this] { return dialogTitle() == "每日活动"; }, "the daily page"));
    dialog->view->call("onPressConfirm");
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "HuoDongScene"; }, "activities"));
    // A page left through its confirm button is recorded as seen too.
    EXPECT_EQ(numbersOf(gBaseLogic->getCycleTuiSongInfo()), std::vector<std::string>{"daily-1"});
    // Confirm was pressed on the last of the two pages, so the list is still there but empty.
    EXPECT_EQ(lobby().tuiSongData.length(), 0);
}

}  // namespace
}  // namespace scenario_tests
