/*
 * Builds the shop data, pay channels and web replies that the shop tests run on. The constructor
 * fills the global plugin tables, the list of usable pay mids and app::URL, whose addresses point
 * at the fixture's own HttpPeer, and the destructor clears app::URL again. Catalogue replies sit
 * in a shared, locked map: serveShop writes them on the test's thread and the route handler reads
 * them on the peer's threads. The remaining helpers build boxes and replies, or read back ids, the
 * blocking layer and the request count.
 */
#include "lobby/ShopFixture.h"

#include "buildGlobals/config.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {

Value box(int id, double price, std::int64_t coins, std::initializer_list<int> mids,
          int havePhone) {
    Value pm = Value::table();
    for (const int mid : mids) {
        // The serial joins box and channel, so box 41 with mids 30 and 11 gets S41_30 and S41_11.
        pm.push(nested(
            {{"mid", mid}, {"serialno", "S" + std::to_string(id) + "_" + std::to_string(mid)}}));
    }
    Value content = Value::table();
    // A box with 0 coins keeps an empty content table, which is how a prop box differs from a coin
    // box here.
    if (coins > 0) {
        content.push(nested({{"idx", 0}, {"num", coins}}));
    }
    Value b = nested({{"boxid", id},
                      {"boxname", "箱" + std::to_string(id)},
                      {"icon", "http://img/" + std::to_string(id) + ".png"},
                      {"desc", "说明"},
                      {"price", price},
                      {"boxvalue", price},
                      {"content", content},
                      {"havePhone", havePhone},
                      {"isYd", 1},
                      {"isLt", 1},
                      {"isDx", 1}});
    // Value lists count from 1, so pm[1] is the first mid's entry. Without mids, neither pmList
    // nor serino is set.
    if (mids.size() > 0) {
        b["pmList"] = pm;
        b["serino"] = pm[1]["serialno"];
    }
    return b;
}

ShopTest::ShopTest() {
    session();
    gBaseLogic->ply_guid_ = kGuid;
    auto& plugins = *gBaseLogic->KDPluginManager;
    plugins.allIApTyp = Value::table();
    // Keyed by the mid itself, while allIAPSmsType below is a plain list whose entries carry their
    // mid as a field.
    plugins.allIApTyp.set(Value(kAlipayMid),
                          nested({{"pluginName", "IAPAlipay"}, {"znName", "支付宝"}}));
    plugins.allIApTyp.set(Value(kWeixinMid),
                          nested({{"pluginName", "IAPWeiXin"}, {"znName", "微信"}}));
    plugins.allIAPSmsType = Value::array({nested({{"mid", kSmsMid},
                                                  {"pluginName", "IAPSmsAny"},
                                                  {"simTyp", 0},
                                                  {"needConfirm", 0},
                                                  {"znName", "短信"}})});
    plugins.IAPSmsType = "IAPSmsAny";
    plugins.IAPType = "IAPAlipay";
    gBaseLogic->payMidUse = Value::array(
        {nested({{"mid", kSmsMid}, {"payTyp", "SMS"}, {"imgPrev", ""}, {"znName", "短信"}}),
         nested({{"mid", kAlipayMid},
                 {"payTyp", "Normal"},
                 {"imgPrev", "IAPAlipay"},
                 {"znName", "支付宝"}}),
         nested({{"mid", kWeixinMid},
                 {"payTyp", "Normal"},
                 {"imgPrev", "IAPWeiXin"},
                 {"znName", "微信"}})});
    plugins.distributions.set("quickpay", true);
    // The names in braces stay in the addresses as placeholders; http_.url only places the path on
    // this fixture's peer.
    app::URL = Value::record(
        {{"SHOPITEMS", http_.url("/pay/shop/box/list?pn={packageName}&boxtype={boxType}&version="
                                 "{version}&imsi=&imei=&flag=20141212")},
         {"SHOP_HISTORY",
          http_.url("/pay/vou/order/list?pid={pid}&ticket={ticket}&pn={packageName}")},
         {"SALED_ONCE",
          http_.url("/web/get/sale/pay/box?uid={uid}&gameid={gameid}&pn={pn}&token={token}")}});
    // An empty order list is the default, so a test that sets no orders of its own still gets
    // valid JSON.
    http_.reply("/pay/vou/order/list", 200, R"({"resultList":[]})", "application/json");
}

ShopTest::~ShopTest() {
    // app::URL is global and its addresses lead to http_, which is destroyed right after this
    // body.
    app::URL = Value();
}

Value ShopTest::reply(std::initializer_list<Value> boxes) {
    return nested({{"sl", Value::array(boxes)}});
}

std::vector<std::int64_t> ShopTest::ids(const Value& list) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        out.push_back(list[i]["boxid"].asInteger());
    }
    return out;
}

// Can be called for several types: each call replaces one map entry and sets the same route again.
// After serveShop(1, body), a request with boxtype=1 gets that body, and one for a type not yet
// served gets 404. The handler holds its own shared_ptr to the map, so it does not depend on the
// fixture object.
void ShopTest::serveShop(int boxType, const std::string& body, int status) {
    {
        const std::lock_guard guard(shop_->lock);
        shop_->byType[std::to_string(boxType)] = {status, body};
    }
    http_.route("/pay/shop/box/list",
                [shop = shop_](const testing_support::HttpPeerRequest& request) {
                    const std::lock_guard guard(shop->lock);
                    const auto found = shop->byType.find(request.queryValue("boxtype"));
                    testing_support::HttpPeerReply answer;
                    if (found == shop->byType.end()) {
                        answer.status = 404;
                        return answer;
                    }
                    answer.status = found->second.first;
                    answer.body = found->second.second;
                    answer.contentType = "application/json";
                    return answer;
                });
}

bool ShopTest::isBlocked() const {
    return gBaseLogic->sceneManager->blockUILayer() != nullptr;
}

std::size_t ShopTest::requestsFor(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http_.requests()) {
        // Compares the whole path; query values are kept apart from it and play no part.
        count += request.path == path ? 1 : 0;
    }
    return count;
}

}  // namespace lobby_tests
