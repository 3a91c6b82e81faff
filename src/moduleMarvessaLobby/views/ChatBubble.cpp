/*
 * Turns one chat record into a list row. build loads the left or right layout, fills it as a
 * player's message or as a notice, fits the bubble to the text and wraps the result in a row node.
 * The fitting comes before the row is made, because the height it adds for wrapped lines goes into
 * the row's size and the item's position.
 */
#include "moduleMarvessaLobby/views/ChatBubble.h"

#include <cmath>
#include <string_view>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/TrumpetDisplay.h"
#include "moduleMarvessaLobby/views/ChatAvatar.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/UTF8.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr double kRowGap = 5;
constexpr double kNarrowText = 110;
constexpr double kNarrowBubble = 140;
// Twice kTextLeft, so a one-line text wider than kNarrowText has 15 points free on both sides.
constexpr double kTextRoom = 30;
constexpr double kWideShare = 0.9;
constexpr double kTextLeft = 15;
constexpr double kTextTop = 10;
constexpr std::int64_t kNicknameLength = 7;
constexpr std::int64_t kDisplayLength = 60;
constexpr std::string_view kFrom = "（来自";
constexpr std::string_view kTagEnd = "】";

void setVisible(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

}  // namespace

ChatBubble::Texts ChatBubble::textsOf(const std::string& message) {
    std::string body = trumpetDisplay::splitPrefix(message).body;
    std::string gameName;
    // The trailing part is cut off first, so a "】" inside it cannot be taken for the end of a
    // leading tag. A body of "【A】hi（来自B）" gives the game name "（来自B）" and leaves "【A】hi", which
    // the next step shortens to "hi".
    if (const std::size_t from = body.rfind(kFrom); from != std::string::npos) {
        gameName = body.substr(from);
        body.erase(from);
    }
    if (const std::size_t mark = body.find(kTagEnd); mark != std::string::npos) {
        body.erase(0, mark + kTagEnd.size());
    }
    return {trumpetDisplay::cutWithDots(body, kDisplayLength), gameName};
}

std::shared_ptr<ChatBubble> ChatBubble::create(Value record, double listWidth) {
    // build passes shared_from_this() to the layout loader, which needs an owning shared_ptr to
    // exist already, so this work cannot move into the constructor.
    auto bubble = std::make_shared<ChatBubble>();
    return bubble->build(std::move(record), listWidth) ? bubble : nullptr;
}

bool ChatBubble::build(Value record, double listWidth) {
    const Value& read = record;
    const bool self = read["bSelf"].isTrue();
    const auto item = qorFW::loadLayoutFile(self ? kRightLayout : kLeftLayout, shared_from_this());
    if (!item) {
        return false;
    }
    const Texts texts = textsOf(read["message_"].toText());
    if (const auto game = memberAs<platform::Label>("lblGameName")) {
        game->setString(texts.gameName);
    }
    // Type 2 is a player's message. Everything else becomes a notice, where type 0 shows the
    // official mark and the rest show the system mark.
    if (read["type"].toNumber() == Value(2)) {
        fillPlayer(record);
    } else {
        fillNotice(record);
    }
    const double extra = fitBubble(texts.body);
    const platform::Size size = item->contentSize();
    row = platform::Node::create();
    // With an item 60 high and 40 extra, the row is 105 high and the item starts at 45. Its top
    // meets the row's top, and the extra height lies free below it.
    row->setContentSize({listWidth, size.height + kRowGap + extra});
    item->setAnchorPoint({0, 0});
    item->setPosition(self ? listWidth - size.width : 0, kRowGap + extra);
    row->addChild(item);
    return true;
}

void ChatBubble::fillPlayer(Value record) {
    setVisible(member("nodeChat"), true);
    setVisible(member("nodeSystem"), false);
    if (const auto place = member("nodeAvatar")) {
        avatar = ChatAvatar::create(place);
    }
    const Value& read = record;
    const Value level = read["user_level_"];
    if (const auto edge = memberAs<platform::Sprite>("sptPhotoEdge")) {
        qorFW::setFrameTexture(edge, LobbyLogic::GetPhotoEdgeFileName(level));
    }
    if (const auto name = memberAs<platform::Sprite>("sptLevelName")) {
        qorFW::setFrameTexture(name, LobbyLogic::GetLevelName(level));
    }
    const std::string nickname =
        qorFW::UTF8::sub(read["ply_nickname_"].toText(), 1, kNicknameLength);
    record["ply_nickname_"] = nickname;
    if (const auto label = memberAs<platform::Label>("lblNickname")) {
        label->setString(nickname);
    }
    if (const auto content = memberAs<platform::Label>("lblContent")) {
        content->setColor({255, 255, 255});
    }
}

void ChatBubble::fillNotice(const Value& record) {
    const bool official = record["type"].toNumber() == Value(0);
    setVisible(member("nodeChat"), false);
    setVisible(member("nodeSystem"), true);
    setVisible(member("spt_official"), official);
    setVisible(member("spt_system"), !official);
    if (const auto content = memberAs<platform::Label>("lblContent")) {
        content->setColor({0, 0, 0});
    }
    if (const auto background = memberAs<platform::Scale9Sprite>("sptChatBg")) {
        if (const auto frame = qorFW::getFrameByName(kOfficialBubble)) {
            background->setSpriteFrame(frame);
        }
    }
    if (const auto place = member("nodeAvatar")) {
        avatar = ChatAvatar::create(place, qorFW::isLocalFile(kAppIcon) ? kAppIcon : "");
    }
}

double ChatBubble::fitBubble(const std::string& body) {
    const auto content = memberAs<platform::Label>("lblContent");
    const auto background = memberAs<platform::Scale9Sprite>("sptChatBg");
    const auto area = member("nodeChatContent");
    // Without one of these nodes the text is not set either, and the row keeps the layout's own
    // height plus the gap.
    if (!content || !background || !area) {
        return 0;
    }
    content->setString(body);
    const double lineWidth =
        platform::Label::measure(body, content->fontName(), content->fontSize(), 0).width;
    const double lineHeight =
        platform::Label::measure("国", content->fontName(), content->fontSize(), 0).height;
    const double widest = kWideShare * area->contentSize().width;
    double width = lineWidth + kTextRoom;
    double extra = 0;
    // For an area 400 wide the widest bubble is 360. A line of 100 gets the fixed 140, and a line
    // of 200 gets 230. A line of 700 is wrapped at 330 into three lines, so the bubble is 360 wide
    // and two line heights are added.
    if (lineWidth < kNarrowText) {
        width = kNarrowBubble;
    } else if (width > widest) {
        const double textWidth = widest - kTextRoom;
        const double lines = std::ceil(lineWidth / textWidth);
        content->setDimensions({textWidth, 0});
        width = widest;
        extra = (lines - 1) * lineHeight;
    }
    const platform::Size base = background->contentSize();
    background->setPreferredSize({width, base.height + extra});
    // The left edge depends on the anchor and on the new width. At x 300 with anchor 1 and width
    // 230 it is 70, so the text starts at 85.
    const double left = background->position().x - background->anchorPoint().x * width;
    const double top = background->position().y;
    // Anchored at its top left corner, the label keeps its first line in place and wraps
    // downwards.
    content->setAnchorPoint({0, 1});
    content->setPosition(left + kTextLeft, top - kTextTop);
    return extra;
}

}  // namespace moduleMarvessaLobby
