#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The monkey event's exchange records: one row per past prize exchange with its time, prize,
// order number and, when a top-up failed, the note that the monkeys came back.
class MonkeyActivityRecord : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityRecord";
    static constexpr double kRowWidth = 601;
    static constexpr double kRowHeight = 138;

    MonkeyActivityRecord(std::string pageName, std::string moduleName, qor::Value initParam);

    void onRemovePage() override;
    void onPressConfirm();

    // Fills `node` with a table of the rows, or shows the no-record label for none.
    void initTableView(const std::shared_ptr<platform::Node>& node, const qor::Value& rows);

  private:
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table,
                                                    std::size_t index) const;

    qor::Value rows_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
