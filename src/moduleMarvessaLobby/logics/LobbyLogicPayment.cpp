// The lobby logic's purchases: the order record and its hand-over to the plugin manager, the
// pay-method chooser, the quick pay, payment by box id, the prop purchases, the box chosen for a
// needed amount and the toast.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <limits>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Turns a shop box into a flat order record and, after a short delay, gives it to the plugin
// manager through either the SMS call or the general one. The entry points differ in how they find
// the box (by id, by prop index or as given) and in the pay type they name; those that start a
// payment meet in pay, which alone picks the road. payBySms may put a confirmation before the
// hand-over. The box pickers only return a candidate and start nothing. Delayed steps hold the
// logic weakly, so they lapse once it is gone.
constexpr double kHandOverDelay = 0.5;
constexpr std::string_view kNoSuchGoods = "暂时没有该商品";

// Without the base logic or its plugin manager a flag reads as off, so the flag-driven SMS steps
// stay closed instead of failing.
bool flagOn(std::string_view flag) {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    return manager && manager->distributions.isSet(flag);
}

// The SMS channel that would sell the box on this device, or nil.
Value smsChannelMid(const Value& box, std::int64_t sim) {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!manager || sim <= 0) {
        return {};
    }
    const bool wpsms = flagOn("wpsmspay") && !flagOn("closeWpsms");
    // In this mode the carrier check is made on the box itself, which is why the loop below then
    // accepts just the entries with carrier 0.
    if (wpsms && !openForCarrier(box, sim)) {
        return {};
    }
    const Value plugins = manager->allIAPSmsType;
    for (std::int64_t i = 1; i <= plugins.length(); ++i) {
        const std::int64_t carrier = Value(plugins[i]["simTyp"]).toNumber().asInteger();
        // The first match in list order wins. Carrier 0 fits whatever SIM is present; an entry for
        // the SIM's own carrier counts only with wpsms off. With sim 2 and entries of carriers 1,
        // 0, 2, the second entry's mid is returned and the exact match after it is not reached.
        if (carrier == 0 || (!wpsms && carrier == sim)) {
            return plugins[i]["mid"];
        }
    }
    return {};
}

// Lists count from 1. An empty list gives a nil Value, which callers catch with isTable.
Value firstOf(const Value& list) {
    return list.length() > 0 ? list[1] : Value();
}

// Lists are searched in the order given and the first hit wins, so the caller's order decides
// which record is used when an id stands in several lists. Ids are compared as numbers. No hit
// gives nil.
Value findById(std::initializer_list<const Value*> lists, const Value& boxId) {
    for (const Value* list : lists) {
        for (std::int64_t i = 1; i <= list->length(); ++i) {
            if (Value((*list)[i]["boxid"]).toNumber() == boxId.toNumber()) {
                return (*list)[i];
            }
        }
    }
    return {};
}

// Null when the scene manager, the page or its view is not there yet; both toast methods rely on
// that to do nothing instead of failing.
std::shared_ptr<qorFW::BaseView> currentView() {
    const auto manager = sceneManager();
    return manager && manager->currentPage ? manager->currentPage->view : nullptr;
}

}  // namespace

// Builds the order from the box without changing the box. Fields are renamed on the way (serino
// becomes serialno, price becomes saleMoney), so code that reads an order must use the order's
// names.
Value LobbyLogic::makeChest(const Value& box, int payFlag) {
    Value order = Value::record({{"boxId", box["boxid"]},
                                 {"goodsLogo", box["icon"]},
                                 {"goodsName", box["boxname"]},
                                 {"desc", box["desc"]},
                                 {"serialno", box["serino"]},
                                 {"saleMoney", box["price"]}});
    // The key is added only when the box has it, so an order without isdanji can be told from one
    // that carries 0.
    if (!box["isdanji"].isNil()) {
        order["isdanji"] = box["isdanji"];
    }
    Value content = Value::table();
    const Value items = box["content"];
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        // Content is keyed by the item's idx as text; if two items share an idx, the later number
        // replaces the earlier one.
        content[Value(items[i]["idx"]).toText()] = Value(items[i]["num"]).toNumber();
    }
    order["valueContent"] = content;
    order["isSmsQuickPay"] = payFlag;
    const Value pm = box["pmList"];
    for (std::int64_t i = 1; i <= pm.length(); ++i) {
        // Each pay method's serial number becomes a field of its own: an entry with mid 7 and
        // serialno "A1" is stored as mid_7 = "A1".
        order["mid_" + Value(pm[i]["mid"]).toText()] = pm[i]["serialno"];
    }
    order["havePhone"] = box["havePhone"];
    return order;
}

// Every payment started in this code comes through here. It records the order in chest, sets the
// payment marks on the base logic, then chooses between payBySms and the plain hand-over. A
// payType of "SMS" is a wish, not a guarantee: if the conditions below fail, the order still goes
// out by the general road.
void LobbyLogic::pay(const Value& box, std::string_view payType, int payFlag) {
    const auto manager = pluginManager();
    if (manager) {
        manager->logEventLabelDurationMyBegin("payDuration");
    }
    // A payFlag of 0 is sent as 1; other values pass unchanged, so 3 stays 3.
    const Value order = makeChest(box, payFlag == 0 ? 1 : payFlag);
    chest = order;
    const Value smsMid = smsChannelMid(box, simType());
    const bool smsPayable = !smsMid.isNil() && pmListHolds(box, smsMid);
    if (gBaseLogic) {
        gBaseLogic->inPayBox = 1;
        // Written on each payment, 0 included, so that a mark left by an earlier doubled box does
        // not stick to this one.
        gBaseLogic->isshuangbeipay = containsId(doubleChestids, box["boxid"]) ? 1 : 0;
    }
    // The SMS road needs the quickpay flag and either a channel whose mid is in the box's pmList
    // or a forced carrier. The box must also have havePhone equal to 1, tested next.
    const bool smsRoad = payType == "SMS" && flagOn("quickpay") && (smsPayable || carrierForced());
    if (smsRoad && box["havePhone"].toNumber() == Value(1)) {
        payBySms(box, order);
        return;
    }
    handOver(order, false);
}

// The order goes to the plugin manager after the delay; the record is the one given here.
void LobbyLogic::handOver(const Value& order, bool sms) {
    // The callback keeps the order itself but only a weak link to the logic. A later pay that
    // assigns a new chest does not change what this callback sends, and if the logic has gone by
    // then nothing is sent.
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, order, sms](double) {
            const auto self = weak.lock();
            const auto manager = self ? self->pluginManager() : nullptr;
            if (!manager) {
                return;
            }
            if (sms) {
                manager->paySMS(order);
            } else {
                manager->pay(order);
            }
        },
        kHandOverDelay);
}

// Decides whether the player is asked first. Without a question the order goes through handOver;
// with one, the box opens after the same delay, and the answer calls paySMS directly with no
// second delay.
void LobbyLogic::payBySms(const Value& box, const Value& order) {
    // The setting is kept per account, except that boxes with isdanji 1 share the single owner
    // "danji" whichever account is in use.
    const std::string owner =
        box["isdanji"].toNumber() == Value(1) ? std::string("danji") : accountId();
    const Value setting =
        Value(platform::Preferences::shared().getText("smspayconfirm" + owner, "0")).toNumber();
    // A setting never stored reads as 0 and so asks when openSmsPayConfirm is on. A stored 1
    // silences that flag but not forceOpenSmsPayConfirm, which asks regardless.
    const bool confirm =
        (flagOn("openSmsPayConfirm") && setting == Value(0)) || flagOn("forceOpenSmsPayConfirm");
    const bool wpsms = flagOn("wpsmspay") && !flagOn("closeWpsms");
    if (!confirm) {
        if (wpsms) {
            showExchangeConfirmBox(Value::record({{"type", assistantType::AssistantIsPaying}}));
        }
        handOver(order, true);
        return;
    }
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, box, order](double) {
            if (const auto self = weak.lock()) {
                self->askSmsConfirmation(box, order);
            }
        },
        kHandOverDelay);
}

// The confirmation lies inside the view, under a wait mask the iOS road may have raised: that
// mask comes down so that the player can answer.
void LobbyLogic::askSmsConfirmation(const Value& box, const Value& order) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    // Of the three callbacks only the first pays. The second is empty, so taking it lets the order
    // drop without reaching the plugin manager. The paying notice is shown after paySMS has been
    // called, and only if the logic and the manager still exist.
    showExchangeConfirmBox(
        Value::record({{"type", assistantType::AssistantConfirmTip}, {"boxInfo", box}}),
        {[weak, order] {
             const auto self = weak.lock();
             const auto manager = self ? self->pluginManager() : nullptr;
             if (!manager) {
                 return;
             }
             manager->paySMS(order);
             self->showExchangeConfirmBox(
                 Value::record({{"type", assistantType::AssistantIsPaying}}));
         },
         [] {},
         {}});
}

// On iOS there is no chooser: the box goes straight to pay as an SMS payment with flag 3.
// Elsewhere the chooser page receives the whole param.
void LobbyLogic::choosePayType(const Value& param) {
    if (platform::Device::shared().isIos()) {
        if (gBaseLogic) {
            qorFW::BlockUIOptions options;
            // The mask is not to lift by itself, so a step further on has to call unblockUI, as
            // askSmsConfirmation does before its question.
            options.autoUnblock = false;
            gBaseLogic->blockUI(options);
        }
        pay(param["boxData"], "SMS", 3);
        return;
    }
    openPopup(pages::ChoosePayType, param);
}

// The pay type is not read: portrait opens the coin shop, a landscape game the one-box shop.
void LobbyLogic::quickPay(const Value& needMoney, const Value&) {
    // An orientation not yet set counts as portrait. needMoney reaches the shop only in landscape.
    if (qorFW::display.Orientation.value_or(kPortrait) == kPortrait) {
        showShopScene(Value::record({{"jumpMallType", 1}}));
        return;
    }
    showMiniGameShopScene(Value::record({{"needMoney", needMoney}}));
}

// ---- payment by box id

void LobbyLogic::notSmsPay(const Value& boxId, int payStatus) {
    const Value box = findById({&payItemPromotion, &paymentItemList, &addPaymentItemList,
                                &VIPItemList, &payItemListByMonthCard},
                               boxId);
    if (box.isTable()) {
        pay(box, "", payStatus);
    }
}

// Same lists and order as notSmsPay; naming "SMS" merely lets pay consider that road.
void LobbyLogic::smsPay(const Value& boxId, int payStatus) {
    const Value box = findById({&payItemPromotion, &paymentItemList, &addPaymentItemList,
                                &VIPItemList, &payItemListByMonthCard},
                               boxId);
    if (box.isTable()) {
        pay(box, "SMS", payStatus);
    }
}

void LobbyLogic::monthCardPay(const Value& boxId, int payStatus) {
    const Value box = findById({&payItemListByMonthCard}, boxId);
    if (!box.isTable()) {
        return;
    }
    // The UI is blocked only once the box is known, so an unknown id cannot leave the mask up with
    // no payment behind it.
    if (gBaseLogic) {
        gBaseLogic->blockUI();
    }
    pay(box, "SMS", payStatus);
}

// Looks in the promotions alone; an id that is only in the ordinary lists starts nothing here.
void LobbyLogic::promotionPay(const Value& boxId, int payStatus) {
    const Value box = findById({&payItemPromotion}, boxId);
    if (box.isTable()) {
        pay(box, "SMS", payStatus);
    }
}

// ---- prop purchases

Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool thirdPayOnly) {
    const Value list = payItemProp[index];
    if (thirdPayOnly) {
        for (std::int64_t i = 1; i <= list.length(); ++i) {
            if (Value(list[i]["haveThirdPay"]).toNumber() == Value(1)) {
                return list[i];
            }
        }
        return {};
    }
    const auto manager = pluginManager();
    const bool sim = manager && manager->getSimStatue();
    if (list.length() > 0 && sim) {
        // A first box priced 6 with a SIM present gives {true, 60000}; an empty list or no SIM
        // gives {false, 0}.
        return Value::array({true, Value(list[1]["price"]).toNumber().asNumber() * 10000});
    }
    return Value::array({false, 0});
}

// Takes the first box of the prop's list. allowNormal governs both the message for a missing box
// and the fall-back when SMS is not possible; with it false, either case ends silently.
void LobbyLogic::payForProp(std::int64_t index, bool allowNormal) {
    const Value box = firstOf(payItemProp[index]);
    if (!box.isTable()) {
        if (allowNormal) {
            qorFW::qorMessageBox(kNoSuchGoods, "提示");
        }
        return;
    }
    const auto manager = pluginManager();
    if (box["havePhone"].toNumber() == Value(1) && manager && manager->getSimStatue()) {
        pay(box, "SMS", 3);
    } else if (allowNormal) {
        pay(box, "Normal", 3);
    }
}

// Starts no payment itself: the box and the pay type travel in the popup's record. Unlike
// payForProp, it reports a missing box in every case.
void LobbyLogic::showQuickpayForProp(std::int64_t index) {
    const Value box = firstOf(payItemProp[index]);
    if (!box.isTable()) {
        qorFW::qorMessageBox(kNoSuchGoods, "提示");
        return;
    }
    showExchangeConfirmBox(Value::record({{"type", assistantType::AssistantQuickPay},
                                          {"zorder", 10000},
                                          {"boxData", box},
                                          {"payType", "SMS"}}));
}

// ---- the box for a needed amount

Value LobbyLogic::getItemForQuickpay(const Value& neededCoins, bool thirdPayOnly) {
    const std::int64_t need = neededCoins.toNumber().asInteger();
    // Stands for "no candidate yet". It must stay above any real coin amount, since an amount is
    // taken only when it is below the current candidate.
    constexpr std::int64_t kNone = 99999999999999;
    if (thirdPayOnly) {
        Value choice;
        std::int64_t value = 0;
        for (std::int64_t i = 1; i <= paymentItemList.length(); ++i) {
            const Value box = paymentItemList[i];
            if (box["haveThirdPay"].toNumber() != Value(1)) {
                continue;
            }
            const std::int64_t coins = box["hasMoneyInPackage"].toNumber().asInteger();
            // Zero means nothing has been chosen, so the first third-pay box becomes the starting
            // choice. With a need of 50 and boxes of 100, 60 and 200, the choice goes from 100 to
            // 60 and stays there.
            if (value == 0) {
                choice = box;
                value = coins;
            }
            if (coins >= need && coins < value) {
                choice = box;
                value = coins;
            }
        }
        return choice;
    }
    // Without an amount that covers the need, the largest SMS amount is offered, else the
    // first coin amount met.
    std::int64_t fallback = 0;
    // The table is keyed by coin amount and the smallest amount covering the need wins, whatever
    // order the entries come in. For a need of 50000 and amounts 20000, 60000 and 100000, the
    // 60000 box is returned, and the normal table is not consulted even if it holds a closer
    // amount.
    if (payItemSMSCounter > 0 && flagOn("quickpay")) {
        std::int64_t candidate = kNone;
        for (const auto& [coins, box] : payItemSMS.entries()) {
            const std::int64_t amount = coins.toNumber().asInteger();
            fallback = std::max(fallback, amount);
            if (amount >= need && amount < candidate) {
                candidate = amount;
            }
        }
        if (candidate != kNone) {
            return payItemSMS[candidate];
        }
    }
    if (payItemNormalCounter > 0) {
        std::int64_t candidate = kNone;
        for (const auto& [coins, box] : payItemNormal.entries()) {
            const std::int64_t amount = coins.toNumber().asInteger();
            if (fallback == 0) {
                fallback = amount;
            }
            if (amount >= need && amount < candidate) {
                candidate = amount;
            }
        }
        return payItemNormal[candidate == kNone ? fallback : candidate];
    }
    return {};
}

// Suggests one step up from the last purchase. With sorted ids 11, 12, 13, 14 and box 12: last
// bought 13 gives 14, and last bought 14 gives 14 again, as nothing follows it. Last bought 11
// gives box 12 itself, because the search starts at the given box. A box not in the sorted list is
// returned unchanged.
Value LobbyLogic::matchQuickPayBox(const Value& box) {
    const Value lastBought =
        Value(platform::Preferences::shared().getInteger("lastPaySuccessBoxId", 0));
    const std::int64_t count = payItemListBySort.length();
    std::int64_t from = 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Value(payItemListBySort[i]["boxid"]).toNumber() == box["boxid"].toNumber()) {
            from = i;
            break;
        }
    }
    if (from == 0) {
        return box;
    }
    for (std::int64_t i = from; i <= count; ++i) {
        if (Value(payItemListBySort[i]["boxid"]).toNumber() == lastBought) {
            return payItemListBySort[i < count ? i + 1 : count];
        }
    }
    return box;
}

void LobbyLogic::showPromotionPop(const Value&) {}

// ---- the toast

void LobbyLogic::showTips(std::string_view text) {
    const auto view = currentView();
    if (!view || !view->rootNode) {
        return;
    }
    if (const auto shown = view->member("QianDaoTips")) {
        // The old toast's actions must stop before a new one is registered: their last step calls
        // hideTips, which clears QianDaoTips without checking which toast it holds.
        shown->stopAllActions();
        shown->removeFromParent(true);
    }
    const auto sprite = qorFW::createScaleSpt("images/DaTing/lobby_bg_gonggao.png");
    sprite->setPreferredSize({888, sprite->originalSize().height});
    const auto size = platform::Director::shared().visibleSize();
    sprite->setPosition(size.width / 2, size.height / 2 - 100);
    const auto label = platform::Label::create(std::string(text), "Helvetica", 24);
    label->setAnchorPoint({0.5, 0.5});
    label->setPosition(sprite->contentSize().width / 2, sprite->contentSize().height / 2);
    sprite->addChild(label);
    view->rootNode->addChild(sprite);
    namespace act = platform::actions;
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    // The sprite runs the action that holds this callback, so a strong pointer here would let the
    // sprite keep itself alive.
    const std::weak_ptr<platform::Node> node = sprite;
    // The toast is on screen for 4.5 seconds in all: 0.25 fading in, 4 standing, 0.25 fading out.
    sprite->runAction(act::sequence(
        {act::fadeIn(0.25), act::delay(4), act::fadeOut(0.25), act::hide(), act::call([weak, node] {
             const auto self = weak.lock();
             if (const auto shown = node.lock(); self && shown) {
                 self->hideTips(shown);
             }
         })}));
    view->setMember("QianDaoTips", sprite);
}

void LobbyLogic::hideTips(const std::shared_ptr<platform::Node>& toast) {
    if (toast) {
        toast->removeFromParent(true);
    }
    if (const auto view = currentView()) {
        // Clearing the member keeps showTips from finding a toast that has already been taken
        // down. It happens even when the toast passed in is null.
        view->setMember("QianDaoTips", nullptr);
    }
}

}  // namespace moduleMarvessaLobby
