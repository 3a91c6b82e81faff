/*
 * Builds the whole client around a virtual clock for each test and takes it down again afterwards.
 * The constructor installs the font and renderer, resets the shared stage, then starts the
 * controller, its plugins and the lobby logic. Tests act through the lobby, move time with
 * frames() or waitForPopup(), and read the picture from screen(). The state behind this is
 * process-wide, so the destructor has to clear it before the next test.
 */
#include "ScreenFixture.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/StageReset.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/device/Device.h"
#include "platform/render/Image.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

namespace render_test {
namespace {

// The resource folders of the app, in the app's order.
std::vector<std::string> resourceFolders() {
    // The folder names are joined to the parent of QOR_RESOURCE_ROOT, and lexically_normal() folds
    // any dot segments without looking at the disk.
    const auto root = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path();
    std::vector<std::string> folders;
    for (const auto folder : app::RES_LOAD_PRE_PATH) {
        folders.push_back((root / folder).lexically_normal().string());
    }
    return folders;
}

}  // namespace

ScreenTest::ScreenTest()
    : glyphs_(
          platform::FreeTypeTextMetrics::open(platform::FreeTypeTextMetrics::defaultFontPath())),
      renderer_(std::make_shared<platform::SoftwareRenderer>(glyphs_)) {
    // ASSERT macros return from the function, which a constructor does not allow, so a missing
    // font is recorded and the setup goes on.
    EXPECT_TRUE(glyphs_) << "the CJK font is missing";
    // The texts are measured with the font they are drawn with, before the first screen.
    platform::TextMetrics::install(glyphs_);
    platform::Director::shared().setRenderer(renderer_);
    // The lobby's light beams take their first angles from the C library's generator.
    std::srand(1);
    app::resetStage(app::StageReset::Everything);
    platform::Device::shared().reset();
    for (const auto& folder : resourceFolders()) {
        platform::Files::shared().addSearchPath(folder);
    }
    // The controller as the desktop start makes it, with the app's own plugin list (the guest
    // and phone sessions).
    app::loadConfig();
    qorFW::init();
    moduleMarvessaLobby::LobbyLogic::install();
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->init();
    gBaseLogic->initPluginManager();
    gBaseLogic->KDPluginManager->loadPlugins();
    moduleMarvessaLobby::pages::registerLobbyScreens();
}

// The body runs before the members are destroyed, so glyphs_ and renderer_ are still alive while
// the shared metrics and director let go of them.
ScreenTest::~ScreenTest() {
    app::resetStage(app::StageReset::Everything);
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    platform::Director::shared().reset();
    platform::Director::shared().setRenderer(nullptr);
    platform::Device::shared().reset();
    platform::TextMetrics::install(nullptr);
}

moduleMarvessaLobby::LobbyLogic& ScreenTest::lobby() {
    return *moduleMarvessaLobby::lobbyLogic();
}

qor::Value ScreenTest::playerRecord(std::int64_t coins) {
    return qor::Value::record({{"ply_guid_", 10086001},
                               {"ply_nickname_", "快乐的小明"},
                               {"ply_lobby_data_", qor::Value::record({{"money_", coins}})}});
}

// The event carries an empty table, so userData must be set before it is dispatched.
void ScreenTest::openLobby(const qor::Value& player) {
    lobby().showLobbyScene(qor::Value::record({{"isFirstRun", true}}));
    frames(2);
    lobby().userData = player;
    lobby().userHasLogined = true;
    lobby().dispatchLogicEvent("MSG_Socket_UserData", qor::Value::table());
    frames(2);
}

std::shared_ptr<qorFW::BasePage> ScreenTest::popup(const std::string& pageName) {
    return gBaseLogic->sceneManager->popUp(pageName);
}

// Gives up after 50 frames, five virtual seconds. The popup is looked up again after the entrance,
// so one that closed meanwhile gives false.
bool ScreenTest::waitForPopup(const std::string& pageName) {
    for (int i = 0; i < 50 && !popup(pageName); ++i) {
        clock_.frame(0.1);
    }
    clock_.advance(1.0);
    return popup(pageName) != nullptr;
}

// The middle is taken in the node's own space and then converted: a 100 by 40 node is touched at
// its (50, 20). No frame runs between down and up.
void ScreenTest::tap(const platform::Node& node) {
    const auto at =
        node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(at);
    touches.touchEnded(at);
}

void ScreenTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock_.frame(1.0 / 60);
    }
}

// Nothing is drawn on request here, so run frames after a change before comparing.
const platform::Image& ScreenTest::screen() const {
    return renderer_->frame();
}

std::string ScreenTest::golden(const std::string& name) {
    return testing_support::Snapshot::golden(name);
}

}  // namespace render_test
