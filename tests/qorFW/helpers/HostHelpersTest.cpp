#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Notifications.h"
#include "qorFW/BaseFunctions/WebView.h"
#include "support/LogCapture.h"
#include "support/RecordingNativeBridge.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace {

using qor::Value;
using namespace qorFW;

class HostHelpers : public ::testing::Test {
  protected:
    ~HostHelpers() override { platform::Device::shared().reset(); }
    void on(std::string_view platformName) {
        platform::Device::shared().setPlatformName(platformName);
    }

    testing_support::LogCapture log_;
    testing_support::RecordingNativeBridge::Installed bridge_;
};

TEST_F(HostHelpers, WebViewOnAndroid) {
    on(platform::Device::kAndroid);
    std::vector<std::string> reports;
    EXPECT_TRUE(openWebview({10, 20}, {650, 1156}, "http://a/act", false,
                            Value::record({{"id", 3}}),
                            [&](const std::string& text) { reports.push_back(text); }));
    const auto calls = bridge_->callsOf("showWebView");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].className, "com/qorvath/utils/NativeBridge");
    const Value& args = calls[0].arguments;
    EXPECT_EQ(args[1], Value("http://a/act"));
    EXPECT_EQ(args[2], Value("{\"id\":3}"));
    EXPECT_EQ(args[3], Value(10));
    EXPECT_EQ(args[4], Value(20));
    EXPECT_EQ(args[5], Value(640));
    EXPECT_EQ(args[6], Value(1136));
    EXPECT_TRUE(bridge_->callBack(0, "CLOSE"));
    EXPECT_EQ(reports, std::vector<std::string>{"CLOSE"});

    bridge_->setAnswer("showWebView", {});
    EXPECT_FALSE(openWebview({0, 0}, {1, 1}, "u", false, Value(), nullptr));
    closeWebview();
    EXPECT_EQ(bridge_->callsOf("closeWebView").size(), 1U);
}

TEST_F(HostHelpers, WebViewOnIosTakesOneRecord) {
    on(platform::Device::kIos);
    EXPECT_FALSE(openWebview({0, 0}, {750, 1334}, "http://a", false, Value("text"), nullptr));
    const auto calls = bridge_->callsOf("showWebView");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].className, "NativeBridge");
    const Value& record = calls[0].arguments;
    EXPECT_EQ(record["url"], Value("http://a"));
    EXPECT_EQ(record["w"], Value(750));
    EXPECT_EQ(record["h"], Value(1334));
    EXPECT_EQ(record["param"], Value("\"text\""));
}

TEST_F(HostHelpers, LocalWebPagesAreFileAddresses) {
    testing_support::WritableFolder folder;
    std::filesystem::create_directories(folder.file("assets/help"));
    std::ofstream(folder.file("assets/help/index.html")) << "<html/>";
    platform::Files::shared().addSearchPath(folder.path());
    on(platform::Device::kAndroid);
    openWebview({0, 0}, {1, 1}, "assets/help/index.html", true, Value(), nullptr);
    const auto calls = bridge_->callsOf("showWebView");
    ASSERT_EQ(calls.size(), 1U);
    const std::string url = calls[0].arguments[1].asText();
    EXPECT_EQ(url.rfind("file://", 0), 0U);
    EXPECT_NE(url.find("/android_asset/help/index.html"), std::string::npos);
    EXPECT_EQ(url.find("assets/"), std::string::npos);
}

TEST_F(HostHelpers, DesktopHasNoWebView) {
    EXPECT_FALSE(openWebview({0, 0}, {1, 1}, "http://a", false, Value(), nullptr));
    closeWebview();
    EXPECT_TRUE(bridge_->calls().empty());
    // The desktop's way, not a fault: an information line.
    EXPECT_TRUE(log_.contains("[INFO] Windows not support webview now!"));
    EXPECT_FALSE(log_.contains("[ERR]"));
}

TEST_F(HostHelpers, NotificationsOnAndroid) {
    testing_support::TestClock clock;
    clock.clock().setWallSeconds(1767225600.9);
    on(platform::Device::kAndroid);
    const Value list = Value::array({Value::record({{"ts", 1767229200}, {"type", 1}})});
    sendNotifyByTSAndType(list);
    const auto sent = bridge_->callsOf("sendNotifyByTSAndType");
    ASSERT_EQ(sent.size(), 1U);
    const auto decoded = qor::fromJson(sent[0].arguments[1].asText());
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.value["apppush"][1]["ts"], Value(1767229200));
    EXPECT_TRUE(log_.contains("[INFO] call successful"));

    deleteNotifyByTS(1767229200);
    EXPECT_TRUE(log_.contains("deleteNotifyByTS 1767229200"));
    EXPECT_EQ(bridge_->callsOf("deleteNotifyByTS")[0].arguments[1], Value(1767229200));

    sendNotifyByAfter(60, Value(), "b");
    const auto scheduled = bridge_->callsOf("sendNotifyByTS");
    ASSERT_EQ(scheduled.size(), 1U);
    EXPECT_EQ(scheduled[0].arguments[1], Value(1767225660));
    EXPECT_TRUE(scheduled[0].arguments[2].isNil());
    EXPECT_EQ(scheduled[0].arguments[3], Value("b"));

    bridge_->setAnswer("deleteNotifyByTS", {});
    deleteNotifyByTS(5);
    EXPECT_TRUE(log_.contains("[ERR] call deleteNotifyByTS android failed!!!!"));
}

TEST_F(HostHelpers, NotificationsElsewhereAreNotSupported) {
    on(platform::Device::kIos);
    sendNotifyByTSAndType(Value::table());
    deleteNotifyByTS(1);
    EXPECT_TRUE(log_.contains("[ERR] ios not support sendNotifyByTSAndType now!"));
    EXPECT_TRUE(log_.contains("[ERR] ios not support deleteNotifyByTS now!"));
    on(platform::Device::kDesktop);
    sendNotifyByTSAndType(Value::table());
    deleteNotifyByTS(1);
    EXPECT_TRUE(log_.contains("[ERR] Windows not support sendNotifyByTSAndType now!"));
    EXPECT_TRUE(log_.contains("[ERR] Windows not support deleteNotifyByTS now!"));
    EXPECT_TRUE(bridge_->calls().empty());
}

}  // namespace
