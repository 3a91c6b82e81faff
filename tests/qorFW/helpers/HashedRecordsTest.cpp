#include "qorFW/BaseFunctions/HashedRecords.h"

#include <gtest/gtest.h>

#include "buildGlobals/config.h"
#include "platform/core/Crypto.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "support/LogCapture.h"
#include "support/WritableFolder.h"

namespace {

using qor::Value;
using namespace qorFW;

constexpr const char* kSalt = "k3y0salt0fixed017";

// A writable folder of its own, the fixed salt as the build's setting, the official environment.
class HashedRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::LogCapture quiet;
        platform::Settings::install(
            platform::Settings::load(Value::record({{"PUBLIC_KEY", kSalt}}), ""));
        app::PLUGIN_ENV = 0;
    }
    void TearDown() override {
        platform::Settings::install(platform::Settings());
        app::PLUGIN_ENV = 0;
    }

    testing_support::WritableFolder folder_;
};

TEST_F(HashedRecords, KeysAreGoldenAndTenHexCharacters) {
    EXPECT_EQ(localDataKey("bindphone"), "97c56ac234");
    EXPECT_EQ(localDataKey("CYCLETUISONG_"), "82811431da");
    app::PLUGIN_ENV = 1;
    EXPECT_EQ(localDataKey("bindphone"), "1f4a8e2d8a");
    for (const std::string& name :
         std::vector<std::string>{"", "x", std::string(1000, 'n'), "中文名"}) {
        const std::string key = localDataKey(name);
        EXPECT_EQ(key.size(), 10U);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
}

TEST_F(HashedRecords, SaltDefaultsToThePlaceholderSetting) {
    platform::Settings::install(platform::Settings());
    EXPECT_EQ(app::PUBLIC_KEY(), "placeholder0key17");
    EXPECT_EQ(localDataKey("bindphone"), "13519dce9b");
}

TEST_F(HashedRecords, ValueIsStoredAsBase64JsonAndReadsBackEqual) {
    const Value list = Value::array(
        {Value::record({{"pushNo", 3}, {"endTime", 1767225600}, {"text", "签到"}}), true});
    setLocalData("CYCLETUISONG_", list);
    // Flushed: a store read afresh from the file holds the record.
    platform::Preferences reread(platform::Preferences::shared().path());
    EXPECT_EQ(reread.getText("82811431da"),
              "W3sicHVzaE5vIjozLCJlbmRUaW1lIjoxNzY3MjI1NjAwLCJ0ZXh0Ijoi562+5YiwIn0sdHJ1ZV0=");
    const Value back = getLocalData("CYCLETUISONG_");
    ASSERT_TRUE(back.isTable());
    EXPECT_EQ(back[1]["pushNo"], Value(3));
    EXPECT_EQ(back[1]["endTime"], Value(1767225600));
    EXPECT_EQ(back[1]["text"], Value("签到"));
    EXPECT_EQ(back[2], Value(true));
    for (const Value& scalar : {Value(2.5), Value("text"), Value(false)}) {
        setLocalData("scalar", scalar);
        EXPECT_EQ(getLocalData("scalar"), scalar);
    }
}

TEST_F(HashedRecords, MissingRecordsReadAsMinusOne) {
    EXPECT_EQ(getLocalData("never stored"), Value(-1));
    EXPECT_EQ(getSingleLocalData("never stored"), Value(-1));
    setSingleLocalData("bindphone", "");
    EXPECT_EQ(getSingleLocalData("bindphone"), Value(-1));
}

TEST_F(HashedRecords, StoredTextThatIsNotJsonReadsAsNothing) {
    platform::Preferences::shared().setText(localDataKey("broken"),
                                            platform::crypto::base64Encode("{not json"));
    EXPECT_TRUE(getLocalData("broken").isNil());
    platform::Preferences::shared().setText(localDataKey("broken"), "%%%");
    EXPECT_TRUE(getLocalData("broken").isNil());
}

TEST_F(HashedRecords, EnvironmentsKeepTheirOwnRecords) {
    setSingleLocalData("bindphone", "13800138000");
    app::PLUGIN_ENV = 1;
    EXPECT_EQ(getSingleLocalData("bindphone"), Value(-1));
    app::PLUGIN_ENV = 0;
    EXPECT_EQ(getSingleLocalData("bindphone"), Value("13800138000"));
}

TEST_F(HashedRecords, LogLinesNameKeysNeverValues) {
    testing_support::LogCapture log;
    setSingleLocalData("bindphone", "13800138000");
    EXPECT_EQ(getSingleLocalData("bindphone"), Value("13800138000"));
    Value cyclic = Value::table();
    cyclic["me"] = cyclic;
    setLocalData("bad", cyclic);
    cyclic["me"] = Value();
    EXPECT_TRUE(log.contains("itemStr\t97c56ac234"));
    const std::string all = log.text();
    EXPECT_EQ(all.find("13800138000"), std::string::npos);
    EXPECT_EQ(all.find("MTM4MDAxMzgwMDA="), std::string::npos);
    EXPECT_TRUE(log.contains("nothing stored"));
}

}  // namespace
