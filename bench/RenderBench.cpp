// Drawing one frame of the lobby scene on one core: the real screen, opened through the lobby
// logic over the app's resources (layout documents; the pictures are placeholders) with the
// header filled from a player record, at the design size 640 x 1136 and at the size of a window
// fitted to a 768-pixel-high screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StageReset.h"
#include "app/gap.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/core/Log.h"
#include "platform/device/PluginProxy.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"

namespace {

using qor::Value;

constexpr double kFrame = 1.0 / 60;

// The client's controller and lobby over the app's resources, in a writable folder of its own,
// the texts measured with the font they are drawn with; all put away at the end.
class Lobby {
  public:
    Lobby()
        : folder_(std::filesystem::temp_directory_path() /
                  ("render-bench-" + std::to_string(getpid()))),
          glyphs_(platform::FreeTypeTextMetrics::open(
              platform::FreeTypeTextMetrics::defaultFontPath())) {
        platform::Log::setConsoleEnabled(false);
        platform::Files::shared().setWritablePath(folder_.string());
        platform::TextMetrics::install(glyphs_);
        app::resetStage(app::StageReset::Everything);
        const auto root = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path();
        for (const auto folder : app::RES_LOAD_PRE_PATH) {
            platform::Files::shared().addSearchPath((root / folder).string());
        }
        app::loadConfig();
        platform::PluginProxy::install(std::make_shared<app::gap>());
        qorFW::init();
        moduleMarvessaLobby::LobbyLogic::install();
        gBaseLogic = std::make_shared<qorFW::BaseLogic>();
        gBaseLogic->init();
        gBaseLogic->initPluginManager();
        gBaseLogic->KDPluginManager->loadPlugins();
        moduleMarvessaLobby::pages::registerLobbyScreens();
    }
    ~Lobby() {
        app::resetStage(app::StageReset::Everything);
        qorFW::ccb.clear();
        qorFW::PageRegistry::shared().clear();
        platform::PluginProxy::install(nullptr);
        platform::Director::shared().reset();
        platform::TextMetrics::install(nullptr);
        platform::Log::setConsoleEnabled(true);
        std::filesystem::remove_all(folder_);
    }
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    const std::shared_ptr<platform::FreeTypeTextMetrics>& glyphs() const { return glyphs_; }

    // The lobby scene of a logged-in player, its entrance played.
    static void open() {
        auto& lobby = *moduleMarvessaLobby::lobbyLogic();
        lobby.showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby.userData = Value::record(
            {{"ply_nickname_", "快乐的小明"},
             {"ply_lobby_data_", Value::record({{"money_", 1234567}})},
             {"ply_items_", Value::array({Value::record({{"index_", 56}, {"num_", 88}})})}});
        lobby.playerLevel = 12;
        lobby.dispatchLogicEvent("MSG_Socket_UserData", Value::table());
        frames(60);
    }

  private:
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::Director::shared().mainLoop(kFrame);
        }
    }

    std::filesystem::path folder_;
    std::shared_ptr<platform::FreeTypeTextMetrics> glyphs_;
};

void drawFrames(benchmark::State& state, const platform::Size& frame) {
    Lobby lobby;
    auto& director = platform::Director::shared();
    director.setFrameSize(frame);
    Lobby::open();
    if (!moduleMarvessaLobby::lobbyLogic()->lobbyScene) {
        state.SkipWithError("the lobby scene did not open");
        return;
    }
    platform::SoftwareRenderer renderer(lobby.glyphs());
    renderer.drawFrame(director);
    for (auto _ : state) {
        renderer.drawFrame(director);
        benchmark::DoNotOptimize(renderer.frame().data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RenderLobbySceneAtDesignSize(benchmark::State& state) {
    drawFrames(state, {640, 1136});
}
BENCHMARK(RenderLobbySceneAtDesignSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderLobbySceneInAFittedWindow(benchmark::State& state) {
    drawFrames(state, {389, 691});
}
BENCHMARK(RenderLobbySceneInAFittedWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
