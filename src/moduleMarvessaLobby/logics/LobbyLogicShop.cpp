// The lobby logic's shop catalogue: the box lists of each box type, narrowed to what this device
// can pay for, the indexes of coin and prop boxes, the box of the latest order, the gating of the
// Alipay and WeChat channels on iOS, and the player-level answer that loads the catalogue.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// The content indexes that get a list of their own in payItemProp. indexBox files a box under each
// of them that it holds; other indexes open no list.
constexpr std::int64_t kPropIndexes[] = {51, 52, 53, 1, 84};

// Copies a list counted from 1 into a vector counted from 0, for the standard algorithms and range
// loops; listOf goes the other way.
std::vector<Value> items(const Value& list) {
    std::vector<Value> out;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        out.push_back(list[i]);
    }
    return out;
}

Value listOf(const std::vector<Value>& boxes) {
    Value list = Value::table();
    for (const auto& box : boxes) {
        list.push(box);
    }
    return list;
}

std::int64_t number(const Value& v) {
    return v.toNumber().asInteger();
}

// Flags are compared as numbers, so a flag that cannot be read as 1 counts as not set.
bool isOne(const Value& v) {
    return v.toNumber() == Value(1);
}

// The entry of the pay channel list with that mid, or nil.
Value channelOf(const Value& channels, const Value& mid) {
    // Both sides are made numbers, as a mid may come from the shop reply, the channel list or the
    // preferences.
    const Value wanted = mid.toNumber();
    for (std::int64_t i = 1; i <= channels.length(); ++i) {
        if (Value(channels[i]["mid"]).toNumber() == wanted) {
            return channels[i];
        }
    }
    return {};
}

// One known channel is enough: a box listing mids 5 and 9 passes when the channel list holds only
// 9.
bool anyMidIn(const Value& box, const Value& channels) {
    const Value pm = box["pmList"];
    for (std::int64_t i = 1; i <= pm.length(); ++i) {
        if (!channelOf(channels, pm[i]["mid"]).isNil()) {
            return true;
        }
    }
    return false;
}

// Nil without a base logic, which takenBoxes reads as no reason to drop a box.
Value payChannels() {
    return gBaseLogic ? gBaseLogic->getPayMidList() : Value();
}

// The boxes of the reply this device may take: under a forced carrier those that list the forced
// SMS channel, else every box.
std::vector<Value> takenBoxes(const Value& boxes) {
    const Value channels = payChannels();
    std::vector<Value> taken;
    for (const auto& box : items(boxes)) {
        // The first entry of the channel list is taken as the forced channel, so the order of that
        // list matters here.
        if (!carrierForced() || channels.isNil() || pmListHolds(box, channels[1]["mid"])) {
            taken.push_back(box);
        }
    }
    return taken;
}

// Despite its name it is a plain comparison: lower price first and, at equal price, the higher
// tieKey first. Two boxes at price 6 with boxid 3 and 9 come out as 9, 3. Equal boxes give false
// both ways, as the standard sort requires.
bool stableByPrice(const Value& a, const Value& b, std::string_view tieKey) {
    const double pa = a["price"].toNumber().asNumber();
    const double pb = b["price"].toNumber().asNumber();
    if (pa != pb) {
        return pa < pb;
    }
    return number(a[tieKey]) > number(b[tieKey]);
}

// A reply without a usable list becomes an empty table, so the callers need no check of their own.
Value replyList(const Value& reply) {
    const Value list = reply["sl"];
    return list.isTable() ? list : Value::table();
}

}  // namespace

namespace lobbySupport {

// Gives 0 without a plugin manager, a value that matches no carrier in openForCarrier.
std::int64_t simType() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    return manager ? manager->getSimType().toNumber().asInteger() : 0;
}

// Each SIM type has its own flag on the box: 1 reads isYd, 2 isLt and 3 isDx. With any other type
// the answer is false, whatever the flags say.
bool openForCarrier(const Value& box, std::int64_t sim) {
    return (sim == 1 && isOne(box["isYd"])) || (sim == 2 && isOne(box["isLt"])) ||
           (sim == 3 && isOne(box["isDx"]));
}

bool carrierForced() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    const auto forced = manager ? manager->distributions.number("forceusesimtyp") : std::nullopt;
    // Only 1 to 3 force a carrier, the same range that openForCarrier knows; a missing setting or
    // a 0 forces none.
    return forced && *forced >= 1 && *forced <= 3;
}

bool pmListHolds(const Value& box, const Value& mid) {
    const Value pm = box["pmList"];
    for (std::int64_t i = 1; i <= pm.length(); ++i) {
        if (Value(pm[i]["mid"]).toNumber() == mid.toNumber()) {
            return true;
        }
    }
    return false;
}

// Also part of preference keys such as "openAlipay" and "bought", which keeps these flags apart
// per account. Without a lobby logic it is empty.
std::string accountId() {
    const auto lobby = lobbyLogic();
    return lobby ? lobby->userData["ply_guid_"].toText() : std::string();
}

}  // namespace lobbySupport

// Returns a reference, so assigning to the result replaces the member itself. Every number outside
// 0 to 3 falls to the month-card list, which is how type 8 gets there.
Value& LobbyLogic::filteredList(int boxType) {
    switch (boxType) {
        case 0:
            return paymentItemList;
        case 1:
            return VIPItemList;
        case 2:
            return payItemPromotion;
        case 3:
            return addPaymentItemList;
        default:
            return payItemListByMonthCard;
    }
}

// Must map the same numbers as filteredList, or the two lists of a box type would no longer belong
// together.
Value& LobbyLogic::unfilteredList(int boxType) {
    switch (boxType) {
        case 0:
            return paymentItemListAll;
        case 1:
            return VIPItemListAll;
        case 2:
            return payItemPromotionAll;
        case 3:
            return addPaymentItemListAll;
        default:
            return payItemListByMonthCardAll;
    }
}

void LobbyLogic::requestHTTPPaymentItems(int boxType) {
    if (!gBaseLogic) {
        return;
    }
    const std::string url = qorFW::supplant(Value(app::URL)["SHOPITEMS"].toText(),
                                            {"packageName", "boxType", "version"},
                                            Value::record({{"packageName", gBaseLogic->packageName},
                                                           {"boxType", boxType},
                                                           {"version", app::VERSION}}));
    qorFW::echoInfo("checking Shop Data from: %s", url);
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    // The box type is captured with the callback because several requests run at once and the
    // reply is filed by this number. A reply that is no table is ignored, and the earlier lists
    // stay.
    gBaseLogic->HTTPGetdata(url, 0, [weak, boxType](const Value& reply) {
        if (const auto self = weak.lock(); self && reply.isTable()) {
            self->onPaymentItems(boxType, reply);
        }
    });
}

// Sends each reply down one of two paths: types 0, 1 and 3 through dealItemList, types 2 and 8
// through filterBoxByType and a check of the channels. An unknown type changes nothing.
void LobbyLogic::onPaymentItems(int boxType, const Value& reply) {
    switch (boxType) {
        case 0:
            paymentItemList = Value::table();
            dealItemList(0, reply);
            // Asked for only after the coin boxes are in place, because onShopHistory looks for
            // the last order among them.
            requestHTTShopHistory();
            break;
        case 1:
        case 3:
            filteredList(boxType) = Value::table();
            dealItemList(boxType, reply);
            break;
        case 2:
        case 8:
            // Emptied first, because filterBoxByType returns early when no box is left and would
            // otherwise leave the old list standing.
            filteredList(boxType) = Value::table();
            // Holds the complete reply here, whereas dealItemList stores the list after the
            // forced-carrier check.
            unfilteredList(boxType) = replyList(reply);
            filterBoxByType(boxType, reply);
            if (boxType == 2) {
                filterPromotionItemByMid();
            } else {
                filterMonthCardByMid();
                // The state of the card is requested once its boxes are ready.
                pt_cl_get_zzyk_status_req();
            }
            break;
        default:
            break;
    }
}

// Takes the boxes this device may have, removes SMS payment where the SIM does not fit, and hands
// the result to filterShopItemByMid, which finishes the list and raises the event.
void LobbyLogic::dealItemList(int boxType, const Value& reply) {
    const Value taken = listOf(takenBoxes(replyList(reply)));
    unfilteredList(boxType) = taken;
    if (boxType == 0) {
        takeDefaultPayChannel(taken);
    }
    const Value channels = payChannels();
    const std::int64_t sim = simType();
    std::vector<Value> kept;
    for (auto box : items(taken)) {
        // A box open for the SIM, or one without phone payment, stays whole; the rest lose their
        // SMS entries below.
        if (openForCarrier(box, sim) || !isOne(box["havePhone"])) {
            kept.push_back(box);
            continue;
        }
        Value left = Value::table();
        for (const auto& entry : items(box["pmList"])) {
            const Value channel = channelOf(channels, entry["mid"]);
            // An entry unknown to the channel list is kept at this step. It does not save the box
            // for long, as filterShopItemByMid asks for at least one known channel.
            if (channel.isNil() || channel["payTyp"].toText() != "SMS") {
                left.push(entry);
            }
        }
        // A box with an SMS entry and one other keeps the other; a box with SMS entries alone
        // disappears.
        if (left.length() > 0) {
            box["pmList"] = left;
            kept.push_back(box);
        }
    }
    filteredList(boxType) = listOf(kept);
    filterShopItemByMid(boxType);
}

// Until the player chose one, the first coin box's default channel becomes the pay channel.
void LobbyLogic::takeDefaultPayChannel(const Value& boxes) {
    auto& store = platform::Preferences::shared();
    const bool reviewOnIos = isReview() && platform::Device::shared().isIos();
    // The default -1 means that no channel was stored yet; a stored choice is never overwritten
    // here.
    if (store.getInteger("UserPayMid", -1) != -1 || boxes.length() == 0 || reviewOnIos) {
        return;
    }
    const Value first = boxes[1];
    for (const auto& entry : items(first["pmList"])) {
        // The default is the entry whose serialno equals the serino of the box.
        if (entry["serialno"].toText() != first["serino"].toText()) {
            continue;
        }
        const Value channel = channelOf(payChannels(), entry["mid"]);
        // A default channel this device does not have ends the search. Nothing is stored, so the
        // next coin list tries again.
        if (channel.isNil()) {
            return;
        }
        store.setInteger("UserPayMid", number(channel["mid"]));
        store.setText("UserPayType", channel["payTyp"].toText());
        store.flush();
        const auto manager = pluginManager();
        // Only a channel of type Normal also sets the plugin manager's pay type, taken from
        // imgPrev.
        if (channel["payTyp"].toText() == "Normal" && manager) {
            manager->IAPType = channel["imgPrev"].toText();
        }
        return;
    }
}

// Keeps the boxes with at least one known channel, sets their payment flags anew, refreshes the
// indexes and sends the shop event. The event goes out on every path, also for an empty list, so a
// listener learns that the reply was handled.
void LobbyLogic::filterShopItemByMid(int boxType) {
    const Value list = filteredList(boxType);
    if (list.isNil() || list.length() == 0) {
        dispatchLogicEvent(MSG_HTTP_ShopData, Value());
        return;
    }
    const Value channels = payChannels();
    std::vector<Value> kept;
    for (auto box : items(list)) {
        bool sms = false;
        bool third = false;
        bool found = false;
        for (const auto& entry : items(box["pmList"])) {
            const Value channel = channelOf(channels, entry["mid"]);
            if (channel.isNil()) {
                continue;
            }
            // One entry is enough for each flag: a box with an SMS and a non-SMS channel ends with
            // havePhone and haveThirdPay both at 1.
            found = true;
            (channel["payTyp"].toText() == "SMS" ? sms : third) = true;
        }
        if (found) {
            box["havePhone"] = sms ? 1 : 0;
            box["haveThirdPay"] = third ? 1 : 0;
            kept.push_back(box);
        }
    }
    // Reset before the empty check, so prop lists of an earlier reply vanish even when no box is
    // left.
    if (boxType == 3) {
        payItemProp = Value::table();
    }
    if (kept.empty()) {
        filteredList(boxType) = Value::table();
        dispatchLogicEvent(MSG_HTTP_ShopData, Value());
        return;
    }
    // Only coin and prop boxes are indexed; type 1 boxes get their flags and nothing more.
    if (boxType == 0 || boxType == 3) {
        for (auto& box : kept) {
            indexBox(boxType, box);
        }
    }
    filteredList(boxType) = listOf(kept);
    // Runs after all boxes are filed, since the place in the complete list decides between equal
    // prices.
    if (boxType == 3) {
        sortPropLists();
    }
    // Rebuilt from payItemNormal, so it must follow the indexing above.
    sortBoxInfo();
    dispatchLogicEvent(MSG_HTTP_ShopData, Value());
}

// Adds the derived fields to a box and files it by prop index and by coin count. It relies on
// havePhone as set by filterShopItemByMid just before.
void LobbyLogic::indexBox(int boxType, Value box) {
    Value mids = Value::table();
    for (const auto& entry : items(box["pmList"])) {
        mids.push(entry["mid"]);
    }
    box["payidList"] = mids;
    std::vector<Value> content = items(box["content"]);
    std::stable_sort(content.begin(), content.end(), [](const Value& a, const Value& b) {
        return number(a["idx"]) < number(b["idx"]);
    });
    std::int64_t coins = 0;
    // The entry with idx 0 holds the coins of the box. With entries of idx 51 and num 3, and idx 0
    // and num 20000, the result is 20000; without an idx 0 entry it stays 0.
    for (const auto& item : content) {
        if (number(item["idx"]) == 0) {
            coins = number(item["num"]);
            break;
        }
    }
    if (box["content"].isTable()) {
        box["content"] = listOf(content);
    }
    box["hasMoneyInPackage"] = coins;
    if (boxType == 3) {
        // A box holding both 51 and 84 is put into both lists.
        for (const std::int64_t index : kPropIndexes) {
            const bool holds = std::any_of(content.begin(), content.end(), [index](const Value& i) {
                return number(i["idx"]) == index;
            });
            if (!holds) {
                continue;
            }
            if (payItemProp[index].isNil()) {
                payItemProp[index] = Value::table();
            }
            Value propList = payItemProp[index];
            propList.push(box);
        }
    }
    // Boxes without coins stay out of the coin indexes. The coin count is the key, so a later box
    // with the same count takes the place of the earlier one.
    if (coins > 0) {
        if (isOne(box["havePhone"])) {
            payItemSMS[coins] = box;
            ++payItemSMSCounter;
        }
        payItemNormal[coins] = box;
        ++payItemNormalCounter;
    }
}

// Each prop list by price; at equal price the box later in its list comes first.
void LobbyLogic::sortPropLists() {
    for (const auto& [index, list] : payItemProp.entries()) {
        std::vector<Value> boxes = items(list);
        // Records the place, counted from 1, before sorting, because stableByPrice needs it to
        // decide between equal prices.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]["index"] = static_cast<std::int64_t>(i + 1);
        }
        std::stable_sort(boxes.begin(), boxes.end(), [](const Value& a, const Value& b) {
            return stableByPrice(a, b, "index");
        });
        payItemProp.set(index, listOf(boxes));
    }
}

// Path of the promotion and month-card boxes: marks those payable without SMS, sorts by price,
// then drops what was sold or does not fit the SIM.
void LobbyLogic::filterBoxByType(int boxType, const Value& reply) {
    std::vector<Value> boxes = takenBoxes(replyList(reply));
    if (boxes.empty()) {
        return;
    }
    const auto manager = pluginManager();
    const Value inApp = manager ? manager->allIApTyp : Value::table();
    for (auto& box : boxes) {
        for (const auto& entry : items(box["pmList"])) {
            // allIApTyp is keyed by numeric mid, so a hit means an installed pay type can serve
            // this entry. One hit is enough to set the mark.
            if (inApp.has(entry["mid"].toNumber())) {
                box["enableNotSmsPay"] = true;
                break;
            }
        }
    }
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const Value& a, const Value& b) { return stableByPrice(a, b, "boxid"); });
    const std::int64_t sim = simType();
    std::vector<Value> kept;
    for (const auto& box : boxes) {
        // Promotions whose id is in saledPromotionBoxids are left out; month cards are not checked
        // against that list.
        if (boxType == 2 && containsId(saledPromotionBoxids, box["boxid"])) {
            continue;
        }
        // With SIM type 2, a box without isLt stays only if it is marked as payable without SMS.
        // With an unknown SIM, such as 0, no box is dropped for its carrier.
        if (sim >= 1 && sim <= 3 && !openForCarrier(box, sim) && !box["enableNotSmsPay"].isTrue()) {
            continue;
        }
        kept.push_back(box);
    }
    filteredList(boxType) = listOf(kept);
}

// Ids are compared as numbers; an empty list gives false.
bool LobbyLogic::containsId(const Value& ids, const Value& boxId) {
    for (std::int64_t i = 1; i <= ids.length(); ++i) {
        if (ids[i].toNumber() == boxId.toNumber()) {
            return true;
        }
    }
    return false;
}

// Drops boxes that none of the device's channels can pay for. It works on the filtered list, so it
// has to run after filterBoxByType.
void LobbyLogic::keepPayable(int boxType) {
    const Value channels = payChannels();
    std::vector<Value> kept;
    for (const auto& box : items(filteredList(boxType))) {
        if (anyMidIn(box, channels)) {
            kept.push_back(box);
        }
    }
    filteredList(boxType) = listOf(kept);
}

void LobbyLogic::filterPromotionItemByMid() {
    keepPayable(2);
}

void LobbyLogic::filterMonthCardByMid() {
    keepPayable(8);
}

void LobbyLogic::sortBoxInfo() {
    // The map is keyed by number and so yields ascending coin counts: boxes of 60000 and 10000 are
    // listed as 10000, 60000.
    std::map<std::int64_t, Value> byCoins;
    for (const auto& [coins, box] : payItemNormal.entries()) {
        byCoins[number(coins)] = box;
    }
    payItemListBySort = Value::table();
    for (const auto& [coins, box] : byCoins) {
        payItemListBySort.push(box);
    }
}

// The address carries the ticket: it is never logged.
void LobbyLogic::requestHTTShopHistory() {
    if (!gBaseLogic) {
        return;
    }
    // Reset before the request, so no box counts as the last one until the history names it.
    gBaseLogic->lastBoxId = 0;
    const std::string url =
        qorFW::supplant(Value(app::URL)["SHOP_HISTORY"].toText(), {"pid", "ticket", "packageName"},
                        Value::record({{"pid", userData["ply_guid_"]},
                                       {"ticket", userData["ply_ticket_"]},
                                       {"packageName", gBaseLogic->packageName}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        if (const auto self = weak.lock(); self && reply.isTable()) {
            self->onShopHistory(reply);
        }
    });
}

// Uses the orders twice: for the last coin box bought, and to note whether this account ever
// bought a promotion.
void LobbyLogic::onShopHistory(const Value& reply) {
    const Value orders = reply["resultList"];
    for (const auto& order : items(orders)) {
        // Orders for other box types are passed over; the first order in the reply that matches a
        // coin box is taken.
        const bool coinBox = std::ranges::any_of(items(paymentItemList), [&order](const Value& b) {
            return b["boxid"].toNumber() == order["boxId"].toNumber();
        });
        if (coinBox) {
            gBaseLogic->lastBoxId = order["boxId"].toNumber();
            break;
        }
    }
    // Without the promotion boxes the second check has nothing to compare with, and the stored
    // flag stays as it is.
    if (payItemPromotionAll.isNil()) {
        return;
    }
    for (const auto& order : items(orders)) {
        // Searched in the unfiltered list, since a box already sold is missing from the filtered
        // one. One match is enough, as the flag says only that something was bought.
        if (std::ranges::any_of(items(payItemPromotionAll), [&order](const Value& b) {
                return b["boxid"].toNumber() == order["boxId"].toNumber();
            })) {
            auto& store = platform::Preferences::shared();
            store.setBoolean("bought" + accountId(), true);
            store.flush();
            return;
        }
    }
}

// ---- Alipay and WeChat on iOS

void LobbyLogic::filterThirdPayment(std::int64_t level) {
    const auto manager = pluginManager();
    auto& store = platform::Preferences::shared();
    const std::string key = "openAlipay" + accountId();
    // Applies only on iOS, below the filter level, and while the account's flag is not set. With
    // the default level of 1, a player of level 0 is filtered and one of level 1 is not.
    if (!platform::Device::shared().isIos() || !manager || level >= filterLevel() ||
        store.getBoolean(key, false)) {
        return;
    }
    // Created only when nil, so entries set aside by an earlier run are still there for
    // addThirdPayment.
    if (pluginTempRemovePayConfig.isNil()) {
        pluginTempRemovePayConfig = Value::table();
    }
    if (IAPTempRemoveType.isNil()) {
        IAPTempRemoveType = Value::table();
    }
    for (const auto& [name, config] : manager->pluginConfigs.entries()) {
        const std::int64_t kind = number(config["type"]);
        const bool pay = kind == app::kPluginIAP || kind == app::kPluginIAPSms;
        // Plugins that are not for payment, and the App Store one, stay untouched.
        if (!pay || name.toText() == "IAPAppStore") {
            continue;
        }
        // Only these two are set aside for a later return; other pay plugins are erased without
        // being kept.
        if (name.toText() == "IAPAlipay" || name.toText() == "IAPWeiXin") {
            pluginTempRemovePayConfig.set(name, config);
        }
        manager->pluginConfigs.erase(name);
    }
    // The same split for the pay types, keyed by mid. Both tables must change together, or a pay
    // type would point to a plugin with no configuration.
    for (const auto& [mid, entry] : manager->allIApTyp.entries()) {
        const std::string plugin = entry["pluginName"].toText();
        if (plugin == "IAPAppStore") {
            continue;
        }
        if (plugin == "IAPAlipay" || plugin == "IAPWeiXin") {
            IAPTempRemoveType.set(mid, entry);
        }
        manager->allIApTyp.erase(mid);
    }
    manager->IAPType = "IAPAppStore";
    // Comes after the erasing, so that a stored channel that is now gone gets replaced.
    reloadPayChannels();
    store.setBoolean(key, false);
}

// The reverse of filterThirdPayment: puts the two channels back and loads the shop again. It stops
// when the distribution sets onlyLevelIAP, during review, or when the account already has its
// flag.
void LobbyLogic::addThirdPayment() {
    const auto manager = pluginManager();
    auto& store = platform::Preferences::shared();
    const std::string key = "openAlipay" + accountId();
    if (!manager || manager->distributions.isSet("onlyLevelIAP") || isReview() ||
        store.getBoolean(key, false)) {
        return;
    }
    for (const auto& [name, config] : pluginTempRemovePayConfig.entries()) {
        manager->pluginConfigs.set(name, config);
    }
    for (const auto& [mid, entry] : IAPTempRemoveType.entries()) {
        manager->allIApTyp.set(mid, entry);
    }
    // The channels are reloaded before the boxes are requested, because each reply is filtered
    // against the channel list.
    reloadPayChannels();
    requestAllPaymentItems();
    // From here on filterThirdPayment leaves this account alone, also after a restart.
    store.setBoolean(key, true);
    store.flush();
}

void LobbyLogic::reloadPayChannels() {
    auto& store = platform::Preferences::shared();
    const Value list = gBaseLogic ? gBaseLogic->LoadpayList() : Value();
    const std::int64_t stored = store.getInteger("UserPayMid", -1);
    // The list is loaded in any case, but the stored choice changes only if there is one and the
    // new list lacks it. A stored 7 with a list of 3 and 5 becomes 3.
    if (stored == -1 || list.length() == 0 || !channelOf(list, stored).isNil()) {
        return;
    }
    store.setInteger("UserPayMid", number(list[1]["mid"]));
    store.setText("UserPayType", Value(list[1]["payTyp"]).toText());
    store.flush();
}

std::int64_t LobbyLogic::filterLevel() const {
    const auto manager = pluginManager();
    const auto level = manager ? manager->distributions.number("filterLevel") : std::nullopt;
    // A fraction in the setting is cut off, and a missing setting or plugin manager gives 1.
    return level ? static_cast<std::int64_t>(*level) : 1;
}

void LobbyLogic::requestAllPaymentItems() {
    // The same five types that onPaymentItems knows; each gets its own request and reply.
    for (const int boxType : {0, 1, 2, 3, 8}) {
        requestHTTPPaymentItems(boxType);
    }
}

void LobbyLogic::registerShopHandlers() {
    setHandler("pt_lc_get_player_level_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_player_level_ack_handler));
    registerPaymentHandlers();
}

void LobbyLogic::pt_lc_get_player_level_ack_handler(const Value& m) {
    playerLevel = number(m["level_"]);
    dispatchLogicEvent("MSG_Socket_pt_lc_get_player_level_ack", m);
    // Must come before the requests below, so that their replies are matched against the channels
    // this level allows.
    filterThirdPayment(playerLevel);
    requestAllPaymentItems();
}

}  // namespace moduleMarvessaLobby
