// The lobby's strip of world messages: the default line, broadcasts passing in their colours,
// the bound of its queue, and what a tap opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/MarqueeAndNotice.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::LobbyScene;

constexpr platform::Color3B kYellow{255, 200, 20};
constexpr platform::Color3B kBlue{90, 195, 255};
constexpr platform::Color3B kWhite{255, 255, 255};

class MarqueeStrip : public LobbyTest {
  protected:
    // The event definitions are loaded here, before any test taps the strip, because analytics()
    // below counts the logEvent calls that a tap produces.
    MarqueeStrip() {
        qorFW::loadLogEventDefine();
        session();
    }
    std::shared_ptr<LobbyScene> scene() const {
        return std::dynamic_pointer_cast<LobbyScene>(lobby_->lobbyScene->view);
    }
    std::shared_ptr<platform::Label> line() const {
        return scene()->marqueeAndNotice->announcementLabel();
    }
    // Hands the record straight to the lobby's socket handler, so no peer or login is involved.
    // The guid and the game id decide the prefix and the colour: guid 0 with game 41 gives 【官方】 in
    // yellow, guid 5 with game 0 gives 【系统】 in blue, and guid 20001 gives the nickname in white.
    void broadcast(const Value& guid, int game, const std::string& text) {
        lobby().onSocketMessage(record("pt_lc_trumpet_not", {{"message_", text},
                                                             {"ply_guid_", guid},
                                                             {"game_id_", game},
                                                             {"ply_nickname_", "阿强"},
                                                             {"user_level_", 3}}));
    }
    // The text and colour of the line at each restart of its passing, for that many seconds.
    struct Pass {
        std::string text;
        platform::Color3B color;
    };
    // The line moves left, so its x falls from frame to frame and a rise means that it has jumped
    // back to the start. Text and colour are read in that same frame and so belong to the pass
    // that begins. One frame counts as 0.1 seconds.
    std::vector<Pass> passes(double seconds) {
        std::vector<Pass> seen;
        // Starting from the current position keeps the pass already under way out of the result.
        double lastX = line()->position().x;
        for (double t = 0; t < seconds; t += 0.1) {
            frames(1);
            const double x = line()->position().x;
            if (x > lastX) {
                seen.push_back({line()->string(), line()->color()});
            }
            lastX = x;
        }
        return seen;
    }
    // Matches a part of the third argument, so the value may sit anywhere inside the logged
    // parameters. The count runs over the whole test, which is why callers compare it with a
    // running total.
    std::size_t analytics(const std::string& value) {
        std::size_t count = 0;
        for (const auto& call : proxy_.proxy().callsOf("logEvent")) {
            count += call.arguments[2].find(value) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MarqueeStrip, TheDefaultLinePassesInYellowEveryTenSeconds) {
    enterLobbyScene();
    const auto strip = scene()->marqueeAndNotice;
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->member("nd_announcement")->isVisible());
    EXPECT_FALSE(strip->member("nd_notice")->isVisible());
    EXPECT_EQ(line()->string(), "欢迎进入Tovenar城！");
    EXPECT_EQ(line()->color(), kYellow);
    std::vector<double> restarts;
    double lastX = line()->position().x;
    // 250 steps make 25 seconds, so a ten second pass restarts twice, near 10 and near 20, and a
    // third restart would come only near 30.
    for (int step = 1; step <= 250; ++step) {
        frames(1);
        if (line()->position().x > lastX) {
            restarts.push_back(step * 0.1);
            EXPECT_DOUBLE_EQ(line()->position().x, 555);
        }
        lastX = line()->position().x;
    }
    ASSERT_EQ(restarts.size(), 2u);
    // A restart is noticed in the first frame after it, so each time can be late by up to one step
    // of 0.1; the tolerance allows for that and a little rounding.
    EXPECT_NEAR(restarts[1] - restarts[0], 10, 0.11);
    EXPECT_EQ(line()->string(), "欢迎进入Tovenar城！");
}

TEST_F(MarqueeStrip, BroadcastsPassOneAfterAnotherInTheirColoursAndTheLastOneRepeats) {
    enterLobbyScene();
    // The leading 【公告】 of the incoming text is dropped and the 【官方】 prefix takes its place.
    broadcast(0, 41, "【公告】今晚维护");
    broadcast(5, 0, "系统消息");
    broadcast(20001, 41, std::string(200, 'w'));
    // A broadcast waits for the current pass to end, so the default line is still there right
    // after three of them came.
    EXPECT_EQ(line()->string(), "欢迎进入Tovenar城！");
    // 41 seconds hold four restarts, near 10, 20, 30 and 40: one for each broadcast and one more
    // with the queue empty.
    const auto seen = passes(41);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].text, "【官方】：今晚维护");
    EXPECT_EQ(seen[0].color, kYellow);
    EXPECT_EQ(seen[1].text, "【系统】：系统消息");
    EXPECT_EQ(seen[1].color, kBlue);
    // A line far wider than the strip still crosses in the same ten seconds.
    EXPECT_EQ(seen[2].text, "【阿强】：" + std::string(200, 'w'));
    EXPECT_EQ(seen[2].color, kWhite);
    // With nothing left to show, the last broadcast goes round again; the default line does not
    // return.
    EXPECT_EQ(seen[3].text, seen[2].text);
    EXPECT_EQ(seen[3].color, kWhite);
}

TEST_F(MarqueeStrip, SixtyBroadcastsDuringOnePassLeaveTheLastFifty) {
    enterLobbyScene();
    // No frame runs inside this loop, so nothing leaves the queue by being shown. The bound drops
    // the oldest entries: of 0 to 59 the first ten go, and 10 is the next to pass.
    for (int i = 0; i < 60; ++i) {
        broadcast(0, 41, std::to_string(i));
    }
    EXPECT_EQ(scene()->msgTrumpet.length(), LobbyScene::kMarqueeQueue);
    const auto seen = passes(21);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "【官方】：10");
    EXPECT_EQ(seen[1].text, "【官方】：11");
}

TEST_F(MarqueeStrip, ATapOpensTheLoginChoiceTheVerticalChatOrInReviewNothing) {
    enterLobbyScene();
    const struct {
        bool loggedIn;
        bool review;
        const char* opened;  // nullptr: nothing
    } cases[] = {
        {false, false, "LoginSelectedLayer"},
        {true, true, nullptr},
        {true, false, "WorldChannel"},
    };
    std::size_t taps = 0;
    for (const auto& c : cases) {
        // Both switches are set again for each case, since they live outside the strip and would
        // otherwise carry over.
        lobby().userHasLogined = c.loggedIn;
        gBaseLogic->KDPluginManager->distributions.set("ios_review", c.review);
        ASSERT_TRUE(scene()->marqueeAndNotice->call("onPressNotice"));
        frames(3);
        // The tap is reported even in the review case, where nothing opens, so the count rises by
        // one each time round.
        EXPECT_EQ(analytics("世界频道显示"), ++taps);
        // Both names are looked up in each case, so opening the wrong popup fails as well as
        // opening none.
        for (const char* name : {"LoginSelectedLayer", "WorldChannel"}) {
            const bool expected = c.opened != nullptr && std::string(c.opened) == name;
            EXPECT_EQ(popup(name) != nullptr, expected) << name << " review " << c.review;
        }
        if (const auto chat = popup("WorldChannel")) {
            EXPECT_TRUE(chat->view->initParam["bVertical"].isTrue());
        }
        // Without this the popup of one case would still be found in the next one, above all in
        // the review case that expects none.
        gBaseLogic->sceneManager->forceRemovePopUps();
        frames(2);
    }
}

}  // namespace
}  // namespace lobby_tests
