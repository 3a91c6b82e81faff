// The activity scene from the lobby's activity button: the list of the activity service, its
// rows, and the pages they open in the web view, on the desktop and on Android.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/HuoDongScene.h"
#include "platform/core/Crypto.h"
#include "platform/device/Device.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"
#include "support/RecordingNativeBridge.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::HuoDongScene;

constexpr const char* kJson = "application/json";
constexpr const char* kList = "/official/activity/load/newActivity/data";

// Brings the app up to the lobby and lets web_ play the activity service. A test sets the answer
// for kList before calling openActivities, because entering the scene sends the request.
class ActivityPages : public ScenarioTest {
  protected:
    void SetUp() override {
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The binding check of the login takes down any wait mask when it answers: it goes first.
        ASSERT_TRUE(webAnswered("/official/web/get/user/info"));
        // The web view is shared by the whole process, so it is closed before and after each test
        // to keep a page from leaking into the next one.
        platform::WebView::shared().close();
    }
    void TearDown() override { platform::WebView::shared().close(); }

    // Entry 2, for example, has the title 活动2, the dates 2026.01.02 and 2026.01.12, the sign s2
    // and the address of page2. The dates take n as their last digit, so n must stay below 10. No
    // test here sets a reply for /missing.png.
    std::string listBody() const {
        const auto row = [this](int n, const std::string& picture) {
            const std::string id = std::to_string(n);
            return R"({"gaImage":")" + web_.url(picture) + R"(","gaTitle":"活动)" + id +
                   R"(","gaBeginStr":"2026.01.0)" + id + R"(","gaEndStr":"2026.01.1)" + id +
                   R"(","gaContent":"内容)" + id + R"(","gtUrt":")" +
                   web_.url("/official/activity/page" + id) + R"(","sign":"s)" + id + R"("})";
        };
        return "[" + row(1, "/missing.png") + "," + row(2, "/missing.png") + "," +
               row(3, "/missing.png") + "]";
    }
    // The activity button of the lobby; the scene once it runs.
    std::shared_ptr<HuoDongScene> openActivities() {
        // Calls the button's handler by name, without a touch. The wait also covers the scene
        // change, so the tests act on a scene that has fully arrived.
        EXPECT_TRUE(currentPage()->view->call("onPressbtnActivity"));
        if (!waitFor(
                [this] {
                    return currentPageName() == "HuoDongScene" &&
                           !gBaseLogic->sceneManager->inTransition;
                },
                "the activities")) {
            return nullptr;
        }
        // Null when the page's view is of another type, which the callers assert against.
        return std::dynamic_pointer_cast<HuoDongScene>(currentPage()->view);
    }
    bool listShown(const HuoDongScene& scene) {
        // The list is null until a reply has been drawn, so its presence marks the end of the
        // loading.
        return waitFor([&scene] { return scene.list() != nullptr; }, "the list");
    }
    static std::string rowText(const HuoDongScene& scene, std::size_t index, const char* label) {
        const auto cell = scene.list()->cellAtIndex(index);
        if (!cell) {
            return "<no row>";
        }
        const auto row = cell->childByName("row");
        const auto node = std::dynamic_pointer_cast<platform::Label>(row->childByName(label));
        return node ? node->string() : "<none>";
    }
};

TEST_F(ActivityPages, TheButtonOpensTheSignedListInLandscapeWithItsRows) {
    web_.reply(kList, 200, listBody(), kJson);
    const auto scene = openActivities();
    ASSERT_TRUE(scene);
    EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Landscape);
    ASSERT_TRUE(listShown(*scene));
    EXPECT_FALSE(waitMask());
    testing_support::HttpPeerRequest request;
    // Keeps the last request for the list and passes over those for other paths. If there was
    // none, the request stays default-made and the checks of its values fail.
    for (const auto& got : web_.requests()) {
        request = got.path == kList ? got : request;
    }
    const std::string uid = lobby().userData["ply_guid_"].toText();
    EXPECT_EQ(request.queryValue("uid"), uid);
    EXPECT_EQ(request.queryValue("gameid"), "41");
    EXPECT_EQ(request.queryValue("pn"), gBaseLogic->packageName);
    // The expected sign covers the uid and the key alone: for uid 7 it is the MD5 of "uid=7&key="
    // followed by the key. The gameid and pn values do not enter into it.
    EXPECT_EQ(request.queryValue("sign"),
              platform::crypto::md5Hex("uid=" + uid + "&key=" + app::ACTIVITY_KEY()));
    EXPECT_EQ(scene->list()->numberOfCells(), 3u);
    EXPECT_EQ(rowText(*scene, 0, "labelTitle"), "活动1");
    EXPECT_EQ(rowText(*scene, 2, "labelTime"), "2026.01.03-2026.01.13");
    EXPECT_EQ(rowText(*scene, 1, "labelDesc"), "内容2");
}

// The desktop has no web view: its recording one keeps the page, the back button stays, the
// first back closes the absent page and the second returns to the lobby.
TEST_F(ActivityPages, OnTheDesktopARowRecordsItsPageAndTwoBacksReachTheLobby) {
    web_.reply(kList, 200, listBody(), kJson);
    const auto scene = openActivities();
    ASSERT_TRUE(scene && listShown(*scene));
    // All three rows name the same picture, so three answers are awaited; the two seconds after
    // them let the client deal with the failures.
    ASSERT_TRUE(webAnswered("/missing.png", 3));
    run(2);
    // Its picture failed: the icon stays empty and the row still opens its page.
    const auto row = scene->list()->cellAtIndex(1)->childByName("row");
    EXPECT_TRUE(row->childByName("nodeIcon")->children().empty());
    tap(*row->childByName("btnItem"));
    auto& view = platform::WebView::shared();
    ASSERT_TRUE(view.isOpen());
    // Finding the text at position 0 means that the address begins with it: index 1 is entry 2,
    // hence page2.
    EXPECT_EQ(view.address().rfind(web_.url("/official/activity/page2") + "?huodongVersion=", 0),
              0u);
    // The ampersands on both sides pin the whole value, so a sign such as s20 would not match.
    EXPECT_NE(view.address().find("&sign=s2&"), std::string::npos);
    EXPECT_EQ(view.parameters(), "null");
    EXPECT_TRUE(scene->isInWebView);
    EXPECT_TRUE(scene->member("btnBack")->isVisible());

    // Any page can send messages, but of these two only "CLOSE" ends the web view state.
    view.deliverPageMessage("HELLO");
    EXPECT_TRUE(scene->isInWebView);
    view.deliverPageMessage("CLOSE");
    EXPECT_FALSE(scene->isInWebView);
    EXPECT_FALSE(view.isOpen());

    // Opened a second time because the message has already closed the first page; this time the
    // back key has to do it.
    tap(*row->childByName("btnItem"));
    scene->onPressKeyBack();
    EXPECT_FALSE(view.isOpen());
    EXPECT_EQ(currentPageName(), "HuoDongScene");
    scene->onPressKeyBack();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Portrait);
    // The ticket is looked for in the log under its real value and must not appear in any line.
    EXPECT_EQ(logCount(lobby().userData["ply_ticket_"].toText()), 0u);
}

TEST_F(ActivityPages, OnAndroidTheHostsPageHidesTheBackButtonUntilItCloses) {
    // The bridge and its answer are in place before the row is tapped. The platform name changes
    // after the login of SetUp, so that part has run as on the desktop.
    testing_support::RecordingNativeBridge::Installed bridge;
    bridge->setAnswer("showWebView", {true, Value(true)});
    platform::Device::shared().setPlatformName("android");
    web_.reply(kList, 200, listBody(), kJson);
    const auto scene = openActivities();
    ASSERT_TRUE(scene && listShown(*scene));
    tap(*scene->list()->cellAtIndex(0)->childByName("row")->childByName("btnItem"));
    const auto calls = bridge->callsOf("showWebView");
    ASSERT_EQ(calls.size(), 1u);
    const std::string address = calls[0].arguments[1].toText();
    EXPECT_NE(address.find("&platformType=android&ticket=" +
                           lobby().userData["ply_ticket_"].toText() + "&canCommit=true"),
              std::string::npos);
    EXPECT_FALSE(scene->member("btnBack")->isVisible());
    const auto& all = bridge->calls();
    // callBack takes a position in the full list of calls, not in the filtered one of callsOf,
    // hence the search. Going by index also holds up if the callback adds calls to the list.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].methodName == "showWebView") {
            bridge->callBack(i, "CLOSE");
        }
    }
    EXPECT_TRUE(scene->member("btnBack")->isVisible());
    // The callback's "CLOSE" makes the client itself call closeWebView, and exactly once.
    EXPECT_EQ(bridge->callsOf("closeWebView").size(), 1u);

    // The second opening is closed by the back key instead. The first press is used up by the page
    // and brings the button back; the next one leaves the scene.
    tap(*scene->list()->cellAtIndex(0)->childByName("row")->childByName("btnItem"));
    scene->onPressKeyBack();
    EXPECT_FALSE(scene->isInWebView);
    EXPECT_TRUE(scene->member("btnBack")->isVisible());
    scene->onPressKeyBack();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
    EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Portrait);
    EXPECT_EQ(logCount(lobby().userData["ply_ticket_"].toText()), 0u);
}

TEST_F(ActivityPages, AFailedListLeavesTheMaskToGiveUpAndBackStillLeaves) {
    web_.reply(kList, 500, "", "text/plain");
    const auto scene = openActivities();
    ASSERT_TRUE(scene);
    // The mask has to be seen first: waiting only for its absence could succeed before it was ever
    // shown.
    ASSERT_TRUE(waitFor([this] { return waitMask() != nullptr; }, "the wait mask"));
    ASSERT_TRUE(waitFor([this] { return !waitMask(); }, "the mask's time-out"));
    run(1);
    // A failed request leaves no list at all, unlike an empty reply, which gives a list with no
    // cells.
    EXPECT_FALSE(scene->list());
    EXPECT_EQ(logCount("请求服务器失败"), 1u);
    scene->onPressBack();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
}

TEST_F(ActivityPages, AReplyAfterLeavingDrawsNothingAndAnEmptyListNoRow) {
    // The request is held without an answer, so that the scene can be left while it is still
    // pending.
    web_.silent(kList);
    auto scene = openActivities();
    ASSERT_TRUE(scene);
    scene->onPressBack();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held list"));
    // The reply is set before the held request is released. The test still owns the scene through
    // its pointer, so the list can be asked for after the scene has been left.
    web_.reply(kList, 200, listBody(), kJson);
    web_.release();
    ASSERT_TRUE(webAnswered(kList));
    run(2);
    EXPECT_FALSE(scene->list());
    EXPECT_FALSE(lobby().noticeScene);

    web_.reply(kList, 200, "[]", kJson);
    scene = openActivities();
    ASSERT_TRUE(scene && listShown(*scene));
    // The list exists here but has no cells, so "[]" counts as a successful load.
    EXPECT_EQ(scene->list()->numberOfCells(), 0u);
}

// The first row's picture comes after its cell was scrolled away and given to a later entry.
TEST_F(ActivityPages, APictureForARowThatWasReusedIsDropped) {
    // A real picture is served, so an empty icon at the end cannot be put down to a file that does
    // not decode.
    const std::string file = folder_.file("icon.png");
    ASSERT_TRUE(platform::writePng(platform::Image(20, 20), file));
    std::ifstream in(file, std::ios::binary);
    // The parentheses round the first iterator keep this from being read as the declaration of a
    // function.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    web_.route("/late.png", [png](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = png;
        reply.contentType = "image/png";
        reply.hold = true;
        return reply;
    });
    std::string body = "[";
    // Ten rows, numbered 0 to 9, with a comma before each but the first. Only row 0 names the held
    // picture, so a held count of 1 means that this very request is waiting.
    for (int i = 0; i < 10; ++i) {
        body += std::string(i == 0 ? "" : ",") + R"({"gaImage":")" +
                web_.url(i == 0 ? "/late.png" : "/missing.png") + R"(","gaTitle":"活动)" +
                std::to_string(i) + R"(","gtUrt":"http://127.0.0.1/p","sign":"s"})";
    }
    web_.reply(kList, 200, body + "]", kJson);
    const auto scene = openActivities();
    ASSERT_TRUE(scene && listShown(*scene));
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held picture"));
    const auto first = scene->list()->cellAtIndex(0);
    ASSERT_TRUE(first);
    // To the list's far end: the first row's cell shows a later entry.
    scene->list()->setContentOffset({0, 0});
    run(1);
    // The test depends on this: the cell kept from index 0 must by now serve another index,
    // otherwise no reuse has taken place.
    ASSERT_NE(first->idx(), 0u);
    web_.release();
    ASSERT_TRUE(webAnswered("/late.png"));
    run(3);
    // The other rows name a missing picture, so a child in this icon could only be the late one,
    // drawn into the wrong row.
    EXPECT_TRUE(first->childByName("row")->childByName("nodeIcon")->children().empty());
}

TEST_F(ActivityPages, LeavingWithAPageOpenClosesTheWebView) {
    web_.reply(kList, 200, listBody(), kJson);
    const auto scene = openActivities();
    ASSERT_TRUE(scene && listShown(*scene));
    tap(*scene->list()->cellAtIndex(0)->childByName("row")->childByName("btnItem"));
    ASSERT_TRUE(platform::WebView::shared().isOpen());
    // Goes to the lobby directly. The back key would close the page first and never reach the case
    // of leaving with it open.
    lobby().showLobbyScene();
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "LobbyScene"; }, "the lobby"));
    ASSERT_TRUE(waitFor([] { return !platform::WebView::shared().isOpen(); }, "the page closed"));
    // The map holds weak references: a missing entry and an expired one both mean that the wait is
    // over. The count comes first because at() throws on an absent key.
    EXPECT_FALSE(gBaseLogic->waitingAnis.count(HuoDongScene::kWaitingKey) &&
                 gBaseLogic->waitingAnis.at(HuoDongScene::kWaitingKey).lock());
}

}  // namespace
}  // namespace scenario_tests
