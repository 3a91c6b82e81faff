/*
 * Checks the start splash on two levels: the animation tool that turns a frame sheet into a timed
 * animation, and the updater that plays it before its loading page. Each test first writes a small
 * sheet into the fixture's host folder, which is on the search path. It then calls the tool
 * directly, or sets the nirodonghua flag and starts the updater. Playing time is driven by the
 * fixture's test clock, so the end of the splash can be checked between two exact moments.
 */
#include <fstream>

#include "UpdateFixture.h"
#include "app/updater.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "thirdparty/niro/UxAnimTool.h"

namespace update_tests {
namespace {

// A frame sheet "SplashScreen" of frames "<prefix><n>.png" for n in [first, last].
class SplashTest : public UpdateFixture {
  protected:
    // With the empty default prefix the frames are plainly "1.png", "2.png" and so on. The folder
    // is made first because an ofstream creates no folders. Writing again replaces the earlier
    // sheet, which lets one test try several.
    void writeSheet(int first, int last, const std::string& prefix = {}) {
        platform::Files::shared().makeFolder(folder_.file("host/thirdparty"));
        std::string frames;
        for (int n = first; n <= last; ++n) {
            frames += "<key>" + prefix + std::to_string(n) +
                      ".png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string></dict>";
        }
        std::ofstream(folder_.file("host/thirdparty/SplashScreen.plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>"
               "frames</key><dict>"
            << frames << "</dict></dict></plist>";
        // The picture is only a placeholder text; the tests look at frame counts, names and
        // timing, not at pixels.
        std::ofstream(folder_.file("host/thirdparty/SplashScreen.png")) << "png";
    }

    // A host configuration with the flag nirodonghua.
    void writeNirodonghuaConfig() {
        std::ofstream(folder_.file("host/config.plist"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>"
               "config</key><dict><key>nirodonghua</key><string>1</string></dict></dict></plist>\n";
    }

    thirdparty::niro::UxAnimTool tool_;
};

TEST_F(SplashTest, FramesRunFromTheFirstWhileTheyExistAndUpToTheLast) {
    struct Case {
        int sheetFirst, sheetLast, first, last;
        std::size_t frames;
    };
    // On a sheet of 1 to 7, starting at 3 leaves frames 3 to 7, so 5, and a last of 4 stops after
    // 4. A last equal to the first sets no limit, so 1-1 gives all 7. When the first frame is
    // missing the animation is empty, but still not null.
    const std::vector<Case> cases = {
        {1, 7, 1, 100, 7}, {1, 7, 3, 100, 5}, {1, 7, 1, 4, 4}, {1, 7, 1, 1, 7}, {2, 7, 1, 100, 0}};
    for (const auto& c : cases) {
        writeSheet(c.sheetFirst, c.sheetLast);
        const auto animation =
            tool_.CreateAnimByPng("SplashScreen", {}, "png", {}, c.first, c.last);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->frames().size(), c.frames) << c.first << "-" << c.last;
        EXPECT_DOUBLE_EQ(animation->delayPerUnit(), 0.3);
        // Every sheet in the cases holds "7.png", so finding it here would mean that the sheet's
        // frames stayed in the shared cache.
        EXPECT_FALSE(platform::Director::shared().spriteFrameCache().spriteFrameByName("7.png"));
    }
    writeSheet(1, 3, "splash_");
    EXPECT_EQ(
        tool_.CreateAnimByPng("SplashScreen", {}, "png", "splash_", 1, 100, true)->frames().size(),
        3U);
}

TEST_F(SplashTest, SplashOfSevenFramesPlaysTwoPointOneSecondsThenCallsBack) {
    writeSheet(1, 7);
    auto scene = platform::Scene::create("S");
    platform::Director::shared().runWithScene(scene);
    int called = 0;
    // Starts at 1 so that the 0 expected below can only have been written by the callback.
    std::size_t shownAtTheCall = 1;
    tool_.PlayStartSplash(nullptr, [&] {
        ++called;
        shownAtTheCall = scene->children().size();
    });
    ASSERT_EQ(scene->children().size(), 1U);
    // Seven frames of 0.3 seconds last 2.1 seconds: at 2.0 the splash still plays, at 2.2 it is
    // over.
    clock_.advance(2.0);
    EXPECT_EQ(called, 0);
    clock_.advance(0.2);
    EXPECT_EQ(called, 1);
    // The splash is gone before the callback runs.
    EXPECT_EQ(shownAtTheCall, 0U);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(SplashTest, TheBackKeyOnTheSplashEndsTheApp) {
    writeSheet(1, 7);
    writeNirodonghuaConfig();
    app::startUpdater();
    // Still inside the 2.1 seconds of the splash, so the key meets the splash scene and not the
    // loading page.
    clock_.advance(0.1);
    ASSERT_EQ(platform::Director::shared().runningScene()->name(), "thirdDonghuaScene");
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
    EXPECT_TRUE(platform::Director::shared().isEnded());
    // The updater is a global; it is dropped here while the clock and the peer of the fixture
    // still exist.
    app::updater.reset();
}

TEST_F(SplashTest, NirodonghuaPlaysTheSplashThenShowsTheLoadingPageOnce) {
    writeSheet(1, 2);
    writeNirodonghuaConfig();
    // The update check's answer is held: the machine still waits for it when the test looks.
    webServicesOnThePeer();
    peer_.silent(std::string(kParams));
    app::startUpdater();
    clock_.advance(0.1);
    const auto running = platform::Director::shared().runningScene();
    ASSERT_TRUE(running);
    EXPECT_EQ(running->name(), "thirdDonghuaScene");
    EXPECT_FALSE(app::updater->loadingScene);
    // Two frames last 0.6 seconds, so the look at 0.1 falls inside the splash and this one, at
    // 1.1, after it.
    clock_.advance(1.0);
    EXPECT_TRUE(app::updater->loadingScene);
    // Started by the loading page, once.
    EXPECT_EQ(app::updater->updateManager->state(), "CheckTotal");
    app::updater.reset();
}

}  // namespace
}  // namespace update_tests
