#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "support/HttpPeer.h"

namespace lobby_tests {

// Mids of the pay channels of the shop tests: one SMS plugin for any carrier, two in-app ones.
inline constexpr int kSmsMid = 30;
inline constexpr int kAlipayMid = 11;
inline constexpr int kWeixinMid = 12;

// A box of the catalogue with a price, coins and the channels that sell it.
Value box(int id, double price, std::int64_t coins, std::initializer_list<int> mids,
          int havePhone = 0);

// The lobby with the pay channels of the desktop (SMS 30 for any carrier, in-app 11 and 12) and
// the shop's web services on an HttpPeer.
class ShopTest : public LobbyTest {
  protected:
    ShopTest();
    ~ShopTest() override;

    // A reply {sl: boxes}.
    static Value reply(std::initializer_list<Value> boxes);
    // The boxids of a list, in order.
    static std::vector<std::int64_t> ids(const Value& list);
    // Answers the catalogue of that type with the JSON body.
    void serveShop(int boxType, const std::string& body, int status = 200);
    bool isBlocked() const;
    // Runs until the web peer has had `count` requests for `path` and their answers have been
    // handled.
    bool answered(const std::string& path, std::size_t count = 1) {
        return pump_.untilAnswered(http_, path, count);
    }
    // How many requests for `path` the web peer has had.
    std::size_t requestsFor(const std::string& path) const;

    // The catalogue replies by box type, read on the peer's threads.
    struct ShopReplies {
        std::mutex lock;
        std::map<std::string, std::pair<int, std::string>> byType;
    };
    std::shared_ptr<ShopReplies> shop_ = std::make_shared<ShopReplies>();
    testing_support::HttpPeer http_;
};

}  // namespace lobby_tests
