#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/WebView.h"
#include "support/LogCapture.h"

using namespace platform;

TEST(WebViewTest, RecordsThePageAndHandsOnItsMessagesUntilClosed) {
    testing_support::LogCapture log;
    WebView& web = WebView::shared();
    std::vector<std::string> messages;
    web.open({{0, 0}, {640, 1136}}, "file:///res/interfaces/webRes/help.html", R"({"vip":1})",
             [&](const std::string& text) {
                 messages.push_back(text);
                 if (text == "CLOSE") {
                     WebView::shared().close();
                 }
             });
    EXPECT_TRUE(web.isOpen());
    EXPECT_EQ(web.address(), "file:///res/interfaces/webRes/help.html");
    EXPECT_EQ(web.parameters(), R"({"vip":1})");
    EXPECT_EQ(web.rect(), (Rect{{0, 0}, {640, 1136}}));
    web.deliverPageMessage("feedback sent");
    web.deliverPageMessage("CLOSE");
    EXPECT_FALSE(web.isOpen());
    web.deliverPageMessage("late");
    web.close();
    EXPECT_EQ(messages, (std::vector<std::string>{"feedback sent", "CLOSE"}));
}
