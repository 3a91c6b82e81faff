#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CoreFixture.h"
#include "app/main_entry.h"
#include "buildGlobals/config.h"
#include "buildGlobals/version_control.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/ProtectedStorage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The desktop start as the executable runs it, with the desktop substitute of the plugin proxy.
class DesktopLoginTest : public core_tests::CoreFixture {
  protected:
    DesktopLoginTest() {
        writePluginList("com.qorvath.lobby.desktop.base", core_tests::standardPlugins());
        writeHostConfig({{"noFirstAutoLogin", "0"}});
        app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
    }
    ~DesktopLoginTest() override { platform::PluginProxy::install(nullptr); }
};

TEST_F(DesktopLoginTest, TheStartUsesTheBuildsServerAndTheSubstitute) {
    ASSERT_TRUE(gBaseLogic);
    EXPECT_EQ(app::PLUGIN_ENV, app::ENV_OFFICIAL);
    EXPECT_TRUE(gBaseLogic->socketConfig == app::SOCKET_CONFIGS[app::ENV_OFFICIAL]);
    EXPECT_TRUE(app::PRE_INSTALLED_VERSION.isTable());
    EXPECT_EQ(gBaseLogic->KDPluginManager->frameworkVersion, 14032812);
    EXPECT_EQ(gBaseLogic->packageName, "com.qorvath.lobby.desktop.base");
    EXPECT_TRUE(log_.contains("Load KD Plugin:SessionGuest"));
    EXPECT_TRUE(lobbyWasAsked("getFunctionStatus"));
}

TEST_F(DesktopLoginTest, AWholeLoginShowsNoTicket) {
    gBaseLogic->checkLogin();
    // The plugin manager asks the substitute half a second later; it answers 2 s after that.
    clock_.advance(2.4);
    EXPECT_FALSE(gBaseLogic->onLogining);
    clock_.advance(0.1);
    ASSERT_TRUE(gBaseLogic->onLogining);
    const qor::Value user = gBaseLogic->lobbyLogic->userData;
    const std::string ticket = user["ply_ticket_"].toText();
    ASSERT_EQ(ticket.size(), 32u);
    // The lobby connection is asked for the build's server, untouched by the substitute.
    EXPECT_TRUE(gBaseLogic->lobbyLogic->lobbySocket);
    EXPECT_TRUE(gBaseLogic->socketConfig == app::SOCKET_CONFIGS[app::ENV_OFFICIAL]);

    EXPECT_EQ(platform::ProtectedStorage::shared().get("ply_ticket_"), ticket);
    EXPECT_FALSE(platform::Preferences::shared().has("ply_ticket_"));
    EXPECT_EQ(fileText(platform::Preferences::shared().path()).find(ticket), std::string::npos);
    EXPECT_FALSE(log_.text().empty());
    EXPECT_EQ(log_.text().find(ticket), std::string::npos);
    EXPECT_EQ(log_.text().find(ticket.substr(0, 12)), std::string::npos);
}

}  // namespace
