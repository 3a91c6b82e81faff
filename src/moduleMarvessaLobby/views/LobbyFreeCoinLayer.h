#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "moduleMarvessaLobby/logics/FreeCoinRows.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

class LobbyFreeCoinLayerCtrller;

// The free-coin popup: the player's balance and a table of the ways to free coins.
class LobbyFreeCoinLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "LobbyFreeCoinLayer";
    static constexpr double kRowWidth = 559;
    static constexpr double kRowHeight = 172;

    LobbyFreeCoinLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void initBaseInfo();
    // A bound phone (1) leaves the binding row out; the list is built anew.
    void updateBindingStatus(std::int64_t ret);
    void buildList();
    // The rows on screen show their rows' present state again.
    void redrawShownRows();
    void onPressClose();

    std::shared_ptr<platform::TableView> table() const { return table_.lock(); }

  private:
    std::shared_ptr<LobbyFreeCoinLayerCtrller> freeCoinCtrller() const;
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, std::size_t index);
    void showRow(const std::shared_ptr<platform::Node>& item, const FreeCoinRow& row);

    // The tags of the rows the list shows, fixed when it is built.
    std::vector<int> shownTags_;
    std::unordered_map<const platform::TableViewCell*, std::shared_ptr<platform::Node>> items_;
    std::weak_ptr<platform::TableView> table_;
};

}  // namespace moduleMarvessaLobby
