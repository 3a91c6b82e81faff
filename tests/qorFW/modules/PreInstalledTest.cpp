#include <gtest/gtest.h>

#include "buildGlobals/version_control.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"

namespace modules_test {
namespace {

using qorFW::MiniGameRecords;

class PreInstalled : public ModulesTest {
  protected:
    PreInstalled() {
        app::PRE_INSTALLED_MINIGAME = Value();
        serveList("[]");
    }
    ~PreInstalled() override { app::PRE_INSTALLED_MINIGAME = Value(); }

    std::string marker() const {
        return platform::Preferences::shared().getText(qorFW::MiniGameManager::kPreInstallKey);
    }
};

TEST_F(PreInstalled, TheMiniGameManagerRecordsTheBuildsModulesOnce) {
    qor::miniGameManager->init();
    EXPECT_EQ(marker(), "installed");
    EXPECT_EQ(MiniGameRecords::code(10), "preinstalled");
    EXPECT_EQ(MiniGameRecords::version(10), "1.0.0.5");
    EXPECT_EQ(MiniGameRecords::resDir(103), "res/moduleBlackJackRes");
    MiniGameRecords::setVersion(10, "9");
    qor::miniGameManager->init();
    EXPECT_EQ(MiniGameRecords::version(10), "9");
    pump_.run(1.0);
}

TEST_F(PreInstalled, WithoutATableNothingIsWrittenAndOnIosOnlyTheMarker) {
    platform::Device::shared().setPlatformName(platform::Device::kAndroid);
    qor::miniGameManager->init();
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(MiniGameRecords::code(10), "");
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    qor::miniGameManager->init();
    EXPECT_EQ(marker(), "installed");
    EXPECT_EQ(MiniGameRecords::code(10), "");
    pump_.run(1.0);
}

TEST_F(PreInstalled, ThePrivateRoomManagerRestoresRecordsThatAreNotNewer) {
    MiniGameRecords::setVersion(10, "1.0.0.5");
    MiniGameRecords::setCode(10, "somewhere.zip");
    MiniGameRecords::setVersion(11, "9.0");
    MiniGameRecords::setCode(11, "newer.zip");
    qor::privateRoomManager->init();
    EXPECT_EQ(MiniGameRecords::code(10), "preinstalled");
    EXPECT_EQ(MiniGameRecords::code(11), "newer.zip");
    EXPECT_EQ(MiniGameRecords::code(101), "preinstalled");
    MiniGameRecords::reset(10);
    qor::privateRoomManager->init();
    EXPECT_EQ(MiniGameRecords::version(10), "1.0.0.5");
}

}  // namespace
}  // namespace modules_test
