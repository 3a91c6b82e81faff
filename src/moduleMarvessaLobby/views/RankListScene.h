#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The rank list popup: the rich list and the level list of the lobby server, each row with the
// player's round face; a tap on a row opens that player's card.
class RankListScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "RankListScene";
    static constexpr double kRowHeight = 92;
    static constexpr const char* kAvatarMask = "images/TongYong/pi_avatar_mask.png";

    RankListScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onDidLoadFromCCB() override;
    // The kept list of the type drawn at once, else asked for under the wait mask.
    void selectTab(std::int64_t type);
    void drawList(std::int64_t type);
    void onPressClose();

    // The rank type shown.
    std::int64_t status = 0;

  private:
    struct Row {
        std::shared_ptr<qorFW::LayoutOwner> owner;
        qor::Value data;
        platform::Vec2 touchStart;
    };

    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, std::size_t index);
    void fillRow(Row& row);
    void drawAvatar(const Row& row);
    void onRowTouch(std::size_t slot, platform::TouchPhase phase, const platform::Vec2& world);

    qor::Value shown_;
    std::vector<Row> rows_;
};

}  // namespace moduleMarvessaLobby
