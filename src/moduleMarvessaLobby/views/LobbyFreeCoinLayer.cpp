/*
 * Shows the player's money and a table of rows that come from the controller's data. The table is
 * built either at once or after updateBindingStatus has dropped the phone-binding row. buildList
 * notes the tags of the rows at that moment, and from then on a cell finds its row by tag, so
 * drawing always uses the controller's present state. cellAt creates cells and reuses them,
 * showRow paints them, and items_ remembers which layout belongs to which cell so that
 * redrawShownRows can repaint without a rebuild. A press goes back to the controller with the
 * button's tag.
 */
#include "moduleMarvessaLobby/views/LobbyFreeCoinLayer.h"

#include <utility>

#include "moduleMarvessaLobby/ctrllers/LobbyFreeCoinLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kItemLayout = "interfaces/LobbyFreeCoinItem.ccbi";
// The part of a title picture the button shows.
constexpr platform::Rect kTitleCut{{0, 0}, {88, 32}};

// Gives null both when no node has the name and when the node is of another type, so the helpers
// below skip a part that a layout lacks.
template <typename T>
std::shared_ptr<T> named(const std::shared_ptr<platform::Node>& root, std::string_view name) {
    return std::dynamic_pointer_cast<T>(platform::Node::findByName(root, name));
}

void picture(const std::shared_ptr<platform::Node>& item, std::string_view name,
             const std::string& file) {
    if (const auto sprite = named<platform::Sprite>(item, name)) {
        sprite->showPicture(file);
    }
}

void text(const std::shared_ptr<platform::Node>& item, std::string_view name,
          const std::string& value) {
    if (const auto label = named<platform::Label>(item, name)) {
        label->setString(value);
    }
}

bool closeBindingPhone() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet("closeBindingPhone");
}

}  // namespace

LobbyFreeCoinLayer::LobbyFreeCoinLayer(std::string pageName, std::string moduleName,
                                       Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
}

std::shared_ptr<LobbyFreeCoinLayerCtrller> LobbyFreeCoinLayer::freeCoinCtrller() const {
    return std::dynamic_pointer_cast<LobbyFreeCoinLayerCtrller>(ctrller.lock());
}

void LobbyFreeCoinLayer::onInitView() {
    initBaseInfo();
    const auto owner = freeCoinCtrller();
    // With closeBindingPhone set, the binding status does not matter and the list is built right
    // away. Otherwise the layer stays without a list until updateBindingStatus is called.
    if (closeBindingPhone()) {
        buildList();
    } else if (owner) {
        owner->getBindingStatus();
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_zzyk_status_req();
    }
}

void LobbyFreeCoinLayer::initBaseInfo() {
    const auto lobby = lobbyLogic();
    const auto label = memberAs<platform::Label>("lblCoinNum");
    if (lobby && label) {
        label->setString(
            LobbyLogic::GetMoneyShortString(lobby->userData["ply_lobby_data_"]["money_"]).toText());
    }
}

void LobbyFreeCoinLayer::updateBindingStatus(std::int64_t ret) {
    const auto owner = freeCoinCtrller();
    if (owner && ret == 1) {
        // The row is erased from the controller's own data, not from a copy, so later lookups by
        // its tag do not see it either. A result other than 1 keeps the row, and the list is built
        // in both cases.
        std::erase_if(owner->data, [](const FreeCoinRow& row) {
            return row.tag == FreeCoinRows::phoneBindingTag;
        });
    }
    buildList();
}

void LobbyFreeCoinLayer::buildList() {
    const auto holder = member("layerContent");
    const auto owner = freeCoinCtrller();
    if (!holder || !owner) {
        return;
    }
    holder->removeAllChildren();
    // The map is keyed by the address of a cell. It is emptied together with the old table,
    // because a new cell could be created at the address of an old one and would then find the
    // wrong layout.
    items_.clear();
    shownTags_.clear();
    for (const auto& row : owner->data) {
        shownTags_.push_back(row.tag);
    }
    // The table keeps these functions and the layer keeps the table, so a strong reference would
    // tie the two in a circle. Once the layer is gone, the table is told of zero rows and gets
    // empty cells.
    const std::weak_ptr<LobbyFreeCoinLayer> weak = weakSelf<LobbyFreeCoinLayer>();
    platform::TableViewDataSource source;
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        return self ? self->shownTags_.size() : 0;
    };
    source.cellSize = [](platform::TableView&, std::size_t) {
        return platform::Size{kRowWidth, kRowHeight};
    };
    source.cellAt = [weak](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        return self ? self->cellAt(table, index) : platform::TableViewCell::create();
    };
    auto list = platform::TableView::create(std::move(source), holder->contentSize());
    list->setAnchorPoint({0, 0});
    list->setPosition(0, 0);
    holder->addChild(list);
    tableView = list;
    table_ = list;
    // Reloading asks for the row count, which comes from shownTags_, so the tags have to be filled
    // in before this call.
    list->reloadData();
}

std::shared_ptr<platform::TableViewCell> LobbyFreeCoinLayer::cellAt(platform::TableView& table,
                                                                    std::size_t index) {
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        auto item = qorFW::loadLayoutFile(kItemLayout, nullptr);
        // A cell without a layout gets no entry in items_, so it stays empty now and also when it
        // is used again.
        if (!item) {
            return cell;
        }
        item->setAnchorPoint({0.5, 0.5});
        item->setPosition((table.viewSize().width) / 2, kRowHeight / 2);
        cell->addChild(item);
        items_[cell.get()] = item;
        if (const auto button = named<platform::ControlButton>(item, "btn_operating")) {
            const std::weak_ptr<LobbyFreeCoinLayer> weak = weakSelf<LobbyFreeCoinLayer>();
            // The handler is added once, when the cell is created, and outlives the row it first
            // showed. It therefore reads the tag of the button, which showRow sets again for each
            // row, instead of remembering a row.
            button->addHandler(platform::CCControlEventTouchUpInside,
                               [weak](platform::Control& sender, platform::ControlEvents,
                                      const std::optional<platform::Vec2>&) {
                                   const auto self = weak.lock();
                                   const auto owner = self ? self->freeCoinCtrller() : nullptr;
                                   if (owner) {
                                       owner->onPressOperating(sender.tag());
                                   }
                               });
        }
    }
    const auto item = items_.find(cell.get());
    const auto owner = freeCoinCtrller();
    if (item == items_.end() || !owner || index >= shownTags_.size()) {
        return cell;
    }
    // The tag is used and not the position, because the controller's data may have lost or moved
    // rows since the tags were noted.
    if (const FreeCoinRow* row = owner->getDataByTag(shownTags_[index])) {
        showRow(item->second, *row);
    }
    return cell;
}

void LobbyFreeCoinLayer::showRow(const std::shared_ptr<platform::Node>& item,
                                 const FreeCoinRow& row) {
    picture(item, "spt_backGround", row.backGround);
    picture(item, "spt_typePic", row.typePic);
    picture(item, "spt_title", row.title);
    if (const auto hot = platform::Node::findByName(item, "spt_hot")) {
        hot->setVisible(row.hot);
    }
    text(item, "lbl_content1", row.content1);
    text(item, "lbl_content2", row.content2);
    if (const auto button = named<platform::ControlButton>(item, "btn_operating")) {
        // The size is read before the backgrounds change and put back afterwards, so a picture of
        // another size does not alter the button.
        const platform::Size size = button->preferredSize();
        const platform::ControlState states[] = {platform::ControlState::Normal,
                                                 platform::ControlState::Pressed,
                                                 platform::ControlState::Disabled};
        // The pictures go to the states in the order normal, pressed, disabled, so a row must not
        // carry more than three.
        for (std::size_t i = 0; i < row.buttons.size(); ++i) {
            button->setBackgroundForState(platform::Scale9Sprite::create(row.buttons[i]),
                                          states[i]);
        }
        button->setPreferredSize(size);
        button->setEnabled(row.enabled);
        button->setTag(row.tag);
    }
    if (const auto title = named<platform::Sprite>(item, "spOperatingTitle")) {
        const auto cut = platform::Sprite::create(row.shownTitle(), kTitleCut);
        // If the cut yields no frame, the title falls back to the whole picture through
        // showPicture.
        if (cut->spriteFrame()) {
            title->setSpriteFrame(cut->spriteFrame());
        } else {
            title->showPicture(row.shownTitle());
        }
    }
}

void LobbyFreeCoinLayer::redrawShownRows() {
    const auto owner = freeCoinCtrller();
    if (!owner) {
        return;
    }
    // Only cells that already exist are painted; the table is not reloaded, so its scroll position
    // stays. The range check passes over a cell whose index lies outside the noted tags.
    for (const auto& [cell, item] : items_) {
        const auto index = cell->idx();
        if (index < shownTags_.size()) {
            if (const FreeCoinRow* row = owner->getDataByTag(shownTags_[index])) {
                showRow(item, *row);
            }
        }
    }
}

void LobbyFreeCoinLayer::onPressClose() {
    if (const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr) {
        manager->removePopUp(kPageName);
    }
}

void LobbyFreeCoinLayer::onRemovePage() {
    const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock());
    if (!lobby) {
        return;
    }
    lobby->onLobbyPageRemoved(pageName);
    // When this popup was a step of the chain, its own flag and the one for isShowAppStoreEvaluate
    // are both cleared before the chain goes on. A popup opened in another way leaves the chain
    // alone.
    if (lobby->popupType_layer["isShowFreeCoinLayer"] == Value(1)) {
        lobby->popupType_layer["isShowFreeCoinLayer"] = 0;
        lobby->popupType_layer["isShowAppStoreEvaluate"] = 0;
        lobby->showPopupTypeLayer();
    }
}

}  // namespace moduleMarvessaLobby
