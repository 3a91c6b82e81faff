#include "qorFW/BaseFunctions/Logging.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "buildGlobals/config.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "support/LogCapture.h"
#include "support/TableFileReader.h"
#include "support/TempDir.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace {

using qor::Value;
using namespace qorFW;

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Restores the build globals a test changes.
class GlobalsGuard {
  public:
    GlobalsGuard() : debug_(app::DEBUG), logFile_(app::superLogFile) {}
    ~GlobalsGuard() {
        app::DEBUG = debug_;
        app::superLogFile = logFile_;
    }

  private:
    int debug_;
    std::string logFile_;
};

TEST(Logging, FormatTextFillsConversionsSafely) {
    const Value table = Value::table();
    struct Case {
        const char* format;
        std::vector<Value> values;
        std::string result;
    };
    const Case cases[] = {
        {"plain text", {}, "plain text"},
        {"%s and %s", {}, "%s and %s"},
        {"request %s returns %d", {"http://a/b", 404}, "request http://a/b returns 404"},
        {"%02d:%02d", {7, 5.9}, "07:05"},
        {"%0.2f", {2.5}, "2.50"},
        {"%x %X", {255, 255}, "ff FF"},
        {"%d", {"12"}, "12"},
        {"%d", {"abc"}, "abc"},
        {"%s", {Value()}, "nil"},
        {"%s|%s", {true, 1.5}, "true|1.5"},
        {"%5s|%-5s|%.2s", {"ab", "cd", "efgh"}, "   ab|cd   |ef"},
        {"100%% sure", {}, "100% sure"},
        {"%s %s", {"one"}, "one %s"},
        {"%n%p%s", {"x"}, "%n%px"},
        {"%999d", {1}, "%999d"},
        {"%", {1}, "%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatText(c.format, c.values), c.result) << c.format;
    }
    EXPECT_EQ(formatText("%s", std::vector<Value>{table}).rfind("table: 0x", 0), 0U);
}

TEST(Logging, GetLogNamesTheLevelInUpperCase) {
    testing_support::LogCapture log;
    EXPECT_EQ(getLog("info", "x %d", 1), "[INFO] x 1");
    EXPECT_EQ(getLog("ERR", "y"), "[ERR] y");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Logging, EchoLinesReachTheConsoleWithSecretsMasked) {
    GlobalsGuard globals;
    app::superLogFile.clear();
    testing_support::LogCapture log;
    echoInfo("login with %s", "ticket=abc123&pid=7");
    echoError("bad %d", 3);
    ASSERT_GE(log.lines().size(), 3U);
    EXPECT_EQ(log.lines()[0], "[INFO] login with ticket=***&pid=7");
    EXPECT_EQ(log.lines()[1], "[ERR] bad 3");
    EXPECT_EQ(log.lines()[2].rfind("stack traceback:", 0), 0U);
}

TEST(Logging, VerboseLinesNeedDebugThree) {
    GlobalsGuard globals;
    testing_support::LogCapture log;
    app::DEBUG = 2;
    echoVerb("hidden %d", 1);
    EXPECT_TRUE(log.lines().empty());
    app::DEBUG = 3;
    echoVerb("shown %d", 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"shown 1"});
}

TEST(Logging, AWaitingCallSaysSoOnceARunWithoutATrace) {
    testing_support::LogCapture log;
    echoNotYet("LobbyLogic:quickBeginMiniGame", "106");
    echoNotYet("LobbyLogic:quickBeginMiniGame", "108");
    echoNotYet("LobbyLogic:reConnectGame");
    echoNotYet("LobbyLogic:reConnectGame");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[INFO] LobbyLogic:quickBeginMiniGame is not available yet (106)",
                               "[INFO] LobbyLogic:reConnectGame is not available yet"}));
}

TEST(Logging, NothingIsWrittenToAFileWhileTheLogFileIsUnset) {
    GlobalsGuard globals;
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    app::superLogFile.clear();
    echoInfo("one");
    echoError("two");
    echoLogFile("three");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(log.contains("[INFO] one"));
    EXPECT_TRUE(log.contains("[ERR] two"));
}

TEST(Logging, LogFileHoldsEveryEntryInOrderWithTheTime) {
    GlobalsGuard globals;
    testing_support::TestClock clock;
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    clock.clock().setWallSeconds(1767225600.7);
    app::superLogFile = dir.file("run.log");
    echoInfo("first %d", 1);
    echoInfo("password=%s", "hunter2");
    echoError("broken");
    echoVerb("never in the file");
    const std::string text = readAll(app::superLogFile);
    const std::string head =
        "1767225600:[INFO] first 1\n"
        "1767225600:[INFO] password=***\n"
        "1767225600:[ERR] broken\n"
        "1767225600:stack traceback:";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("never"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST(Logging, TwoStartsWriteTwoFiles) {
    GlobalsGuard globals;
    testing_support::TestClock clock;
    testing_support::WritableFolder folder;
    testing_support::LogCapture log;
    // What the start-up of a new run does when the preference superLog is true.
    const auto start = [&](double seconds) {
        app::superLogFile.clear();
        clock.clock().setWallSeconds(seconds);
        const std::string logFolder = platform::Files::shared().writablePath() + "/log/";
        ASSERT_TRUE(checkDirOK(logFolder));
        app::superLogFile = logFolder + std::to_string(static_cast<long long>(seconds)) + ".log";
        echoInfo("started");
    };
    start(1767225600);
    start(1767225601);
    EXPECT_EQ(readAll(folder.file("log/1767225600.log")), "1767225600:[INFO] started\n");
    EXPECT_EQ(readAll(folder.file("log/1767225601.log")), "1767225601:[INFO] started\n");
}

TEST(Logging, AnUnopenableLogFileCostsOnlyAConsoleNotice) {
    GlobalsGuard globals;
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    app::superLogFile = dir.file("missing/folder.log");
    echoInfo("lost");
    EXPECT_TRUE(log.contains("where is the file?" + app::superLogFile));
    EXPECT_TRUE(log.contains("[INFO] lost"));
}

std::vector<std::string> dumpWrites(const Value& value, int depth = 2) {
    testing_support::LogCapture log;
    var_dump(value, depth);
    return log.lines();
}

TEST(Logging, VarDumpLayout) {
    using Writes = std::vector<std::string>;
    EXPECT_EQ(dumpWrites(5), Writes{"5\r\n"});
    EXPECT_EQ(dumpWrites(Value::table()), (Writes{"\r\n", "{\r\n", "},\r\n"}));
    const Value inner = Value::record({{"x", 1}});
    const Value record = Value::record({{"b", "two"}, {"a", inner}, {"c", true}});
    EXPECT_EQ(dumpWrites(record, 0), Writes{"\r\n"});
    const Writes depth1 = dumpWrites(record, 1);
    ASSERT_EQ(depth1.size(), 9U);
    EXPECT_EQ(depth1[4], "    a = ");
    EXPECT_EQ(depth1[5].rfind("table: 0x", 0), 0U);
    EXPECT_EQ(dumpWrites(record),
              (Writes{"\r\n", "{\r\n", "    b = ", "two\r\n", "    a = ", "    \r\n", "    {\r\n",
                      "        x = ", "1\r\n", "    },\r\n", "    c = ", "true\r\n", "},\r\n"}));
}

TEST(Logging, VarDumpMasksSecretsAndStopsAtATableBeingDumped) {
    Value record = Value::record({{"ply_ticket_", "T0PSECRET"}, {"name", "bob"}});
    record["self"] = record;
    const auto writes = dumpWrites(record, 50);
    std::string all;
    for (const auto& w : writes) {
        all += w;
    }
    EXPECT_EQ(all.find("T0PSECRET"), std::string::npos);
    EXPECT_NE(all.find("    ply_ticket_ = ***\r\n"), std::string::npos);
    EXPECT_NE(all.find("    self = table: 0x"), std::string::npos);
    record["self"] = Value();
}

TEST(Logging, SubVarDumpNamesKinds) {
    EXPECT_EQ(sub_var_dump(true), "true  (boolean)\r\n");
    const Value record = Value::record({{"n", 2.5}, {"t", Value::record({{"s", "x"}})}});
    EXPECT_EQ(sub_var_dump(record),
              "(table)\r\n{\r\n    n = 2.5  (number)\r\n    t =     (table)\r\n    {\r\n"
              "        s = x  (string)\r\n    },\r\n},\r\n");
}

TEST(Logging, PrintxJoinsTextFormsWithTabs) {
    testing_support::LogCapture log;
    printx("a", 1, 2.5, true, Value());
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0], "a\t1\t2.5\ttrue\tnil\n");
}

TEST(Logging, PrintxTableListsEntriesAndStopsAtATableMetAgain) {
    testing_support::LogCapture log;
    const Value shared = Value::record({{"k", 1}});
    const Value table = Value::record(
        {{"n", -2.7}, {"s", "x"}, {"b", false}, {"first", shared}, {"again", shared}, {"z", 1}});
    printxTable(table);
    const std::vector<std::string> expected = {
        "n\t=\t-2\n", "s\t=\tx\n", "b\t=\tfalse\n", "first\t=\n", "k\t=\t1\n",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(Logging, TableWriteToFileReadsBackTheSameValues) {
    testing_support::WritableFolder dir;
    const Value table = Value::record({
        {"whole", 3},
        {"half", 2.5},
        {"fine", 1.234567},
        {"text", "say \"hi\"\\ \n\t\x01 中文"},
        {"flag", true},
        {"odd key", "v"},
        {"end", "reserved word key"},
        {"list", Value::array({1, "two", Value::record({{"deep", -7}})})},
    });
    const std::string path = dir.file("t.lua");
    ASSERT_TRUE(tableWriteToFile(path, "saved", table));
    const std::string text = readAll(path);
    EXPECT_EQ(text.rfind("saved={\n", 0), 0U);
    EXPECT_NE(text.find("whole=3,\n"), std::string::npos);
    EXPECT_NE(text.find("half=2.50,\n"), std::string::npos);
    EXPECT_NE(text.find("[1]=1,\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 14), "}\nreturn saved");
    const auto read = testing_support::readTableFile(text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.name, "saved");
    EXPECT_EQ(qor::Value(read.value["fine"].asNumber()), Value(1.234567));
    EXPECT_EQ(sub_var_dump(read.value, 5), sub_var_dump(table, 5));
}

TEST(Logging, TableWriteToFileWritesOnlyInsideTheWritableFolder) {
    testing_support::WritableFolder folder;
    testing_support::TempDir outside;
    testing_support::LogCapture log;
    EXPECT_FALSE(tableWriteToFile(outside.file("t.lua"), "t", Value::table()));
    EXPECT_FALSE(std::filesystem::exists(outside.file("t.lua")));
}

TEST(Logging, TableWriteToFileLeavesOutATableThatHoldsItself) {
    testing_support::LogCapture log;
    Value table = Value::record({{"a", 1}});
    table["me"] = table;
    std::ostringstream out;
    tableWriteToFile(out, table);
    EXPECT_EQ(out.str(), "{\na=1,\n}\n");
    EXPECT_TRUE(log.contains("holds itself"));
    table["me"] = Value();
}

}  // namespace
