// Start-up of the desktop client to the lobby (gBaseLogic in stateInLobby) against a local lobby
// server and local web services in this process, from the app's entry, on the virtual clock: the
// delays the client waits out by design (the desktop session's 2 s, the 0.5 s before the session
// login, the timers of the screens) pass as virtual time and cost no wall time; the network and
// all the work are real. Reported next to the start of a process alone (this program started
// again with --process-start-only, which returns at once), and with the peak resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/StageReset.h"
#include "app/main_entry.h"
#include "buildGlobals/config.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/net/Http.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"
#include "support/LobbyPeer.h"
#include "support/LocalSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace {

using qor::Value;

constexpr std::string_view kProcessStartOnly = "--process-start-only";
// Virtual seconds after which a start-up counts as failed.
constexpr double kBound = 120;
constexpr double kFrame = 0.1;
constexpr int kNetworkWaitMs = 10;

Value nested(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = 999;
    return r;
}

Value ticketAnswer(const Value& request) {
    Value items = Value::table();
    items.push(nested({{"index_", 0}, {"num_", 52000}, {"name_", ""}, {"url_", ""}}));
    return Value::record(
        {{"opcode", "pt_lc_verity_ticket_ack"},
         {"ret_", 0},
         {"ply_lobby_data_", nested({{"ply_guid_", request["ply_guid_"]},
                                     {"nickname_", "本地玩家"},
                                     {"sex_", 1},
                                     {"money_", 52000},
                                     {"gift_", 0},
                                     {"param_2_", 0}})},
         {"ply_status_", nested({{"ply_status_", 0}, {"game_id_", 0}, {"game_server_id_", 0}})},
         {"ply_items_", items},
         {"ply_login_award2_", nested({{"today_", 0}, {"login_award_", Value::table()}})},
         {"ply_vip_",
          nested({{"level_", 0}, {"status_", 0}, {"remain_due_days_", 0}, {"login_award_", 0}})}});
}

// The local services of the run, shared by every start-up of the benchmark.
class LocalServices {
  public:
    LocalServices() {
        web_.reply("/official/web/get/online/param", 200,
                   R"({"ver_code":6,"mainPushGameID":108,"openTask":1})", "application/json");
        web_.reply("/official/web/get/smallgame/showlist", 200,
                   R"([{"game_id":108,"gameType":0,"game_module":"moduleMiniForest",)"
                   R"("game_name":"森林派对","displayName":"森林派对","version":"1",)"
                   R"("order":1,"version_files":{}}])",
                   "application/json");
        lobby_.onRequest("pt_cl_verify_ticket_req", [](const Value& request) {
            return std::vector<Value>{ticketAnswer(request)};
        });
        writeHost();
    }

    testing_support::LobbyPeer& lobby() { return lobby_; }
    const std::string& host() const { return host_; }
    const std::string& settings() const { return settings_; }

  private:
    void writeHost() {
        testing_support::writeLocalSettings(settings_, web_.url("/"), lobby_.portText());
        std::filesystem::create_directories(host_);
        std::ofstream(host_ + "/config.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>config</key><dict><key>noFirstAutoLogin</key><string>0</string></dict>"
               "</dict></plist>\n";
    }

    testing_support::TempDir dir_;
    testing_support::HttpPeer web_;
    testing_support::LobbyPeer lobby_;
    std::string host_ = dir_.file("host");
    std::string settings_ = dir_.file("settings.json");
};

LocalServices& services() {
    static LocalServices shared;
    return shared;
}

bool inLobby() {
    return gBaseLogic && gBaseLogic->currentState == Value(qorFW::BaseLogic::stateInLobby);
}

// One first start of the client, in a fresh writable folder, until it is in the lobby.
void startToLobby() {
    auto& local = services();
    testing_support::WritableFolder folder;
    testing_support::LogCapture quiet;
    testing_support::TestClock clock;
    app::resetStage(app::StageReset::Everything);
    platform::Device::shared().reset();
    app::installSettings({"--settings=" + local.settings()});
    platform::Files::shared().addSearchPath(local.host(), true);
    app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
    while (!inLobby()) {
        if (clock.now() > kBound) {
            throw std::runtime_error("the client did not reach the lobby");
        }
        // Real time is given only to web requests in flight; timers pass as virtual time.
        if (platform::Http::shared().pendingCount() > 0) {
            platform::Http::shared().waitForActivity(kNetworkWaitMs);
        }
        local.lobby().poll();
        clock.frame(kFrame);
    }
    app::resetStage(app::StageReset::Everything);
    platform::PluginProxy::install(nullptr);
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    platform::Director::shared().reset();
    platform::Device::shared().reset();
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StartupToLobby(benchmark::State& state) {
    services();
    const double before = peakResidentMegabytes();
    for (auto _ : state) {
        startToLobby();
    }
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["rss_before_MB"] = before;
}
BENCHMARK(BM_StartupToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

std::string ownPath() {
    std::array<char, 4096> path{};
    const auto length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
}

void BM_ProcessStartAlone(benchmark::State& state) {
    std::string self = ownPath();
    std::string flag(kProcessStartOnly);
    std::array<char*, 3> arguments{self.data(), flag.data(), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
            state.SkipWithError("cannot start a process");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
}
BENCHMARK(BM_ProcessStartAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == kProcessStartOnly) {
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
