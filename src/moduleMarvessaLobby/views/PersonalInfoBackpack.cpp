#include "moduleMarvessaLobby/views/PersonalInfoBackpack.h"

#include <string>

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LayoutOwner.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr const char* kCardLayout = "interfaces/PropItem.ccbi";
constexpr const char* kNoContent = "暂无信息";
constexpr double kRowHeight = 236;
constexpr double kCardWidth = 186;

void setLabel(const qorFW::LayoutOwner& owner, std::string_view name, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(name)) {
        label->setString(text);
    }
}

}  // namespace

void PersonalInfoBackpack::build(const std::shared_ptr<platform::Node>& container,
                                 const Value& items, const Value& coins) {
    itemInfo_ = Value::table();
    Value row;
    std::int64_t described = 0;
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const Value item = items[i];
        if (!item["itemsDesc"].isTable()) {
            continue;
        }
        if (described % kRowLength == 0) {
            row = Value::table();
            itemInfo_.push(row);
        }
        row.push(item);
        ++described;
    }
    itemInfoNum_ = (described + kRowLength - 1) / kRowLength;
    if (!container) {
        return;
    }
    if (described == 0) {
        qorFW::ShowNoContentTip(container, kNoContent);
        return;
    }
    container->removeAllChildren();
    const platform::Size size = container->contentSize();
    platform::TableViewDataSource source;
    const std::int64_t count = itemInfoNum_;
    source.numberOfCells = [count](platform::TableView&) {
        return static_cast<std::size_t>(count);
    };
    source.cellSize = [size](platform::TableView&, std::size_t) {
        return platform::Size{size.width, kRowHeight};
    };
    source.cellAt = [rows = itemInfo_, coins](platform::TableView& table, std::size_t index) {
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = platform::TableViewCell::create();
        }
        cell->removeAllChildren();
        cell->addChild(makeRow(rows[static_cast<std::int64_t>(index) + 1], coins));
        return cell;
    };
    auto list = platform::TableView::create(std::move(source), size);
    container->addChild(list);
    list->reloadData();
    list_ = list;
}

void PersonalInfoBackpack::setTouchEnabled(bool enabled) {
    if (const auto shown = list()) {
        shown->setTouchEnabled(enabled);
    }
}

std::shared_ptr<platform::Node> PersonalInfoBackpack::makeRow(const Value& row,
                                                              const Value& coins) {
    auto node = platform::Node::create();
    for (std::int64_t i = 1; i <= row.length(); ++i) {
        if (auto card = makeCard(row[i], coins)) {
            card->setPosition(static_cast<double>(i - 1) * kCardWidth, 0);
            node->addChild(card);
        }
    }
    return node;
}

std::shared_ptr<platform::Node> PersonalInfoBackpack::makeCard(const Value& item,
                                                               const Value& coins) {
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    // The card's buy button has no effect: its callback is bound to nothing, and its owner is
    // not kept.
    owner->setCallback("onPressBuy", [](platform::Node*, platform::ControlEvents) {});
    auto card = qorFW::loadLayoutFile(kCardLayout, owner);
    if (!card) {
        return nullptr;
    }
    qorFW::fetchPicture(owner->memberAs<platform::Sprite>("spt_icon"),
                        qorFW::fieldText(item["url_"]));
    setLabel(*owner, "lbl_itemName", item["name_"].toText());
    setLabel(*owner, "lbl_itemDescContent", item["itemsDesc"][1]["desc_"].toText());
    const bool coinsItem = item["index_"].toNumber() == Value(0);
    setLabel(
        *owner, "lbl_itemNumDescContent",
        coinsItem ? qorFW::getFormatMoneyStr(coins.toNumber().asNumber()) : item["num_"].toText());
    if (const auto buy = owner->member("btn_buy")) {
        buy->setTag(static_cast<int>(item["index_"].toNumber().asInteger()));
    }
    return card;
}

}  // namespace moduleMarvessaLobby
