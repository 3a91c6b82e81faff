// The user agreement's web page, reached from the customer service: the desktop shows no web
// view, and the page is left by the back key or by its back button.
#include <string>
#include <vector>

#include "qorFW/BasePage.h"
#include "roads/RoadTest.h"

namespace roads_test {
namespace {

class WebPageRoad : public RoadTest {};

TEST_F(WebPageRoad, TheUserAgreementsPageLeadsBackToTheLobbyByKeyAndByButton) {
    ASSERT_TRUE(reachLobbyAtRest());
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "the back button");
        const auto service = walkInto({"btnSetting", "btnCustomerService"}, "CustomerService");
        ASSERT_TRUE(service);
        ASSERT_TRUE(tapOn(*service, "btnProtocol"));
        const auto page = opened("WebViewPortrait");
        ASSERT_TRUE(page);
        if (byKey) {
            pressBack();
        } else {
            ASSERT_TRUE(tapOn(*page, "btnBack"));
        }
        ASSERT_TRUE(closed("WebViewPortrait"));
        ASSERT_TRUE(waitForLobbyAtRest("the lobby after the web page"));
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roads_test
