// The codes popup as the lobby logic opens it, against the promotion web services on an
// HttpPeer: the activation code's redeem, the promotion binding, the promoter's page and late
// replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::NewAwardExchangeSceneExtra;

constexpr const char* kRedeem = "/web/gift/key/activation";
constexpr const char* kOwnCode = "/web/get/promotion/code";
constexpr const char* kBinding = "/web/bind/promotion/code.do";
constexpr const char* kPartners = "/web/get/bound/friend/info.do";
constexpr const char* kRecords = "/web/get/promotion/record";
constexpr const char* kAward = "/web/get/promotion/award";
constexpr const char* kIfBinding = "/web/is/promotion/bind";
constexpr const char* kPartnerReply =
    R"({"status":0,"lwMoney":150000,"friends":[{"level":5,"nickname":"小红","twMoney":320,)"
    R"("time":"2016-12-31 20:15"}]})";

class PromotionCodes : public ShopTest {
  protected:
    PromotionCodes() {
        enterLobbyScene();
        const struct {
            const char* key;
            const char* path;
        } endpoints[] = {
            {"CDKAWARD",
             "/web/gift/key/activation?uid={pid}&ticket={ticket}&giftkey={cdk}"
             "&gameid={gameid}&sign={sign}"},
            {"GETPROMOTE", "/web/get/promotion/code?uid={pid}&sign={sign}"},
            {"PROMOTEBINDING", "/web/bind/promotion/code.do?uid={pid}&sign={sign}&code={code}"},
            {"GETPROMOTEPARTNER", "/web/get/bound/friend/info.do?uid={pid}"},
            {"GETPROMOTERECORD", "/web/get/promotion/record?uid={pid}"},
            {"GETPROMOTEAWARD", "/web/get/promotion/award?uid={pid}&gameid=13"},
            {"IFBINDING", "/web/is/promotion/bind?uid={pid}"},
        };
        for (const auto& endpoint : endpoints) {
            app::URL[endpoint.key] = http_.url(endpoint.path);
        }
        json(kOwnCode, R"({"ret":0,"code":"AB12CD"})");
        json(kIfBinding, R"({"isBind":0})");
    }

    void json(const char* path, const std::string& body, int status = 200) {
        http_.reply(path, status, body, "application/json");
    }
    void held(const char* path, const std::string& body) {
        http_.held(path, body, "application/json");
    }

    std::shared_ptr<NewAwardExchangeSceneExtra> open() {
        lobby().showNewAwardExchangeSceneExtra();
        const auto page = popup("NewAwardExchangeSceneExtra");
        const auto view =
            page ? std::dynamic_pointer_cast<NewAwardExchangeSceneExtra>(page->view) : nullptr;
        if (!view || !waitFor([&] { return view->codeExchangeEditBox != nullptr; }, "the entry")) {
            return nullptr;
        }
        return view;
    }

    std::size_t sent(const char* path) const {
        std::size_t count = 0;
        for (const auto& request : http_.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
    testing_support::HttpPeerRequest last(const char* path) const {
        testing_support::HttpPeerRequest found;
        for (const auto& request : http_.requests()) {
            if (request.path == path) {
                found = request;
            }
        }
        return found;
    }
    // The text of the latest message box; empty when none is open.
    std::string message() {
        const auto& box = lobby().lobbyCommonPopupLayer;
        return box ? box->initParam["msg"].toText() : std::string();
    }
    bool says(const std::string& text) {
        return waitFor([&] { return message() == text; }, text);
    }

    static void type(platform::EditBox& box, const std::string& text) {
        box.setText({});
        box.beginEditing();
        box.insertText(text);
        box.endEditing();
    }
    static bool shown(const NewAwardExchangeSceneExtra& view, const char* member) {
        const auto node = view.member(member);
        return node && node->isVisible();
    }
    static bool enabled(const NewAwardExchangeSceneExtra& view, const char* button) {
        const auto node = view.memberAs<platform::ControlButton>(button);
        return node && node->isEnabled();
    }
    static std::string label(const NewAwardExchangeSceneExtra& view, const char* member) {
        const auto node = view.memberAs<platform::Label>(member);
        return node ? node->string() : std::string("<none>");
    }
    static std::shared_ptr<platform::TableView> list(const NewAwardExchangeSceneExtra& view,
                                                     const char* container) {
        const auto node = view.member(container);
        return node && !node->children().empty()
                   ? std::dynamic_pointer_cast<platform::TableView>(node->children().front())
                   : nullptr;
    }
    std::string promotionSign() const {
        return platform::crypto::md5Hex(std::string("uid=") + kGuid +
                                        "&key=" + app::promotionKey());
    }
};

TEST_F(PromotionCodes, OpensOnTheCodeTabWithItsEntryAndShowsTheOwnCode) {
    lobby().qqgroup = "5550123";
    const auto view = open();
    ASSERT_TRUE(view);
    EXPECT_FALSE(enabled(*view, "btnCodeExchange"));
    EXPECT_TRUE(enabled(*view, "btnPromotion"));
    EXPECT_TRUE(enabled(*view, "btnPromoter"));
    EXPECT_TRUE(shown(*view, "codeExchangeLayer"));
    EXPECT_FALSE(shown(*view, "promotionLayer"));
    EXPECT_EQ(view->memberAs<platform::Label>("lblCodeExchange")->color(),
              (platform::Color3B{76, 255, 253}));
    EXPECT_EQ(label(*view, "helpDescriptionText"),
              app::MAKER_WECHAT_ID() + " 或 QQ群：5550123 获取激活码。");
    const auto& entry = *view->codeExchangeEditBox;
    EXPECT_EQ(entry.maxLength(), 128);
    EXPECT_EQ(entry.placeholder(), "点击此处输入激活码");
    EXPECT_EQ(entry.parent(), view->member("inputTextReference").get());
    ASSERT_TRUE(waitFor([&] { return label(*view, "lbl_code") == "AB12CD"; }, "the own code"));
    EXPECT_TRUE(view->member("nd_code")->isVisible());
    EXPECT_EQ(last(kOwnCode).queryValue("uid"), kGuid);
    EXPECT_EQ(last(kOwnCode).queryValue("sign"), promotionSign());
}

TEST_F(PromotionCodes, EachTabMovesTheMarkerAndShowsItsPage) {
    const auto view = open();
    ASSERT_TRUE(view);
    const struct {
        const char* press;
        double x;
        const char* button;
        const char* page;
    } cases[] = {{"onPressPromotion", 0, "btnPromotion", "promotionLayer"},
                 {"onPressPromoter", 205, "btnPromoter", "promoterLayer"},
                 {"onPressExchange", -205, "btnCodeExchange", "codeExchangeLayer"}};
    for (const auto& c : cases) {
        view->call(c.press);
        pump_.run(0.5);
        EXPECT_NEAR(view->member("spBaseMenuArrow")->position().x, c.x, 1e-9) << c.press;
        EXPECT_NEAR(view->member("spt_menu_btn_bg")->position().x, c.x, 1e-9) << c.press;
        for (const char* page : {"codeExchangeLayer", "promotionLayer", "promoterLayer"}) {
            EXPECT_EQ(shown(*view, page), std::string(page) == c.page) << c.press << " " << page;
        }
        for (const char* button : {"btnCodeExchange", "btnPromotion", "btnPromoter"}) {
            EXPECT_EQ(enabled(*view, button), std::string(button) != c.button)
                << c.press << " " << button;
        }
    }
    EXPECT_TRUE(shown(*view, "gotoPromote"));
    EXPECT_FALSE(enabled(*view, "promote"));
    EXPECT_TRUE(enabled(*view, "partner"));
}

TEST_F(PromotionCodes, AnEmptyCodeOrOneWithASpaceIsRefusedBeforeAnyRequest) {
    const auto view = open();
    ASSERT_TRUE(view);
    for (const char* code : {"", "a b"}) {
        type(*view->codeExchangeEditBox, code);
        view->call("onPressExchangeButton");
        frames(2);
        EXPECT_EQ(message(), "无效的激活码，请重新输入。") << code;
        EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer()) << code;
    }
    pump_.run(1);
    EXPECT_EQ(sent(kRedeem), 0u);
}

TEST_F(PromotionCodes, ARedeemSendsTheWholeCodeSignedAndShowsTheReplysText) {
    const auto view = open();
    ASSERT_TRUE(view);
    const std::string code(128, 'k');
    type(*view->codeExchangeEditBox, code + "xy");
    EXPECT_EQ(view->codeExchangeEditBox->text(), code);
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {{R"({"ret":0,"msg":"获得10000金币"})", "获得10000金币"},
                 {R"({"ret":-3,"msg":"激活码已被使用"})", "激活码已被使用"}};
    for (const auto& c : cases) {
        json(kRedeem, c.body);
        view->call("onPressExchangeButton");
        EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer()) << c.body;
        ASSERT_TRUE(says(c.shown));
        EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer()) << c.body;
    }
    const auto request = last(kRedeem);
    EXPECT_EQ(request.queryValue("giftkey"), code);
    EXPECT_EQ(request.queryValue("ticket"), kTicket);
    EXPECT_EQ(request.queryValue("gameid"), std::to_string(app::MAIN_GAME_ID));
    const std::string sign = platform::crypto::md5Hex(
        std::string("uid=") + kGuid + "&gameid=41&giftkey=" + code + app::ACTIVATION_KEY());
    EXPECT_EQ(request.queryValue("sign"), sign);
    EXPECT_EQ(log_.text().find(kTicket), std::string::npos);
    EXPECT_EQ(log_.text().find(sign), std::string::npos);
    EXPECT_EQ(log_.text().find(app::ACTIVATION_KEY()), std::string::npos);
}

TEST_F(PromotionCodes, AnEmptyPromotionCodeIsRefused) {
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromotion");
    view->call("onPressCdkGet");
    EXPECT_TRUE(says("请输入有效推广码"));
    pump_.run(1);
    EXPECT_EQ(sent(kBinding), 0u);
}

TEST_F(PromotionCodes, ABindingShowsTheNoticeWhoseCloseTurnsThePageIntoThePartnerText) {
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromotion");
    EXPECT_FALSE(shown(*view, "bindingNode"));
    ASSERT_TRUE(waitFor([&] { return shown(*view, "bindingNode"); }, "the entry block"));
    EXPECT_FALSE(shown(*view, "gameBeginNode"));
    ASSERT_TRUE(view->promotionEditBox);
    EXPECT_EQ(view->promotionEditBox->maxLength(), 8);
    EXPECT_EQ(view->promotionEditBox->placeholder(), "点击此处输入推广码");

    json(kBinding, R"({"ret":0,"msg":"绑定成功"})");
    json(kIfBinding, R"({"isBind":1,"binder":"老王"})");
    type(*view->promotionEditBox, "PROMO123");
    view->call("onPressCdkGet");
    ASSERT_TRUE(waitFor([&] { return view->tipPop != nullptr; }, "the notice"));
    EXPECT_EQ(view->tipPop->memberAs<platform::Label>("labelTips")->string(), "绑定成功");
    EXPECT_EQ(last(kBinding).queryValue("code"), "PROMO123");
    EXPECT_EQ(last(kBinding).queryValue("sign"), promotionSign());
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());

    view->closePopBox();
    ASSERT_TRUE(waitFor([&] { return shown(*view, "gameBeginNode"); }, "the partner text"));
    EXPECT_EQ(label(*view, "textLable"), "你是老王的游戏伙伴，\n快去游戏吧！");
    EXPECT_FALSE(shown(*view, "bindingNode"));
    EXPECT_FALSE(view->promotionEditBox->isVisible());
    EXPECT_FALSE(view->tipPop);
    EXPECT_EQ(sent(kIfBinding), 2u);
}

TEST_F(PromotionCodes, ARefusedOrFailedBindingShowsItsTextOrTheDefault) {
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromotion");
    ASSERT_TRUE(waitFor([&] { return shown(*view, "bindingNode"); }, "the entry block"));
    type(*view->promotionEditBox, "P1");
    const struct {
        int status;
        const char* body;
        const char* shown;
    } cases[] = {{200, R"({"ret":-2,"msg":"推广码不存在"})", "推广码不存在"},
                 {200, R"({"ret":-2,"msg":""})", "推广码有误，请重新输入"},
                 {500, "", "推广码有误，请重新输入"},
                 {200, "<html>busy</html>", "推广码有误，请重新输入"}};
    for (const auto& c : cases) {
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        frames(1);
        json(kBinding, c.body, c.status);
        view->call("onPressCdkGet");
        EXPECT_TRUE(says(c.shown)) << c.body;
        EXPECT_FALSE(view->tipPop) << c.body;
    }
}

TEST_F(PromotionCodes, PartnersTitleTheAwardAreAskedOnceAndTheClaimClosesTheButton) {
    json(kPartners, kPartnerReply);
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromoter");
    view->call("onPressOut");
    ASSERT_TRUE(waitFor([&] { return list(*view, "partnertabView") != nullptr; }, "partners"));
    const auto button = view->memberAs<platform::ControlButton>("getAwardBut");
    EXPECT_EQ(button->titleForState(platform::ControlState::Normal), "领取15W奖励");
    EXPECT_TRUE(button->isEnabled());
    const auto table = list(*view, "partnertabView");
    EXPECT_EQ(table->numberOfCells(), 1u);
    EXPECT_TRUE(treeHasText(*table, "昵称：小红"));
    EXPECT_TRUE(treeHasText(*table, "活跃度：320"));
    EXPECT_TRUE(treeHasText(*table, "最后游戏时间：2016-12-31 20:15"));

    view->call("onPressIn");
    view->call("onPressOut");
    view->call("onPressExchange");
    view->call("onPressPromoter");
    view->call("onPressOut");
    pump_.run(1);
    EXPECT_EQ(sent(kPartners), 1u);

    json(kAward, R"({"ret":0,"msg":"领取成功"})");
    view->call("onPressGotoAward");
    ASSERT_TRUE(says("领取成功"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(last(kAward).queryValue("gameid"), "13");
}

TEST_F(PromotionCodes, AClosedAwardDisablesTheButtonAndItsPressAsksNothing) {
    json(kPartners, R"({"status":1,"lwMoney":150000,"friends":[]})");
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromoter");
    view->call("onPressOut");
    ASSERT_TRUE(waitFor([&] { return !enabled(*view, "getAwardBut"); }, "the closed award"));
    EXPECT_EQ(view->memberAs<platform::ControlButton>("getAwardBut")
                  ->titleForState(platform::ControlState::Normal),
              "领取奖励");
    EXPECT_FALSE(list(*view, "partnertabView"));
    view->call("onPressGotoAward");
    pump_.run(1);
    EXPECT_EQ(sent(kAward), 0u);
}

TEST_F(PromotionCodes, RecordsAreAskedUntilAReplyFilledThem) {
    json(kRecords, R"({"records":[]})");
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromoter");
    view->call("onPressRecord");
    ASSERT_TRUE(answered(kRecords));
    pump_.run(1);
    EXPECT_FALSE(list(*view, "recordtabview"));
    json(kRecords, R"({"records":[{"time":"2016-12-30 10:00","money":50000}]})");
    view->call("onPressIn");
    view->call("onPressRecord");
    ASSERT_TRUE(waitFor([&] { return list(*view, "recordtabview") != nullptr; }, "the records"));
    EXPECT_TRUE(treeHasText(*list(*view, "recordtabview"), "奖励：50000"));
    view->call("onPressIn");
    view->call("onPressRecord");
    pump_.run(1);
    EXPECT_EQ(sent(kRecords), 2u);
}

TEST_F(PromotionCodes, ListsLongerThanTheViewKeepOneRowInEachCellWhileScrolled) {
    std::string friends;
    std::string records;
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        const std::string comma = i > 1 ? "," : "";
        friends += comma + R"({"level":1,"nickname":"伙伴)" + n +
                   R"(","twMoney":1,"time":"2016-12-31 20:15"})";
        records += comma + R"({"time":"2016-12-30 10:00","money":)" + n + "}";
    }
    json(kPartners, R"({"status":0,"lwMoney":150000,"friends":[)" + friends + "]}");
    json(kRecords, R"({"records":[)" + records + "]}");
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromoter");
    const struct {
        const char* press;
        const char* container;
        const char* firstRow;
    } cases[] = {{"onPressOut", "partnertabView", "昵称：伙伴1"},
                 {"onPressRecord", "recordtabview", "奖励：1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container);
        view->call(c.press);
        ASSERT_TRUE(waitFor([&] { return list(*view, c.container) != nullptr; }, c.container));
        const auto table = list(*view, c.container);
        ASSERT_EQ(table->numberOfCells(), 12u);
        ASSERT_GT(table->containerSize().height, table->viewSize().height);
        const platform::Vec2 top = table->contentOffset();
        for (const platform::Vec2& offset :
             {table->minContainerOffset(), table->maxContainerOffset(), top}) {
            table->setContentOffset(offset);
            for (std::size_t i = 0; i < table->numberOfCells(); ++i) {
                if (const auto cell = table->cellAtIndex(i)) {
                    EXPECT_EQ(cell->children().size(), 1u) << "cell " << i;
                }
            }
        }
        ASSERT_TRUE(table->cellAtIndex(0));
        EXPECT_TRUE(treeHasText(*table->cellAtIndex(0), c.firstRow));
        view->call("onPressIn");
    }
}

TEST_F(PromotionCodes, WithCloseJihuomaItOpensOnTheCodePageWithoutItsTab) {
    gBaseLogic->KDPluginManager->distributions.set("closeJihuoma", true);
    const auto view = open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(shown(*view, "codeExchangeLayer"));
    EXPECT_FALSE(shown(*view, "btnCodeExchange"));
    view->call("onPressPromotion");
    EXPECT_FALSE(shown(*view, "codeExchangeLayer"));
    EXPECT_FALSE(shown(*view, "btnCodeExchange"));
}

TEST_F(PromotionCodes, ABindingCheckAnsweredAfterThePopupClosedDrawsNothing) {
    held(kIfBinding, R"({"isBind":1,"binder":"老王"})");
    const auto view = open();
    ASSERT_TRUE(view);
    view->call("onPressPromotion");
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held check"));
    view->call("onPressClose");
    ASSERT_TRUE(waitFor([&] { return !lobby().newAwardExchangeSceneExtra; }, "the close"));
    http_.release();
    ASSERT_TRUE(answered(kIfBinding));
    pump_.run(2);
    EXPECT_FALSE(view->member("gameBeginNode") && view->member("gameBeginNode")->isVisible());
    EXPECT_EQ(label(*view, "textLable"), "");
}

TEST_F(PromotionCodes, ARedeemAnsweredAfterThePopupClosedStillShowsItsText) {
    held(kRedeem, R"({"ret":0,"msg":"获得10000金币"})");
    const auto view = open();
    ASSERT_TRUE(view);
    type(*view->codeExchangeEditBox, "GIFT2017");
    view->call("onPressExchangeButton");
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held redeem"));
    view->call("onPressClose");
    ASSERT_TRUE(waitFor([&] { return !lobby().newAwardExchangeSceneExtra; }, "the close"));
    http_.release();
    EXPECT_TRUE(says("获得10000金币"));
}

}  // namespace
}  // namespace lobby_tests
