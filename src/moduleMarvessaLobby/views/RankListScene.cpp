/*
 * Shows the lobby's two ranking lists, rich and level, as tabs over one table. Choosing a tab
 * draws the list cached in the lobby logic, or has the controller request it when the cache is
 * empty. Drawing replaces the whole table and starts a fresh set of row records. Each table cell
 * keeps the index of its record in its tag, so a recycled cell finds its widgets again and is
 * refilled with another player's data. A tap on a row opens that player's personal card.
 */
#include "moduleMarvessaLobby/views/RankListScene.h"

#include <utility>

#include "moduleMarvessaLobby/ctrllers/RankListSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/RankListRules.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseFunctions/MaskSprite.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kRowLayout = "interfaces/LobbyRankItem.ccbi";
constexpr const char* kTabPicture = "images/LobbyRank/pb_rl_subtitle_bg.png";
constexpr const char* kSelectedTabPicture = "images/LobbyRank/pb_rl_subtitle_bg_s.png";

// Nil becomes an empty text, so a missing field blanks the label of a recycled row instead of
// leaving the previous player's text.
std::string textOf(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

void setLabel(const qorFW::LayoutOwner& owner, const char* member, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(member)) {
        label->setString(text);
    }
}

void setPicture(const qorFW::LayoutOwner& owner, const char* member, const std::string& file) {
    if (const auto sprite = owner.memberAs<platform::Sprite>(member)) {
        sprite->setTexture(file);
    }
}

void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void logAction(const char* value) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "RankListSceneAction", Value(value));
    }
}

}  // namespace

// The names given to setCallback must match those the layout uses for its buttons. Close and back
// share one handler.
RankListScene::RankListScene(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressRichList", [this](platform::Node*, platform::ControlEvents) {
        logAction("显示富豪榜");
        selectTab(RankListRules::kRichRank);
    });
    setCallback("onPressLevelList", [this](platform::Node*, platform::ControlEvents) {
        logAction("显示官阶榜");
        selectTab(RankListRules::kLevelRank);
    });
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
}

void RankListScene::onDidLoadFromCCB() {
    BaseView::onDidLoadFromCCB();
    status = RankListRules::kLevelRank;
    // Opens on the level tab by the same route as a press, so the log event is sent on opening
    // too.
    call("onPressLevelList");
}

// Marks the chosen tab and gets its list on screen. Until drawList runs, status and the table
// still belong to the list drawn before.
void RankListScene::selectTab(std::int64_t type) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const bool rich = type == RankListRules::kRichRank;
    // The chosen tab's button is disabled and the other enabled: for kRichRank, btnRichList goes
    // off and btnLevelList on, so the list in view cannot be selected again.
    if (const auto button = memberAs<platform::ControlButton>("btnRichList")) {
        button->setEnabled(!rich);
    }
    if (const auto button = memberAs<platform::ControlButton>("btnLevelList")) {
        button->setEnabled(rich);
    }
    setPicture(*this, "spRichList", rich ? kSelectedTabPicture : kTabPicture);
    setPicture(*this, "spLevelList", rich ? kTabPicture : kSelectedTabPicture);
    // An empty cached list counts as not loaded, so choosing its tab asks for it again.
    if (Value(lobby->rankListData[RankListRules::listKey(type)]).length() > 0) {
        drawList(type);
    } else if (const auto owner = std::dynamic_pointer_cast<RankListSceneCtrller>(ctrller.lock())) {
        owner->requestList(type);
    }
}

// Rebuilds the table from the lobby's cached list of this type; the cache must be filled first,
// otherwise the no-content tip appears.
void RankListScene::drawList(std::int64_t type) {
    const auto lobby = lobbyLogic();
    const auto container = member("layerRichList");
    if (!lobby || !container) {
        return;
    }
    status = type;
    shown_ = lobby->rankListData[RankListRules::listKey(type)];
    // Records and cells go together: the new table starts without recycled cells, so tags count
    // from 0 again and match the emptied rows_.
    rows_.clear();
    container->removeAllChildren();
    if (shown_.length() <= 0) {
        qorFW::ShowNoContentTip(container, "暂无信息");
        return;
    }
    // The table's callbacks hold the view weakly, since a strong reference from its own child
    // could keep the view alive. Once the view is gone, cellAt returns a blank cell.
    const std::weak_ptr<RankListScene> weak = weakSelf<RankListScene>();
    const double width = container->contentSize().width;
    platform::TableViewDataSource source;
    const std::size_t count = static_cast<std::size_t>(shown_.length());
    source.numberOfCells = [count](platform::TableView&) { return count; };
    source.cellSize = [width](platform::TableView&, std::size_t) {
        return platform::Size{width, kRowHeight};
    };
    source.cellAt = [weak](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        return self ? self->cellAt(table, index) : platform::TableViewCell::create();
    };
    auto table = platform::TableView::create(std::move(source), container->contentSize());
    container->addChild(table);
    table->reloadData();
    tableView = table;
}

std::shared_ptr<platform::TableViewCell> RankListScene::cellAt(platform::TableView& table,
                                                               std::size_t index) {
    // A recycled cell already has its widgets, touch handler and record; only a new one loads the
    // layout.
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        Row row;
        row.owner = std::make_shared<qorFW::LayoutOwner>();
        if (auto node = qorFW::loadLayoutFile(kRowLayout, row.owner)) {
            // The slot is the index this record gets at push_back below, and equals the cell's
            // tag. The handler keeps the index rather than a pointer because rows_ may move its
            // elements as it grows.
            const std::size_t slot = rows_.size();
            const std::weak_ptr<RankListScene> weak = weakSelf<RankListScene>();
            node->setTouchHandler(
                [weak, slot](platform::TouchPhase phase, const platform::Vec2& world) {
                    const auto self = weak.lock();
                    if (!self) {
                        return false;
                    }
                    self->onRowTouch(slot, phase, world);
                    return true;
                });
            cell->addChild(std::move(node));
        }
        cell->setTag(static_cast<int>(rows_.size()));
        // Pushed even when the layout failed to load, so the tag set above is always a valid
        // index.
        rows_.push_back(std::move(row));
    }
    cell->setIdx(index);
    Row& row = rows_.at(static_cast<std::size_t>(cell->tag()));
    // Table indexes start at 0 and the list at 1, so cell 0 shows shown_[1]. The record takes the
    // new data here, which is also what a later tap will open.
    row.data = shown_[static_cast<std::int64_t>(index) + 1];
    fillRow(row);
    return cell;
}

// Writes every part of the row again, because a recycled cell still shows its previous player.
void RankListScene::fillRow(Row& row) {
    const qorFW::LayoutOwner& owner = *row.owner;
    const Value& data = row.data;
    const Value level = data["level_"];
    setLabel(owner, "lblLevelNum", textOf(level));
    setPicture(owner, "spt_level_name", LobbyLogic::GetLevelName(level));
    setPicture(owner, "sptPhotoEdge", LobbyLogic::GetPhotoEdgeFileName(level));
    const std::int64_t rank = Value(data["index_"]).toNumber().asInteger();
    // Ranks up to 3 show a cup picture and the rest a number: rank 3 gets a cup, rank 4 the text
    // "4". Both nodes are switched each time, as the cell may last have shown the other kind.
    const bool cup = rank <= 3;
    show(owner.member("nd_topThree"), cup);
    show(owner.member("nd_general"), !cup);
    if (cup) {
        setPicture(owner, "spt_cup", RankListRules::cupPicture(rank));
    } else if (const auto number = owner.memberAs<platform::LabelBMFont>("lbl_number")) {
        number->setString(std::to_string(rank));
    }
    setLabel(owner, "lbl_nickname", RankListRules::shownName(textOf(data["ply_nickname_"])));
    setLabel(owner, "lbl_goldNum", LobbyLogic::GetMoneyShortString(data["money_"]).toText());
    drawAvatar(row);
}

void RankListScene::drawAvatar(const Row& row) {
    const auto holder = row.owner->member("nodeAvatar");
    if (!holder) {
        return;
    }
    // Clears the old picture first, so a player without a photo does not inherit the one from the
    // cell's previous use.
    holder->removeAllChildren();
    const Value photo = row.data["photo"];
    if (!photo.isText() || photo.asText().empty()) {
        return;
    }
    auto avatar = platform::Node::create();
    holder->addChild(avatar);
    // A download may finish after the cell has been refilled. The holder alone keeps this node
    // alive, so the next fill drops it, the weak pointer expires and the late picture is ignored.
    const std::weak_ptr<platform::Node> weakAvatar = avatar;
    const auto draw = [weakAvatar, area = holder->contentSize()](const std::string& file) {
        const auto parent = weakAvatar.lock();
        if (!parent) {
            return;
        }
        qorFW::MaskSpriteOptions options;
        options.maskPic = kAvatarMask;
        options.size = area;
        options.srcPic = file.empty() ? std::string(kAvatarMask) : file;
        options.parent = parent;
        qorFW::drawMaskSprite(options);
    };
    // A photo that names an existing file is drawn at once; otherwise it is treated as something
    // to download, and the same draw step runs with the resulting file.
    if (platform::Files::shared().fileExists(photo.asText())) {
        draw(photo.asText());
    } else if (qor::resourceManager) {
        qor::resourceManager->imgFileDown(photo.asText(), true, draw, {});
    }
}

void RankListScene::onRowTouch(std::size_t slot, platform::TouchPhase phase,
                               const platform::Vec2& world) {
    // Slots belong to the current table, so an index beyond the present records is ignored.
    if (slot >= rows_.size()) {
        return;
    }
    Row& row = rows_[slot];
    if (phase == platform::TouchPhase::Began) {
        row.touchStart = world;
        return;
    }
    // Only a release close enough to the touch start counts as a tap; isScroll compares the two
    // points so that dragging the list opens no card.
    if (phase != platform::TouchPhase::Ended || RankListRules::isScroll(row.touchStart, world)) {
        return;
    }
    logAction("个人信息");
    if (const auto lobby = lobbyLogic()) {
        lobby->showPersonalInfo(Value::record({{"infoType", 1}, {"infoData", row.data}}));
    }
}

void RankListScene::onPressClose() {
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

}  // namespace moduleMarvessaLobby
