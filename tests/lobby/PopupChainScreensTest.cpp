// The announcements popup and the push-notice dialog over the lobby, with the lobby logic's
// lists and the web services on an HttpPeer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/LobbyAnnouncementLayer.h"
#include "moduleMarvessaLobby/views/TuiSongMemberStyle.h"
#include "moduleMarvessaLobby/views/TuiSongZhanShiLayer.h"
#include "platform/core/Crypto.h"
#include "platform/device/Device.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/HttpPeer.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::LobbyAnnouncementLayer;
using moduleMarvessaLobby::TuiSongZhanShiLayer;

constexpr const char* kJson = "application/json";
constexpr const char* kNoticePath = "/web/get/activity/notice";

// Value lists count from 1, so notice i is list[i]: for i = 3 the title is "公告3" and the time
// 2026-01-03. The day is written as a fixed 0 and i, so count has to stay at 9 or below for real
// dates.
Value notices(int count) {
    Value list = Value::table();
    for (int i = 1; i <= count; ++i) {
        list.push(nested({{"anTitle", "公告" + std::to_string(i)},
                          {"anContent", "第" + std::to_string(i) + "条“活动”内容。"},
                          {"anTimeStr", "2026-01-0" + std::to_string(i)}}));
    }
    return list;
}

// The title goes into the JSON as it is, without escaping, so it must hold no quotation mark or
// backslash.
std::string noticeBody(const std::string& title) {
    return R"({"notice":[{"anTitle":")" + title + R"(","anContent":"x","anTimeStr":"t"}]})";
}

// One push record. In the tests below pushType decides where a closed page is stored: 0 in the
// single list, 1 in the cycle list, 2 in neither. With type 0 the content is a text, with type 1 a
// picture's address. isEnter 1 brings up the confirm button.
Value pushItem(const char* pushNo, int pushType, int type, const char* content, int isEnter = 0) {
    return nested({{"pushNo", pushNo},
                   {"pushType", pushType},
                   {"type", type},
                   {"title", std::string("标题") + pushNo},
                   {"content", content},
                   {"isEnter", isEnter},
                   {"endTime", 4102444800}});
}

// Opens both popups through the lobby's own methods and reads the results from their nodes. Most
// helpers use announcements() or dialog() without a null check, so a test needs the popup open
// before it calls them.
class PopupChainScreens : public LobbyTest {
  protected:
    // The notice address has to be in app::URL before a popup asks for it, and the resource
    // manager has to exist before a dialog fetches a picture, so both are set before the scene is
    // entered.
    PopupChainScreens() {
        session();
        gBaseLogic->ply_guid_ = kGuid;
        lobby().userData["ply_guid_"] = kGuid;
        lobby().userHasLogined = true;
        app::URL = Value::record({{"NoticeList", http_.url(kNoticePath)}});
        qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
        enterLobbyScene();
    }
    // Both are globals that outlive the fixture. This body runs before the members are destroyed,
    // so http_ still exists while the address that points at it is cleared.
    ~PopupChainScreens() override {
        qor::resourceManager.reset();
        app::URL = Value();
    }

    // ---- announcements
    std::shared_ptr<LobbyAnnouncementLayer> announcements() const {
        const auto page = popup(LobbyAnnouncementLayer::kPageName);
        return page ? std::dynamic_pointer_cast<LobbyAnnouncementLayer>(page->view) : nullptr;
    }
    void openAnnouncements() {
        lobby().showLobbyAnnouncement();
        frames(10);
    }
    std::shared_ptr<platform::Node> row(int index) const {
        return announcements()->list()->container()->childByName("item" + std::to_string(index));
    }
    // The shown button of row `index`.
    std::shared_ptr<platform::ControlButton> rowButton(int index) const {
        const auto item = row(index);
        // A row holds one group for its open state and one for its closed state; the visible one
        // has the button a player could press.
        const bool open = item->childByName("nd_selected")->isVisible();
        const auto group = item->childByName(open ? "nd_selected" : "nd_unselected");
        return std::dynamic_pointer_cast<platform::ControlButton>(
            group->childByName(open ? "btn_selected" : "btn_unselected"));
    }
    static platform::Vec2 centreOf(const platform::Node& node) {
        return node.convertToWorldSpace(
            {node.contentSize().width / 2, node.contentSize().height / 2});
    }
    // Down and up at one point, so the travel is zero. The point is looked up anew for each tap
    // because opening a notice can move the rows.
    void tapRow(int index) {
        const auto at = centreOf(*rowButton(index));
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded(at);
        frames(1);
    }
    // Counted from 0, unlike the rows: a tap on row 2 shows in flags()[1].
    std::vector<bool> flags() const { return announcements()->openFlags(); }
    // Height of the content's top edge within the list's view. It equals the view's height when
    // the list is scrolled to its top: an offset of -200 with content 500 high gives 300, the top
    // of a view 300 high.
    double topEdge() const {
        const auto list = announcements()->list();
        return list->contentOffset().y + list->containerSize().height;
    }
    std::size_t noticeRequests() const {
        std::size_t count = 0;
        for (const auto& request : http_.requests()) {
            count += request.path == kNoticePath ? 1 : 0;
        }
        return count;
    }

    // ---- push dialog
    std::shared_ptr<TuiSongZhanShiLayer> dialog() const {
        const auto page = lobby_->TuiSongZhanShiLayer;
        return page ? std::dynamic_pointer_cast<TuiSongZhanShiLayer>(page->view) : nullptr;
    }
    // Also called when none of these are open, as on the first pass of the table tests. The login
    // reward page is included because closing the chain's announcement opens it.
    void closeAll() {
        for (const char* name : {TuiSongZhanShiLayer::kPageName, LobbyAnnouncementLayer::kPageName,
                                 "DengLuJiangLiLayer"}) {
            gBaseLogic->sceneManager->removePopUp(name);
        }
        frames(10);
    }
    void openDialog(const Value& items, const Value& style = Value::table()) {
        // The style sits in the same Value as the items, under a text key, and does not count in
        // the list's length. It is set second because assigning the items replaces the whole value
        // and would drop it.
        lobby().tuiSongData = items;
        lobby().tuiSongData["globalParms"] = style;
        lobby().showTuiSongZhanShi();
        frames(5);
    }
    // Runs past the closing movement.
    void settle() {
        // Ten frames of 0.05 make 0.5 on the test clock. The announcement tests also use this to
        // let a dragged list come back to rest.
        for (int i = 0; i < 10; ++i) {
            clock_.frame(0.05);
        }
    }
    // A member that is missing or is no label reads as a marker text, so the comparison fails with
    // a message instead of a null dereference. The dialog itself must be open.
    std::string label(const char* member) const {
        const auto node = dialog()->memberAs<platform::Label>(member);
        return node ? node->string() : "<none>";
    }
    std::vector<std::string> liveNumbers() const {
        std::vector<std::string> numbers;
        for (std::int64_t i = 1; i <= lobby_->tuiSongData.length(); ++i) {
            numbers.push_back(lobby_->tuiSongData[i]["pushNo"].toText());
        }
        return numbers;
    }
    static std::vector<std::string> numbersOf(const Value& records) {
        std::vector<std::string> numbers;
        for (std::int64_t i = 1; i <= records.length(); ++i) {
            numbers.push_back(records[i]["pushNo"].toText());
        }
        return numbers;
    }
    // A PNG of that height served by the web peer under `path`.
    void servePicture(const std::string& path, int height) {
        // The picture is written to disk and read back in binary mode, since text mode can change
        // a PNG's bytes on some platforms. The width is fixed at 40, which the close button's
        // expected size relies on.
        const std::string file = folder_.file("picture.png");
        platform::writePng(platform::Image(40, height), file);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        http_.reply(path, 200, bytes, "image/png");
    }

    testing_support::HttpPeer http_;
};

// ---- announcements

TEST_F(PopupChainScreens, AKnownListOpensTheFirstNoticeFromTheTopWithoutAFetch) {
    lobby().NoticeList = notices(3);
    openAnnouncements();
    ASSERT_TRUE(announcements() && announcements()->list());
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(topEdge(), announcements()->list()->viewSize().height);
    const auto first =
        std::dynamic_pointer_cast<platform::Label>(row(1)->childByName("lbl_itemTitle"));
    EXPECT_EQ(first->string(), "公告1");
    EXPECT_EQ(first->color(), (platform::Color3B{72, 255, 253}));
    const auto second =
        std::dynamic_pointer_cast<platform::Label>(row(2)->childByName("lbl_itemTitle"));
    EXPECT_EQ(second->color(), (platform::Color3B{255, 255, 255}));
    EXPECT_FALSE(row(2)->childByName("nd_selected")->isVisible());
    // The open notice's text is a node of its own beside the rows in the container. It is there
    // while a row is open and gone when all are closed.
    EXPECT_TRUE(announcements()->list()->container()->childByName("content"));
    EXPECT_EQ(noticeRequests(), 0u);
}

TEST_F(PopupChainScreens, TapsOpenOneNoticeAtATimeAndKeepTheTopEdge) {
    lobby().NoticeList = notices(3);
    openAnnouncements();
    tapRow(2);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(topEdge(), announcements()->list()->viewSize().height);
    // The second tap on the same row closes it and opens no other, so the text node has to go as
    // well.
    tapRow(2);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(announcements()->list()->container()->childByName("content"));
}

// Two releases that must not count: one after too long a drag, one on a button outside the visible
// list. Row 1 is open from the start, so unchanged flags read true, false, false.
TEST_F(PopupChainScreens, ADragOverTenPointsOrARowOutOfViewDoesNotToggle) {
    Value list = notices(3);
    std::string longText;
    // Forty repeats make the open first notice tall enough to push the third row out of view; the
    // ASSERT_LT below checks that it did.
    for (int i = 0; i < 40; ++i) {
        longText += "本周四凌晨进行例行维护，届时将暂停服务。";
    }
    list[1]["anContent"] = longText;
    lobby().NoticeList = list;
    openAnnouncements();
    auto& touches = platform::Director::shared().touchDispatcher();
    const auto at = centreOf(*rowButton(2));
    touches.touchBegan(at);
    // Each step is 6, under the limit of ten, but together they make 12. Comparing single steps
    // with the limit would let this drag toggle the row.
    touches.touchMoved({at.x, at.y + 6});
    touches.touchMoved({at.x, at.y + 12});
    touches.touchEnded({at.x, at.y + 12});
    frames(1);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));

    // The third row lies below the list's visible height: its release does not count.
    const auto last = rowButton(3);
    const auto view = announcements()->list();
    // Zero is the view's lower edge. If the button lay above it, the tap below would be an
    // ordinary one and the check would prove nothing.
    ASSERT_LT(view->convertToNodeSpace(last->parent()->convertToWorldSpace(last->position())).y, 0);
    tapRow(3);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
}

// A drag that moved the list, which then came back to rest, does not spoil the next tap: its
// travel is measured from where the finger went down.
TEST_F(PopupChainScreens, ATapAfterADragCounts) {
    lobby().NoticeList = notices(3);
    openAnnouncements();
    const auto view = announcements()->list();
    const double rest = view->contentOffset().y;
    auto& touches = platform::Director::shared().touchDispatcher();
    const auto at = centreOf(*rowButton(2));
    touches.touchBegan(at);
    touches.touchMoved({at.x, at.y + 15});
    touches.touchMoved({at.x, at.y + 30});
    touches.touchEnded({at.x, at.y + 30});
    frames(1);
    ASSERT_EQ(flags(), (std::vector<bool>{true, false, false}));
    ASSERT_NE(view->contentOffset().y, rest);
    settle();
    // The list has come back to rest, and the button with it.
    ASSERT_EQ(view->contentOffset().y, rest);
    const auto again = centreOf(*rowButton(2));
    // Travel of 2 is within the limit, so this release opens row 2. If the 30 of the earlier drag
    // were still counted, it would be refused.
    touches.touchBegan(again);
    touches.touchMoved({again.x, again.y + 2});
    touches.touchEnded({again.x, again.y + 2});
    frames(1);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
}

TEST_F(PopupChainScreens, QuotedPassagesRunFromOpeningToClosingMark) {
    struct Case {
        const char* text;
        std::vector<std::string> passages;
    };
    // The marks belong to the passage. An opening mark without a closing one yields nothing, and a
    // closing mark that comes first starts nothing: in the last case the opening mark at the end
    // has no partner.
    const Case cases[] = {
        {"领取“新春红包”和“登录奖励”。", {"“新春红包”", "“登录奖励”"}},
        {"先“完整”后“未闭合", {"“完整”"}},
        {"没有引号", {}},
        {"”反向“", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LobbyAnnouncementLayer::quotedPassages(c.text), c.passages) << c.text;
    }
}

TEST_F(PopupChainScreens, WithoutAListTheFetchFillsThePopupOrLeavesItEmpty) {
    http_.reply(kNoticePath, 200, "<html>", "text/html");
    openAnnouncements();
    // Waits for the reply to be handled. The list is missing before the reply too, so an earlier
    // check would prove nothing.
    ASSERT_TRUE(pump_.untilAnswered(http_, kNoticePath));
    frames(10);
    ASSERT_TRUE(announcements());
    EXPECT_FALSE(announcements()->list());
    // The unreadable reply stored no list, so opening the popup anew sends a second request, this
    // time with a proper answer.
    gBaseLogic->sceneManager->removePopUp(LobbyAnnouncementLayer::kPageName);
    frames(5);
    EXPECT_FALSE(lobby().lobbyAnnouncementLayer);

    http_.reply(kNoticePath, 200, noticeBody("维护"), kJson);
    openAnnouncements();
    ASSERT_TRUE(waitFor([this] { return announcements() && announcements()->list(); }, "rows"));
    EXPECT_EQ(flags(), std::vector<bool>{true});
    EXPECT_EQ(lobby().NoticeList[1]["anTitle"], Value("维护"));
}

// The first popup's reply comes while a second one, opened after the first closed, is up.
TEST_F(PopupChainScreens, AReplyForAClosedPopupLandsNowhere) {
    std::atomic<int> calls{0};
    http_.route(kNoticePath, [&calls](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.contentType = kJson;
        // calls++ yields the count before this request, so the first one gets the old title and
        // later ones the new.
        reply.body = noticeBody(calls++ == 0 ? "旧的" : "新的");
        // By now calls includes this request: it is 1 for the first, which is held, and 2 for the
        // second, which goes out at once.
        reply.hold = calls == 1;
        return reply;
    });
    openAnnouncements();
    ASSERT_TRUE(waitFor([this] { return http_.heldCount() == 1; }, "the held fetch"));
    gBaseLogic->sceneManager->removePopUp(LobbyAnnouncementLayer::kPageName);
    frames(5);
    openAnnouncements();
    ASSERT_TRUE(waitFor([this] { return announcements() && announcements()->list(); }, "rows"));
    http_.release();
    // Both replies have to be handled before the check. The old one is released last, so it is the
    // one that could overwrite the newer list.
    ASSERT_TRUE(pump_.untilAnswered(http_, kNoticePath, 2));
    frames(20);
    EXPECT_EQ(lobby().NoticeList[1]["anTitle"], Value("新的"));
}

TEST_F(PopupChainScreens, ClosingTheChainsAnnouncementAsksForTheNextStepOnlyThen) {
    lobby().NoticeList = notices(1);
    for (const bool chain : {true, false}) {
        SCOPED_TRACE(chain ? "the chain's step" : "from the menu");
        // The login reward flag is set in both passes, so the announcement's own flag makes the
        // difference. With it, closing goes on to the reward; without it, the pending reward stays
        // closed.
        lobby().popupType_layer =
            chain ? Value::record({{"isShowLobbyAnnouncement", 1}, {"isShowDengLuJiangLi", 1}})
                  : Value::record({{"isShowDengLuJiangLi", 1}});
        if (chain) {
            lobby().showPopupTypeLayer();
        } else {
            lobby().showLobbyAnnouncement();
        }
        frames(10);
        ASSERT_TRUE(announcements());
        announcements()->onPressBack();
        frames(10);
        EXPECT_FALSE(lobby().lobbyAnnouncementLayer);
        EXPECT_EQ(static_cast<bool>(lobby().DengLuJiangLiLayer), chain);
        // The finished step is set to 0, not removed. From the menu the flag was not there and
        // must not appear.
        EXPECT_EQ(lobby().popupType_layer["isShowLobbyAnnouncement"], chain ? Value(0) : Value());
        closeAll();
    }
}

// ---- push dialog

TEST_F(PopupChainScreens, TheStyleRecordAppliesCompleteColoursAndDefaults) {
    // titleColor has no blue part, so the title keeps its whole default colour and takes neither
    // of the given parts. contentColor has all three and applies. No titleSize is given, hence the
    // default of 40.
    openDialog(Value::array({pushItem("a", 0, 0, "内容")}), nested({{"titleColor_r", 10},
                                                                    {"titleColor_g", 20},
                                                                    {"contentColor_r", 1},
                                                                    {"contentColor_g", 2},
                                                                    {"contentColor_b", 3},
                                                                    {"contentSize", 30}}));
    ASSERT_TRUE(dialog());
    const auto title = dialog()->memberAs<platform::Label>("labelTitle");
    EXPECT_EQ(title->string(), "标题a");
    EXPECT_EQ(title->fontSize(), 40);
    EXPECT_EQ(title->color(), (platform::Color3B{255, 240, 200}));
    const auto content = dialog()->memberAs<platform::Label>("labelContent");
    EXPECT_EQ(content->color(), (platform::Color3B{1, 2, 3}));
    EXPECT_EQ(content->fontSize(), 30);
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(dialog()->member("nodeTuiSong")->isVisible());
    EXPECT_FALSE(dialog()->member("btnConfirm")->isVisible());
}

TEST_F(PopupChainScreens, MemberKeysStyleTheirMemberAndNothingElse) {
    // A key is a three-letter prefix and a member's name: ccg sets the green part, cpx the x
    // position, ctx the text. diy calls a method, given as name, mode and argument between bars.
    // Mode 1 reads the argument as a literal, mode 0 passes it on as plain text.
    struct Case {
        const char* key;
        Value value;
        // What the title then is: visible, position x, green part, text.
        bool visible;
        double x;
        int green;
        const char* text;
    };
    // The cases after the two setString ones leave the title as it was: an argument that is no
    // literal, text where a boolean is needed, a method that is not accepted, an unknown mode, a
    // missing argument, an unknown member and a colour part above 255.
    const Case cases[] = {
        {"ccglabelTitle", Value(0), true, 380, 0, "标题a"},
        {"cpxlabelTitle", Value(100), true, 100, 240, "标题a"},
        {"ctxlabelTitle", Value("新标题"), true, 380, 240, "新标题"},
        {"diylabelTitle", Value("setVisible|1|false"), false, 380, 240, "标题a"},
        {"diylabelTitle", Value("setString|1|\"文字\""), true, 380, 240, "文字"},
        {"diylabelTitle", Value("setString|0|文字"), true, 380, 240, "文字"},
        {"diylabelTitle", Value("setVisible|1|os.exit()"), true, 380, 240, "标题a"},
        {"diylabelTitle", Value("setVisible|0|false"), true, 380, 240, "标题a"},
        {"diylabelTitle", Value("removeFromParent|1|true"), true, 380, 240, "标题a"},
        {"diylabelTitle", Value("setVisible|2|false"), true, 380, 240, "标题a"},
        {"diylabelTitle", Value("setVisible|1"), true, 380, 240, "标题a"},
        {"cpxnoSuchMember", Value(5), true, 380, 240, "标题a"},
        {"ccglabelTitle", Value(300), true, 380, 240, "标题a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.toText());
        closeAll();
        Value style = Value::table();
        style[c.key] = c.value;
        openDialog(Value::array({pushItem("a", 0, 0, "内容")}), style);
        ASSERT_TRUE(dialog());
        const auto title = dialog()->memberAs<platform::Label>("labelTitle");
        EXPECT_EQ(title->isVisible(), c.visible);
        EXPECT_EQ(title->position().x, c.x);
        EXPECT_EQ(title->color().g, c.green);
        EXPECT_EQ(title->color().r, 255);
        EXPECT_EQ(title->color().b, 200);
        EXPECT_EQ(title->string(), c.text);
    }
}

TEST_F(PopupChainScreens, LiteralsAreNumbersBooleansOrQuotedTexts) {
    using moduleMarvessaLobby::tuiSongStyle::parseLiteral;
    EXPECT_EQ(parseLiteral("1.5"), Value(1.5));
    EXPECT_EQ(parseLiteral("-3"), Value(-3));
    EXPECT_EQ(parseLiteral("true"), Value(true));
    EXPECT_EQ(parseLiteral("\"a b\""), Value("a b"));
    // Valid as a literal because it is finite. Whether a member takes it is decided against that
    // member's range, as the next test shows.
    EXPECT_EQ(parseLiteral("1e300"), Value(1e300));
    // The whole text has to form the literal, so a trailing letter or space refuses it, as does a
    // quotation mark inside quoted text or one standing alone. Names of non-finite numbers are
    // refused as well.
    for (const char* text :
         {"", "abc", "1x", "\"a\"b\"", "\"", "nil", "1 ", "nan", "inf", "-inf", "infinity"}) {
        EXPECT_FALSE(parseLiteral(text)) << text;
    }
}

// A number outside what the member takes, or not finite, changes nothing and is logged; one
// inside changes the member.
TEST_F(PopupChainScreens, NumbersOutsideAMembersRangeLeaveItUnchanged) {
    struct Case {
        const char* key;
        Value value;
        bool applied;
    };
    // 3e9 is finite but beyond a 32-bit int, which ends at 2147483647. titleSize is tried both as
    // a number and as text, since a style record can carry either.
    const Case cases[] = {
        {"diylabelTitle", Value("setZOrder|1|5"), true},
        {"diylabelTitle", Value("setZOrder|1|1e300"), false},
        {"diylabelTitle", Value("setZOrder|1|3e9"), false},
        {"diylabelTitle", Value("setScale|1|2"), true},
        {"diylabelTitle", Value("setScale|1|1e300"), false},
        {"diylabelTitle", Value("setPositionY|1|-1e300"), false},
        {"diylabelTitle", Value("setFontSize|1|0"), false},
        {"cpxlabelTitle", Value(1e300), false},
        {"cpylabelTitle", Value(-1e300), false},
        {"csflabelTitle", Value(1e300), false},
        {"csflabelTitle", Value(36), true},
        {"titleSize", Value(1e300), false},
        {"titleSize", Value("1e300"), false},
    };
    // All four properties are compared, so a refused value must not show up in any of them.
    struct Look {
        int z;
        double scale;
        platform::Vec2 at;
        double size;
        bool operator==(const Look&) const = default;
    };
    const auto look = [this] {
        const auto title = dialog()->memberAs<platform::Label>("labelTitle");
        return Look{title->zOrder(), title->scaleX(), title->position(), title->fontSize()};
    };
    openDialog(Value::array({pushItem("a", 0, 0, "内容")}));
    ASSERT_TRUE(dialog());
    const Look plain = look();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.toText());
        closeAll();
        log_.clear();
        Value style = Value::table();
        style[c.key] = c.value;
        openDialog(Value::array({pushItem("a", 0, 0, "内容")}), style);
        ASSERT_TRUE(dialog());
        EXPECT_EQ(look() == plain, !c.applied);
        EXPECT_EQ(log_.contains("push dialog:"), !c.applied);
    }
}

TEST_F(PopupChainScreens, ATextPageScrollsFromItsTop) {
    openDialog(Value::array({pushItem("a", 0, 0, "新玩家首次登录即送“新手礼包”。", 1)}));
    ASSERT_TRUE(dialog());
    const auto content = dialog()->memberAs<platform::Label>("labelContent");
    const double h = content->measuredSize().height;
    EXPECT_EQ(content->contentSize().height, h + 100);
    EXPECT_EQ(dialog()->member("fuzuView")->contentSize().width, 650);
    EXPECT_EQ(dialog()->member("fuzuView")->contentSize().height, h + 120);
    const auto scroll = dialog()->memberAs<platform::ScrollView>("mainGameScroll");
    // Offset plus container height gives the content's top edge: (265 - h) + (h + 120) = 385 for a
    // text of any length, so every such page begins at the same place.
    EXPECT_EQ(scroll->contentOffset().y, 265 - h);
    EXPECT_TRUE(dialog()->member("btnConfirm")->isVisible());
    EXPECT_EQ(dialog()->member("btnConfirm")->zOrder(), 2);
}

TEST_F(PopupChainScreens, AFetchedPictureFillsThePageTheBackgroundAndTheButton) {
    // One address serves the page, the background and the close button. The page's layout follows
    // from the height of 150: 150 + 47 = 197, with the picture's node at half of that, 98.5.
    servePicture("/pic/small.png", 150);
    openDialog(Value::array({pushItem("p", 0, 1, http_.url("/pic/small.png").c_str())}),
               nested({{"backgroundPic", http_.url("/pic/small.png")},
                       {"closeBtnPicNormal", http_.url("/pic/small.png")}}));
    ASSERT_TRUE(
        waitFor([this] { return dialog() && !dialog()->member("nodeTuiSong")->children().empty(); },
                "the picture"));
    EXPECT_EQ(dialog()->member("fuzuView")->contentSize().height, 197);
    EXPECT_EQ(dialog()->member("nodeTuiSong")->position().y, 197.0 / 2);
    // The top edge is at 394 here: the offset 394 - 197 plus the height 197.
    EXPECT_EQ(dialog()->memberAs<platform::ScrollView>("mainGameScroll")->contentOffset().y,
              394 - 197);
    EXPECT_FALSE(dialog()->member("labelContent")->isVisible());
    ASSERT_TRUE(waitFor([this] { return dialog()->member("spriteBg") != nullptr; }, "background"));
    EXPECT_EQ(dialog()->member("spriteBg")->zOrder(), -1);
    EXPECT_FALSE(dialog()->member("rootNode")->childByName("sptPanel")->isVisible());
    // The three pictures come by three requests: the button's may be the last to arrive.
    const auto close = dialog()->memberAs<platform::ControlButton>("btnClose");
    ASSERT_TRUE(close);
    EXPECT_TRUE(waitFor(
        [&] {
            return close->preferredSize() == platform::Size{40, 150};
        },
        "the close button's picture"));
}

TEST_F(PopupChainScreens, APictureArrivingAfterTheDialogReopenedIsDropped) {
    http_.silent("/pic/late.png");
    openDialog(Value::array({pushItem("p", 0, 1, http_.url("/pic/late.png").c_str())}),
               nested({{"backgroundPic", http_.url("/pic/late.png")}}));
    ASSERT_TRUE(waitFor([this] { return http_.heldCount() >= 1; }, "the held picture"));
    // The shared pointers keep the first dialog's nodes alive after it closes, so the test can see
    // whether the late picture was still put into them.
    const auto holder = dialog()->member("nodeTuiSong");
    const auto frame = dialog()->member("rootNode");
    closeAll();
    // The second dialog has a text page and no background, so a picture in it could only be the
    // late one.
    openDialog(Value::array({pushItem("q", 0, 0, "文字")}));
    servePicture("/pic/late.png", 150);
    http_.release();
    ASSERT_TRUE(pump_.untilAnswered(http_, "/pic/late.png"));
    frames(30);
    EXPECT_TRUE(holder->children().empty());
    EXPECT_FALSE(frame->childByName("spriteBg"));
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(dialog()->member("spriteBg"));
}

TEST_F(PopupChainScreens, APictureArrivingAfterThePlayerMovedOnIsDropped) {
    http_.silent("/pic/late.png");
    openDialog(Value::array(
        {pushItem("p", 0, 1, http_.url("/pic/late.png").c_str()), pushItem("q", 0, 0, "文字")}));
    ASSERT_TRUE(waitFor([this] { return http_.heldCount() >= 1; }, "the held picture"));
    dialog()->onPressClose();
    settle();
    ASSERT_EQ(label("labelTitle"), "标题q");
    const double textHeight = dialog()->member("fuzuView")->contentSize().height;
    const double offset =
        dialog()->memberAs<platform::ScrollView>("mainGameScroll")->contentOffset().y;
    servePicture("/pic/late.png", 150);
    http_.release();
    // Downloads are stored under the MD5 of the full address. The file's presence proves that the
    // picture did arrive, so the checks after it do not pass merely because nothing came.
    const std::string fetched = qor::resourceManager->downloadPath +
                                platform::crypto::md5Hex(http_.url("/pic/late.png")) + ".png";
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(fetched); }, "the late picture"));
    frames(30);
    EXPECT_TRUE(dialog()->member("nodeTuiSong")->children().empty());
    EXPECT_EQ(dialog()->member("fuzuView")->contentSize().height, textHeight);
    EXPECT_EQ(dialog()->memberAs<platform::ScrollView>("mainGameScroll")->contentOffset().y,
              offset);
}

TEST_F(PopupChainScreens, ClosingStoresEachPageAndShowsTheNext) {
    gBaseLogic->setSingleTuiSongInfo(Value::table());
    gBaseLogic->setCycleTuiSongInfo(Value::table());
    openDialog(Value::array({pushItem("once", 0, 0, "一"), pushItem("daily", 1, 0, "二"),
                             pushItem("other", 2, 0, "三")}));
    ASSERT_TRUE(dialog());
    // Two fast taps close one page.
    dialog()->onPressClose();
    // This press falls within the closing movement and is ignored; otherwise "daily" would be
    // closed too and the title would be "标题other".
    dialog()->onPressClose();
    settle();
    EXPECT_EQ(label("labelTitle"), "标题daily");
    EXPECT_EQ(liveNumbers(), (std::vector<std::string>{"daily", "other"}));
    EXPECT_EQ(numbersOf(gBaseLogic->getSingleTuiSongInfo()), std::vector<std::string>{"once"});
    // The back key closes a page as the close button does.
    dialog()->onPressBack();
    settle();
    EXPECT_EQ(numbersOf(gBaseLogic->getCycleTuiSongInfo()), std::vector<std::string>{"daily"});
    EXPECT_EQ(label("labelTitle"), "标题other");
    dialog()->onPressClose();
    settle();
    frames(5);
    EXPECT_FALSE(lobby().TuiSongZhanShiLayer);
    EXPECT_EQ(lobby().tuiSongData.length(), 0);
    // The page "other" has pushType 2 and goes into neither store, so both lengths stay at 1.
    EXPECT_EQ(gBaseLogic->getSingleTuiSongInfo().length(), 1);
    EXPECT_EQ(gBaseLogic->getCycleTuiSongInfo().length(), 1);
}

TEST_F(PopupChainScreens, ConfirmOnTheSecondStoresItAndLeavesTheThird) {
    gBaseLogic->setSingleTuiSongInfo(Value::table());
    openDialog(Value::array(
        {pushItem("a", 0, 0, "一"), pushItem("b", 0, 0, "二", 1), pushItem("c", 0, 0, "三")}));
    dialog()->onPressClose();
    settle();
    // Confirm stores the page as closing does but ends the whole dialog instead of going on to the
    // third page, which stays in the lobby's list and is not stored.
    dialog()->onPressConfirm();
    settle();
    frames(5);
    EXPECT_FALSE(popup(TuiSongZhanShiLayer::kPageName));
    EXPECT_EQ(numbersOf(gBaseLogic->getSingleTuiSongInfo()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(liveNumbers(), std::vector<std::string>{"c"});
    EXPECT_TRUE(lobby().noticeScene);
}

TEST_F(PopupChainScreens, ThePhoneButtonDialsTheServiceOnlyWithACarriersSim) {
    struct Case {
        const char* what;
        bool ios;
        bool checkApple;
        int sim;
        bool dials;
    };
    // Sims 1 and 3 dial, 0 and 4 do not. The last two rows expect no call because of the host's
    // checkapple setting and the platform.
    const Case cases[] = {
        {"China Mobile", false, false, 1, true}, {"China Telecom", false, false, 3, true},
        {"no SIM", false, false, 0, false},      {"another SIM", false, false, 4, false},
        {"checkapple", false, true, 2, false},   {"iOS", true, false, 2, false},
    };
    gBaseLogic->servicePhone = "95555";
    // One dialog serves all cases, so the platform, the host setting and the SIM have to be read
    // when the button is pressed, not when the dialog is built.
    openDialog(Value::array({pushItem("once", 0, 0, "一")}));
    ASSERT_TRUE(dialog());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Device::shared().setPlatformName(c.ios ? platform::Device::kIos
                                                         : platform::Device::kAndroid);
        gBaseLogic->KDPluginManager->distributions.set("checkapple", c.checkApple);
        proxy_->simType = c.sim;
        // Drops the calls of the case before, which would otherwise be counted again.
        proxy_->clear();
        ASSERT_TRUE(dialog()->call("onPressPhone"));
        std::vector<std::string> dialled;
        for (const auto& call : proxy_->calls()) {
            if (call.name == "callPhone") {
                dialled.push_back(call.arguments.empty() ? "?" : call.arguments[0]);
            }
        }
        EXPECT_EQ(dialled,
                  c.dials ? std::vector<std::string>{"95555"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace lobby_tests
