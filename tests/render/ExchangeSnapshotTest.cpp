// The voucher goods popup and the rank list drawn over the lobby and compared with their stored
// pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Pump.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

using moduleMarvessaLobby::AwardExchangeScene;

Value goods(int id, const char* name, const char* desc, int left, int price) {
    return Value::record(
        {{"id", id}, {"name", name}, {"desc", desc}, {"left", left}, {"vou", price}});
}

Value rankRow(int rank, const char* name, int level, std::int64_t money) {
    return Value::record({{"index_", rank},
                          {"ply_guid_", 20000 + rank},
                          {"ply_nickname_", name},
                          {"level_", level},
                          {"money_", money}});
}

class ExchangeSnapshotTest : public render_test::ScreenTest {
  protected:
    ExchangeSnapshotTest() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData = Value::record(
            {{"ply_nickname_", "快乐的小明"},
             {"ply_guid_", "10086"},
             {"ply_lobby_data_", Value::record({{"money_", 1234567}})},
             {"ply_items_", Value::array({Value::record({{"index_", 56}, {"num_", 12}})})}});
    }

    bool waitForPopup(const std::string& pageName) {
        for (int i = 0; i < 50 && !popup(pageName); ++i) {
            clock_.frame(0.1);
        }
        clock_.advance(1.0);
        return popup(pageName) != nullptr;
    }

    std::shared_ptr<AwardExchangeScene> openGoods() {
        lobby().showAwardExchangeScene();
        if (!waitForPopup("AwardExchangeScene") || !listAnswered("the goods list")) {
            return nullptr;
        }
        const auto view =
            std::dynamic_pointer_cast<AwardExchangeScene>(popup("AwardExchangeScene")->view);
        view->initTableView(AwardExchangeScene::Kind::Goods,
                            Value::array({goods(1, "5元话费", "5张话费券", 0, 5),
                                          goods(2, "10元话费", "10张话费券", 20, 10),
                                          goods(3, "20元话费", "20张话费券", 20, 20),
                                          goods(4, "30元话费", "30张话费券", 9, 30)}));
        frames(2);
        return view;
    }

    // The tab's own request (to no configured address) has had its answer, which takes the
    // wait mask down; its list is the test's.
    bool listAnswered(std::string_view what) {
        return testing_support::framesUntil([] { return !gBaseLogic->sceneManager->inBlockUI; },
                                            [this] { frames(); }, what);
    }

    const platform::Image& screen() const { return renderer_->frame(); }
};

TEST_F(ExchangeSnapshotTest, TheGoodsGrid) {
    ASSERT_TRUE(openGoods());
    EXPECT_TRUE(Snapshot::matches(screen(), golden("voucher_goods")));
}

TEST_F(ExchangeSnapshotTest, TheExchangeRecords) {
    const auto view = openGoods();
    ASSERT_TRUE(view);
    view->call("onPressRecord");
    view->initTableView(AwardExchangeScene::Kind::Records,
                        Value::array({Value::record({{"typeText", "话费充值"},
                                                     {"timeText", 1483150830},
                                                     {"contentText", "10元话费，充值到13800138000"},
                                                     {"statusText", "已到账"}}),
                                      Value::record({{"typeText", "话费充值"},
                                                     {"timeText", 1483064430},
                                                     {"contentText", "5元话费"},
                                                     {"statusText", "处理中"}})}));
    frames(2);
    ASSERT_TRUE(listAnswered("the records list"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("voucher_records")));
}

TEST_F(ExchangeSnapshotTest, TheRankList) {
    lobby().rankListData["levelList"] =
        Value::array({rankRow(1, "一二三四五六七八九十", 12, 98765432),
                      rankRow(2, "小红", 10, 5600000), rankRow(3, "阿强", 9, 450000),
                      rankRow(4, "路人甲", 5, 12000), rankRow(5, "路人乙", 3, 800)});
    lobby().showRankListScene();
    ASSERT_TRUE(waitForPopup("RankListScene"));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("rank_list")));
}

}  // namespace
