#include "platform/device/NativeBridge.h"

#include <gtest/gtest.h>

#include "platform/device/DesktopNativeBridge.h"
#include "support/LogCapture.h"
#include "support/RecordingNativeBridge.h"

using platform::NativeBridge;
using testing_support::RecordingNativeBridge;

TEST(NativeBridge, TheDesktopStandInFailsEveryCallAndSaysSo) {
    testing_support::LogCapture log;
    bool calledBack = false;
    const auto result = NativeBridge::current().callStaticMethod(
        "com/qorvath/utils/NativeBridge", "getChannelName", qor::Value::array({"SECRET-ARGUMENT"}),
        [&](const std::string&) { calledBack = true; });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.value.isNil());
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(log.contains("com/qorvath/utils/NativeBridge.getChannelName is not available"));
    // The log line names the class and method but not the arguments, which may be private.
    EXPECT_EQ(log.text().find("SECRET-ARGUMENT"), std::string::npos);
}

TEST(NativeBridge, AnInstalledBridgeTakesTheCallsUntilItIsReplaced) {
    {
        RecordingNativeBridge::Installed recording;
        recording->setAnswer("changeOrientation", {true, qor::Value(1)});
        recording->setAnswer("getStartData", {false, {}});

        const auto orientation = NativeBridge::current().callStaticMethod(
            "com/qorvath/utils/NativeBridge", "changeOrientation", qor::Value::array({2}), {});
        EXPECT_TRUE(orientation.ok);
        EXPECT_EQ(orientation.value, qor::Value(1));
        // The class name differs from the other calls, yet the prepared answer is found: answers
        // are kept by method name.
        EXPECT_FALSE(NativeBridge::current()
                         .callStaticMethod("NativeBridge", "getStartData", qor::Value::table(), {})
                         .ok);

        std::string heard;
        const auto dialog = NativeBridge::current().callStaticMethod(
            "com/qorvath/utils/NativeBridge", "showUpgradeDialog",
            qor::Value::array({"http://d/app.apk", "下载中", "正在更新游戏资源", "x.apk"}),
            [&](const std::string& text) { heard = text; });
        EXPECT_TRUE(dialog.ok);  // a method without an answer is there and gives nothing
        EXPECT_TRUE(dialog.value.isNil());

        ASSERT_EQ(recording->calls().size(), 3u);
        const auto calls = recording->callsOf("showUpgradeDialog");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, "com/qorvath/utils/NativeBridge");
        // Arguments count from 1, so 2 is the second item of the array.
        EXPECT_EQ(calls[0].arguments[2], qor::Value("下载中"));
        // callBack takes the position among all recorded calls, from 0: the orientation call is 0
        // and the dialog is 2.
        EXPECT_FALSE(recording->callBack(0, "{}"));  // that call had no callback
        EXPECT_TRUE(recording->callBack(2, R"({"event":"cancelDownload"})"));
        EXPECT_EQ(heard, R"({"event":"cancelDownload"})");
    }
    EXPECT_NE(dynamic_cast<platform::DesktopNativeBridge*>(&NativeBridge::current()), nullptr);
}

TEST(NativeBridge, InstallingNothingPutsTheDesktopStandInBack) {
    auto recording = std::make_shared<RecordingNativeBridge>();
    NativeBridge::install(recording);
    EXPECT_EQ(&NativeBridge::current(), recording.get());
    // install hands back the bridge it replaces, so a caller can put it back later.
    const auto previous = NativeBridge::install(nullptr);
    EXPECT_EQ(previous, recording);
    EXPECT_NE(dynamic_cast<platform::DesktopNativeBridge*>(&NativeBridge::current()), nullptr);
}
