#include "roads/LocalServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/LocalSettings.h"

namespace roads_test {
namespace {

namespace fs = std::filesystem;

// How long a service may take to listen, in real time, on a loaded machine.
constexpr double kStartSeconds = 20;

constexpr const char* kScenario = "tools/lobby-peer/scenario.json";
constexpr const char* kRoutesFolder = "tools/web-services";
constexpr const char* kRoutes = "routes.json";
constexpr const char* kSettings = "res/baseRes/settings.json";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LocalServices::LocalServices(const std::string& folder)
    : folder_(folder), settingsFile_(folder + "/settings.json") {
    lobby_ = ServiceProcess::start("lobby-peer", {ROADS_LOBBY_PEER, "--port", "0", kScenario},
                                   folder_ + "/lobby-peer.log", kStartSeconds);
    const std::string routes = freePortRoutes();
    if (!routes.empty()) {
        web_ = ServiceProcess::start("web-services", {ROADS_WEB_SERVICES, routes},
                                     folder_ + "/web-services.log", kStartSeconds);
    }
    // The lobby's room servers open after it says it listens: by now they have, or it has
    // ended.
    if (lobby_ && !lobby_->running()) {
        ADD_FAILURE() << "the lobby peer ended:\n" << lobby_->output();
        lobby_.reset();
    }
    if (!started()) {
        return;
    }
    const std::string webBase = "http://127.0.0.1:" + std::to_string(web_->port()) + "/";
    if (!testing_support::writeMovedSettings(kSettings, settingsFile_, webBase,
                                             std::to_string(lobby_->port()))) {
        ADD_FAILURE() << kSettings << " cannot be read";
        web_.reset();
    }
}

std::string LocalServices::freePortRoutes() const {
    const fs::path links = fs::path(folder_) / "web-services";
    std::error_code error;
    fs::create_directories(links, error);
    for (const auto& entry : fs::directory_iterator(kRoutesFolder, error)) {
        if (entry.path().filename() != kRoutes) {
            fs::create_symlink(fs::absolute(entry.path()), links / entry.path().filename(), error);
        }
    }
    const qor::JsonRead table = qor::fromJson(readText(fs::path(kRoutesFolder) / kRoutes));
    if (error || !table.ok || !table.value.isTable()) {
        ADD_FAILURE() << "the web services' route table cannot be read from " << kRoutesFolder;
        return {};
    }
    qor::Value moved = table.value;
    moved["port"] = 0;
    const std::string path = (links / kRoutes).string();
    std::ofstream(path) << qor::toJson(moved).text;
    return path;
}

std::string LocalServices::output() const {
    std::string text;
    for (const auto* service : {lobby_.get(), web_.get()}) {
        if (service != nullptr) {
            text += service->output();
        }
    }
    return text;
}

}  // namespace roads_test
