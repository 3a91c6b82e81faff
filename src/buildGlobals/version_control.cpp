/*
 * Holds the built-in module list and publishes it, by game id, in the form the current platform
 * needs. version_control() and preLoadMiniGame() each set their own global and do not depend on
 * each other's order.
 */
#include "buildGlobals/version_control.h"

#include <array>
#include <string_view>

#include "platform/device/Device.h"

namespace app {
namespace {

struct PreInstalled {
    int gameId;
    std::string_view resDir;
    std::string_view version;
};

constexpr std::array<PreInstalled, 11> kDesktopModules = {{
    {10, "res/moduleDdzRes", "1.0.0.5"},
    {11, "res/moduleZJHRes", "1.0.0.3"},
    {54, "res/moduleTexasPokerRes", "1.0.0.1"},
    {101, "res/moduleYaoRes", "2.0.2.7"},
    {103, "res/moduleBlackJackRes", "1.0.1.7"},
    {104, "res/moduleDeZhouRes", "1.0.1.6"},
    {108, "res/moduleMiniForestRes", "1"},
    {111, "res/moduleMiniWRFruitRes", "2.2.3"},
    {114, "res/moduleMiniWaterMarginRes", "1.0.1.7"},
    {115, "res/moduleMiniFishingRes", "1.6.1"},
    {118, "res/moduleMiniBenzBMWRes", "1.7.1"},
}};

}  // namespace

qor::Value PRE_INSTALLED_MINIGAME;
qor::Value PRE_INSTALLED_VERSION;

void version_control() {
    PRE_INSTALLED_VERSION = qor::Value::table();
}

void preLoadMiniGame() {
    const auto& device = platform::Device::shared();
    if (device.isIos()) {
        PRE_INSTALLED_MINIGAME = qor::Value::table();
        return;
    }
    if (device.isAndroid()) {
        // Returns without assigning, so the global keeps what it held before, unlike the empty
        // table set for iOS.
        return;
    }
    qor::Value modules = qor::Value::table();
    for (const auto& module : kDesktopModules) {
        // Game 108, for example, becomes the record {code "preinstalled", resDir
        // "res/moduleMiniForestRes", version "1"} under key 108.
        modules.set(module.gameId, qor::Value::record({{"code", "preinstalled"},
                                                       {"resDir", module.resDir},
                                                       {"version", module.version}}));
    }
    PRE_INSTALLED_MINIGAME = modules;
}

}  // namespace app
