// The codes popup drawn over the lobby on its code tab and on the promoter's partners, compared
// with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/ctrllers/NewAwardExchangeSceneExtraController.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BasePage.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

using moduleMarvessaLobby::NewAwardExchangeSceneExtra;
using moduleMarvessaLobby::NewAwardExchangeSceneExtraController;

// Builds one row of partnerdata. Level and activity stay numbers and the time is plain text:
// partner(8, "阿强", 1850, ...) gives a record with level 8 and twMoney 1850.
Value partner(int level, const char* name, int activity, const char* time) {
    return Value::record(
        {{"level", level}, {"nickname", name}, {"twMoney", activity}, {"time", time}});
}

class CodesPopupSnapshotTest : public render_test::ScreenTest {
  protected:
    // GoogleTest makes a new fixture for each test, so both start with the lobby open and qqgroup
    // set before open() asks for the popup.
    CodesPopupSnapshotTest() {
        openLobby();
        lobby().qqgroup = "100000000";
    }

    // Gives null when waitForPopup fails, so a caller must assert the page before it reads the
    // view or controller from it.
    std::shared_ptr<qorFW::BasePage> open() {
        lobby().showNewAwardExchangeSceneExtra();
        return waitForPopup(NewAwardExchangeSceneExtra::kPageName)
                   ? popup(NewAwardExchangeSceneExtra::kPageName)
                   : nullptr;
    }
};

TEST_F(CodesPopupSnapshotTest, TheCodeTab) {
    const auto page = open();
    ASSERT_TRUE(page);
    const auto view = std::dynamic_pointer_cast<NewAwardExchangeSceneExtra>(page->view);
    view->codeExchangeEditBox->setText("QV8K2M7TEST");
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("codes_popup_code")));
}

TEST_F(CodesPopupSnapshotTest, ThePromotersPartners) {
    const auto page = open();
    ASSERT_TRUE(page);
    const auto view = std::dynamic_pointer_cast<NewAwardExchangeSceneExtra>(page->view);
    const auto controller =
        std::dynamic_pointer_cast<NewAwardExchangeSceneExtraController>(page->ctrller);
    // The handlers are called by name instead of through taps, so this test does not cover the
    // buttons' positions.
    view->call("onPressPromoter");
    view->call("onPressOut");
    // The rows are placed in the controller before refreshPartner, whose arguments are just two
    // numbers and carry no rows.
    controller->partnerdata =
        Value::array({partner(12, "开心的小红", 3200, "2016-12-31 20:15"),
                      partner(8, "阿强", 1850, "2016-12-30 11:02"),
                      partner(3, "一二三四五六七八九十", 260, "2016-12-28 09:47")});
    view->refreshPartner(0, 150000);
    // The clock moves on a whole second before the two frames, so the picture shows the popup well
    // after the refresh, not at its first instant.
    clock_.advance(1.0);
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("codes_popup_partners")));
}

}  // namespace
