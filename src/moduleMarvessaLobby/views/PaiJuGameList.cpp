/*
 * Shows a scrolling table of game tiles, three to a row, and hands the record of a tapped tile to
 * a callback. show() builds the table, whose data source asks rowAt() for each row; rowAt() fills
 * the slots with tile() or, past the last server, comingSoon(). The table and button handlers hold
 * only weak references to the list, so it must be owned by a shared_ptr that outlives the table's
 * use; without one the table has no rows.
 */
#include "moduleMarvessaLobby/views/PaiJuGameList.h"

#include <string>
#include <utility>

#include "moduleMarvessaLobby/logics/SliderStops.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/RecordText.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr const char* kTileFolder = "images/SiRenPaiJu/selectGame/";
constexpr const char* kHighlight = "images/SiRenPaiJu/selectGame/onPressSel.png";
constexpr const char* kComingSoon = "images/SiRenPaiJu/selectGame/toBeContinued.png";
constexpr int kSlots = 3;
constexpr double kHighlightScale = 1.03;
// Finds the highlight again for removal; it must differ from the button's tag 0 in the same slot.
constexpr int kHighlightTag = 7;

// A sprite of the tile's size when its picture is not in the resources.
std::shared_ptr<platform::Sprite> tileSprite(const char* image) {
    auto sprite = platform::Sprite::create(image);
    if (!sprite->spriteFrame()) {
        sprite->setContentSize({PaiJuGameList::kTileWidth, PaiJuGameList::kTileHeight});
    }
    return sprite;
}

// The highlight goes behind the tile, in the slot that holds it.
void showHighlight(platform::Control& tile) {
    if (platform::Node* const slot = tile.parent()) {
        auto highlight = tileSprite(kHighlight);
        highlight->setScale(kHighlightScale);
        slot->addChild(highlight, 0, kHighlightTag);
    }
}

void removeHighlight(platform::Control& tile) {
    if (platform::Node* const slot = tile.parent()) {
        slot->removeChildByTag(kHighlightTag);
    }
}

}  // namespace

// An empty callback is allowed: tiles still highlight, but a tap reports nothing.
PaiJuGameList::PaiJuGameList(Value servers, Chosen chosen)
    : servers_(std::move(servers)), chosen_(std::move(chosen)) {}

void PaiJuGameList::show(const std::shared_ptr<platform::Node>& area) {
    if (!area) {
        return;
    }
    // The scene tree owns the table and table_ only observes it, so a repeated show() replaces the
    // old table, and one already destroyed is skipped.
    if (const auto old = table_.lock()) {
        old->removeFromParent();
    }
    const double width = area->contentSize().width;
    const std::weak_ptr<PaiJuGameList> weak = weak_from_this();
    platform::TableViewDataSource source;
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        return self ? static_cast<std::size_t>(
                          privateRooms::pickerRows(static_cast<int>(self->servers_.length())))
                    : 0;
    };
    source.cellSize = [width](platform::TableView&, std::size_t) {
        return platform::Size{width, kRowHeight};
    };
    source.cellAt = [weak, width](platform::TableView& table, std::size_t row) {
        // The dequeued cell is discarded and the row built anew, so no tile or highlight carries
        // over from another row.
        table.dequeueCell();
        const auto self = weak.lock();
        return self ? self->rowAt(row, width) : platform::TableViewCell::create();
    };
    auto table = platform::TableView::create(std::move(source), area->contentSize());
    area->addChild(table);
    table->reloadData();
    table_ = table;
}

std::shared_ptr<platform::TableViewCell> PaiJuGameList::rowAt(std::size_t row, double width) {
    auto cell = platform::TableViewCell::create();
    // Equal gaps at both ends and between the three slots.
    const double gap = (width - kSlots * kTileWidth) / (kSlots + 1);
    for (int slot = 0; slot < kSlots; ++slot) {
        // Server numbers start at 1: row 2 holds 7, 8 and 9, so with 7 servers its last two slots
        // are placeholders.
        const auto server = static_cast<std::int64_t>(row) * kSlots + slot + 1;
        auto shown = server <= servers_.length() ? tile(server) : comingSoon();
        shown->setPosition(gap * (slot + 1) + kTileWidth * (slot + 0.5), kRowHeight / 2);
        cell->addChild(shown);
    }
    return cell;
}

std::shared_ptr<platform::Node> PaiJuGameList::tile(std::int64_t server) const {
    auto slot = platform::Node::create();
    // The id picks both pictures: an id with the text 12 gives 12_norm.png and 12_sel.png in the
    // tile folder.
    const std::string base = kTileFolder + qorFW::fieldText(servers_[server]["game_id_"]);
    auto button = platform::ControlButton::create(qorFW::createScaleSpt(base + "_norm.png"));
    button->setBackgroundForState(qorFW::createScaleSpt(base + "_sel.png"),
                                  platform::ControlState::Pressed);
    button->setPreferredSize({kTileWidth, kTileHeight});
    // Depth 1 keeps the button above the highlight, which is added at depth 0.
    slot->addChild(button, 1, 0);
    const std::weak_ptr<const PaiJuGameList> weak = weak_from_this();
    button->addHandler(platform::CCControlEventTouchDown,
                       [](platform::Control& sender, platform::ControlEvents,
                          const std::optional<platform::Vec2>&) { showHighlight(sender); });
    // A touch that ends without a tap must also clear the highlight, or it would stay behind the
    // tile.
    button->addHandler(platform::CCControlEventTouchUpOutside | platform::CCControlEventTouchCancel,
                       [](platform::Control& sender, platform::ControlEvents,
                          const std::optional<platform::Vec2>&) { removeHighlight(sender); });
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [weak, server](platform::Control& sender, platform::ControlEvents,
                                      const std::optional<platform::Vec2>&) {
                           removeHighlight(sender);
                           // The highlight is already gone when the callback runs, and the locked
                           // pointer keeps the list alive throughout it. The record is looked up
                           // by number at the tap.
                           if (const auto self = weak.lock(); self && self->chosen_) {
                               self->chosen_(self->servers_[server]);
                           }
                       });
    return slot;
}

// A bare sprite without a button, so it takes no taps.
std::shared_ptr<platform::Node> PaiJuGameList::comingSoon() const {
    return tileSprite(kComingSoon);
}

}  // namespace moduleMarvessaLobby
