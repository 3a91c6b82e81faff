#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The private-room score log: one line per game, the player's own result in its header; a tap
// opens the line with every player's score, closing any other.
class ScoreLogScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "ScoreLogScene";
    static constexpr double kLineHeight = 90;
    static constexpr double kRowHeight = 58;

    ScoreLogScene(std::string pageName, std::string moduleName, qor::Value initParam);

    // The head row of each game, and each game's rows (own rows first), in the same order.
    qor::Value cacheData = qor::Value::table();
    qor::Value sortCacheData = qor::Value::table();

    void onInitView() override;
    void onRemovePage() override;
    void onPressKeyBack() override;
    void onPressBack();

    void showScoreLogList(const qor::Value& results);
    void showScoreLogListView();
    // Opens a closed line (closing the others) or closes an opened one.
    void onPressLine(std::size_t index);
    double lineHeight(std::size_t index) const;
    std::shared_ptr<platform::TableView> list() const { return list_.lock(); }

  private:
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, std::size_t index);
    double listHeight() const;

    std::weak_ptr<platform::TableView> list_;
};

}  // namespace moduleMarvessaLobby
