#include "moduleMarvessaLobby/views/ExchangeConfirmBox.h"

#include <random>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/AssistantBoxText.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Animations.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using kinds = LobbyLogic::assistantType;

constexpr std::int64_t kPhoneVoucher = 56;
constexpr std::int64_t kNoGoodsLeft = -6;

bool ios() {
    return platform::Device::shared().isIos();
}

bool flag(std::string_view name) {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isTrue(name);
}

void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

AssistantBoxText::Context context() {
    AssistantBoxText::Context c;
    c.ios = ios();
    c.helpForAppStore = flag("helpForApplestore");
    c.iapType = gBaseLogic && gBaseLogic->KDPluginManager ? gBaseLogic->KDPluginManager->IAPType
                                                          : std::string();
    c.publicAccount = app::SERVICE_PUBLIC_ACCOUNT();
    return c;
}

// The player's phone-fee vouchers: the first item of index 56, 0 without one.
std::int64_t voucherCount() {
    const auto lobby = lobbyLogic();
    const Value items = lobby ? Value(lobby->userData["ply_items_"]) : Value();
    const std::int64_t count = items.isTable() ? items.length() : 0;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Value(items[i]["index_"]).toNumber() == Value(kPhoneVoucher)) {
            return Value(items[i]["num_"]).toNumber().asInteger();
        }
    }
    return 0;
}

}  // namespace

ExchangeConfirmBox::ExchangeConfirmBox(std::string pageName, std::string moduleName,
                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const auto closing = [this](platform::Node*, platform::ControlEvents) { close(); };
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
    setCallback("onPressCancel", closing);
    setCallback("onPressResult",
                [this](platform::Node*, platform::ControlEvents) { onPressResult(); });
    setCallback("onPressClose", closing);
    setCallback("onPressBack", closing);
    setCallback("onPressKefu", [this](platform::Node*, platform::ControlEvents) { onPressKefu(); });
    setCallback("onPressCloseConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressCloseConfirm(); });
}

std::int64_t ExchangeConfirmBox::kind() const {
    return initParam["type"].toNumber().asInteger();
}

void ExchangeConfirmBox::onInitView() {
    const std::int64_t k = kind();
    if (AssistantBoxText::usesResultForm(k)) {
        showResultForm();
    }
    if (k == kinds::AssistantIsPaying) {
        showPaying();
        return;
    }
    if (k == kinds::AssistantPayFail) {
        showFailed();
        return;
    }
    if (k == kinds::AssistantConfirmTip) {
        show(member("ng_confirmbtn"), flag("forceOpenSmsPayConfirm"));
    }
    showContent(AssistantBoxText::contentOf(initParam, context()));
}

void ExchangeConfirmBox::showResultForm() {
    show(member("nd_message"), false);
    show(member("nd_result"), true);
    show(member("nd_kefu"), !ios());
}

void ExchangeConfirmBox::showContent(const std::string& text) {
    if (const auto label = memberAs<platform::Label>("lbl_content")) {
        label->setString(text);
    }
}

void ExchangeConfirmBox::showPaying() {
    show(member("nd_message"), false);
    std::mt19937 generator(static_cast<unsigned>(platform::Clock::current().wallSeconds()));
    if (const auto label = memberAs<platform::Label>("lbl_content")) {
        label->setString(AssistantBoxText::payingLine(generator));
        label->setFontSize(kContentFontSize);
        label->setHorizontalAlignment(platform::TextHAlignment::Center);
        label->setVerticalAlignment(platform::TextVAlignment::Center);
    }
    const auto place = member("nd_progressPos");
    if (!place) {
        return;
    }
    namespace act = platform::actions;
    auto bar = platform::Sprite::create();
    bar->setName("loading_bar_ani");
    bar->setPosition(place->contentSize().width / 2, place->contentSize().height / 2);
    place->addChild(bar);
    bar->runAction(act::repeatForever(act::animate(qorFW::getAnimation("loading_bar_ani"))));
}

void ExchangeConfirmBox::showFailed() {
    const std::string text = AssistantBoxText::contentOf(initParam, context());
    showContent(text);
    if (initParam["isOtherPay"].isTrue()) {
        if (const auto button = memberAs<platform::ControlButton>("btn_resultBottom")) {
            for (const auto state :
                 {platform::ControlState::Normal, platform::ControlState::Pressed,
                  platform::ControlState::Disabled}) {
                button->setTitleForState(kOtherPayTitle, state);
            }
        }
    }
    const auto label = memberAs<platform::Label>("lbl_content");
    if (!label) {
        return;
    }
    const double oneLine = platform::Label::measure(text, kContentFont, kContentFontSize, 0).width;
    label->setHorizontalAlignment(oneLine > label->contentSize().width
                                      ? platform::TextHAlignment::Left
                                      : platform::TextHAlignment::Center);
    label->setVerticalAlignment(platform::TextVAlignment::Center);
}

void ExchangeConfirmBox::onPressConfirm() {
    const std::int64_t k = kind();
    if (k == kinds::AssistantOfHuaFeiQuan) {
        exchange();
        return;
    }
    if (k == kinds::AssistantQuickPay) {
        const Value param = initParam;
        removeAtOnce();
        if (const auto lobby = lobbyLogic()) {
            lobby->choosePayType(param);
        }
        return;
    }
    if (k == kinds::AssistantConfirmTip) {
        const auto keep = shared_from_this();
        removeAtOnce();
        runConfirmCallback();
        return;
    }
    close();
}

void ExchangeConfirmBox::onPressResult() {
    if (kind() == kinds::AssistantConfirmTip) {
        runConfirmCallback();
        return;
    }
    close();
}

void ExchangeConfirmBox::runConfirmCallback() {
    if (confirmed_) {
        return;
    }
    confirmed_ = true;
    if (const auto pay = callback("confirmCallback")) {
        pay(nullptr, 0);
    }
}

void ExchangeConfirmBox::onPressKefu() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!manager || ios() || flag("checkapple")) {
        return;
    }
    if (!AssistantBoxText::canDial(false, false, manager->getSimType().toNumber().asInteger())) {
        return;
    }
    manager->callPhone(
        AssistantBoxText::dialNumber(gBaseLogic->servicePhone, app::DEFAULT_SERVICEPHONE));
}

void ExchangeConfirmBox::onPressCloseConfirm() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    const auto tick = member("spt_Ok");
    if (!tick) {
        return;
    }
    const bool ticked = !tick->isVisible();
    tick->setVisible(ticked);
    const std::string guid = gBaseLogic ? gBaseLogic->ply_guid_ : std::string();
    if (guid.empty()) {
        return;
    }
    auto& store = platform::Preferences::shared();
    store.setText("smspayconfirm" + guid, ticked ? "1" : "0");
    store.flush();
}

// The address carries the signature: it is never logged.
void ExchangeConfirmBox::exchange() {
    if (!gBaseLogic) {
        return;
    }
    gBaseLogic->blockUI();
    const Value goods = initParam["data"];
    const std::string uid = gBaseLogic->ply_guid_;
    const std::string ticket =
        AssistantBoxText::exchangeTicket(uid, gBaseLogic->packageName, app::VOUCHER_KEY());
    const std::string url = qorFW::supplant(Value(app::URL)["EXCHANGE_ITEM"].toText(),
                                            {"pn", "gameid", "gid", "uid", "ticket"},
                                            Value::record({{"pn", gBaseLogic->packageName},
                                                           {"gameid", app::MAIN_GAME_ID},
                                                           {"gid", goods["id"]},
                                                           {"uid", uid},
                                                           {"ticket", ticket}}));
    const std::weak_ptr<ExchangeConfirmBox> weak = weakSelf<ExchangeConfirmBox>();
    const std::weak_ptr<qorFW::LayoutOwner> cell = itemOwner_;
    gBaseLogic->HTTPGetdata(url, 0, [weak, cell, goods](const Value& reply) {
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        if (!reply.isTable()) {
            return;
        }
        updateGoodsCell(cell.lock(), goods, reply);
        if (const auto self = weak.lock()) {
            self->onExchangeReply(reply);
        }
    });
}

void ExchangeConfirmBox::onExchangeReply(const Value& reply) {
    const auto lobby = lobbyLogic();
    if (!lobby || !lobby->ExchangeConfirmBox || lobby->ExchangeConfirmBox->view.get() != this) {
        return;
    }
    showContent(reply["msg"].isNil() ? std::string() : reply["msg"].toText());
    show(member("nd_message"), false);
    show(member("nd_result"), true);
}

void ExchangeConfirmBox::updateGoodsCell(const std::shared_ptr<qorFW::LayoutOwner>& cell,
                                         const Value& goods, const Value& reply) {
    const Value ret = reply["ret"].toNumber();
    if (!cell || (ret != Value(0) && ret != Value(kNoGoodsLeft))) {
        return;
    }
    const Value left = reply["left"].toNumber();
    if (const auto label = cell->memberAs<platform::Label>("lbl_surplusNum")) {
        label->setString(left.isNil() ? std::string() : left.toText());
    }
    if (const auto button = cell->memberAs<platform::ControlButton>("btn_exchange")) {
        button->setEnabled(left.asInteger() > 0 &&
                           voucherCount() >= goods["vou"].toNumber().asInteger());
    }
}

void ExchangeConfirmBox::close() {
    closer_.close(rootNode);
}

void ExchangeConfirmBox::removeAtOnce() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void ExchangeConfirmBox::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
