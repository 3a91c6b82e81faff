/*
 * Drives three of the lobby's web requests, for achievements, recharge awards and the double
 * chest, against a local HTTP peer. The constructor points their URL entries at that peer; a test
 * then sets a reply, calls the lobby and waits for a visible effect before it looks at the request
 * sent and the state kept. Replies that are empty or fail must leave the earlier state as it was.
 * Signs, tokens and keys must not reach the log.
 */
#include <gtest/gtest.h>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "platform/core/Crypto.h"

namespace lobby_tests {
namespace {

class ModuleRequests : public ShopTest {
  protected:
    // The names in braces are filled in by the lobby when it sends. The double chest address has
    // none, because its fields travel in the form body of a POST.
    ModuleRequests() {
        app::URL["GETACHIEVE"] =
            http_.url("/web/get/achieve/info?sign={sign}&rm=0&pid={pid}&gameid={gameid}");
        app::URL["CHONGZHIJIANGLI_INIT"] =
            http_.url("/web/load/pay/award.do?pn={packageName}&uid={pid}&rm=0");
        app::URL["DoubleChest"] = http_.url("/web/get/first/pay/box");
    }
};

TEST_F(ModuleRequests, TheAchievementRequestIsSignedAndTheSignIsNeverLogged) {
    http_.reply("/web/get/achieve/info", 200, R"({"achieveList":[]})", "application/json");
    lobby().requestHTTPAchieve(Value(kGuid), 1);
    // With no personal card open the reply has no receiver, so this log line is the sign that it
    // was handled.
    ASSERT_TRUE(waitFor(
        [this] { return log_.contains("0 achievements came while no personal card is open"); },
        "the reply"));
    EXPECT_FALSE(log_.contains("not available yet"));
    const auto request = http_.requests().back();
    // The sign is the MD5 of the guid directly followed by the key, with no separator between
    // them.
    const std::string sign = platform::crypto::md5Hex(std::string(kGuid) + app::ACHIEVE_KEY());
    EXPECT_EQ(request.queryValue("sign"), sign);
    EXPECT_EQ(request.queryValue("pid"), kGuid);
    EXPECT_FALSE(log_.contains(sign));
    EXPECT_FALSE(log_.contains(app::ACHIEVE_KEY()));
}

TEST_F(ModuleRequests, TheRechargeAwardSortsItsStepsAndOffersTheFirstReadyOne) {
    listen("MSG_Socket_ChongZhiJiangLi");
    // The steps come unsorted as 50, 20 and 30. Sorted they are 20, 30, 50; 20 has status 0 and is
    // passed over, so 30 is the first ready one.
    http_.reply("/web/load/pay/award.do", 200,
                R"([{"items":[{"awardMoney":50,"awardStatus":1},{"awardMoney":20,"awardStatus":0},)"
                R"({"awardMoney":30,"awardStatus":1}]}])",
                "application/json");
    lobby().getChongZhiJiangLiData();
    ASSERT_TRUE(waitFor([this] { return !heard("MSG_Socket_ChongZhiJiangLi").empty(); }, "reply"));
    EXPECT_EQ(lobby().getPayNum, 30);
    // Value tables count from 1, so entry 1 is the smallest step after sorting.
    EXPECT_EQ(lobby().payInitList["items"][1]["awardMoney"], Value(20));
    http_.reply("/web/load/pay/award.do", 200, "[]", "application/json");
    lobby().getChongZhiJiangLiData();
    ASSERT_TRUE(answered("/web/load/pay/award.do", 2));
    // An empty list raises no event to wait for, so some frames are run to let a wrong change show
    // itself. The later wait for a total of two events also relies on this reply raising none.
    frames(20);
    EXPECT_EQ(lobby().getPayNum, 30);

    // Coins are 64-bit: steps beyond 32 bits, and two that a double cannot tell apart.
    http_.reply("/web/load/pay/award.do", 200,
                R"([{"items":[{"awardMoney":9007199254740993,"awardStatus":1},)"
                R"({"awardMoney":20,"awardStatus":0},)"
                R"({"awardMoney":9007199254740992,"awardStatus":1}]}])",
                "application/json");
    lobby().getChongZhiJiangLiData();
    ASSERT_TRUE(
        waitFor([this] { return heard("MSG_Socket_ChongZhiJiangLi").size() == 2; }, "reply"));
    // The larger step is 2^53 + 1, which a double rounds to 2^53. Comparing as doubles would see
    // two equal steps and could leave the larger one first.
    EXPECT_EQ(lobby().getPayNum, 9007199254740992);
    EXPECT_EQ(lobby().payInitList["items"][3]["awardMoney"], Value(9007199254740993));
}

TEST_F(ModuleRequests, TheDoubleChestIdsAreKeptAndOfferNothing) {
    http_.reply("/web/get/first/pay/box", 200, R"({"ret":0,"boxid":[101,102]})",
                "application/json");
    lobby().reqDoublechestData();
    ASSERT_TRUE(waitFor([this] { return lobby().doubleChestids.length() == 2; }, "the reply"));
    const auto request = http_.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.formValue("uid"), kGuid);
    // The token is the MD5 of the text uid=<guid>&key=<key>, so the order of the two parts
    // matters.
    EXPECT_EQ(request.formValue("token"),
              platform::crypto::md5Hex(std::string("uid=") + kGuid + "&key=" + app::OFFER_KEY()));
    // The ids alone put no item in the offer list, and with that list empty showDoubleBox() opens
    // no shop.
    EXPECT_EQ(lobby().payItemListByDouble.length(), 0);
    lobby().showDoubleBox();
    frames(2);
    EXPECT_FALSE(popup("ShopScene"));
    EXPECT_FALSE(log_.contains(app::OFFER_KEY()));
    EXPECT_FALSE(log_.contains(request.formValue("token")));

    http_.reply("/web/get/first/pay/box", 500, "{}", "application/json");
    lobby().reqDoublechestData();
    ASSERT_TRUE(answered("/web/get/first/pay/box", 2));
    frames(10);
    // A failed request must not clear the two ids kept from the reply before it.
    EXPECT_EQ(lobby().doubleChestids.length(), 2);
}

}  // namespace
}  // namespace lobby_tests
