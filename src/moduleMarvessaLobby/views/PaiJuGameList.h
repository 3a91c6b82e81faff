#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/Value.h"

namespace platform {
class Node;
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The creation page's game picker list: rows of three tiles over the private-room servers, one
// slot always left "coming soon". A tile touched down shows a highlight behind it; released
// inside, it hands its server on. Held by std::shared_ptr: the list's callbacks hold it weakly.
class PaiJuGameList : public std::enable_shared_from_this<PaiJuGameList> {
  public:
    static constexpr double kRowHeight = 160;
    static constexpr double kTileWidth = 306;
    static constexpr double kTileHeight = 136;

    using Chosen = std::function<void(const qor::Value& server)>;

    PaiJuGameList(qor::Value servers, Chosen chosen);

    // Builds the list in the area, in place of one built before.
    void show(const std::shared_ptr<platform::Node>& area);
    std::shared_ptr<platform::TableView> table() const { return table_.lock(); }

  private:
    std::shared_ptr<platform::TableViewCell> rowAt(std::size_t row, double width);
    std::shared_ptr<platform::Node> tile(std::int64_t server) const;
    std::shared_ptr<platform::Node> comingSoon() const;

    qor::Value servers_;
    Chosen chosen_;
    std::weak_ptr<platform::TableView> table_;
};

}  // namespace moduleMarvessaLobby
