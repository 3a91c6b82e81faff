/*
 * Runs the world chat page: a scrolling message list, an input line and a drawer of recently sent
 * texts. Every change of the messages or of the drawer ends in updateScrollView, which throws the
 * old list away, notes its scroll offset and builds a new one, as text rows in the horizontal
 * layout or as bubbles in the vertical one. slideNodeSend moves the send panel, and its lowered_
 * flag decides how much room the list gets. Sent texts and head image addresses live in the lobby
 * logic, so they outlast this page. Nodes are held weakly, as the scene owns them.
 */
#include "moduleMarvessaLobby/views/WorldChannel.h"

#include <algorithm>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/TrumpetDisplay.h"
#include "moduleMarvessaLobby/views/ChatAvatar.h"
#include "moduleMarvessaLobby/views/ChatBubble.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::int64_t kTrumpetItem = 1;
constexpr std::int64_t kFavouriteTitle = 10;
constexpr std::int64_t kPrefixLength = 7;
constexpr double kListInset = 4;
constexpr double kRowFont = 22;
constexpr double kRowsBottom = 40;
constexpr double kRowGap = 6;
constexpr double kTwoLineGap = 5;
constexpr double kInputGap = 10;
constexpr double kBadgeFont = 14;
constexpr double kBadgeWider = 6;
constexpr double kBadgeTaller = 4;
constexpr platform::Vec2 kBadgeOffset{13, -18};
constexpr const char* kBadgePicture = "images/WorldChannel/GongGao_ShuZiTiXing.png";
constexpr const char* kPlaceholderText = "最多输入50字";

void click() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

std::shared_ptr<platform::Label> rowLabel(const std::string& text, platform::Color3B color) {
    auto label = platform::Label::create(text, "Helvetica", kRowFont);
    label->setColor(color);
    // The anchor is the top left corner, so textRow can hang both labels from the row's upper
    // edge.
    label->setAnchorPoint({0, 1});
    return label;
}

// One horizontal row: the kind prefix and the body beside it, the body wrapped into two lines
// when both do not fit.
std::shared_ptr<platform::Node> textRow(const Value& record, double width) {
    const auto parts = trumpetDisplay::splitPrefix(record["message_"].toText());
    const platform::Color3B color = trumpetDisplay::colorOf(record);
    // Character positions start at 1 and include both ends, so this keeps at most the first seven
    // characters of the prefix.
    auto prefix = rowLabel(qorFW::UTF8::sub(parts.prefix, 1, kPrefixLength), color);
    auto body =
        rowLabel(trumpetDisplay::cutWithDots(parts.body, WorldChannel::maxDisplayLength), color);
    const double prefixWidth = prefix->contentSize().width;
    // Measured while the body is still a single line; after setDimensions the same call would no
    // longer give the height of one line.
    const double lineHeight = body->contentSize().height;
    double height = lineHeight;
    // For a width of 400, a prefix of 100 and a body of 350, the sum of 450 is too wide. The body
    // then gets a box 300 wide and two lines high, and at a line height of 26 the row becomes 2 *
    // 26 + 5 = 57 high.
    if (prefixWidth + body->contentSize().width > width) {
        height = 2 * lineHeight + kTwoLineGap;
        body->setDimensions({width - prefixWidth, 2 * lineHeight});
    }
    auto row = platform::Node::create();
    row->setContentSize({width, height});
    prefix->setPosition(0, height);
    body->setPosition(prefixWidth, height);
    row->addChild(prefix);
    row->addChild(body);
    return row;
}

}  // namespace

WorldChannel::WorldChannel(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    // The parameter has the same name and has already been moved from, so `this->` is needed to
    // read the stored member.
    bVertical = this->initParam["bVertical"].isTrue();
    bindCallbacks();
}

void WorldChannel::bindCallbacks() {
    // Adapts an action without arguments to the callback signature; none of the handlers here
    // needs the node or the event.
    const auto bind = [this](std::string name, std::function<void()> action) {
        setCallback(std::move(name), [action = std::move(action)](
                                         platform::Node*, platform::ControlEvents) { action(); });
    };
    bind("onPressSend", [this] { onPressSend(); });
    bind("onPressFavorite", [this] { onPressFavorite(); });
    for (std::int64_t i = 1; i <= kFavourites; ++i) {
        // The position is captured by value, so each button keeps its own number after the loop
        // has gone on.
        bind("onPressFavo" + std::to_string(i), [this, i] { onPressFavo(i); });
    }
    bind("onPressTrumpet", [this] { onPressTrumpet(); });
    // The two channel buttons only make the click sound; they do not change the list.
    bind("onPressWorldChannel", click);
    bind("onPressRoomChannel", click);
    bind("onPressClose", [this] { onPressClose(); });
    bind("onPressBack", [this] { onPressBack(); });
}

// ---- building ---------------------------------------------------------------------------------

void WorldChannel::onAssignVars() {
    if (const auto drawer = member("node_favorite")) {
        slideH = drawer->contentSize().height;
    }
    // Clipping comes before the first slide, because it records the resting place and background
    // height from which slideNodeSend calculates.
    clipSendPanel();
    const auto lobby = lobbyLogic();
    if (const auto favourite = member("btn_favorite")) {
        favourite->setVisible(lobby && lobby->trumpetHistory.length() > 0);
    }
    slideNodeSend(true);
}

// Puts the panel inside a clipping region of the same size, place and order, so that the part slid
// below the region's edge is cut off instead of drawn over what lies beneath.
void WorldChannel::clipSendPanel() {
    const auto panel = member("node_send");
    if (!panel || panel->parent() == nullptr) {
        return;
    }
    sendPlace_ = panel->position();
    if (const auto background = member("spt_sendbg")) {
        // Recorded at full height, before any slide has made the background shorter.
        sendBgHeight_ = background->contentSize().height;
    }
    const platform::Size size = panel->contentSize();
    auto clip = platform::ClippingRectangleNode::create({{0, 0}, size});
    clip->setContentSize(size);
    clip->setAnchorPoint(panel->anchorPoint());
    clip->setPosition(sendPlace_);
    panel->parent()->addChild(clip, panel->zOrder());
    // The local shared pointer keeps the panel alive between leaving its old parent and joining
    // the clip.
    panel->removeFromParent(false);
    clip->addChild(panel);
    // Inside the region the panel's place is the region's own corner.
    sendPlace_ = {panel->anchorPoint().x * size.width, panel->anchorPoint().y * size.height};
    // For a panel of 600 by 80 anchored at (0.5, 0), the place inside the region is (300, 0).
    panel->setPosition(sendPlace_);
    clipNode = clip;
}

void WorldChannel::onInitView() {
    createTumpetNum();
    createEditbox();
    updateScrollView(true);
}

// ---- send panel -------------------------------------------------------------------------------

void WorldChannel::slideNodeSend(bool collapse) {
    // Has to be set before updateScrollView runs below, since listArea reads it to size the list.
    lowered_ = collapse;
    const double drop = collapse ? slideH : 0;
    if (const auto panel = member("node_send")) {
        // Position and height are derived from the recorded resting values, not from the current
        // ones, so lowering twice does not move the panel twice.
        panel->setPosition(sendPlace_.x, sendPlace_.y - drop);
    }
    if (const auto background = memberAs<platform::Scale9Sprite>("spt_sendbg")) {
        background->setPreferredSize({background->contentSize().width, sendBgHeight_ - drop});
    }
    if (!collapse) {
        // The buttons are filled only when the drawer opens, which is when texts sent in the
        // meantime have to appear.
        showFavourites();
    }
    updateScrollView(false);
}

void WorldChannel::showFavourites() {
    const auto lobby = lobbyLogic();
    const Value history = lobby ? lobby->trumpetHistory : Value();
    for (std::int64_t i = 1; i <= kFavourites; ++i) {
        const auto button = memberAs<platform::ControlButton>("btn_favo" + std::to_string(i));
        if (!button) {
            continue;
        }
        const Value entry = history[i];
        // Positions beyond the end of the history yield no text, so their buttons are hidden.
        button->setVisible(entry.isText());
        if (entry.isText()) {
            // Only the title is shortened; onPressFavo puts the full text into the input box.
            button->setTitleForState(trumpetDisplay::cutWithDots(entry.asText(), kFavouriteTitle),
                                     platform::ControlState::Normal);
        }
    }
}

void WorldChannel::onPressFavorite() {
    click();
    slideNodeSend(!lowered_);
}

void WorldChannel::onPressFavo(std::int64_t position) {
    click();
    const auto lobby = lobbyLogic();
    const auto box = editBox.lock();
    const Value entry = lobby ? lobby->trumpetHistory[position] : Value();
    if (box && entry.isText()) {
        box->setText(entry.asText());
    }
}

// ---- count badge and input --------------------------------------------------------------------

void WorldChannel::createTumpetNum() {
    const auto button = member("btn_trumpet");
    const auto lobby = lobbyLogic();
    if (!button || !lobby || button->parent() == nullptr) {
        return;
    }
    // The label is created first because the badge is sized around it. A text of 8 by 16 gives a
    // badge of 14 by 20 with the label centred at (7, 10).
    auto label = platform::Label::create(std::to_string(lobby->getPropItemNum(kTrumpetItem)),
                                         "Helvetica", kBadgeFont);
    label->setColor({255, 255, 255});
    auto badge = platform::Scale9Sprite::create(kBadgePicture);
    const platform::Size text = label->contentSize();
    badge->setPreferredSize({text.width + kBadgeWider, text.height + kBadgeTaller});
    badge->setAnchorPoint({0.5, 0.5});
    badge->setPosition(button->position() + kBadgeOffset);
    label->setAnchorPoint({0.5, 0.5});
    label->setPosition((text.width + kBadgeWider) / 2, (text.height + kBadgeTaller) / 2);
    badge->addChild(label);
    // The badge joins the button's parent one step higher in the drawing order, so it lies over
    // the button without being part of it.
    button->parent()->addChild(badge, button->zOrder() + 1);
    lbl_trumpetNum = label;
}

void WorldChannel::updateTrumpetNum(std::int64_t num) {
    // The label is held weakly, so an update before the badge exists or after it has gone does
    // nothing.
    if (const auto label = lbl_trumpetNum.lock()) {
        label->setString(std::to_string(num));
    }
}

void WorldChannel::createEditbox() {
    const auto input = member("spt_input");
    if (!input || input->parent() == nullptr) {
        return;
    }
    double width = input->contentSize().width;
    // In the horizontal layout the box leaves room for the favourites button: 500 wide with a
    // button of 60 gives 500 - 60 - 10 = 430.
    if (!bVertical) {
        const auto favourite = member("btn_favorite");
        width -= (favourite ? favourite->contentSize().width : 0) + kInputGap;
    }
    auto box = platform::EditBox::create({width, input->contentSize().height},
                                         platform::Scale9Sprite::create(""));
    box->setPlaceholder(kPlaceholderText);
    box->setAnchorPoint(input->anchorPoint());
    box->setPosition(input->position());
    const std::weak_ptr<WorldChannel> weak = weakSelf<WorldChannel>();
    box->setHandler([weak](platform::EditBoxEvent event, platform::EditBox& edited) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Starting to type lowers the drawer, which gives the list its full height back.
        if (event == platform::EditBoxEvent::Began) {
            self->slideNodeSend(true);
        } else if (event == platform::EditBoxEvent::Changed &&
                   qorFW::UTF8::length(edited.text()) > maxlength) {
            // The limit counts characters, not bytes, so a Chinese character counts as one. After
            // the cut the text is exactly at the limit, so a further change event would not cut
            // again.
            edited.setText(qorFW::UTF8::sub(edited.text(), 1, maxlength));
        }
    });
    input->parent()->addChild(box, input->zOrder() + 1);
    editBox = box;
}

// ---- sending ----------------------------------------------------------------------------------

void WorldChannel::onPressSend() {
    click();
    // The drawer is lowered on every press of send, even when nothing is sent afterwards.
    slideNodeSend(true);
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "LobbySceneAction", "世界频道发送消息");
    }
    const auto lobby = lobbyLogic();
    const auto box = editBox.lock();
    if (!lobby || !box) {
        return;
    }
    // Without a trumpet the purchase is offered and the typed text stays in the box for another
    // try.
    if (lobby->getPropItemNum(kTrumpetItem) == 0) {
        lobby->showQuickpayForProp(kTrumpetItem);
        return;
    }
    // The text is copied because the box is emptied before rememberSent needs it.
    const std::string text = box->text();
    if (text.empty()) {
        return;
    }
    lobby->SendTrumpetReq(text);
    box->setText({});
    rememberSent(text);
    if (const auto favourite = member("btn_favorite")) {
        // The history now has at least one entry, so the button hidden on an empty history can be
        // shown.
        favourite->setVisible(true);
    }
}

void WorldChannel::rememberSent(const std::string& text) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // Builds a new table with the sent text in front and skips its earlier occurrence: sending "b"
    // after a, b, c gives b, a, c. Once kFavourites entries are reached, the oldest ones fall out.
    Value history = Value::table();
    history.push(text);
    const Value old = lobby->trumpetHistory;
    for (std::int64_t i = 1; i <= old.length() && history.length() < kFavourites; ++i) {
        if (old[i] != Value(text)) {
            history.push(old[i]);
        }
    }
    lobby->trumpetHistory = history;
}

void WorldChannel::onPressTrumpet() {
    click();
    if (const auto lobby = lobbyLogic()) {
        lobby->showQuickpayForProp(kTrumpetItem);
    }
}

// ---- the list ---------------------------------------------------------------------------------

WorldChannel::Noted WorldChannel::removeList() {
    Noted noted;
    if (const auto old = list_.lock()) {
        // The offset is read before the node is removed; showList uses it to return to the same
        // scroll position.
        noted = {true, old->contentOffset().y};
        old->removeFromParent();
    }
    avatars_.clear();
    return noted;
}

WorldChannel::ListArea WorldChannel::listArea(bool shownBefore) const {
    const auto record = member("node_record");
    const platform::Size size = record ? record->contentSize() : platform::Size{};
    // The inset of 4 is the total, so the centred list keeps 2 free on each side.
    ListArea area{{size.width - kListInset, size.height - kListInset},
                  {size.width / 2, size.height / 2}};
    if (shownBefore && !lowered_) {
        // With the drawer up the list loses slideH from below while its top edge stays. In a
        // record node 400 high with slideH 100, the height goes from 396 to 296 and the centre
        // from 200 to 250, so the top remains at 398.
        area.size.height -= slideH;
        area.centre.y += slideH / 2;
    }
    return area;
}

void WorldChannel::updateScrollView(bool first) {
    if (bVertical) {
        updateScrollView_v(first);
        return;
    }
    // The old list is removed before the check for messages, so an emptied list also disappears
    // from the screen.
    const Noted noted = removeList();
    const auto lobby = lobbyLogic();
    if (!lobby || lobby->trumpetList.length() == 0) {
        return;
    }
    const ListArea area = listArea(noted.shown);
    // A bottom gap above 0 also turns on the spacing between rows; the vertical variant passes 0
    // and stacks its bubbles directly.
    showList(buildRows(area.size.width), kRowsBottom, area, noted, first);
}

void WorldChannel::updateScrollView_v(bool first) {
    const Noted noted = removeList();
    const auto lobby = lobbyLogic();
    if (!lobby || lobby->trumpetList.length() == 0) {
        return;
    }
    const ListArea area = listArea(noted.shown);
    showList(buildBubbles(area.size.width), 0, area, noted, first);
}

// Newest first: the rows go up from the bottom.
std::vector<std::shared_ptr<platform::Node>> WorldChannel::buildRows(double width) const {
    std::vector<std::shared_ptr<platform::Node>> rows;
    const auto lobby = lobbyLogic();
    // updateScrollView has already checked that the lobby exists, so it is not tested again here.
    for (std::int64_t i = lobby->trumpetList.length(); i >= 1; --i) {
        rows.push_back(textRow(lobby->trumpetList[i], width));
    }
    return rows;
}

std::vector<std::shared_ptr<platform::Node>> WorldChannel::buildBubbles(double width) {
    std::vector<std::shared_ptr<platform::Node>> rows;
    const auto lobby = lobbyLogic();
    for (std::int64_t i = lobby->trumpetList.length(); i >= 1; --i) {
        const Value record = lobby->trumpetList[i];
        const auto bubble = ChatBubble::create(record, width);
        // A record that yields no bubble is left out and takes up no space.
        if (!bubble) {
            continue;
        }
        rows.push_back(bubble->row);
        // A head image is requested only for records of type 2 that come with an avatar.
        if (bubble->avatar && record["type"].toNumber() == Value(2)) {
            avatars_.push_back(bubble->avatar);
            showHead(bubble->avatar, record["ply_guid_"].toText());
        }
    }
    return rows;
}

void WorldChannel::showList(const std::vector<std::shared_ptr<platform::Node>>& rows,
                            double bottomGap, const ListArea& area, const Noted& noted,
                            bool first) {
    const auto record = member("node_record");
    if (!record) {
        return;
    }
    auto view = platform::ScrollView::create(area.size);
    view->setDirection(platform::ScrollDirection::Vertical);
    view->setBounceable(true);
    view->setClippingToBounds(true);
    view->setAnchorPoint({0.5, 0.5});
    view->setPosition(area.centre);
    double height = bottomGap;
    const double gap = bottomGap > 0 ? kRowGap : 0;
    for (const auto& row : rows) {
        row->setAnchorPoint({0, 0});
        // Rows are anchored at their lower left corner and stacked upwards, so the first row, the
        // newest message, lies lowest.
        row->setPosition(0, height);
        view->container()->addChild(row);
        height += row->contentSize().height + gap;
    }
    // Takes off the gap added after the last row. With a bottom gap of 40 and two rows of 26 the
    // sum runs 40, 72, 104 and ends at 98.
    height -= rows.empty() ? 0 : gap;
    view->setContainerSize({area.size.width, height});
    // This offset puts the top of the content at the top of the view. It is positive or zero when
    // everything fits, and short lists keep it, so they start at the upper edge.
    const double top = area.size.height - height;
    double offset = top;
    if (height > area.size.height) {
        // Offset 0 shows the bottom with the newest message; a rebuild goes back to the noted
        // offset instead. For a view of 300 and a content of 500 the range is -200 to 0, so a
        // noted -250 becomes -200. std::clamp needs top not above 0, which the height test
        // ensures.
        offset = first || !noted.shown ? 0 : std::clamp(noted.offset, top, 0.0);
    }
    view->setContentOffset({0, offset});
    record->addChild(view);
    scrollView = view;
    list_ = view;
}

// ---- head images ------------------------------------------------------------------------------

void WorldChannel::showHead(const std::shared_ptr<ChatAvatar>& avatar, const std::string& sender) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    if (!lobby->plyHeadUrl.isTable()) {
        lobby->plyHeadUrl = Value::table();
    }
    // An address found earlier is kept by the lobby and used at once, without another request.
    if (const Value known = lobby->plyHeadUrl[sender]; known.isText()) {
        ChatAvatar::showPicture(avatar, known.asText());
        return;
    }
    auto& waiting = waiting_[sender];
    waiting.push_back(avatar);
    // More than one waiting avatar means a request for this sender is already running; its reply
    // will serve this one too.
    if (waiting.size() > 1) {
        return;
    }
    const std::string url = qorFW::supplant(app::URL["USERBATCH"].toText(), {"uids"},
                                            Value::record({{"uids", sender}}));
    const std::weak_ptr<WorldChannel> weak = weakSelf<WorldChannel>();
    gBaseLogic->HTTPGetdata(url, 0, [weak, sender](const Value& reply) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // The waiting avatars are taken out before the reply is judged, so a failed reply also
        // clears the entry and a later row of this sender can ask again.
        const auto waiting = std::exchange(self->waiting_[sender], {});
        self->waiting_.erase(sender);
        const Value first = reply["list"][1];
        const auto logic = lobbyLogic();
        if (!first.isTable() || first["face"].isNil() || !logic) {
            return;
        }
        const std::string face = first["face"].toText();
        // Stored with the lobby, so later rebuilds of the list and later openings of the page find
        // it.
        logic->plyHeadUrl[sender] = face;
        for (const auto& avatar : waiting) {
            ChatAvatar::showPicture(avatar, face);
        }
    });
}

// ---- closing ----------------------------------------------------------------------------------

void WorldChannel::onPressClose() {
    click();
    onPressBack();
}

void WorldChannel::onPressBack() {
    if (const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr) {
        manager->removePopUp(kPageName);
    }
}

void WorldChannel::onRemovePage() {
    avatars_.clear();
    if (const auto lobby = lobbyLogic()) {
        // Only trumpetArray is emptied; the message list and the history of sent texts stay for
        // the next opening.
        lobby->trumpetArray = Value::table();
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
