/*
 * Offers a box's pay channels as numbered buttons and starts the payment for the one pressed.
 * onInitView stores the channel id as the button's tag, and onPressBuyType reads that tag back to
 * find the channel's record. The press saves the channel and removes the popup before it blocks
 * the UI, notes the payday and calls the lobby's pay.
 */
#include "moduleMarvessaLobby/views/ChoosePayType.h"

#include <ctime>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/ChoosePayTypeCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PayChannelSlots.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// Today in the C locale's short date form (%x: month/day/year of two digits each).
std::string today() {
    auto& clock = platform::Clock::current();
    const platform::LocalTime local = clock.localTime(clock.wallSeconds());
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2 and 5
    // and comes out as "03/05/24".
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    char text[16] = {};
    std::strftime(text, sizeof text, "%m/%d/%y", &tm);
    return text;
}

}  // namespace

ChoosePayType::ChoosePayType(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBuyType", [this](platform::Node* sender, platform::ControlEvents) {
        onPressBuyType(sender);
    });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

Value ChoosePayType::payMidList() const {
    const auto owner = std::dynamic_pointer_cast<ChoosePayTypeCtrller>(ctrller.lock());
    // A controller that is gone or of another type gives an empty table, so callers need no nil
    // check.
    return owner ? owner->payMidList : Value::table();
}

void ChoosePayType::onInitView() {
    slots_ = PayChannelSlots::narrow(initParam["boxData"], payMidList());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The layout numbers its slots from 1 and the vector from 0. If slots_[0] is 7,
        // nd_pay_type_1 becomes visible, its picture name ends in "7.png" and its button gets tag
        // 7.
        const std::string n = std::to_string(i + 1);
        const std::string id = std::to_string(slots_[i]);
        if (const auto slot = member("nd_pay_type_" + n)) {
            slot->setVisible(true);
        }
        if (const auto picture = memberAs<platform::Sprite>("sptPayType_" + n)) {
            picture->showPicture(kPicturePrefix + id + ".png");
        }
        if (const auto button = member("btnBuyType_" + n)) {
            button->setTag(static_cast<int>(slots_[i]));
        }
    }
}

void ChoosePayType::onPressBuyType(const platform::Node* button) {
    const auto lobby = lobbyLogic();
    if (chosen_ || !button || !lobby || !gBaseLogic) {
        return;
    }
    // Set after the checks above, so a press refused for want of the lobby does not use up the
    // single choice.
    chosen_ = true;
    // Removing the popup drops this view: what the payment needs is kept here.
    const auto keep = shared_from_this();
    const Value param = initParam;
    const Value box = param["boxData"];
    std::string payType = "SMS";
    const Value channel = PayChannelSlots::channelOf(payMidList(), button->tag());
    if (!channel.isNil()) {
        auto& store = platform::Preferences::shared();
        store.setInteger("UserPayMid", button->tag());
        store.flush();
        payType = channel["payTyp"].toText();
        if (const auto manager = gBaseLogic->KDPluginManager) {
            manager->IAPType = channel["imgPrev"].toText();
        }
    }
    if (gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
    qorFW::BlockUIOptions options;
    options.autoUnblock = false;
    gBaseLogic->blockUI(options);
    gBaseLogic->addLogDdefine("shopPay", "payMonery", box["price"]);
    rememberPayday(box);
    // A payType given to the page overrides the channel's payTyp, which in turn has replaced the
    // "SMS" default.
    if (!param["payType"].isNil()) {
        payType = param["payType"].toText();
    }
    // The block was set not to lift by itself. SMS lifts it here, while for other types the UI is
    // still blocked when pay is called.
    if (payType == "SMS") {
        gBaseLogic->unblockUI();
        // selfTips may not be a table yet, and the field below needs one to be written into.
        if (!lobby->selfTips.isTable()) {
            lobby->selfTips = Value::table();
        }
        lobby->selfTips["isTips"] = false;
    }
    lobby->pay(box, payType, 3);
}

void ChoosePayType::rememberPayday(const Value& box) {
    const Value content = box["content"];
    const std::int64_t count = content.isTable() ? content.length() : 0;
    const std::string guid = gBaseLogic ? gBaseLogic->ply_guid_ : std::string();
    auto& store = platform::Preferences::shared();
    for (std::int64_t i = 1; i <= count; ++i) {
        const Value entry = content[i];
        if (entry["idx"].toNumber() != Value(0)) {
            continue;
        }
        // The account's guid is part of both keys, so accounts on one device do not overwrite each
        // other. If several entries have idx 0, the last one's amount stays.
        store.setText("payday" + guid, today());
        store.setInteger("paydayNeedMoney" + guid, entry["num"].toNumber().asInteger());
    }
}

void ChoosePayType::onPressBack() {
    closer_.close(rootNode);
}

void ChoosePayType::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
