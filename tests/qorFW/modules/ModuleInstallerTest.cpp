#include "qorFW/ModuleInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Crypto.h"
#include "platform/storage/Files.h"
#include "qorFW/ModuleMount.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TestClock.h"
#include "support/TestPackage.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using qor::Value;
using qorFW::ModuleInstaller;
using qorFW::ModuleMount;
using testing_support::TestPackage;
using testing_support::ZipBuilder;

class ModuleInstallerTest : public ::testing::Test {
  protected:
    ModuleInstallerTest() { fs::create_directories(game_ + "script"); }

    // A package fetched into the cache, as the downloader leaves it.
    Value fetched(const std::string& name, const TestPackage& content, int type) {
        const std::string cache = folder_.file("download/" + name + ".zip");
        fs::create_directories(folder_.file("download"));
        std::ofstream(cache, std::ios::binary) << content.bytes;
        Value record = Value::record(
            {{"v", content.md5}, {"type", type}, {"ext", name}, {"unzipFileName", cache}});
        if (type == 0) {
            record["codeTarget"] = game_ + name + "/" + name + ".zip";
        } else {
            record["targetPath"] = game_ + name + "/";
            fs::create_directories(game_ + name);
        }
        return record;
    }

    void install(const Value& packages, ModuleInstaller::Options options = {}) {
        ModuleInstaller::install(
            owner_, 103, packages, options,
            [this](const std::string& package, const std::string& token) {
                tokens_[package] = token;
            },
            [this](const Value& result) { result_ = result; });
        pump_.until([this] { return !result_.isNil(); }, "the install");
    }

    testing_support::LogCapture log_;
    testing_support::WritableFolder folder_;
    testing_support::TestClock clock_;
    testing_support::Pump pump_{clock_};
    std::shared_ptr<int> owner_ = std::make_shared<int>();
    const std::string game_ = folder_.file("game/miniGameDownload103/");
    std::map<std::string, std::string> tokens_;
    Value result_;
    TestPackage script_ =
        TestPackage::fromZip(ZipBuilder().file("schema/moduleTiny.json", R"({"packetDefine":{}})"));
    TestPackage images_ = TestPackage::fromZip(ZipBuilder().file("images/tiny.png", "PNG"));
};

TEST_F(ModuleInstallerTest, CodeIsCopiedAndResourcesUnpackedThenTokensWritten) {
    install(Value::record(
        {{"script", fetched("script", script_, 0)}, {"images", fetched("images", images_, 1)}}));
    EXPECT_EQ(result_["ret"], Value(0));
    EXPECT_EQ(result_["code"], Value(game_ + "script/script.zip"));
    EXPECT_EQ(result_["resDir"], Value(game_ + "images/"));
    EXPECT_EQ(*platform::crypto::md5FileHex(game_ + "script/script.zip"), script_.md5);
    EXPECT_TRUE(fs::exists(game_ + "images/images/tiny.png"));
    EXPECT_EQ(tokens_, (std::map<std::string, std::string>{{"script", script_.md5},
                                                           {"images", images_.md5}}));
}

TEST_F(ModuleInstallerTest, AnArchiveThatClimbsOutIsNotInstalled) {
    const TestPackage climbing =
        TestPackage::fromZip(ZipBuilder().file("images/a.png", "a").file("../../x", "escaped"));
    install(Value::record(
        {{"script", fetched("script", script_, 0)}, {"images", fetched("images", climbing, 1)}}));
    EXPECT_EQ(result_["ret"], Value(-11));
    EXPECT_EQ(result_["msg"], Value(ModuleInstaller::kInstallFailedMsg));
    EXPECT_EQ(result_["gameId"], Value(103));
    EXPECT_FALSE(tokens_.count("images"));
    EXPECT_FALSE(fs::exists(folder_.file("game/x")));
    EXPECT_FALSE(fs::exists(game_ + "images/images/a.png"));
}

TEST_F(ModuleInstallerTest, AMissingDownloadEndsTheInstallWithItsTokenUnchanged) {
    Value script = fetched("script", script_, 0);
    fs::remove(script["unzipFileName"].asText());
    install(Value::record({{"script", script}}));
    EXPECT_EQ(result_["ret"], Value(-11));
    EXPECT_EQ(result_["msg"], Value("下载文件失败"));
    EXPECT_TRUE(tokens_.empty());
}

TEST_F(ModuleInstallerTest, AFileChangedSinceTheDownloadIsNotInstalled) {
    Value images = fetched("images", images_, 1);
    std::ofstream(images["unzipFileName"].asText(), std::ios::app) << "tampered";
    install(Value::record({{"images", images}}));
    EXPECT_EQ(result_["ret"], Value(-11));
    EXPECT_TRUE(tokens_.empty());
}

TEST_F(ModuleInstallerTest, APrivateRoomInstallClearsThePackageFolderFirst) {
    fs::create_directories(game_ + "images/images");
    std::ofstream(game_ + "images/images/stale.png") << "old";
    install(Value::record({{"images", fetched("images", images_, 1)}}), {true});
    EXPECT_EQ(result_["ret"], Value(0));
    EXPECT_FALSE(fs::exists(game_ + "images/images/stale.png"));
    EXPECT_TRUE(fs::exists(game_ + "images/images/tiny.png"));
}

TEST_F(ModuleInstallerTest, AnInstalledCodePackageMountsOnlyWithItsToken) {
    install(Value::record({{"script", fetched("script", script_, 0)}}));
    const std::string code = result_["code"].asText();
    std::optional<bool> mounted;
    const auto record = [&](bool ok) { mounted = ok; };
    ModuleMount::mount(owner_, code, "0123456789abcdef0123456789abcdef", record);
    pump_.until([&] { return mounted.has_value(); }, "the refused mount");
    EXPECT_EQ(mounted, false);
    EXPECT_FALSE(platform::Files::shared().fullPathFor("schema/moduleTiny.json").has_value());

    mounted.reset();
    ModuleMount::mount(owner_, code, script_.md5, record);
    pump_.until([&] { return mounted.has_value(); }, "the mount");
    EXPECT_EQ(mounted, true);
    EXPECT_EQ(ModuleMount::packageName(code), "script");
    EXPECT_EQ(platform::Files::shared().fullPathFor("schema/moduleTiny.json"),
              game_ + "script/script/schema/moduleTiny.json");
}

TEST_F(ModuleInstallerTest, OnlyAnInstalledCodePackageIsMounted) {
    for (const std::string& code : {std::string("/etc/x/script.zip"), game_ + "script/a b.zip",
                                    game_ + "script/script.txt", std::string("preinstalled")}) {
        SCOPED_TRACE(code);
        std::optional<bool> mounted;
        ModuleMount::mount(owner_, code, script_.md5, [&](bool ok) { mounted = ok; });
        pump_.until([&] { return mounted.has_value(); }, "the refusal");
        EXPECT_EQ(mounted, false);
    }
}

}  // namespace
