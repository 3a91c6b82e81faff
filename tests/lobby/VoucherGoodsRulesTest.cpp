// The voucher goods popup's rules: vouchers held, which goods may be taken, rows of the grid,
// the list addresses and the record time.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/VoucherGoodsRules.h"
#include "platform/core/Crypto.h"
#include "support/TestClock.h"

namespace {

using moduleMarvessaLobby::VoucherGoodsRules;
using qor::Value;

Value item(std::int64_t index, std::int64_t num) {
    return Value::record({{"index_", index}, {"num_", num}});
}

TEST(VoucherGoodsRules, VouchersAreTheFirstItem56AndNoneWithoutOne) {
    // With two entries of item 56 the first one's 12 counts, not 40 or the sum of 52. Numbers sent
    // as text are read as well. A player without the item, or without a list, has no count at all,
    // which differs from a count of zero.
    const struct {
        Value items;
        std::optional<std::int64_t> count;
    } cases[] = {{Value::array({item(3, 9), item(56, 12), item(56, 40)}), 12},
                 {Value::array({item(3, 9)}), std::nullopt},
                 {Value::array({Value::record({{"index_", "56"}, {"num_", "7"}})}), 7},
                 {Value(), std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(VoucherGoodsRules::voucherCount(Value::record({{"ply_items_", c.items}})),
                  c.count);
    }
}

TEST(VoucherGoodsRules, GoodsNeedSomeLeftAndVouchersCoveringThePrice) {
    // The second and third rows mark the edge: 12 vouchers cover a price of 12 and 11 do not.
    // Plenty of vouchers do not help when none are left, and goods priced 0 need no vouchers.
    const struct {
        std::int64_t left;
        std::int64_t price;
        std::int64_t vouchers;
        bool enabled;
    } cases[] = {{0, 1, 100, false}, {3, 12, 12, true}, {3, 12, 11, false}, {1, 0, 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(VoucherGoodsRules::canExchange(
                      Value::record({{"left", c.left}, {"vou", c.price}}), c.vouchers),
                  c.enabled)
            << c.left << " " << c.price << " " << c.vouchers;
    }
}

// A partly filled row counts as a whole one: seven goods make two full rows and one with a single
// item.
TEST(VoucherGoodsRules, GoodsFillRowsOfThree) {
    EXPECT_EQ(VoucherGoodsRules::rowCount(0), 0U);
    EXPECT_EQ(VoucherGoodsRules::rowCount(3), 1U);
    EXPECT_EQ(VoucherGoodsRules::rowCount(7), 3U);
}

TEST(VoucherGoodsRules, TheRecordsAddressIsSignedOverTheRawValues) {
    // The address templates are global, so the test puts in its own and empties them at the end.
    app::URL = Value::record(
        {{"GET_ITEM_LIST", "http://web/get/goods/list?pn={pn}&gameid={gameid}&index={index}"},
         {"GET_ITEM_EXCHANGE_RECORD_LIST",
          "http://web/get/charge/list?pn={pn}&uid={uid}&ticket={ticket}"}});
    const std::string goods = VoucherGoodsRules::goodsListAddress("com.qor.lobby");
    EXPECT_TRUE(goods == ("http://web/get/goods/list?pn=com.qor.lobby&gameid=" +
                          std::to_string(app::MAIN_GAME_ID) + "&index=56"))
        << goods;
    const std::string records = VoucherGoodsRules::recordsAddress("10086", "com.qor.lobby", "k1");
    // The key goes into the hash but not into the address. The order uid, pn, key is part of the
    // signature, so changing it changes the ticket.
    const std::string ticket = platform::crypto::md5Hex("uid=10086&pn=com.qor.lobby&key=k1");
    EXPECT_TRUE(records ==
                ("http://web/get/charge/list?pn=com.qor.lobby&uid=10086&ticket=" + ticket))
        << records;
    app::URL = Value();
}

TEST(VoucherGoodsRules, RecordTimesAreInTheClocksTimeZoneWhateverTheMachinesZone) {
    testing_support::TestClock time;
    // At offset zero the time is 02:20:30. Adding 28800 seconds gives 10:20:30, and taking them
    // away goes back past midnight to 18:20:30 on the day before.
    const struct {
        int offset;
        const char* text;
    } cases[] = {{8 * 3600, "2016-12-31 10:20:30"},
                 {0, "2016-12-31 02:20:30"},
                 {-8 * 3600, "2016-12-30 18:20:30"}};
    for (const auto& c : cases) {
        time.clock().setUtcOffset(c.offset);
        EXPECT_EQ(VoucherGoodsRules::recordTime(1483150830), c.text) << c.offset;
    }
}

}  // namespace
