/*
 * Drives a popup with three tabs: activation code entry, promotion code entry and a promoter page
 * that has three sub-pages of its own. Presses reach selectTab and selectSubPage through callbacks
 * registered in the constructor; these swap the visible nodes and ask the controller for data. The
 * answers come back through the public methods, such as onBindingChecked and refreshPartner, which
 * fill the nodes. curLayer remembers the page to hide at the next tab change. The partner and
 * record rows live in the controller and are requested while they are empty, so a filled list is
 * not fetched again on a later visit.
 */
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/NewAwardExchangeSceneExtraController.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PromotionCodeRules.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TabView.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr std::string_view kRowLayout = "interfaces/AwardExchangeItem.ccbi";
constexpr std::string_view kNoticeLayout = "interfaces/TanChu.ccbi";
constexpr const char* kLogGroup = "NewAwardExchangeScene";
constexpr double kMarkerSeconds = 0.3;
constexpr double kEntryFontSize = 30;
constexpr platform::Color3B kTitlePlain{255, 255, 255};
constexpr platform::Color3B kTitleChosen{76, 255, 253};
constexpr platform::Color3B kPlaceholderColor{115, 142, 163};

// A tab's button, title and page; the page's name is also its analytics key.
struct TabNodes {
    const char* button;
    const char* title;
    const char* page;
    // The x that both marker sprites slide to when the tab is chosen.
    double markerX;
};
// The order must follow Tab, because indexOf turns a tab into a position here: Tab::Promoter is 3,
// so it reads entry 2, the last one.
constexpr std::array<TabNodes, 3> kTabs{{
    {"btnCodeExchange", "lblCodeExchange", "codeExchangeLayer", -205},
    {"btnPromotion", "lblPromotion", "promotionLayer", 0},
    {"btnPromoter", "lblPromoter", "promoterLayer", 205},
}};

struct SubPageNodes {
    const char* button;
    const char* page;
};
// The order must follow SubPage. Its values start at 0, so selectSubPage uses them as positions
// without the shift that Tab needs.
constexpr std::array<SubPageNodes, 3> kSubPages{{
    {"promote", "gotoPromote"},
    {"partner", "mypartner"},
    {"record", "myrecord"},
}};

// Tab counts from 1 and the arrays from 0, so Tab::Code gives 0.
std::size_t indexOf(NewAwardExchangeSceneExtra::Tab tab) {
    return static_cast<std::size_t>(tab) - 1;
}

// A missing field becomes empty text, which leaves just the caption in a row label.
std::string textOf(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

bool isVisible(const std::shared_ptr<platform::Node>& node) {
    return node && node->isVisible();
}

void playClick() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

// The key itself is not sent: it selects the entry to send from the group's table in
// UMengLogEventDefine. Page names of kTabs serve as keys too, so renaming a page also changes the
// lookup.
void logAction(const char* key) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId(kLogGroup),
                                qorFW::UMengLogEventDefine[kLogGroup][key]);
    }
}

bool distributionSet(const char* flag) {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet(flag);
}

// The distribution table may lack the text or hold something else than text; either case passes an
// empty string to helpLine, next to the contact values it can draw on.
std::string helpText() {
    const Value text =
        gBaseLogic && gBaseLogic->KDPluginManager
            ? gBaseLogic->KDPluginManager->distributions.table()["helpDescriptionText"]
            : Value();
    const auto lobby = lobbyLogic();
    return PromotionCodeRules::helpLine(text.isText() ? text.asText() : std::string(),
                                        app::MAKER_WECHAT_ID(), lobby ? lobby->qqgroup : "",
                                        app::DEFAULT_QQ_GROUP());
}

// A row of the promoter's lists, from the row layout: a partner or an award record.
std::shared_ptr<platform::Node> listRow(const Value& entry, bool partner) {
    // A fresh owner for each row keeps its node names apart from those of other rows. It lives
    // just for this call, so the labels are filled before returning.
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    auto row = qorFW::loadLayoutFile(kRowLayout, owner);
    if (!row) {
        return nullptr;
    }
    // One layout holds both kinds of row, and the flag leaves exactly one of them visible.
    qorFW::showNode(owner->member("nd_partner"), partner);
    qorFW::showNode(owner->member("nd_record"), !partner);
    const auto label = [&owner](const char* name, const std::string& text) {
        qorFW::setLabelText(owner->memberAs<platform::Label>(name), text);
    };
    if (partner) {
        label("lbl_partnerLevel", "等级：" + textOf(entry["level"]));
        label("lbl_partnerNickName", "昵称：" + textOf(entry["nickname"]));
        label("lbl_partnerActivity", "活跃度：" + textOf(entry["twMoney"]));
        label("lbl_partnerTime", "最后游戏时间：" + textOf(entry["time"]));
    } else {
        label("lbl_recordTime", textOf(entry["time"]));
        label("lbl_recordContent", "奖励：" + textOf(entry["money"]));
    }
    return row;
}

}  // namespace

NewAwardExchangeSceneExtra::NewAwardExchangeSceneExtra(std::string pageName, std::string moduleName,
                                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindCallbacks();
}

void NewAwardExchangeSceneExtra::bindCallbacks() {
    // Drops the sender and the event, so the actions below can be plain lambdas without arguments.
    const auto onPress = [this](const char* name, auto action) {
        setCallback(name, [action](platform::Node*, platform::ControlEvents) { action(); });
    };
    // Shared by the three tab buttons, and copied into each handler because this local is gone
    // once bindCallbacks returns. It logs even when the chosen page is already showing.
    const auto tabPress = [this](Tab tab) {
        playClick();
        logAction(kTabs[indexOf(tab)].page);
        selectTab(tab);
    };
    onPress("onPressExchange", [tabPress] { tabPress(Tab::Code); });
    onPress("onPressPromotion", [tabPress] { tabPress(Tab::Promotion); });
    onPress("onPressPromoter", [tabPress] { tabPress(Tab::Promoter); });
    onPress("onPressExchangeButton", [this] { onPressExchangeButton(); });
    onPress("onPressCdkGet", [this] { onPressCdkGet(); });
    onPress("onPressBeginGame", [] {
        playClick();
        if (const auto lobby = lobbyLogic()) {
            lobby->quickBeginGame(LobbyLogic::LastGameType::LastMainGame);
        }
    });
    // Unlike the tabs, the sub-page buttons neither click nor log.
    onPress("onPressIn", [this] { selectSubPage(SubPage::OwnCode); });
    onPress("onPressOut", [this] { selectSubPage(SubPage::Partners); });
    onPress("onPressRecord", [this] { selectSubPage(SubPage::Records); });
    onPress("onPressGotoAward", [this] { onPressGotoAward(); });
    onPress("onPressClose", [this] { close(); });
    onPress("onPressBack", [this] { close(); });
}

// Null when the controller is gone or of another type, so callers test the result before use.
std::shared_ptr<NewAwardExchangeSceneExtraController> NewAwardExchangeSceneExtra::owner() const {
    return std::dynamic_pointer_cast<NewAwardExchangeSceneExtraController>(ctrller.lock());
}

void NewAwardExchangeSceneExtra::onDidLoadFromCCB() {
    BaseView::onDidLoadFromCCB();
    // Matches the page the popup starts on, so that the first change of tab has something to hide.
    curLayer = member(kTabs[indexOf(Tab::Code)].page);
    // The switch takes away just the button; the page itself stays usable.
    if (distributionSet("closeJihuoma")) {
        qorFW::showNode(member("btnCodeExchange"), false);
    }
    qorFW::setLabelText(memberAs<platform::Label>("helpDescriptionText"), helpText());
    // Requested as soon as the layout is loaded, without waiting for the promoter tab to be
    // opened.
    if (const auto controller = owner()) {
        controller->getPromote();
    }
}

// The popup opens on the code page, even when that tab's button is hidden.
void NewAwardExchangeSceneExtra::onInitView() {
    codeExchangeEditBox = makeEntry("inputTextReference", "点击此处输入激活码",
                                    static_cast<int>(PromotionCodeRules::kActivationCodeLength));
    // Runs the registered callback as a real press would, including the click sound and the log
    // entry.
    call("onPressExchange");
    // When the code page is already visible, selectTab does not reach the step that disables the
    // chosen button. This loop sets the states outright: the code button off, the other two on.
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        qorFW::enableButton(memberAs<platform::ControlButton>(kTabs[i].button),
                            i != indexOf(Tab::Code));
    }
}

// Returns null when the layout lacks the frame node. The press handlers then treat the missing box
// as empty text.
std::shared_ptr<platform::EditBox> NewAwardExchangeSceneExtra::makeEntry(const char* frame,
                                                                         const char* placeholder,
                                                                         int maxLength) {
    const auto holder = member(frame);
    if (!holder) {
        return nullptr;
    }
    qorFW::EditBoxOptions options;
    options.cFontSize = kEntryFontSize;
    options.maxLen = maxLength;
    options.strHolder = placeholder;
    options.holderColor = kPlaceholderColor;
    return qorFW::createEditBox(holder, platform::Scale9Sprite::create(""), nullptr, options);
}

// Markers, title colours and button states are refreshed on each call, but pages are swapped just
// when the target is hidden. The promotion and promoter tabs then do extra work of their own.
void NewAwardExchangeSceneExtra::selectTab(Tab tab) {
    const std::size_t chosen = indexOf(tab);
    moveTabMarkers(tab);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        if (const auto title = memberAs<platform::Label>(kTabs[i].title)) {
            title->setColor(i == chosen ? kTitleChosen : kTitlePlain);
        }
        // All buttons are enabled first; the chosen one is disabled again below when its page is
        // swapped in.
        qorFW::enableButton(memberAs<platform::ControlButton>(kTabs[i].button), true);
    }
    // curLayer changes along with the swap, so it keeps naming the page that is visible. A missing
    // page leaves the old one on screen instead of an empty popup.
    if (const auto page = member(kTabs[chosen].page); page && !page->isVisible()) {
        qorFW::showNode(curLayer, false);
        page->setVisible(true);
        curLayer = page;
        qorFW::enableButton(memberAs<platform::ControlButton>(kTabs[chosen].button), false);
    }
    if (tab == Tab::Promotion) {
        // Both forms stay hidden until onBindingChecked knows which one applies, so a state from
        // the last visit does not flash up.
        qorFW::showNode(member("bindingNode"), false);
        qorFW::showNode(member("gameBeginNode"), false);
        ifBinding();
        // Made on the first visit and kept, so a half-typed code survives a change of tab.
        if (!promotionEditBox) {
            promotionEditBox =
                makeEntry("inputBox", "点击此处输入推广码",
                          static_cast<int>(PromotionCodeRules::kPromotionCodeLength));
        }
    } else if (tab == Tab::Promoter) {
        call("onPressIn");
        // selectSubPage returns early when the own-code page is already showing and then sets no
        // buttons, so the states are set here whatever it did.
        for (std::size_t i = 0; i < kSubPages.size(); ++i) {
            qorFW::enableButton(memberAs<platform::ControlButton>(kSubPages[i].button), i != 0);
        }
    }
}

// Each marker keeps its own height and slides along x. A running slide is stopped first, so quick
// presses end at the last tab chosen.
void NewAwardExchangeSceneExtra::moveTabMarkers(Tab tab) {
    const double x = kTabs[indexOf(tab)].markerX;
    for (const char* marker : {"spBaseMenuArrow", "spt_menu_btn_bg"}) {
        if (const auto node = member(marker)) {
            node->stopAllActions();
            node->runAction(platform::actions::easeBackOut(
                platform::actions::moveTo(kMarkerSeconds, {x, node->position().y})));
        }
    }
}

void NewAwardExchangeSceneExtra::selectSubPage(SubPage page) {
    const std::size_t chosen = static_cast<std::size_t>(page);
    // A missing or already visible page ends the call here, so pressing the same button again
    // sends no request.
    if (const auto shown = member(kSubPages[chosen].page); !shown || shown->isVisible()) {
        return;
    }
    for (std::size_t i = 0; i < kSubPages.size(); ++i) {
        qorFW::showNode(member(kSubPages[i].page), i == chosen);
        qorFW::enableButton(memberAs<platform::ControlButton>(kSubPages[i].button), i != chosen);
    }
    const auto controller = owner();
    if (!controller) {
        return;
    }
    // The length decides about the request: with 0 rows the controller is asked, with 5 rows it is
    // not. An empty answer is therefore asked for again on the next visit.
    if (page == SubPage::Partners && controller->partnerdata.length() == 0) {
        controller->getPromotePartner();
    } else if (page == SubPage::Records && controller->recorddata.length() == 0) {
        controller->getPromoteRecord();
    }
}

void NewAwardExchangeSceneExtra::onPressExchangeButton() {
    playClick();
    const std::string code = codeExchangeEditBox ? codeExchangeEditBox->text() : std::string();
    // A missing box yields empty text and passes through the same check as typed input.
    if (!PromotionCodeRules::isValidActivationCode(code)) {
        qorFW::qorMessageBox("无效的激活码，请重新输入。", "提示");
        return;
    }
    if (const auto controller = owner()) {
        controller->exchangeAward(code);
    }
    // Reached just by codes that pass the check; rejected ones leave no log entry.
    logAction("exchangeCode");
}

void NewAwardExchangeSceneExtra::onPressCdkGet() {
    playClick();
    const std::string code = promotionEditBox ? promotionEditBox->text() : std::string();
    // Here the text is merely required not to be empty. A wrong code is reported later, by
    // onBindingAnswer.
    if (code.empty()) {
        qorFW::qorMessageBox("请输入有效推广码", "提示");
        return;
    }
    if (const auto controller = owner()) {
        controller->promotebinding(code);
    }
    logAction("spread");
}

void NewAwardExchangeSceneExtra::onPressGotoAward() {
    // canaward belongs to the controller and gates the request, so a press before it is set does
    // nothing.
    if (const auto controller = owner(); controller && controller->canaward) {
        controller->getPromoteaward();
    }
}

void NewAwardExchangeSceneExtra::close() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

// Runs on each opening of the promotion tab. It also overrides the TipDialog::Host method, so a
// dialog can ask for a fresh check.
void NewAwardExchangeSceneExtra::ifBinding() {
    if (const auto controller = owner()) {
        controller->ifBinding();
    }
}

void NewAwardExchangeSceneExtra::onBindingChecked(const Value& reply) {
    // The player may have left the tab while the request was under way. Dropping the answer loses
    // nothing, as selectTab asks again on the next visit.
    if (!isVisible(member("promotionLayer"))) {
        return;
    }
    // Just the number 1 counts as bound. Any other value, a missing one included, shows the entry
    // form.
    const bool bound = reply["isBind"].toNumber() == Value(1);
    qorFW::showNode(member("bindingNode"), !bound);
    if (!bound) {
        return;
    }
    qorFW::showNode(member("gameBeginNode"), true);
    qorFW::setLabelText(memberAs<platform::Label>("textLable"),
                        "你是" + textOf(reply["binder"]) + "的游戏伙伴，\n快去游戏吧！");
    // The entry box is hidden on its own, in addition to bindingNode.
    qorFW::showNode(promotionEditBox, false);
}

void NewAwardExchangeSceneExtra::onBindingAnswer(const Value& reply) {
    if (!isVisible(member("promotionLayer"))) {
        return;
    }
    if (reply["ret"].toNumber() == Value(0)) {
        // The view holds the dialog through tipPop until clearTipPop, so the dialog gets a weak
        // reference back; a strong one would keep both alive for good.
        tipPop = std::make_shared<TipDialog>(
            Value::record({{"type", TipDialog::kResult}, {"msg", reply["msg"]}}),
            weakSelf<qorFW::BaseView>());
        showPopBoxCCB(kNoticeLayout, tipPop, true, 0, std::nullopt, rootNode);
        return;
    }
    // A refusal without a text of its own falls back to the fixed wrong-code message.
    const std::string msg = textOf(reply["msg"]);
    qorFW::qorMessageBox(msg.empty() ? kBadPromotionCode : msg, "提示");
}

// On a failed reply the code block is hidden and the label keeps its old text, which is then out
// of sight.
void NewAwardExchangeSceneExtra::showOwnCode(const Value& reply) {
    const bool known = reply["ret"].toNumber() == Value(0);
    qorFW::showNode(member("nd_code"), known);
    if (known) {
        qorFW::setLabelText(memberAs<platform::Label>("lbl_code"), textOf(reply["code"]));
    }
}

// Status 0 puts the claimable amount into the button's title, and any other status disables the
// button. The partner list is filled in both cases, provided there are rows.
void NewAwardExchangeSceneExtra::refreshPartner(const Value& status, const Value& lwMoney) {
    const auto button = memberAs<platform::ControlButton>("getAwardBut");
    if (status.toNumber() == Value(0)) {
        qorFW::reSetControlButtonTitle(button, PromotionCodeRules::awardTitle(lwMoney));
    } else {
        qorFW::enableButton(button, false);
    }
    if (const auto controller = owner(); controller && controller->partnerdata.length() > 0) {
        fillList("partnertabView", controller->partnerdata, true);
    }
}

void NewAwardExchangeSceneExtra::refreshRecord() {
    if (const auto controller = owner(); controller && controller->recorddata.length() > 0) {
        fillList("recordtabview", controller->recorddata, false);
    }
}

// Disabled on the claim itself, without waiting for another refreshPartner.
void NewAwardExchangeSceneExtra::onAwardClaimed() {
    qorFW::enableButton(memberAs<platform::ControlButton>("getAwardBut"), false);
}

// Builds either list; the flag chooses the row form and the table's name. The handlers run later,
// while the player scrolls, so they hold rows and width by value and not by reference to this
// call.
void NewAwardExchangeSceneExtra::fillList(const char* container, const Value& rows, bool partners) {
    const auto area = member(container);
    if (!area) {
        return;
    }
    const double width = area->contentSize().width;
    qorFW::TableViewHandlers handlers;
    handlers.numberOfCellsInTableView = [rows](platform::TableView&) {
        return static_cast<std::size_t>(rows.length());
    };
    handlers.cellSizeForTable = [width](platform::TableView&, std::size_t) {
        // The pair is height first, then width.
        return std::pair<double, double>{kRowHeight, width};
    };
    handlers.tableCellAtIndex = [rows, partners](platform::TableView& table, std::size_t index) {
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = platform::TableViewCell::create();
        }
        // A reused cell still holds the row it showed before.
        cell->removeAllChildren();
        // Table cells count from 0 and Value lists from 1, so cell 0 shows rows[1]. If the row
        // layout fails to load, the cell stays blank.
        if (auto row = listRow(rows[static_cast<std::int64_t>(index) + 1], partners)) {
            cell->addChild(std::move(row));
        }
        return cell;
    };
    // Both lists share this member, so it refers to the table built last.
    tableView = qorFW::createTabView(area, area->contentSize(), partners ? "partner" : "record",
                                     rows, handlers);
}

void NewAwardExchangeSceneExtra::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
