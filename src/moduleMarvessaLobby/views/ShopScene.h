#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

class ShopItemRow;
class ShopSceneCtrller;

// The coin shop popup: a shop tab with the box table and a record tab with the player's orders.
class ShopScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "ShopScene";
    static constexpr double kBoxRowWidth = 600;
    static constexpr double kBoxRowHeight = 134;
    static constexpr double kRecordRowHeight = 100;
    // The background's width in the two mini-games that open the shop over a narrower frame.
    static constexpr double kNarrowWidth = 621;

    enum class Tab { Shop = 1, Record = 2 };

    ShopScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;

    // The box table; no rows empties its holder and shows its empty label.
    void showBoxRows(std::vector<qor::Value> rows);
    // The record table of the order list.
    void showRecordRows(const qor::Value& records);
    // The coins in "W" and "Y" units; nothing for an absent amount.
    void updateMoney(const qor::Value& coins);
    void clickMenu(Tab tab);
    void onPressBack();

    const std::vector<qor::Value>& boxRows() const { return boxRows_; }
    const qor::Value& recordRows() const { return recordRows_; }
    // The owner of a box cell's layout; nullptr for another cell.
    std::shared_ptr<ShopItemRow> rowOwnerOf(const platform::TableViewCell* cell) const;

  private:
    std::shared_ptr<ShopSceneCtrller> shopCtrller() const;
    void selectTab(Tab tab);
    void initTouchAreas();
    // A new table in the holder, its earlier content removed.
    std::shared_ptr<platform::TableView> makeTable(const char* holder, bool records);
    std::shared_ptr<platform::TableViewCell> boxCell(platform::TableView& table, std::size_t index);
    std::shared_ptr<platform::TableViewCell> recordCell(platform::TableView& table,
                                                        std::size_t index);

    std::vector<qor::Value> boxRows_;
    qor::Value recordRows_;
    // The owner of each box cell's layout, for as long as its table lives.
    std::map<const platform::TableViewCell*, std::shared_ptr<ShopItemRow>> rowOwners_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
