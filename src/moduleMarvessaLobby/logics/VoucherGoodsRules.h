#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The voucher goods popup's rules without its screen: the player's vouchers, which goods he may
// take, how the grid is cut into rows, the two list addresses and the record time.
class VoucherGoodsRules {
  public:
    static constexpr std::int64_t kPhoneVoucherIndex = 56;
    static constexpr std::size_t kGoodsPerRow = 3;

    // `num_` of the first item of index 56; none when the player holds no such item.
    static std::optional<std::int64_t> voucherCount(const qor::Value& userData);
    // Goods still left whose price the vouchers cover.
    static bool canExchange(const qor::Value& goods, std::int64_t vouchers);
    static std::size_t rowCount(std::size_t goods);
    // The goods list of the package; not signed.
    static std::string goodsListAddress(std::string_view packageName);
    // The player's exchange records, signed by the voucher key. Never logged.
    static std::string recordsAddress(std::string_view uid, std::string_view packageName,
                                      std::string_view key);
    // Unix seconds as "%Y-%m-%d %H:%M:%S" in the clock's time zone.
    static std::string recordTime(std::int64_t seconds);
};

}  // namespace moduleMarvessaLobby
