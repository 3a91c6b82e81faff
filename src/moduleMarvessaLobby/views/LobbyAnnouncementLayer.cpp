/*
 * Lays the lobby's notices out as a scrolling list whose rows unfold their text. onInitView draws
 * nothing itself and only asks the controller for the notices; showFirstNotice sets one open flag
 * per notice, and toggle changes the flags later. Both lead to updateScrollView, which throws the
 * old list away and builds a new one. For that, addNotice collects nodes with their distance from
 * the top, and they are placed once the total height is known. The flags in ifShowContent and the
 * scroll position read from the old list carry over from one build to the next.
 */
#include "moduleMarvessaLobby/views/LobbyAnnouncementLayer.h"

#include <algorithm>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/LobbyAnnouncementLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/AccordionScroll.h"
#include "moduleMarvessaLobby/views/AccordionTouch.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseFunctions/ColorString.h"
#include "qorFW/BasePage.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/SceneManager.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kItemLayout = "interfaces/LobbyAnnouncementItem_1.77.ccbi";
constexpr std::string_view kContentBackground = "images/LobbyAnnouncement/announce_contentbg_2.png";
constexpr std::string_view kOpenQuote = "“";
constexpr std::string_view kCloseQuote = "”";
constexpr double kTitleFontSize = 28;
constexpr double kBodyFontSize = 22;
constexpr double kBodyWidth = 520;
constexpr double kBodyLeft = 35;
constexpr platform::Color3B kWhite{255, 255, 255};
constexpr platform::Color3B kOpenTitle{72, 255, 253};
constexpr platform::Color3B kHighlight{236, 81, 238};
// Depths and gaps of the list, in points below the container's top.
constexpr double kFirstRowLift = 20;
constexpr double kRowTop = 20;
constexpr double kRowGap = 10;
// These distances count from the depth that the row above leaves behind. A text 100 high spans 60
// to 160 and its background 25 to 175, while the depth grows by 170. The next row's top then lies
// at 170 + 20 = 190, 15 below the background.
constexpr double kBodyTop = 60;
constexpr double kBackgroundTop = 25;
constexpr double kBackgroundNarrower = 20;
constexpr double kBackgroundTaller = 50;
constexpr double kBodyGap = 70;

std::string textOf(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

std::shared_ptr<platform::Node> body(const Value& notice) {
    qorFW::ColorStringParam param;
    param.text = textOf(notice["anContent"]);
    // The passages are cut from param.text, so the text has to be set first; each one then matches
    // a stretch of it exactly, quotation marks included.
    param.highLightText = LobbyAnnouncementLayer::quotedPassages(param.text);
    param.fontSize = kBodyFontSize;
    param.width = kBodyWidth;
    param.color = kWhite;
    param.highLightColor = kHighlight;
    auto text = qorFW::formatColorString(param);
    text->setName("content");
    return text;
}

}  // namespace

LobbyAnnouncementLayer::LobbyAnnouncementLayer(std::string pageName, std::string moduleName,
                                               qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

// The search works on bytes, and the marks are longer than one byte in UTF-8, so positions advance
// by the size of a mark and no character is split. An opening mark without a closing one ends the
// search: "a“b”c“d" gives the single passage "“b”". A second opening mark before the closing one
// simply becomes part of the passage.
std::vector<std::string> LobbyAnnouncementLayer::quotedPassages(std::string_view text) {
    std::vector<std::string> passages;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find(kOpenQuote, from);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find(kCloseQuote, open + kOpenQuote.size());
        if (close == std::string_view::npos) {
            break;
        }
        from = close + kCloseQuote.size();
        passages.emplace_back(text.substr(open, from - open));
    }
    return passages;
}

void LobbyAnnouncementLayer::onInitView() {
    const auto owner = std::dynamic_pointer_cast<LobbyAnnouncementLayerCtrller>(ctrller.lock());
    if (owner) {
        owner->requestHTTPNoticeList();
    }
}

void LobbyAnnouncementLayer::showFirstNotice() {
    const auto lobby = lobbyLogic();
    // The clamp comes before the cast to size_t, where a negative length would turn into a huge
    // count.
    const std::int64_t count = lobby ? std::max<std::int64_t>(lobby->NoticeList.length(), 0) : 0;
    ifShowContent.assign(static_cast<std::size_t>(count), false);
    if (!ifShowContent.empty()) {
        ifShowContent.front() = true;
    }
    updateScrollView(true);
}

void LobbyAnnouncementLayer::updateScrollView(bool reset) {
    const auto area = member("layerItem");
    if (!area) {
        return;
    }
    // The old list goes before the notices are looked at, so an empty or absent notice table
    // leaves the area empty instead of showing outdated rows.
    const AccordionScroll old = removeAccordionList(list_.lock());
    const auto lobby = lobbyLogic();
    const Value notices = lobby ? lobby->NoticeList : Value();
    if (!notices.isTable() || notices.length() == 0) {
        return;
    }
    const platform::Size size = area->contentSize();
    auto view = makeAccordionList(size);
    view->setAnchorPoint({0.5, 0.5});
    view->setPosition(size.width / 2, size.height / 2);

    std::vector<Placed> placed;
    double depth = 0;
    // Notices count from 1 and the flags from 0, hence i - 1. The row names count from 1 again, so
    // index 0 is "item1".
    for (std::int64_t i = 1; i <= notices.length(); ++i) {
        depth = addNotice(static_cast<std::size_t>(i - 1), notices[i], depth, size.width, placed);
    }
    if (depth != 0) {
        depth -= kRowGap;
    }
    view->setContainerSize({size.width, depth});
    // Depth counts down from the top while y counts up from the container's bottom. With a total
    // of 300, a node at depth 40 goes to y 260. The total is known only after the last notice,
    // which is why placing waits until here.
    for (const Placed& item : placed) {
        item.node->setPosition(item.x, depth - item.depth);
        view->container()->addChild(item.node, item.z);
    }
    area->addChild(view);
    scrollView = view;
    list_ = view;

    restoreAccordionScroll(*view, depth, old, reset);
}

double LobbyAnnouncementLayer::addNotice(std::size_t index, const Value& notice, double depth,
                                         double width, std::vector<Placed>& placed) {
    // A row whose layout does not load is left out together with its text, and the unchanged depth
    // lets the next notice take its place.
    auto row = qorFW::loadLayoutFile(kItemLayout, nullptr);
    if (!row) {
        return depth;
    }
    // The lift cancels the space above the first row. If that row is 100 high, its top is at 0 and
    // the depth becomes 100 + 10 - 20 = 90; the second row's top is then at 90 + 20 = 110, a gap
    // of 10.
    const double lift = index == 0 ? kFirstRowLift : 0;
    row->setName("item" + std::to_string(index + 1));
    row->setAnchorPoint({0.5, 1});
    placed.push_back({row, width / 2, depth + kRowTop - lift, 0});
    depth += row->contentSize().height + kRowGap - lift;

    const auto title = std::dynamic_pointer_cast<platform::Label>(
        platform::Node::findByName(row, "lbl_itemTitle"));
    if (title) {
        title->setString(textOf(notice["anTitle"]));
        title->setFontSize(kTitleFontSize);
        title->setColor(kWhite);
    }
    watchAccordionRow(row, {"btn_selected", "btn_unselected"}, weakSelf<LobbyAnnouncementLayer>(),
                      index);
    // updateScrollView can run with fewer flags than notices, since only showFirstNotice sizes
    // them. A notice without a flag counts as closed.
    const bool open = index < ifShowContent.size() && ifShowContent[index];
    if (!open) {
        return depth;
    }
    if (title) {
        title->setColor(kOpenTitle);
    }
    if (const auto look = platform::Node::findByName(row, "nd_unselected")) {
        look->setVisible(false);
    }
    if (const auto look = platform::Node::findByName(row, "nd_selected")) {
        look->setVisible(true);
    }
    auto text = body(notice);
    const platform::Size textSize = text->contentSize();
    text->setAnchorPoint({0, 1});
    placed.push_back({text, kBodyLeft, depth + kBodyTop, 0});
    auto background = platform::Scale9Sprite::create(kContentBackground);
    background->setName("contentBg");
    background->setPreferredSize(
        {width - kBackgroundNarrower, textSize.height + kBackgroundTaller});
    background->setAnchorPoint({0.5, 1});
    // The lower z keeps the background behind the text, although it is added to the list after it.
    placed.push_back({background, width / 2, depth + kBackgroundTop, -1});
    return depth + textSize.height + kBodyGap;
}

void LobbyAnnouncementLayer::toggle(std::size_t index) {
    // Without a change of the flags nothing is rebuilt. After a change the list is rebuilt with
    // reset false, unlike in showFirstNotice, which asks for the top.
    if (toggleAccordionEntry(ifShowContent, index)) {
        updateScrollView(false);
    }
}

void LobbyAnnouncementLayer::onPressClose() {
    close();
}

void LobbyAnnouncementLayer::onPressBack() {
    close();
}

void LobbyAnnouncementLayer::close() {
    if (const auto manager = lobbySupport::sceneManager()) {
        manager->removePopUp(kPageName);
    }
}

// Closing the chain's announcement step asks the chain for its next popup. The field is let go
// only while it holds this page, not a popup opened since.
void LobbyAnnouncementLayer::onRemovePage() {
    const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock());
    if (!lobby) {
        return;
    }
    if (lobby->lobbyAnnouncementLayer && lobby->lobbyAnnouncementLayer->view.get() == this) {
        lobby->onLobbyPageRemoved(pageName);
    }
    // Only a popup opened as the chain's step moves the chain on. The flag drops to 0 before
    // showPopupTypeLayer runs, so that call already finds this step finished.
    if (lobby->popupType_layer["isShowLobbyAnnouncement"] == Value(1)) {
        lobby->popupType_layer["isShowLobbyAnnouncement"] = 0;
        lobby->showPopupTypeLayer();
    }
}

}  // namespace moduleMarvessaLobby
