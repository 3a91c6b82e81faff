/*
 * Checks how an app's built-in settings are combined with a JSON file, and how that file is
 * chosen. chooseFile picks a path from the command line, the environment or a fallback; load lays
 * the file's members over the defaults; install makes the result the shared one. A file that
 * cannot be used leaves the defaults in force and file() empty. The log is read as well, since it
 * must name problems without quoting values from the file.
 */
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::Settings;

namespace {

// Sets or clears QOR_SETTINGS for one test, then puts the old value back.
class EnvironmentValue {
  public:
    // The old value is copied into old_ before set runs, because the pointer from getenv may no
    // longer be valid once the variable changes.
    explicit EnvironmentValue(const char* value) {
        const char* old = std::getenv(Settings::kEnvironment);
        if (old != nullptr) {
            old_ = old;
        }
        set(value);
    }
    // An empty old_ means the variable did not exist, so it is removed again; a variable that was
    // set but empty comes back as empty.
    ~EnvironmentValue() { set(old_ ? old_->c_str() : nullptr); }
    // A copy would put the old value back a second time, perhaps in the middle of another test.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    // A null pointer stands for no variable at all, which setenv cannot express, so that case goes
    // to unsetenv.
    static void set(const char* value) {
        if (value == nullptr) {
            ::unsetenv(Settings::kEnvironment);
        } else {
            ::setenv(Settings::kEnvironment, value, 1);
        }
    }
    std::optional<std::string> old_;
};

// The nested hosts record is there for merging below the top level, the number and the boolean for
// the checks on kinds.
qor::Value builtIn() {
    return qor::Value::record({
        {"lobbyHost", "lobby.example.com"},
        {"lobbyPort", 8800},
        {"payKey", "DEFAULT-PAY-KEY"},
        {"hosts",
         qor::Value::record({{"login", "login.example.com"}, {"mall", "mall.example.com"}})},
        {"debug", false},
    });
}

class SettingsTest : public ::testing::Test {
  protected:
    // Returns the path only after the temporary stream has closed the file, so the result can go
    // straight into load.
    std::string write(const std::string& content) const {
        std::ofstream(dir_.file("settings.json"), std::ios::trunc) << content;
        return dir_.file("settings.json");
    }

    testing_support::TempDir dir_;
    testing_support::LogCapture log_;
};

}  // namespace

TEST_F(SettingsTest, TheFileIsLaidOverTheDefaults) {
    const qor::Value defaults = builtIn();
    const auto path = write(R"({
        "lobbyHost": "10.0.0.2",
        "payKey": "FILE-PAY-KEY",
        "hosts": {"mall": "mall.test"},
        "salt": "FILE-SALT"
    })");
    const Settings settings = Settings::load(defaults, path);
    EXPECT_EQ(settings.file(), path);
    EXPECT_EQ(settings.get("lobbyHost"), qor::Value("10.0.0.2"));
    EXPECT_EQ(settings.get("lobbyPort"), qor::Value(8800));
    EXPECT_EQ(settings.get("payKey"), qor::Value("FILE-PAY-KEY"));
    EXPECT_EQ(settings.get("hosts")["mall"], qor::Value("mall.test"));
    // Records merge member by member: the file's hosts has only mall, so login is still the
    // default. Replacing the whole record would lose it.
    EXPECT_EQ(settings.get("hosts")["login"], qor::Value("login.example.com"));
    // A key the defaults do not know is taken from the file as it is.
    EXPECT_EQ(settings.get("salt"), qor::Value("FILE-SALT"));
    EXPECT_TRUE(settings.get("missing").isNil());
    // The app's defaults stay as they were.
    EXPECT_EQ(defaults["hosts"]["mall"], qor::Value("mall.example.com"));
    EXPECT_EQ(defaults["payKey"], qor::Value("DEFAULT-PAY-KEY"));
    // Both secrets in the file start with FILE-, so this one search covers payKey and salt.
    EXPECT_EQ(log_.text().find("FILE-"), std::string::npos) << log_.text();
}

TEST_F(SettingsTest, AMemberOfTheWrongKindKeepsItsDefault) {
    const auto path = write(R"({"lobbyPort": "8801", "hosts": "none", "debug": true})");
    const Settings settings = Settings::load(builtIn(), path);
    // The file has the text "8801" where the default is a number, so 8800 stays. Only that member
    // is refused: debug, a boolean on both sides, still takes the file's value.
    EXPECT_EQ(settings.get("lobbyPort"), qor::Value(8800));
    EXPECT_EQ(settings.get("hosts")["login"], qor::Value("login.example.com"));
    EXPECT_TRUE(settings.get("debug").isTrue());
    EXPECT_TRUE(log_.contains("lobbyPort has the wrong kind"));
    // The message names the key but must not quote the refused value.
    EXPECT_EQ(log_.text().find("8801"), std::string::npos) << log_.text();
}

TEST_F(SettingsTest, AMissingOrBrokenFileGivesTheDefaultsAndSaysSo) {
    // One text is cut short, one is empty, and two are valid JSON without an object at the top.
    // None of them may contribute even a single member.
    const std::string broken[] = {
        R"({"payKey": "FILE-PAY-KEY", )",
        R"(["FILE-PAY-KEY"])",
        R"("FILE-PAY-KEY")",
        "",
    };
    for (const auto& content : broken) {
        log_.clear();
        const Settings settings = Settings::load(builtIn(), write(content));
        EXPECT_EQ(settings.get("payKey"), qor::Value("DEFAULT-PAY-KEY")) << content;
        EXPECT_TRUE(settings.file().empty()) << content;
        EXPECT_TRUE(log_.contains("the built-in defaults are used")) << content;
        EXPECT_EQ(log_.text().find("FILE-"), std::string::npos) << log_.text();
    }
    log_.clear();
    const Settings missing = Settings::load(builtIn(), dir_.file("none.json"));
    EXPECT_EQ(missing.get("lobbyHost"), qor::Value("lobby.example.com"));
    EXPECT_TRUE(log_.contains("cannot read " + dir_.file("none.json")));
}

TEST_F(SettingsTest, TheOptionBeatsTheEnvironmentWhichBeatsTheBuiltInFile) {
    // Only the returned strings are compared, so none of these paths has to exist.
    const std::string fallback = "res/baseRes/settings.json";
    {
        // The variable may be set where the tests run, and would then win over the fallback.
        EnvironmentValue unset(nullptr);
        EXPECT_EQ(Settings::chooseFile({"lobby-client"}, fallback), fallback);
        // An option with nothing after the equals sign counts as not given.
        EXPECT_EQ(Settings::chooseFile({"lobby-client", "--settings="}, fallback), fallback);
        EXPECT_EQ(Settings::chooseFile({"lobby-client", "--settings=/a.json"}, fallback),
                  "/a.json");
        // When the option is repeated, the last one wins.
        EXPECT_EQ(Settings::chooseFile({"--settings=/a.json", "--settings=/b.json"}, fallback),
                  "/b.json");
        // The whole prefix with both dashes and the equals sign has to match, so neither near miss
        // is taken as the option.
        EXPECT_EQ(Settings::chooseFile({"--settingsx=/a.json", "settings=/a"}, fallback), fallback);
    }
    {
        EnvironmentValue set("/env.json");
        EXPECT_EQ(Settings::chooseFile({"lobby-client"}, fallback), "/env.json");
        EXPECT_EQ(Settings::chooseFile({"--settings=/a.json"}, fallback), "/a.json");
    }
    {
        // An empty variable is treated like a missing one.
        EnvironmentValue empty("");
        EXPECT_EQ(Settings::chooseFile({}, fallback), fallback);
    }
}

TEST_F(SettingsTest, AFileNamedByTheEnvironmentIsRead) {
    const auto path = write(R"({"lobbyHost": "env.host"})");
    EnvironmentValue set(path.c_str());
    const Settings settings = Settings::load(builtIn(), Settings::chooseFile({}, "none.json"));
    EXPECT_EQ(settings.get("lobbyHost"), qor::Value("env.host"));
}

TEST_F(SettingsTest, TheShippedFileIsAnEmptyObject) {
    // Tests run in the tests folder; the resource root is its sibling.
    const Settings settings =
        Settings::load(builtIn(), "../res/" + std::string(Settings::kDefaultFile));
    // The defaults would look the same if the file were missing; a filled file() shows that it was
    // found and parsed.
    EXPECT_FALSE(settings.file().empty());
    EXPECT_EQ(settings.get("payKey"), qor::Value("DEFAULT-PAY-KEY"));
}

TEST_F(SettingsTest, InstalledSettingsAreShared) {
    Settings::install(Settings::load(builtIn(), write(R"({"lobbyPort": 9})")));
    EXPECT_EQ(Settings::shared().get("lobbyPort"), qor::Value(9));
    // The shared settings outlive this test, so empty ones are put back for those that run after
    // it.
    Settings::install(Settings());
    EXPECT_TRUE(Settings::shared().get("lobbyPort").isNil());
}
