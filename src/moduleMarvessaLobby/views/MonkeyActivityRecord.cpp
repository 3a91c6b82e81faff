/*
 * Turns a list of exchange records into a scrolling table of text rows. initTableView either shows
 * the no-record label or keeps the list in rows_ and hands the table a data source whose callbacks
 * come back to this view for the row count and the cells. cellAt then loads a row layout for the
 * asked index and fills its labels through exchangeLine. Both the confirm and the back button end
 * in onPressConfirm, which plays the menu sound and hands the root node to closer_.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/AudioManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr const char* kRowLayout = "interfaces/MonkeyActivityRecordItem.ccbi";
constexpr const char* kReturnedNote = "（充值未到账，已退回道具，请重新兑换~）";

std::string text(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

// The prize words around the amount, by the record's type; nothing for an unknown type.
struct Prize {
    const char* before;
    const char* after;
};
std::optional<Prize> prizeOf(const Value& type) {
    const Value kind = type.toNumber();
    if (kind == Value(0)) {
        return Prize{"兑换奖励", "游戏币"};
    }
    if (kind == Value(1)) {
        return Prize{"兑换奖励", "M流量"};
    }
    if (kind == Value(2)) {
        return Prize{"兑换奖励联通补偿", "游戏币"};
    }
    return std::nullopt;
}

// The time with its blanks shown as "/", the prize and, for a returned top-up, the note.
std::string exchangeLine(const Value& record) {
    // A record with time "2016-02-01 10:30", type 1 and num 30 gives "2016-02-01/10:30兑换奖励30M流量".
    // With status 2 the returned note follows directly, with no separator. An unknown type leaves
    // out the amount as well as the words, so just the time and perhaps the note remain.
    std::string time = text(record["time"]);
    std::replace(time.begin(), time.end(), ' ', '/');
    std::string line = time;
    if (const auto prize = prizeOf(record["type"])) {
        line += prize->before + text(record["num"]) + prize->after;
    }
    if (record["status"].toNumber() == Value(2)) {
        line += kReturnedNote;
    }
    return line;
}

void setText(const qorFW::LayoutOwner& owner, const char* name, const std::string& value) {
    if (const auto label = owner.memberAs<platform::Label>(name)) {
        label->setString(value);
    }
}

}  // namespace

MonkeyActivityRecord::MonkeyActivityRecord(std::string pageName, std::string moduleName,
                                           Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const auto closing = [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); };
    setCallback("onPressConfirm", closing);
    setCallback("onPressBack", closing);
}

void MonkeyActivityRecord::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void MonkeyActivityRecord::onPressConfirm() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    closer_.close(rootNode);
}

void MonkeyActivityRecord::initTableView(const std::shared_ptr<platform::Node>& node,
                                         const Value& rows) {
    // Anything that is not a table counts as no records. This path leaves before rows_ and the
    // node's children are touched.
    if (!rows.isTable() || rows.length() == 0) {
        if (const auto label = member("lbl_norecord")) {
            label->setVisible(true);
        }
        return;
    }
    if (!node) {
        return;
    }
    // Must be set before reloadData, because the callbacks below read the count and the records
    // from rows_ and not from the argument.
    rows_ = rows;
    node->removeAllChildren();
    // The callbacks hold the view weakly, so the table does not keep it alive. Once the view is
    // gone the table gets a count of 0 and blank cells.
    const std::weak_ptr<MonkeyActivityRecord> weak = weakSelf<MonkeyActivityRecord>();
    platform::TableViewDataSource source;
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        return self ? static_cast<std::size_t>(self->rows_.length()) : 0;
    };
    source.cellSize = [](platform::TableView&, std::size_t) {
        return platform::Size{kRowWidth, kRowHeight};
    };
    source.cellAt = [weak](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        return self ? self->cellAt(table, index) : platform::TableViewCell::create();
    };
    auto table = platform::TableView::create(std::move(source), node->contentSize());
    node->addChild(table);
    table->reloadData();
    tableView = table;
}

// A reused row drops what it showed and loads the row layout anew for its record.
std::shared_ptr<platform::TableViewCell> MonkeyActivityRecord::cellAt(platform::TableView& table,
                                                                      std::size_t index) const {
    auto cell = table.dequeueCell();
    if (cell) {
        cell->removeAllChildren();
    } else {
        cell = platform::TableViewCell::create();
    }
    // A fresh owner for each row collects that row's named labels, so the same label names in
    // other rows or in the view itself do not clash.
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    const auto row = qorFW::loadLayoutFile(kRowLayout, owner);
    if (!row) {
        return cell;
    }
    // Table indexes start at 0 and the record list at 1: with three records, index 0 reads
    // rows_[1] and index 2 reads rows_[3].
    const Value record = rows_[static_cast<std::int64_t>(index + 1)];
    setText(*owner, "lbl_timeContent", exchangeLine(record));
    setText(*owner, "lbl_desc", "订单号：" + text(record["order"]));
    cell->addChild(row);
    return cell;
}

}  // namespace moduleMarvessaLobby
