#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The voucher goods popup: a grid of the goods the vouchers buy, three a row, and the player's
// exchange records. An exchange button hands its goods and its cell to the payment assistant.
class AwardExchangeScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "AwardExchangeScene";
    enum class Kind { Goods = 0, Records = 1 };
    static constexpr double kGoodsRowHeight = 281;
    static constexpr double kGoodsGap = 2;
    static constexpr double kRecordRowHeight = 150;
    static constexpr double kIconWidth = 100;

    AwardExchangeScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onDidLoadFromCCB() override;
    // The header: coins, vouchers and the two swallowing touch areas.
    void onInitView() override;
    void onRemovePage() override;
    void initTableView(Kind kind, const qor::Value& list);
    void onPressAward();
    void onPressRecord();
    void onPressClose();
    void onPressExchange(std::size_t index);

    // The goods cell's layout owner; nullptr before it was drawn.
    std::shared_ptr<qorFW::LayoutOwner> goodsCell(std::size_t index) const;

  private:
    struct GoodsCell {
        std::shared_ptr<qorFW::LayoutOwner> owner;
        std::shared_ptr<platform::Node> node;
    };

    void showTab(Kind kind);
    void showGoods(const qor::Value& goods);
    void showRecords(const qor::Value& records);
    std::shared_ptr<platform::TableView> makeTable(platform::Node& container, std::size_t rows,
                                                   double rowHeight);
    std::shared_ptr<platform::TableViewCell> goodsRow(platform::TableView& table, std::size_t row);
    const GoodsCell& buildGoodsCell(std::size_t index);
    std::shared_ptr<platform::TableViewCell> recordRow(platform::TableView& table, std::size_t row);

    qor::Value goods_;
    qor::Value records_;
    std::vector<GoodsCell> goodsCells_;
    double recordWidth_ = 0;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
