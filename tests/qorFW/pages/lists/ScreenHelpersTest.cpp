#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../PagesFixture.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseFunctions/StartupScreens.h"
#include "qorFW/BaseFunctions/Tips.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"
#include "support/TempDir.h"
#include "support/WritableFolder.h"

namespace pages_test {
namespace {

using platform::Director;
using platform::Vec2;

// Writes the header of a PNG of that size, all the engine reads of a picture.
void writePng(const std::string& path, unsigned width, unsigned height) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const unsigned v : {width, height}) {
        for (const int shift : {24, 16, 8, 0}) {
            bytes.push_back(static_cast<unsigned char>(v >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Pages over the client's own resources and pictures of a temporary folder.
class ScreenHelpersTest : public PagesTest {
  public:
    void SetUp() override {
        PagesTest::SetUp();
        auto& files = platform::Files::shared();
        files.addSearchPath(pictures_.path());
        files.addSearchPath(kBaseRes);
        writePng(pictures_.file("images/DaTing/lobby_bg_gonggao.png"), 60, 56);
        qorFW::display = {};
        app::resetDistribution();
    }
    void TearDown() override {
        auto& files = platform::Files::shared();
        files.removeSearchPath(pictures_.path());
        files.removeSearchPath(kBaseRes);
        qorFW::display = {};
        app::resetDistribution();
        qor::resourceManager.reset();
        PagesTest::TearDown();
    }

    static constexpr const char* kBaseRes = "../res/baseRes";
    testing_support::TempDir pictures_;
};

// ---- tips

TEST_F(ScreenHelpersTest, TipOnThePageRootSlidesDownStaysAndGoesWithThePage) {
    const auto page = showScene("Lobby");
    qorFW::qorShowTip("领取成功", true);
    const auto& root = page->view->rootNode;
    std::shared_ptr<platform::Scale9Sprite> banner;
    for (const auto& child : root->children()) {
        if (auto found = std::dynamic_pointer_cast<platform::Scale9Sprite>(child)) {
            banner = found;
        }
    }
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->zOrder(), 9999);
    EXPECT_EQ(banner->anchorPoint(), (Vec2{0.5, 0}));
    EXPECT_EQ(banner->position(), (Vec2{320, 1136}));
    // "领取成功" is 96 wide at size 24 with the fixed metrics.
    EXPECT_EQ(banner->contentSize(), (platform::Size{96 + 150, 56}));
    ASSERT_EQ(banner->childrenCount(), 1u);
    const auto label = std::dynamic_pointer_cast<platform::Label>(banner->children().front());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "领取成功");
    EXPECT_EQ(label->fontName(), "Helvetica");
    EXPECT_DOUBLE_EQ(label->fontSize(), 24);
    EXPECT_EQ(label->position(), (Vec2{123, 28}));

    clock_.advance(0.3, 0.05);
    EXPECT_NEAR(banner->position().y, 1066, 1e-6);
    clock_.advance(1.5, 0.05);
    EXPECT_NEAR(banner->position().y, 1066, 1e-6);
    clock_.advance(0.2, 0.05);
    EXPECT_EQ(banner->parent(), root.get());
    clock_.advance(0.15, 0.05);
    EXPECT_FALSE(banner->parent());
}

TEST_F(ScreenHelpersTest, TipWithoutTheFlagIsAChildOfTheScene) {
    const auto page = showScene("Lobby");
    const auto scene = page->scene.lock();
    ASSERT_TRUE(scene);
    const auto before = scene->childrenCount();
    qorFW::qorShowTip("网络断开，请检查网络");
    EXPECT_EQ(scene->childrenCount(), before + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Scale9Sprite>(scene->children().back()));
}

TEST_F(ScreenHelpersTest, TipWithoutAPageShowsNothing) {
    qorFW::qorShowTip("无页面");
    EXPECT_TRUE(log_.contains("qorShowTip"));
}

// ---- message box

TEST_F(ScreenHelpersTest, MessageBoxShowsOnlyTheTextInTheCommonPopup) {
    gBaseLogic->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
    qorFW::qorMessageBox("请求服务器失败", "网络错误");
    EXPECT_TRUE(log_.contains("qorMessageBox: 请求服务器失败 网络错误"));
    // The popup gets the record {msg} alone; it shows its own default title.
    const auto& lobby = *moduleMarvessaLobby::lobbyLogic();
    ASSERT_TRUE(lobby.lobbyCommonPopupLayer);
    EXPECT_EQ(lobby.lobbyCommonPopupLayer->initParam["msg"].asText(), "请求服务器失败");
    EXPECT_EQ(lobby.lobbyCommonPopupLayer->initParam.size(), 1u);
    qorFW::qorMessageBox("没有标题");
    ASSERT_TRUE(lobby.lobbyCommonPopupLayer);
    EXPECT_EQ(lobby.lobbyCommonPopupLayer->initParam["msg"].asText(), "没有标题");
}

// ---- orientation

TEST_F(ScreenHelpersTest, SwitchHidesTheCurrentPagesSceneButTheFirstCallDoesNot) {
    const auto page = showScene("Lobby");
    const auto scene = page->scene.lock();
    qorFW::setDisplayOrientation(platform::Orientation::Portrait);
    EXPECT_TRUE(scene->isVisible());
    qorFW::setDisplayOrientation(platform::Orientation::Portrait);
    EXPECT_TRUE(scene->isVisible());
    qorFW::setDisplayOrientation(platform::Orientation::Landscape);
    EXPECT_FALSE(scene->isVisible());
}

TEST_F(ScreenHelpersTest, ReturnToPortraitReloadsTheSchemaUnlessForced) {
    auto& schema = qorFW::PacketDefine::shared();
    ASSERT_TRUE(schema.reload());
    const std::string module = R"({"packetDefine": {"pt_cg_game_test_req": [
        {"name": "opcode", "option": "required", "type": "short"}]},
        "opcodeDefine": {"pt_cg_game_test_req": 30001}})";
    qorFW::setDisplayOrientation(platform::Orientation::Portrait);
    qorFW::setDisplayOrientation(platform::Orientation::Landscape);
    ASSERT_TRUE(schema.merge(module)) << log_.text();
    qorFW::setDisplayOrientation(platform::Orientation::Landscape, true);
    qorFW::setDisplayOrientation(platform::Orientation::Portrait, true);
    EXPECT_EQ(schema.number("pt_cg_game_test_req"), 30001);
    qorFW::setDisplayOrientation(platform::Orientation::Landscape);
    qorFW::setDisplayOrientation(platform::Orientation::Portrait);
    EXPECT_EQ(schema.number("pt_cg_game_test_req"), -1);
}

// ---- start-up screens

TEST_F(ScreenHelpersTest, ChoiceScreenCallsBackForEachButton) {
    int single = 0;
    int online = 0;
    qorFW::ChooseDanji([&single] { ++single; }, [&online] { ++online; });
    frames(2);
    const auto scene = Director::shared().runningScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "ChooseDanjiScene");
    ASSERT_EQ(scene->childrenCount(), 1u);
    const auto layer = std::dynamic_pointer_cast<platform::Layer>(scene->children().front());
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(layer->isKeypadEnabled());
    ASSERT_EQ(layer->childrenCount(), 1u);

    touch(320, 700);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(online, 0);
    touch(320, 436);
    EXPECT_EQ(online, 1);
    EXPECT_FALSE(Director::shared().isEnded());
    backKey();
    EXPECT_TRUE(Director::shared().isEnded());
}

TEST_F(ScreenHelpersTest, StartupPictureCoversTheScreenAndCallsBackAfterTwoSeconds) {
    writePng(pictures_.file("thirdparty/splash.png"), 320, 480);
    app::distribution()["staticStartupPic"] = "splash.png";
    EXPECT_FALSE(qorFW::playStaticStartupPic(nullptr));
    int called = 0;
    EXPECT_TRUE(qorFW::playStaticStartupPic([&called] { ++called; }));
    frames(1);
    const auto scene = Director::shared().runningScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "StartupPicScene");
    const auto layer = scene->children().front();
    const auto picture = std::dynamic_pointer_cast<platform::Sprite>(layer->children().front());
    ASSERT_TRUE(picture);
    const platform::Size screen = Director::shared().visibleSize();
    EXPECT_DOUBLE_EQ(picture->scaleX() * 320, screen.width);
    EXPECT_DOUBLE_EQ(picture->scaleY() * 480, screen.height);
    EXPECT_EQ(picture->position(), (Vec2{screen.width / 2, screen.height / 2}));
    clock_.advance(1.9);
    EXPECT_EQ(called, 0);
    clock_.advance(0.2);
    EXPECT_EQ(called, 1);
}

TEST_F(ScreenHelpersTest, StartupPictureFallsBackToTheOfflineFlag) {
    app::distribution()["staticStartupPic"] = "missing.png";
    int called = 0;
    const auto callback = [&called] { ++called; };
    EXPECT_FALSE(qorFW::playStaticStartupPic(callback));
    app::distribution()["openSingleGame"] = true;
    EXPECT_TRUE(qorFW::playStaticStartupPic(callback));
    EXPECT_EQ(called, 1);
    app::distribution()["staticStartupPic"] = "";
    EXPECT_TRUE(qorFW::playStaticStartupPic(callback));
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(Director::shared().runningScene());
}

// ---- emoticon sheets

TEST_F(ScreenHelpersTest, EmoticonSheetsAskTheImageFetcher) {
    pic_table_animation =
        qor::Value::record({{"ani_7", qor::Value::record({{"strFile", "ani_7.png"},
                                                          {"nDuration", 100},
                                                          {"nTotal", 2},
                                                          {"nWFrames", 2},
                                                          {"nHFrames", 1}})}});
    EXPECT_FALSE(qorFW::getAnimation("ani_7"));
    EXPECT_TRUE(log_.contains("there is no image fetcher"));
    const testing_support::WritableFolder folder;
    qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    // A sheet fetched before: the fetcher hands its file back at once.
    const std::string address = app::URL["ACHIEVE"].asText() + "biaoqing/ani_7.png";
    const std::string stored =
        qor::resourceManager->downloadPath + platform::crypto::md5Hex(address) + ".png";
    std::ofstream(stored) << "not a picture";
    log_.clear();
    EXPECT_FALSE(qorFW::getAnimation("ani_7"));
    EXPECT_FALSE(log_.contains("there is no image fetcher"));
    EXPECT_TRUE(log_.contains("image not readable: " + stored));
}

}  // namespace
}  // namespace pages_test
