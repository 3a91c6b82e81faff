/*
 * Runs the shop popup with its two tabs, boxes for sale and past orders. A tab tap restyles the
 * buttons, swaps the layers and asks the controller for that tab's data; rows are handed back
 * through showBoxRows() or showRecordRows(), which store them and build a new table in the tab's
 * holder. The table then pulls its cells from the stored rows through callbacks that hold the
 * scene weakly. Box cells keep their layout and are refilled through a ShopItemRow, while record
 * cells are rebuilt on each use.
 */
#include "moduleMarvessaLobby/views/ShopScene.h"

#include <utility>

#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ShopItemRow.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr platform::Color3B kHighlight{76, 255, 253};
constexpr platform::Color3B kWhite{255, 255, 255};
constexpr double kTabSlide = 0.3;
constexpr const char* kSeparator = "images/TongYong/TongYong_FenGe.png";
constexpr const char* kRecordBox = "images/DaoJu/baoxiang01.png";
constexpr const char* kRecordFont = "Helvetica";
constexpr double kRecordFontSize = 23;
constexpr double kRecordBoxScale = 0.9;
// The separator is this much narrower than the holder, the description this much.
constexpr double kSeparatorNarrower = 50;
// In a table 600 wide the description is 470 wide and starts at 110, so it ends at 580, the same
// 20 from the right edge as the status text.
constexpr double kDescNarrower = 130;
constexpr double kTextLeft = 110;

std::string textOf(const Value& v) {
    return v.isNil() ? std::string() : v.toText();
}

// A null node is ignored, so callers can pass the result of member() straight in.
void show(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

std::shared_ptr<platform::Label> recordLabel(std::string text, platform::Vec2 at,
                                             platform::Vec2 anchor) {
    auto label = platform::Label::create(std::move(text), kRecordFont, kRecordFontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(at.x, at.y);
    return label;
}

// The icon of every catalogue box with the record's box id, the last one found winning.
std::string recordIcon(const Value& boxId) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return {};
    }
    std::string icon;
    // The search does not stop at a match, so a box id present in several lists takes its icon
    // from the last of them. With no match the result is an empty text.
    for (const Value* list : {&lobby->paymentItemListAll, &lobby->addPaymentItemListAll,
                              &lobby->payItemListByMonthCardAll}) {
        // A list that is not a table counts as empty. Entries are numbered from 1, so the loop
        // includes count itself.
        const std::int64_t count = list->isTable() ? list->length() : 0;
        for (std::int64_t i = 1; i <= count; ++i) {
            if (Value((*list)[i]["boxid"]).toNumber() == boxId.toNumber()) {
                icon = textOf((*list)[i]["icon"]);
            }
        }
    }
    return icon;
}

}  // namespace

ShopScene::ShopScene(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
    setCallback("onPressShop",
                [this](platform::Node*, platform::ControlEvents) { clickMenu(Tab::Shop); });
    setCallback("onPressRecord",
                [this](platform::Node*, platform::ControlEvents) { clickMenu(Tab::Record); });
}

// Gives nullptr when the controller is gone or is of another type; callers check for that before
// using it.
std::shared_ptr<ShopSceneCtrller> ShopScene::shopCtrller() const {
    return std::dynamic_pointer_cast<ShopSceneCtrller>(ctrller.lock());
}

void ShopScene::onInitView() {
    const auto lobby = lobbyLogic();
    const std::string game = gBaseLogic ? gBaseLogic->currentGame : std::string();
    // Only the width changes for these two games; the background keeps its layout height.
    if (const auto bg = member("spt_bg");
        bg && (game == "moduleMiniWRFruit" || game == "moduleMiniWaterMargin")) {
        bg->setContentSize({kNarrowWidth, bg->contentSize().height});
    }
    if (const auto gold = memberAs<platform::Label>("lbl_goldNumbers"); gold && lobby) {
        gold->setString(
            LobbyLogic::GetMoneyShortString(lobby->userData["ply_lobby_data_"]["money_"], 1)
                .toText());
    }
    initTouchAreas();
    if (lobby) {
        lobby->pt_cl_get_zzyk_status_req();
    }
    // This sets only the look of the tabs. Unlike clickMenu() it neither switches layers nor asks
    // the controller for rows.
    selectTab(Tab::Shop);
}

void ShopScene::initTouchAreas() {
    for (const auto name : {"sptUpTouchArea", "sptDownTouchArea"}) {
        if (const auto area = member(name)) {
            area->setTouchHandler([](platform::TouchPhase, const platform::Vec2&) { return true; },
                                  {platform::Control::kTouchPriority, true});
        }
    }
}

// Both tabs are first put back to enabled and white, then the chosen one is disabled and
// highlighted. The order matters: the reset also covers the chosen tab, and the disabled button
// keeps the open tab from being tapped again.
void ShopScene::selectTab(Tab tab) {
    const auto shop = memberAs<platform::ControlButton>("btnShop");
    const auto record = memberAs<platform::ControlButton>("btnRecord");
    for (const auto& [button, label] : {std::pair{shop, "lbl_shop"}, {record, "lbl_record"}}) {
        if (button) {
            button->setEnabled(true);
        }
        if (const auto text = member(label)) {
            text->setColor(kWhite);
        }
    }
    const auto chosen = tab == Tab::Shop ? shop : record;
    if (chosen) {
        chosen->setEnabled(false);
    }
    if (const auto text = member(tab == Tab::Shop ? "lbl_shop" : "lbl_record")) {
        text->setColor(kHighlight);
    }
}

void ShopScene::clickMenu(Tab tab) {
    namespace act = platform::actions;
    const auto button = member(tab == Tab::Shop ? "btnShop" : "btnRecord");
    for (const auto name : {"spt_arrow", "spt_menu_btn_bg"}) {
        const auto marker = member(name);
        // The arrow and the button background slide to the chosen button's x over 0.3 seconds,
        // each keeping its own y. A missing button leaves them where they are, but the tab still
        // changes.
        if (marker && button) {
            marker->runAction(act::easeBackOut(
                act::moveTo(kTabSlide, {button->position().x, marker->position().y})));
        }
    }
    selectTab(tab);
    const bool shopTab = tab == Tab::Shop;
    show(member("nd_shopLayer"), shopTab);
    show(member("nd_record"), !shopTab);
    show(member("layerRecord"), !shopTab);
    // The layers are switched before the controller is asked, so the tab shows at once and its
    // rows follow when the controller supplies them.
    if (const auto owner = shopCtrller()) {
        if (shopTab) {
            owner->selectShopTab();
        } else {
            owner->requestHTTShopHistory();
        }
    }
}

// Builds the table for either tab; the records flag picks the row source, the cell size and the
// cell builder. Returns nullptr when the holder is missing. The rows must be stored beforehand,
// since the table reads them from the scene, and the callers reload it afterwards.
std::shared_ptr<platform::TableView> ShopScene::makeTable(const char* holderName, bool records) {
    const auto holder = member(holderName);
    if (!holder) {
        return nullptr;
    }
    holder->removeAllChildren();
    // Row owners are keyed by raw cell pointers, so they are dropped together with the old box
    // table; a later cell could otherwise get an old address and find the wrong owner. A record
    // table leaves them alone, because the box table in the other holder still needs them.
    if (!records) {
        rowOwners_.clear();
    }
    // The table sits inside the scene's own node tree, so its callbacks hold the scene weakly.
    // Once the scene is gone they report no cells, or hand out a blank one.
    const std::weak_ptr<ShopScene> weak = weakSelf<ShopScene>();
    platform::TableViewDataSource source;
    source.numberOfCells = [weak, records](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        if (!self) {
            return 0;
        }
        return records ? static_cast<std::size_t>(self->recordRows_.length())
                       : self->boxRows_.size();
    };
    // The holder's width is taken once, when the table is made, and used for record rows; box rows
    // have a fixed 600 by 134.
    const double width = holder->contentSize().width;
    source.cellSize = [records, width](platform::TableView&, std::size_t) {
        return records ? platform::Size{width, kRecordRowHeight}
                       : platform::Size{kBoxRowWidth, kBoxRowHeight};
    };
    source.cellAt = [weak, records](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        if (!self) {
            return platform::TableViewCell::create();
        }
        return records ? self->recordCell(table, index) : self->boxCell(table, index);
    };
    auto table = platform::TableView::create(std::move(source), holder->contentSize());
    table->setAnchorPoint({0, 0});
    table->setPosition(0, 0);
    holder->addChild(table);
    // One field serves both tabs and refers to whichever table was made last.
    tableView = table;
    return table;
}

void ShopScene::showBoxRows(std::vector<Value> rows) {
    // Stored before makeTable(), whose data source counts and reads boxRows_.
    boxRows_ = std::move(rows);
    const bool empty = boxRows_.empty();
    show(member("lbl_no_shop"), empty);
    if (empty) {
        if (const auto holder = member("layer")) {
            holder->removeAllChildren();
        }
        // The cells went with the holder's children, so the owners keyed by them go too.
        rowOwners_.clear();
        return;
    }
    if (const auto table = makeTable("layer", false)) {
        table->reloadData();
    }
}

std::shared_ptr<platform::TableViewCell> ShopScene::boxCell(platform::TableView& table,
                                                            std::size_t index) {
    // A reused cell already carries its layout and has an owner in the map, so only a new cell
    // loads the layout; both are then filled by the same show() call below.
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        const std::weak_ptr<ShopScene> weak = weakSelf<ShopScene>();
        // The scene owns the row owner, and the row owner keeps this handler, so a strong pointer
        // to the scene here would form a cycle and neither would be released.
        auto owner = std::make_shared<ShopItemRow>([weak](const Value& box) {
            if (const auto self = weak.lock(); self && self->shopCtrller()) {
                self->shopCtrller()->onPressBuy(box);
            }
        });
        if (auto row = owner->load()) {
            cell->addChild(row);
        }
        rowOwners_[cell.get()] = owner;
    }
    // A cell with no owner, or an index past the stored rows, is returned without being filled.
    if (const auto owner = rowOwners_.find(cell.get());
        owner != rowOwners_.end() && index < boxRows_.size()) {
        owner->second->show(boxRows_[index]);
    }
    return cell;
}

std::shared_ptr<ShopItemRow> ShopScene::rowOwnerOf(const platform::TableViewCell* cell) const {
    const auto found = rowOwners_.find(cell);
    return found == rowOwners_.end() ? nullptr : found->second;
}

void ShopScene::showRecordRows(const Value& records) {
    // Anything but a table is replaced by an empty one, so the length check here and the table's
    // row count can rely on having a table.
    recordRows_ = records.isTable() ? records : Value::table();
    const bool empty = recordRows_.length() == 0;
    show(member("lbl_no_content"), empty);
    if (empty) {
        if (const auto holder = member("layerRecord")) {
            holder->removeAllChildren();
        }
        return;
    }
    if (const auto table = makeTable("layerRecord", true)) {
        table->reloadData();
    }
}

std::shared_ptr<platform::TableViewCell> ShopScene::recordCell(platform::TableView& table,
                                                               std::size_t index) {
    auto cell = table.dequeueCell();
    if (cell) {
        // Record cells hold plain nodes with no owner to refill them, so a reused cell is emptied
        // first; otherwise the new labels would be drawn over the old ones.
        cell->removeAllChildren();
    } else {
        cell = platform::TableViewCell::create();
    }
    // Cells count from 0 and the records from 1, so cell 0 shows record 1.
    const Value record = recordRows_[static_cast<std::int64_t>(index) + 1];
    const double width = table.viewSize().width;
    auto line = platform::Sprite::create(kSeparator);
    line->setAnchorPoint({0.5, 0});
    line->setContentSize({width - kSeparatorNarrower, 2});
    line->setPosition(width / 2, 0);
    cell->addChild(line);
    auto box = platform::Sprite::create(kRecordBox);
    // A picture that gives no width gets 80 by 80, which the 0.9 scale shows as 72, so the icon
    // still has an area to fill.
    if (box->contentSize().width <= 0) {
        box->setContentSize({80, 80});
    }
    box->setScale(kRecordBoxScale);
    box->setPosition(55, kRecordRowHeight / 2);
    cell->addChild(box);
    // Orders spell the key boxId, while the catalogue entries searched by recordIcon() spell it
    // boxid.
    qorFW::fetchPicture(box, recordIcon(record["boxId"]));
    cell->addChild(recordLabel("订单号：" + textOf(record["order"]), {kTextLeft, 80}, {0, 0.5}));
    cell->addChild(recordLabel(textOf(record["timeStr"]), {kTextLeft, 50}, {0, 0.5}));
    auto desc =
        platform::Label::create("描述：" + textOf(record["desc"]), kRecordFont, kRecordFontSize,
                                {width - kDescNarrower, 30}, platform::TextHAlignment::Left,
                                platform::TextVAlignment::Bottom);
    desc->setAnchorPoint({0, 0});
    desc->setPosition(kTextLeft, 6);
    cell->addChild(desc);
    // Only a status equal to the number 0 is shown as a success; other numbers are shown as
    // failures.
    const bool ok = record["status"].toNumber() == Value(0);
    // Anchored at its right edge, so both texts end 20 from the side of the row.
    cell->addChild(recordLabel(ok ? "成功" : "失败", {width - 20, 65}, {1, 0.5}));
    return cell;
}

void ShopScene::updateMoney(const Value& coins) {
    const auto gold = memberAs<platform::Label>("lbl_goldNumbers");
    // An absent amount leaves the last shown coins in place.
    if (!gold || coins.isNil()) {
        return;
    }
    gold->setString(LobbyLogic::GetMoneyShortString(coins).toText());
}

void ShopScene::onPressBack() {
    closer_.close(rootNode);
}

void ShopScene::onRemovePage() {
    // The controller's pending history fallback is cancelled before the lobby is told that the
    // page has gone. Either object may already be missing, and each step runs without the other.
    if (const auto owner = shopCtrller()) {
        owner->cancelHistoryFallback();
    }
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
