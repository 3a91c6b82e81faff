// What the log shows of the lobby's traffic and records: sent frames, value dumps.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/OnlineParams.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

// The bytes of every sent frame the log shows byte for byte.
std::vector<std::string> hexDumpedFrames(const std::vector<std::string>& lines) {
    // The line break right after the colon tells a byte dump from the short form, which goes on
    // with a space and the request's name on the same line.
    constexpr std::string_view kHead = "send frame:\n";
    std::vector<std::string> frames;
    for (const auto& line : lines) {
        if (line.rfind(kHead, 0) != 0) {
            continue;
        }
        std::istringstream hex(line.substr(kHead.size()));
        std::string frame;
        std::string pair;
        // Reads the dump back as blank-separated hex pairs: "41 42" becomes the two bytes "AB".
        // Text inside a frame can then be searched for as text.
        while (hex >> pair) {
            frame.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
        }
        frames.push_back(frame);
    }
    return frames;
}

// Raises the debug level for one test.
class DebugLevel {
  public:
    // The old level is saved before the new one is set, and the destructor brings it back even
    // when an ASSERT leaves the test early.
    explicit DebugLevel(int level) : saved_(app::DEBUG) { app::DEBUG = level; }
    ~DebugLevel() { app::DEBUG = saved_; }
    // A copy would restore the level a second time when it is destroyed.
    DebugLevel(const DebugLevel&) = delete;
    DebugLevel& operator=(const DebugLevel&) = delete;

  private:
    int saved_;
};

using LobbyLog = LobbyTest;

TEST_F(LobbyLog, WithTracesOnTheTicketLoginIsShownByItsNameAndLengthOnly) {
    const DebugLevel traces(3);
    session();
    login();
    const auto frames = hexDumpedFrames(log_.lines());
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(frames.empty()) << "the handshake's pings are shown byte for byte";
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.find(kTicket), std::string::npos);
    }
    EXPECT_TRUE(log_.contains("send frame: pt_cl_verify_ticket_req, "));
    // The loop above covers the ticket hidden in hex; this covers it as plain text in any log
    // line.
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(LobbyLog, DumpsFollowTheDistributionFlagAndItsOnlineSwitch) {
    const auto dumped = [this] {
        // The log is cleared first and compared as a whole, so one extra line counts as a failure
        // just like a missing one.
        log_.clear();
        qorFW::var_dump(5);
        return log_.lines() == std::vector<std::string>{"5\r\n"};
    };
    EXPECT_FALSE(dumped()) << "the build's flag is false";
    const auto params = std::make_shared<moduleMarvessaLobby::OnlineParams>(
        gBaseLogic->KDPluginManager, gBaseLogic->packageName);
    // The parameters are handed in as if they had been fetched, so the switch is tested without a
    // request.
    params->getFunctionStatus(Value::record({{"ver_code", 7}, {"enableDump", 1}}), {});
    EXPECT_TRUE(dumped());
    params->getFunctionStatus(Value::record({{"ver_code", 7}, {"enableDump", 0}}), {});
    EXPECT_FALSE(dumped());
    gBaseLogic->KDPluginManager->distributions.set("enableDump", Value());
    EXPECT_TRUE(dumped()) << "a missing flag leaves dumps on";
    // Comes last, because the flag checks before it reach the distributions through this manager.
    gBaseLogic->KDPluginManager.reset();
    EXPECT_TRUE(dumped()) << "before the plugin manager exists dumps are on";
}

}  // namespace
}  // namespace lobby_tests
