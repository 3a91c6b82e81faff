#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Value.h"

namespace platform {
class Node;
class TableView;
}  // namespace platform

namespace moduleMarvessaLobby {

// The personal card's backpack: the player's described items as item cards in rows of three
// in a vertical list the size of its container, or "暂无信息" when none is described.
class PersonalInfoBackpack {
  public:
    static constexpr int kRowLength = 3;

    // Builds the grid again in the container from the item list; `coins` shows on item 0.
    void build(const std::shared_ptr<platform::Node>& container, const qor::Value& items,
               const qor::Value& coins);
    // The list takes touches only while the backpack tab is selected.
    void setTouchEnabled(bool enabled);

    // The rows, each a list of up to three items, and their number.
    const qor::Value& itemInfo() const { return itemInfo_; }
    std::int64_t itemInfoNum() const { return itemInfoNum_; }
    std::shared_ptr<platform::TableView> list() const { return list_.lock(); }

  private:
    static std::shared_ptr<platform::Node> makeRow(const qor::Value& row, const qor::Value& coins);
    static std::shared_ptr<platform::Node> makeCard(const qor::Value& item,
                                                    const qor::Value& coins);

    qor::Value itemInfo_ = qor::Value::table();
    std::int64_t itemInfoNum_ = 0;
    std::weak_ptr<platform::TableView> list_;
};

}  // namespace moduleMarvessaLobby
