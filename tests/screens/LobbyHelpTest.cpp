/*
 * Runs the lobby's help popup over a loading scene, taps and drags its entry bars through the
 * touch dispatcher, and checks which entries are open and where the scroll list stands. open()
 * builds the page from a table of entries and stores it in page_, which view(), list() and bar()
 * read, so it has to come first. Expected states are written with only() and compared with the
 * view's openFlags().
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "moduleMarvessaLobby/views/LobbyHelpLayer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace {

using moduleMarvessaLobby::LobbyHelpLayer;
using qor::Value;

// Long enough to wrap over many lines at the popup's width.
const std::string kLongText = [] {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "每局开始前选择您看好的动物下注，转盘停下时指向的动物即为本局结果。";
    }
    return text;
}();

class LobbyHelpTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        showScene("LoadingScene", "interfaces/LobbyLoading.ccbi", "lobbyLoadingController",
                  Value::record({{"loadType", 1}, {"moduleName", "moduleOther"}}));
    }

    // Titles count from 1 like the node names, so entries(3, text) holds 游戏1 to 游戏3 for item1 to
    // item3. A count of 0 gives an empty table.
    static Value entries(int count, const std::string& content) {
        Value list = Value::table();
        for (int i = 1; i <= count; ++i) {
            list.push(Value::record({{"title", "游戏" + std::to_string(i)}, {"content", content}}));
        }
        return list;
    }

    void open(const Value& items) {
        qorFW::PageOptions options;
        options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
        options.ccbFileName = "interfaces/LobbyHelp.ccbi";
        options.ccbController = "lobbyHelpController";
        options.targetX = 320;
        options.targetY = 568;
        options.initParam = items;
        page_ = qorFW::BasePage::create(logic_, "LobbyHelpLayer", "moduleMarvessaLobby", options);
        qorFW::PopupOptions popupOptions;
        popupOptions.clickMaskToClose = false;
        page_->addToScene(popupOptions);
        frames(30);
    }

    std::shared_ptr<LobbyHelpLayer> view() const {
        return std::dynamic_pointer_cast<LobbyHelpLayer>(page_->view);
    }
    // Null when the popup was opened with an empty table, so a test must have entries before it
    // uses the container.
    std::shared_ptr<platform::ScrollView> list() const { return view()->list(); }
    // The shown button of entry `index` (from 1): btn_open when it is open, else btn_close.
    std::shared_ptr<platform::ControlButton> bar(int index) const {
        const auto item = list()->container()->childByName("item" + std::to_string(index));
        // One group is visible at a time, and its name tells which button can take the touch.
        for (const char* group : {"nd_open", "nd_close"}) {
            const auto node = item->childByName(group);
            if (node->isVisible()) {
                return std::dynamic_pointer_cast<platform::ControlButton>(
                    node->childByName(std::string(group) == "nd_open" ? "btn_open" : "btn_close"));
            }
        }
        return nullptr;
    }
    static platform::Vec2 centreOf(const platform::Node& node) {
        return node.convertToWorldSpace(
            {node.contentSize().width / 2, node.contentSize().height / 2});
    }
    // Looks the bar up anew on each call, because a toggle swaps the visible button. Press and
    // release share one point, so the touch cannot count as a drag.
    void tapBar(int index) {
        const auto at = centreOf(*bar(index));
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded(at);
        frames();
    }
    std::vector<bool> flags() const { return view()->openFlags(); }
    // openIndex counts from 1, and 0 means that no entry is open: only(4, 3) is false, false,
    // true, false.
    static std::vector<bool> only(std::size_t count, std::size_t openIndex) {
        std::vector<bool> flags(count, false);
        if (openIndex > 0) {
            flags[openIndex - 1] = true;
        }
        return flags;
    }
    // Height of the list's upper edge in view coordinates, with y growing upwards. It equals the
    // view height when the list stands at its start; scrolling down by 200 makes it 200 larger.
    double topEdge() const { return list()->contentOffset().y + list()->containerSize().height; }

    std::shared_ptr<qorFW::BasePage> page_;
};

TEST_F(LobbyHelpTest, TheEntriesShowTheirTitlesClosedAtTheTop) {
    open(entries(3, "押中动物，赢取金币。"));
    ASSERT_TRUE(list());
    EXPECT_EQ(flags(), only(3, 0));
    const auto item = list()->container()->childByName("item2");
    const auto title =
        std::dynamic_pointer_cast<platform::Label>(item->childByName("lbl_itemTitle"));
    EXPECT_EQ(title->string(), "游戏2");
    EXPECT_EQ(title->fontSize(), 28);
    EXPECT_EQ(topEdge(), list()->viewSize().height);
}

TEST_F(LobbyHelpTest, OpeningAnEntryClosesTheOtherAndItsOpenBarClosesIt) {
    open(entries(4, "押中动物，赢取金币。"));
    tapBar(1);
    EXPECT_EQ(flags(), only(4, 1));
    const auto item = list()->container()->childByName("item1");
    EXPECT_TRUE(item->childByName("nd_open")->isVisible());
    EXPECT_FALSE(item->childByName("nd_close")->isVisible());
    // Entry 1 is still open here, so the flags below also prove that opening entry 3 closed it.
    tapBar(3);
    EXPECT_EQ(flags(), only(4, 3));
    tapBar(3);
    EXPECT_EQ(flags(), only(4, 0));
    // A short list stands at the top of the view whatever is open.
    EXPECT_EQ(topEdge(), list()->viewSize().height);
}

TEST_F(LobbyHelpTest, TheOpenTextLiesOnItsBackgroundUnderItsBar) {
    open(entries(2, kLongText));
    tapBar(1);
    const auto background = list()->container()->childByName("contentBg");
    ASSERT_TRUE(background);
    const auto text = background->childByName("content");
    const double listWidth = list()->viewSize().width;
    EXPECT_EQ(background->contentSize().width, listWidth - 20);
    EXPECT_EQ(background->contentSize().height, text->contentSize().height + 20);
    // Makes sure the height sum above was checked on a tall text and not on a single line.
    EXPECT_GT(text->contentSize().height, 22 * 3);
    const auto bar1 = list()->container()->childByName("item1");
    EXPECT_EQ(bar1->boundingBox().minY() - background->boundingBox().maxY(), 2);
    // Both origins are taken to world coordinates, so the nesting of the nodes does not matter;
    // the tolerance absorbs rounding in the transforms.
    EXPECT_NEAR(text->convertToWorldSpace({0, 0}).x - list()->convertToWorldSpace({0, 0}).x, 20,
                1e-9);
}

TEST_F(LobbyHelpTest, ALongListKeepsItsTopEdgeWhenAnEntryOpens) {
    open(entries(12, kLongText));
    const double height = list()->viewSize().height;
    // Without a container taller than the view there would be nothing to scroll and the test would
    // prove nothing.
    ASSERT_GT(list()->containerSize().height, height);
    // Scrolled part of the way down.
    list()->setContentOffset({0, height - list()->containerSize().height + 200});
    const double before = topEdge();
    // The container's origin is at its bottom, so a container that grows by 300 needs an offset
    // 300 lower to keep this sum, and with it the visible rows, in place.
    tapBar(6);
    EXPECT_EQ(flags(), only(12, 6));
    EXPECT_DOUBLE_EQ(topEdge(), before);
}

TEST_F(LobbyHelpTest, ADragOnABarScrollsWithoutToggling) {
    open(entries(12, kLongText));
    const auto start = centreOf(*bar(3));
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(start);
    platform::Vec2 at = start;
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 5 move the finger 40 upwards in total, with frames between them as in a
        // real drag.
        at.y += 5;
        touches.touchMoved(at);
        frames();
    }
    touches.touchEnded(at);
    frames(10);
    EXPECT_EQ(flags(), only(12, 0));
    // The next plain tap counts again.
    tapBar(3);
    EXPECT_EQ(flags(), only(12, 3));
}

TEST_F(LobbyHelpTest, ABarOutOfViewDoesNotReact) {
    open(entries(12, kLongText));
    const auto last = bar(12);
    // The bar's position is relative to its parent, so it goes through world coordinates into the
    // list's own.
    const double inView =
        list()->convertToNodeSpace(last->parent()->convertToWorldSpace(last->position())).y;
    // A negative y lies below the view's lower edge, which is the condition this test needs.
    ASSERT_LT(inView, 0);
    tapBar(12);
    EXPECT_EQ(flags(), only(12, 0));
}

TEST_F(LobbyHelpTest, AnEmptyListShowsTheFrameAndStillCloses) {
    for (const bool backKeyWay : {false, true}) {
        SCOPED_TRACE(backKeyWay ? "back key" : "close button");
        open(Value::table());
        EXPECT_FALSE(list());
        EXPECT_TRUE(view()->member("contentLayer")->children().empty());
        if (backKeyWay) {
            // The second press arrives while the popup is already closing and must not disturb
            // that.
            backKey();
            backKey();
        } else {
            view()->call("onPressClose");
            view()->call("onPressClose");
        }
        frames();
        // Closing is animated: after the first frames the popup still exists but has begun to
        // shrink, and half a second later it is gone.
        ASSERT_TRUE(popup("LobbyHelpLayer"));
        EXPECT_LT(page_->view->rootNode->scaleX(), 1);
        advance(0.5);
        EXPECT_FALSE(popup("LobbyHelpLayer"));
    }
}

}  // namespace
