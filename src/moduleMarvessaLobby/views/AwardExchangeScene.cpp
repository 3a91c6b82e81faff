/*
 * Fills two layers of one popup, goods and exchange records, from lists handed in by kind.
 * Choosing a tab shows its layer and asks the controller for data; initTableView stores a list and
 * builds a table whose rows read that stored list on demand. Goods cells are built once per list
 * and moved between recycled table cells, while record rows are drawn anew each time. The list
 * members and recordWidth_ must therefore be set before a table is made. A press on a goods cell
 * comes back as an index, which selects both the goods and the cell passed to the confirm box.
 */
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"

#include <algorithm>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/AwardExchangeSceneController.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/VoucherGoodsRules.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BasePage.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kGoodsLayout = "interfaces/AwardActivityItem.ccbi";
constexpr const char* kSeparator = "images/TongYong/TongYong_FenGe.png";
constexpr double kRecordFontSize = 25;
constexpr double kRecordMargin = 18;
constexpr platform::Color3B kContentColor{218, 119, 119};

// A nil field becomes an empty string, so a list entry that lacks it shows a blank label.
std::string textOf(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

// A layout without this member, or with a member that is not a label, is skipped without an error.
void setLabel(const qorFW::LayoutOwner& owner, const char* member, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(member)) {
        label->setString(text);
    }
}

void playClick() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

// The picture scaled uniformly so that its width fills the frame, centred in it.
void fillIcon(platform::Node& frame, const std::string& path) {
    // Clearing the frame first makes a second call replace the picture instead of stacking another
    // on top.
    frame.removeAllChildren();
    auto picture = platform::Sprite::create(path);
    const double width = picture->contentSize().width;
    // The check avoids dividing by a zero width. A picture 200 wide and 300 high in a frame of 100
    // gets scale 0.5 and is drawn 100 by 150, so a tall picture runs over the frame's top and
    // bottom.
    if (width > 0) {
        picture->setScale(frame.contentSize().width / width);
    }
    picture->setPosition(frame.contentSize().width / 2, frame.contentSize().height / 2);
    frame.addChild(std::move(picture));
}

// A missing lobby and a missing voucher count both read as 0 here, which is the amount canExchange
// is then given.
std::int64_t vouchersHeld() {
    const auto lobby = lobbyLogic();
    return lobby ? VoucherGoodsRules::voucherCount(lobby->userData).value_or(0) : 0;
}

std::shared_ptr<platform::Label> recordLabel(std::string text, double width, double height) {
    auto label =
        platform::Label::create(std::move(text), "Helvetica", kRecordFontSize, {width, height},
                                platform::TextHAlignment::Left, platform::TextVAlignment::Center);
    // With this anchor a label's position means its left edge and its vertical middle; recordRow's
    // coordinates depend on that.
    label->setAnchorPoint({0, 0.5});
    return label;
}

}  // namespace

AwardExchangeScene::AwardExchangeScene(std::string pageName, std::string moduleName,
                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressAward",
                [this](platform::Node*, platform::ControlEvents) { onPressAward(); });
    setCallback("onPressRecord",
                [this](platform::Node*, platform::ControlEvents) { onPressRecord(); });
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
}

// The first tab is opened after the base class has finished its own load step, since showTab looks
// up layout members by name.
void AwardExchangeScene::onDidLoadFromCCB() {
    BaseView::onDidLoadFromCCB();
    showTab(Kind::Goods);
}

void AwardExchangeScene::onInitView() {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    setLabel(
        *this, "lbl_goldNumber",
        LobbyLogic::GetMoneyShortString(lobby->userData["ply_lobby_data_"]["money_"], 1).toText());
    // Without a count the label keeps the text from the layout, whereas vouchersHeld would turn
    // the same case into 0.
    if (const auto vouchers = VoucherGoodsRules::voucherCount(lobby->userData)) {
        setLabel(*this, "lbl_chipNumber", std::to_string(*vouchers));
    }
    for (const auto name : {"sptUpTouchArea", "sptDownTouchArea"}) {
        if (const auto area = member(name)) {
            area->setTouchHandler([](platform::TouchPhase, const platform::Vec2&) { return true; },
                                  {platform::Control::kTouchPriority, true});
        }
    }
}

// Switches layers and requests the tab's list, but draws no rows itself. The open tab's button is
// disabled, so it cannot be pressed again until the other tab is chosen, and each switch asks for
// the data anew.
void AwardExchangeScene::showTab(Kind kind) {
    const bool goods = kind == Kind::Goods;
    if (const auto award = member("layerAwardContent")) {
        award->setVisible(goods);
    }
    if (const auto record = member("layerRecordContent")) {
        record->setVisible(!goods);
    }
    if (const auto button = memberAs<platform::ControlButton>("btnAward")) {
        button->setEnabled(!goods);
    }
    if (const auto button = memberAs<platform::ControlButton>("btnRecord")) {
        button->setEnabled(goods);
    }
    // The controller is held weakly: if it is gone, or is of another type, the layers still switch
    // but nothing is requested.
    if (const auto owner =
            std::dynamic_pointer_cast<AwardExchangeSceneController>(ctrller.lock())) {
        goods ? owner->getTicketExchangeData() : owner->getExchangeRecordData();
    }
}

void AwardExchangeScene::onPressAward() {
    playClick();
    showTab(Kind::Goods);
}

void AwardExchangeScene::onPressRecord() {
    playClick();
    showTab(Kind::Records);
}

void AwardExchangeScene::onPressClose() {
    playClick();
    closer_.close(rootNode);
}

// The kind alone picks the layer, not the tab now visible, so a list that arrives after the player
// has switched tabs still lands in its own layer. An empty list gets a tip in place of a table.
void AwardExchangeScene::initTableView(Kind kind, const Value& list) {
    const bool goods = kind == Kind::Goods;
    const auto container = member(goods ? "layerAwardContent" : "layerRecordContent");
    if (!container) {
        return;
    }
    if (list.length() <= 0) {
        qorFW::ShowNoContentTip(container, goods ? "没有可兑换的物品" : "没有兑换记录");
        return;
    }
    goods ? showGoods(list) : showRecords(list);
}

// Replaces whatever the container holds with a new table. The row count and row size are copied
// into the data source, so a list of another length needs a new table rather than a reload.
std::shared_ptr<platform::TableView> AwardExchangeScene::makeTable(platform::Node& container,
                                                                   std::size_t rows,
                                                                   double rowHeight) {
    container.removeAllChildren();
    // The data source lives on in the table after this call, so it holds the scene weakly and
    // hands out an empty cell once the scene is gone.
    const std::weak_ptr<AwardExchangeScene> weak = weakSelf<AwardExchangeScene>();
    // The row builder is chosen by the container's identity: the award layer gets goods rows,
    // another container gets record rows.
    const bool goods = &container == member("layerAwardContent").get();
    const double width = container.contentSize().width;
    platform::TableViewDataSource source;
    source.numberOfCells = [rows](platform::TableView&) { return rows; };
    source.cellSize = [width, rowHeight](platform::TableView&, std::size_t) {
        return platform::Size{width, rowHeight};
    };
    source.cellAt = [weak, goods](platform::TableView& table, std::size_t row) {
        const auto self = weak.lock();
        if (!self) {
            return platform::TableViewCell::create();
        }
        return goods ? self->goodsRow(table, row) : self->recordRow(table, row);
    };
    auto table = platform::TableView::create(std::move(source), container.contentSize());
    container.addChild(table);
    table->reloadData();
    tableView = table;
    return table;
}

void AwardExchangeScene::showGoods(const Value& goods) {
    // The list and its cell slots must be in place before makeTable, whose reload may ask for rows
    // at once. Assigning empty slots drops the cells of the previous list, so none of them is
    // shown for new goods.
    goods_ = goods;
    goodsCells_.assign(static_cast<std::size_t>(goods.length()), {});
    makeTable(*member("layerAwardContent"), VoucherGoodsRules::rowCount(goodsCells_.size()),
              kGoodsRowHeight);
}

std::shared_ptr<platform::TableViewCell> AwardExchangeScene::goodsRow(platform::TableView& table,
                                                                      std::size_t row) {
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
    }
    // A recycled cell still carries the goods of its former row. Detaching them does not destroy
    // them, because goodsCells_ shares ownership.
    cell->removeAllChildren();
    cell->setIdx(row);
    // With three goods a row and 7 goods, row 2 starts at index 6 and ends at min(9, 7) = 7, so
    // the last row holds one cell.
    const std::size_t first = row * VoucherGoodsRules::kGoodsPerRow;
    const std::size_t end = std::min(first + VoucherGoodsRules::kGoodsPerRow, goodsCells_.size());
    double x = 0;
    for (std::size_t index = first; index < end; ++index) {
        const GoodsCell& goods = buildGoodsCell(index);
        // The cached node may still hang in another table cell that has scrolled away, and a node
        // can have only one parent.
        goods.node->removeFromParent();
        goods.node->setPosition(x, 1);
        cell->addChild(goods.node);
        // Cells are placed by their real width plus the gap: for nodes 200 wide, x runs 0, 202,
        // 404.
        x += goods.node->contentSize().width + kGoodsGap;
    }
    return cell;
}

// Each goods keeps its cell while the grid lives, so that an exchange's answer written into it
// stays when its row scrolls away and back.
const AwardExchangeScene::GoodsCell& AwardExchangeScene::buildGoodsCell(std::size_t index) {
    // A set node marks the slot as built. The at call throws on an index outside the list instead
    // of reading past it.
    GoodsCell& built = goodsCells_.at(index);
    if (built.node) {
        return built;
    }
    built.owner = std::make_shared<qorFW::LayoutOwner>();
    const std::weak_ptr<AwardExchangeScene> weak = weakSelf<AwardExchangeScene>();
    built.owner->setCallback("onPressExchange",
                             [weak](platform::Node* sender, platform::ControlEvents) {
                                 const auto self = weak.lock();
                                 // The button's tag carries the goods index. A negative tag is
                                 // refused, since the cast to size_t would turn it into a huge
                                 // number.
                                 if (self && sender && sender->tag() >= 0) {
                                     self->onPressExchange(static_cast<std::size_t>(sender->tag()));
                                 }
                             });
    built.node = qorFW::loadLayoutFile(kGoodsLayout, built.owner);
    // An empty node stands in for a layout that fails to load: goodsRow can use it without a null
    // check, and the load is not tried again for this slot.
    if (!built.node) {
        built.node = platform::Node::create();
        return built;
    }
    // Script lists count from 1, so slot 0 shows entry 1.
    const Value goods = goods_[static_cast<std::int64_t>(index) + 1];
    setLabel(*built.owner, "lbl_awardTitle", textOf(goods["name"]));
    setLabel(*built.owner, "lbl_lotteryTicket", textOf(goods["desc"]));
    setLabel(*built.owner, "lbl_lotteryTicketNum", "");
    setLabel(*built.owner, "lbl_surplusNum", textOf(goods["left"]));
    if (const auto button = built.owner->memberAs<platform::ControlButton>("btn_exchange")) {
        button->setTag(static_cast<int>(index));
        // Decided once, with the vouchers held when the cell is built; scrolling the row back in
        // does not decide it again.
        button->setEnabled(VoucherGoodsRules::canExchange(goods, vouchersHeld()));
    }
    const auto frame = built.owner->member("nd_icon");
    if (frame) {
        // The size is set before the picture is requested because fillIcon scales to the frame's
        // width.
        frame->setContentSize({kIconWidth, kIconWidth});
    }
    const Value logo = goods["logo"];
    if (frame && logo.isText() && !logo.asText().empty() && qor::resourceManager) {
        // The picture may arrive after the grid has been replaced; the weak frame lets that answer
        // pass without effect.
        const std::weak_ptr<platform::Node> weakFrame = frame;
        qor::resourceManager->imgFileDown(logo.asText(), true,
                                          [weakFrame](const std::string& path) {
                                              if (const auto shown = weakFrame.lock()) {
                                                  fillIcon(*shown, path);
                                              }
                                          },
                                          {});
    }
    return built;
}

void AwardExchangeScene::onPressExchange(std::size_t index) {
    const auto lobby = lobbyLogic();
    // The index comes from a button's tag, so it is checked against the current list before being
    // used.
    if (!lobby || index >= goodsCells_.size()) {
        return;
    }
    LobbyLogic::ExchangeConfirmCallbacks callbacks;
    // Handing over the cell's layout owner gives the confirm box's side access to the labels and
    // button of the goods being exchanged.
    callbacks.itemOwner = goodsCells_[index].owner;
    lobby->showExchangeConfirmBox(
        Value::record({{"type", LobbyLogic::assistantType::AssistantOfHuaFeiQuan},
                       {"data", goods_[static_cast<std::int64_t>(index) + 1]}}),
        std::move(callbacks));
}

std::shared_ptr<qorFW::LayoutOwner> AwardExchangeScene::goodsCell(std::size_t index) const {
    return index < goodsCells_.size() ? goodsCells_[index].owner : nullptr;
}

void AwardExchangeScene::showRecords(const Value& records) {
    records_ = records;
    const auto container = member("layerRecordContent");
    // recordRow lays out with this width, so it is stored before the table is made. The layer was
    // already found by initTableView, the caller.
    recordWidth_ = container->contentSize().width;
    makeTable(*container, static_cast<std::size_t>(records.length()), kRecordRowHeight);
}

// Positions count up from the bottom of a row 150 high: separator 0, status 20, content 64, time
// 108, type 134. The type label, 30 high and centred on 134, spans 119 to 149 and so just fits; a
// change to kRecordRowHeight needs these numbers changed too.
std::shared_ptr<platform::TableViewCell> AwardExchangeScene::recordRow(platform::TableView& table,
                                                                       std::size_t row) {
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
    }
    cell->removeAllChildren();
    cell->setIdx(row);
    const Value record = records_[static_cast<std::int64_t>(row) + 1];
    auto separator = platform::Scale9Sprite::create(kSeparator);
    // The line is 40 narrower than the row and centred, leaving 20 free at each side.
    separator->setPreferredSize({recordWidth_ - 40, 2});
    separator->setAnchorPoint({0.5, 0});
    separator->setPosition(recordWidth_ / 2, 0);
    cell->addChild(separator);
    const double width = recordWidth_ - 2 * kRecordMargin;
    auto type = recordLabel("类型：" + textOf(record["typeText"]), width, 30);
    type->setPosition(kRecordMargin, 134);
    cell->addChild(type);
    const std::string time =
        VoucherGoodsRules::recordTime(Value(record["timeText"]).toNumber().asInteger());
    auto when = recordLabel("时间：" + time, width, 30);
    when->setPosition(kRecordMargin, 108);
    cell->addChild(when);
    auto content = platform::Label::create(
        "内容：" + textOf(record["contentText"]), "Helvetica", kRecordFontSize,
        {recordWidth_ - 50, 60}, platform::TextHAlignment::Left, platform::TextVAlignment::Bottom);
    content->setAnchorPoint({0, 0.5});
    content->setColor(kContentColor);
    content->setPosition(kRecordMargin, 64);
    cell->addChild(content);
    auto status = recordLabel("状态：" + textOf(record["statusText"]), width, 30);
    status->setPosition(kRecordMargin, 20);
    cell->addChild(status);
    return cell;
}

void AwardExchangeScene::onRemovePage() {
    // The logic is held weakly, so a page removed after the lobby has gone skips the notice.
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
