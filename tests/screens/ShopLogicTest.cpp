// The shop's row building, the coin rows' texts, the chooser's channel slots and the assistant
// box's words and rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/AssistantBoxText.h"
#include "moduleMarvessaLobby/logics/PayChannelSlots.h"
#include "moduleMarvessaLobby/logics/ShopBoxList.h"
#include "moduleMarvessaLobby/logics/ShopBoxTexts.h"
#include "platform/core/Crypto.h"

using moduleMarvessaLobby::AssistantBoxText;
using moduleMarvessaLobby::PayChannelSlots;
using moduleMarvessaLobby::ShopBoxList;
using moduleMarvessaLobby::ShopBoxTexts;
using qor::Value;

namespace {

// The price is the same for each box, so in the row tests only the id tells records apart.
Value box(int id) {
    return Value::record({{"boxid", id}, {"price", 6}});
}

// Tables count from 1: in listOf({41, 42, 43}), box 42 is read back as list[2].
Value listOf(std::initializer_list<int> ids) {
    Value list = Value::table();
    for (const int id : ids) {
        list.push(box(id));
    }
    return list;
}

std::vector<std::int64_t> idsOf(const std::vector<Value>& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) {
        ids.push_back(row["boxid"].toNumber().asInteger());
    }
    return ids;
}

// A baseline with rows of each kind on offer: a month status of -1 together with the visible flag
// brings in the card, and a last box id of 0 matches no coin box. Tests change single fields from
// here, so a new default would shift many expected rows.
ShopBoxList::Sources sources() {
    ShopBoxList::Sources s;
    s.coins = listOf({41, 42, 43});
    s.props = listOf({51, 52});
    s.newbies = listOf({11});
    s.monthCards = listOf({21});
    s.monthStatus = -1;
    s.monthVisible = true;
    s.lastBoxId = 0;
    return s;
}

}  // namespace

// The expected order is newbie box, month card, coin boxes, props. A last bought id moves only its
// own coin box: 43 turns 41, 42, 43 into 43, 41, 42, and the others keep their order. The id may
// come as text, "42" matching the numeric 42.
TEST(ShopBoxListTest, RowsComeByKindWithTheLastBoughtCoinBoxFirstAndThePropsLast) {
    struct Case {
        const char* what;
        bool bought;
        Value status;
        bool visible;
        Value last;
        std::vector<std::int64_t> ids;
    };
    // The card appears for status -1 and -2 only while visible; the rows with 0 and -3 leave it
    // out even though the visible flag is set.
    const std::vector<Case> cases = {
        {"a new player without a card", false, -1, true, 0, {11, 21, 41, 42, 43, 51, 52}},
        {"status -2 offers the card too", false, -2, true, 0, {11, 21, 41, 42, 43, 51, 52}},
        {"newbie box bought", true, -1, true, 0, {21, 41, 42, 43, 51, 52}},
        {"card held (0)", false, 0, true, 0, {11, 41, 42, 43, 51, 52}},
        {"card held (-3)", false, -3, true, 0, {11, 41, 42, 43, 51, 52}},
        {"card hidden", false, -1, false, 0, {11, 41, 42, 43, 51, 52}},
        {"last bought moves up", false, 0, true, 43, {11, 43, 41, 42, 51, 52}},
        {"last bought as text", true, 0, true, "42", {42, 41, 43, 51, 52}},
    };
    for (const auto& c : cases) {
        ShopBoxList::Sources s = sources();
        s.newbieBought = c.bought;
        s.monthStatus = c.status;
        s.monthVisible = c.visible;
        s.lastBoxId = c.last;
        EXPECT_EQ(idsOf(ShopBoxList::rows(s)), c.ids) << c.what;
    }
}

TEST(ShopBoxListTest, BuildingMarksTheSharedRecords) {
    ShopBoxList::Sources s = sources();
    s.lastBoxId = 42;
    // A second handle on the coin table: marks read through it show that building writes to the
    // shared records and not to private copies.
    const Value coins = s.coins;
    ShopBoxList::rows(s);
    // Each pair is shopBoxType and oldSeq. Type 1 is the newbie box, 2 the month card, 3 the last
    // bought coin box and 4 the other coin boxes. oldSeq keeps the coin box's place before the
    // move, counted from 1: box 42 now leads the coin rows but still carries 2. Newbie and month
    // rows carry 0.
    const std::vector<std::pair<Value, std::pair<int, int>>> expected = {{s.newbies[1], {1, 0}},
                                                                         {s.monthCards[1], {2, 0}},
                                                                         {coins[1], {4, 1}},
                                                                         {coins[2], {3, 2}},
                                                                         {coins[3], {4, 3}}};
    for (const auto& [record, marks] : expected) {
        EXPECT_EQ(record["shopBoxType"], Value(marks.first)) << record["boxid"].toText();
        EXPECT_EQ(record["oldSeq"], Value(marks.second)) << record["boxid"].toText();
    }
    // Props get type 5, checked on the second one so that marking just the first would fail.
    EXPECT_EQ(s.props[2]["shopBoxType"], Value(5));
}

// The month card here meets the conditions that would give it a row, yet the list still counts as
// empty; a single prop is enough to change that.
TEST(ShopBoxListTest, EmptyOnlyWithoutCoinPropAndNewbieBoxesWhateverTheMonthCards) {
    ShopBoxList::Sources s;
    s.monthCards = listOf({21});
    s.monthStatus = -1;
    s.monthVisible = true;
    EXPECT_TRUE(ShopBoxList::isEmpty(s));
    s.props = listOf({51});
    EXPECT_FALSE(ShopBoxList::isEmpty(s));
}

TEST(ShopBoxListTest, TheLastBoughtCoinBoxPassesOverOrdersOfOtherBoxes) {
    const Value coins = listOf({41, 42});
    // Orders spell their key "boxId" while boxes use "boxid"; the lookup has to bridge the two, so
    // the spelling here matters.
    const auto orders = [](std::initializer_list<int> ids) {
        Value list = Value::table();
        for (const int id : ids) {
            list.push(Value::record({{"boxId", id}}));
        }
        return list;
    };
    // Orders are read from the front: 51 and 21 are not among the coin boxes and are passed over,
    // then 42 is taken before 41 is reached. With no match, or with nil orders, the answer is 0,
    // the same value the baseline uses for no last box.
    EXPECT_EQ(ShopBoxList::lastBoughtCoinBox(orders({51, 21, 42, 41}), coins), Value(42));
    EXPECT_EQ(ShopBoxList::lastBoughtCoinBox(orders({51}), coins), Value(0));
    EXPECT_EQ(ShopBoxList::lastBoughtCoinBox(Value(), coins), Value(0));
}

// One unit of price stands for 10000 coins, and the description shows this base amount, not the
// coins in the box. A price of 30 with 360000 coins gives a base of 300000 and a bonus of 60000,
// hence "30W+6W". The bonus is cut down to whole units of 10000: 139999 coins at price 10 leave
// 39999, shown as 3W.
TEST(ShopBoxTextsTest, CoinRowTextsAndDealBadge) {
    struct Case {
        Value price;
        std::int64_t coins;
        Value boxvalue;
        const char* desc;
        const char* prize;
        const char* buy;
        ShopBoxTexts::Deal deal;
    };
    using Deal = ShopBoxTexts::Deal;
    // The badge follows boxvalue measured against price. 39 for 30 is 1.3 and stays Plain, 2 for
    // 1.5 is about 1.33 and is Special, 48 for 30 is 1.6 and still Special, 49 for 30 is about
    // 1.63 and becomes Best. Without a boxvalue the deal is Unchanged. The two 0.07 rows sit on
    // either side of a bonus step: the base is 700 coins, so 10699 leaves 9999 and shows 0W, while
    // 10700 leaves 10000 and shows 1W.
    const std::vector<Case> cases = {
        {30, 360000, 30, "30万金币", "30W+6W", "￥30", Deal::Plain},
        {6, 60000, {}, "6万金币", "6W+0W", "￥6", Deal::Unchanged},
        {30, 300000, 48, "30万金币", "30W+0W", "￥30", Deal::Special},
        {30, 300000, 39, "30万金币", "30W+0W", "￥30", Deal::Plain},
        {30, 300000, 49, "30万金币", "30W+0W", "￥30", Deal::Best},
        {10, 139999, 14, "10万金币", "10W+3W", "￥10", Deal::Special},
        {1.5, 15000, 2, "1.5万金币", "1.5W+0W", "￥1.5", Deal::Special},
        // Cents count in whole coins: exactly the price gives no bonus.
        {1.11, 11100, {}, "1.11万金币", "1.11W+0W", "￥1.11", Deal::Unchanged},
        {"0.07", 10699, {}, "0.07万金币", "0.07W+0W", "￥0.07", Deal::Unchanged},
        {0.07, 10700, {}, "0.07万金币", "0.07W+1W", "￥0.07", Deal::Unchanged},
        // A box that gives less than its price has no bonus, never a negative one.
        {6, 50000, {}, "6万金币", "6W+0W", "￥6", Deal::Unchanged},
    };
    for (const auto& c : cases) {
        Value b = Value::record({{"price", c.price}, {"hasMoneyInPackage", c.coins}});
        // The field is left off the record when the case has none, so the Unchanged rows test a
        // missing boxvalue.
        if (!c.boxvalue.isNil()) {
            b["boxvalue"] = c.boxvalue;
        }
        const ShopBoxTexts texts(b);
        EXPECT_EQ(texts.desc, c.desc);
        EXPECT_EQ(texts.prize, c.prize);
        EXPECT_EQ(texts.price, c.buy);
        EXPECT_EQ(texts.deal, c.deal) << c.prize << " " << c.boxvalue.toText();
    }
}

namespace {

// The supported channels as records, with 30 as the one SMS channel. Compared with the box lists
// below, they decide which ids may take a slot.
Value channels(std::initializer_list<int> mids) {
    Value list = Value::table();
    for (const int mid : mids) {
        list.push(Value::record({{"mid", mid}, {"payTyp", mid == 30 ? "SMS" : "Normal"}}));
    }
    return list;
}

// A pmList holds records with a mid and a serial number, whereas a payidList holds bare numbers;
// narrowing has to read the id from both shapes.
Value pmList(std::initializer_list<int> mids) {
    Value list = Value::table();
    for (const int mid : mids) {
        list.push(Value::record({{"mid", mid}, {"serialno", "S" + std::to_string(mid)}}));
    }
    return list;
}

Value idList(std::initializer_list<int> mids) {
    Value list = Value::table();
    for (const int mid : mids) {
        list.push(mid);
    }
    return list;
}

}  // namespace

// Slots follow the order of the box's own list, not that of the supported channels, which begin
// with 30. Id 99 is unsupported and drops out, so 11, 99, 12 becomes 11, 12. From 13, 14, 30, 11,
// 99 four ids are supported, but only the first three get a slot.
TEST(PayChannelSlotsTest, SlotsAreTheSupportedChannelsOfTheBoxsOwnList) {
    struct Case {
        const char* what;
        int kind;
        std::vector<std::int64_t> slots;
    };
    const Value supported = channels({30, 11, 12, 13, 14});
    const std::vector<Case> cases = {
        // pmList 11, 99, 12 and payidList 13, 14, 30, 11, 99.
        {"newbie box reads pmList", 1, {11, 12}},
        {"month card reads pmList", 2, {11, 12}},
        {"coin box reads payidList, three of four", 4, {13, 14, 30}},
        {"prop reads payidList", 5, {13, 14, 30}},
    };
    for (const auto& c : cases) {
        // Each record carries both lists with different ids, so reading the wrong one for a box
        // type changes the slots and fails the case.
        Value b = Value::record({{"shopBoxType", c.kind},
                                 {"pmList", pmList({11, 99, 12})},
                                 {"payidList", idList({13, 14, 30, 11, 99})}});
        EXPECT_EQ(PayChannelSlots::narrow(b, supported), c.slots) << c.what;
        // The narrowing stays on the record: a second opening shows the same slots.
        const char* field = c.kind <= 2 ? "pmList" : "payidList";
        // The stored list loses only the unsupported ids: payidList keeps four entries although
        // three are shown. The limit of three applies to the returned slots.
        EXPECT_EQ(b[field].length(), c.kind <= 2 ? 2 : 4) << c.what;
        EXPECT_EQ(PayChannelSlots::narrow(b, supported), c.slots) << c.what;
    }
    // With no supported id the result is empty and the stored list becomes an empty table; a
    // record that lacks the list altogether also gives no slots.
    Value none = Value::record({{"shopBoxType", 4}, {"payidList", idList({77, 78})}});
    EXPECT_TRUE(PayChannelSlots::narrow(none, supported).empty());
    EXPECT_EQ(none["payidList"].length(), 0);
    EXPECT_TRUE(PayChannelSlots::narrow(Value::record({{"shopBoxType", 4}}), supported).empty());
}

namespace {

using Context = AssistantBoxText::Context;

// The type is written after the given fields, so the kind argument wins over a "type" among them.
Value param(int kind, std::initializer_list<std::pair<std::string_view, Value>> fields = {}) {
    Value p = Value::record(fields);
    p["type"] = kind;
    return p;
}

}  // namespace

// The type picks the wording and the other fields refine it. For kind 9 the store help comes
// first, then a showmsg, then the standard failure text. That text ends with the offer of another
// way to pay, except when isOtherPay is false and a boxid is present. For kind 10 a showmsg
// replaces the wording chosen by ret, as the row with -3 shows. Kinds without wording give an
// empty text.
TEST(AssistantBoxTextTest, EachKindsWords) {
    struct Case {
        const char* what;
        Value param;
        Context context;
        std::string text;
    };
    const Context plain;
    // The store help needs the plugin name as well as the flags: the case with IAPAlipay differs
    // from this context only in that name and falls back to its showmsg "x".
    const Context storeHelp{true, true, "IAPAppStore", "kefu01"};
    const std::string shortFail = "主人，购物失败了，短信支付失败，暂时无法购买！";
    const Value goods = Value::record({{"id", 7}, {"name", "10元话费"}, {"vou", 10}});
    // One box record serves both purchase questions, but kind 11 looks for it under boxData and
    // kind 13 under boxInfo.
    const Value smsBox = Value::record({{"boxname", "6万金币"}, {"price", 6}, {"desc", "6万"}});
    const std::vector<Case> cases = {
        {"exchange question", param(2, {{"data", goods}}), plain, "是否确认兑换10元话费？"},
        {"order taken", param(8), plain,
         "主人，您的订单已提交。订单处理完成后，会自动通知您订单结果并发放所购物品。如有疑问，请联"
         "系客服！"},
        {"failed, another way", param(9, {{"isOtherPay", true}}), plain,
         shortFail + "要不咱们换种方式购买吧。"},
        {"failed, a box and no other way", param(9, {{"isOtherPay", false}, {"boxid", 41}}), plain,
         shortFail},
        {"failed without a box", param(9, {{"isOtherPay", false}}), plain,
         shortFail + "要不咱们换种方式购买吧。"},
        {"failed with a message", param(9, {{"isOtherPay", true}, {"showmsg", "余额不足"}}), plain,
         "余额不足"},
        {"store help on iOS", param(9, {{"isOtherPay", false}, {"boxid", 41}, {"showmsg", "x"}}),
         storeHelp,
         "很抱歉，购买失败了！不会充值？充值失败？无法使用APP充值？请添加公众微信号“kefu01”获得帮"
         "助！"},
        {"store help needs the App Store plugin",
         param(9, {{"isOtherPay", false}, {"showmsg", "x"}}),
         Context{true, true, "IAPAlipay", "kefu01"}, "x"},
        {"arrived", param(10, {{"ret", 0}}), plain,
         "主人，您购买的商品已经成功到账，请注意查收！如有疑问，请联系客服！"},
        {"polling gave up", param(10, {{"ret", -2}}), plain,
         "主人，购物失败了，订单支付超时，暂时无法购买！"},
        {"result message whatever ret", param(10, {{"ret", -3}, {"showmsg", "主人，已到账"}}),
         plain, "主人，已到账"},
        {"quick pay", param(11, {{"boxData", smsBox}}), plain,
         "是否确认购买6万金币（6万）,价格￥6？"},
        {"sms confirmation", param(13, {{"boxInfo", smsBox}}), plain,
         "您正在请求购买6万金币,价格6元,购买成功后可获得6万,取消不扣费。"},
        {"a kind the box does not word", param(5), plain, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssistantBoxText::contentOf(c.param, c.context), c.text) << c.what;
    }
}

TEST(AssistantBoxTextTest, TheWaitingLineIsOneOfThreeAndFollowsTheSeed) {
    std::set<std::string> seen;
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Two generators with the same seed yield the same sequence, so equal lines show that the
        // choice depends on the generator passed in. Seeds 1 to 39 together must reach all three
        // lines and no other.
        std::mt19937 a(seed);
        std::mt19937 b(seed);
        const std::string line = AssistantBoxText::payingLine(a);
        EXPECT_EQ(line, AssistantBoxText::payingLine(b));
        seen.insert(line);
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"主人真大方，主人万岁万岁万万岁！", "逛街购物神马的最喜欢了！",
                                     "主人刷卡的样子最帅了，超爱主人，么么..."}));
}

TEST(AssistantBoxTextTest, CustomerServiceDialRule) {
    struct Case {
        bool ios;
        bool checkApple;
        std::int64_t sim;
        bool dials;
    };
    // Dialling needs a sim value of 1, 2 or 3; 0 and 4 on either side are refused. The last two
    // rows use the valid value 1 to show that the ios flag or the checkApple flag alone is enough
    // to forbid it.
    const std::vector<Case> cases = {{false, false, 0, false}, {false, false, 1, true},
                                     {false, false, 2, true},  {false, false, 3, true},
                                     {false, false, 4, false}, {true, false, 1, false},
                                     {false, true, 1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AssistantBoxText::canDial(c.ios, c.checkApple, c.sim), c.dials)
            << c.ios << c.checkApple << c.sim;
    }
    EXPECT_EQ(AssistantBoxText::dialNumber("", "4000123456"), "4000123456");
    // A number given first wins over the second one.
    EXPECT_EQ(AssistantBoxText::dialNumber("95555", "4000123456"), "95555");
}

// Kinds 8, 9, 10 and 13 use the result form. The two purchase questions differ here: 13, the SMS
// confirmation, uses it and 11, quick pay, does not.
TEST(AssistantBoxTextTest, ResultFormKinds) {
    for (const int kind : {8, 9, 10, 13}) {
        EXPECT_TRUE(AssistantBoxText::usesResultForm(kind)) << kind;
    }
    for (const int kind : {2, 7, 11}) {
        EXPECT_FALSE(AssistantBoxText::usesResultForm(kind)) << kind;
    }
}

// The fields are joined in the order uid, pn, key and hashed without URL encoding. The package
// name contains an "&" on purpose: escaping it as %26 would change the digest and fail the
// comparison.
TEST(AssistantBoxTextTest, ExchangeTicketSignsTheRawValues) {
    EXPECT_EQ(AssistantBoxText::exchangeTicket("10086", "com.a&b", "abc123def456"),
              platform::crypto::md5Hex("uid=10086&pn=com.a&b&key=abc123def456"));
    // A literal digest pins the result without going through the md5Hex helper that the check
    // above shares.
    EXPECT_EQ(AssistantBoxText::exchangeTicket("1", "p", "k"), "15e8627f30a36e908ac7e797bed52f6a");
}
