#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"

namespace platform {
class Node;
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

class LobbyScene;

// The lobby's game table in the middle band of the lobby view: the game tiles of the main list
// or the room tiles of one game, then the rows of online players. It rebuilds itself whole,
// keeps the scroll position per level, asks for the next page of players when pulled past its
// end and runs every tap. Owned by its LobbyScene; its deferred work holds the view weakly.
class LobbyGameTable : public std::enable_shared_from_this<LobbyGameTable> {
  public:
    explicit LobbyGameTable(std::weak_ptr<LobbyScene> scene);

    // Rebuilds the table at the current level (inGamelist).
    void showGameList();
    // Rebuilds when a page of players waits and the table rests at its bottom end.
    void reShowGameList();
    // The paging line: started (the layer rises) or lowered, or only removed.
    void showLoadPLYListAni(bool start, bool lower);

  private:
    std::shared_ptr<LobbyScene> scene() const;
    bool buildTiles();
    void buildPlayerRows();
    void placeTable();
    void restorePosition(platform::TableView& table);
    void onScroll(platform::TableView& table);
    std::shared_ptr<platform::Node> currentLayer() const;
    void saveOffset();
    // At most 3 rows in the big-picture style, 4 otherwise: the loading line needs no lift.
    bool fewRows() const;
    void startLoadingLine(platform::Node& layer);
    void removeLoadingLine();
    void loadingLineDone();

    // Rows.
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, std::size_t index);
    void fillMainRow(platform::Node& cell, int row);
    void fillBigRow(platform::Node& cell, int row);
    void fillRoomRow(platform::Node& cell, int row);
    void fillPlayerRow(platform::Node& cell, int row);
    void addTile(platform::Node& cell, const qor::Value& tile, int kind, platform::Vec2 at);
    void makeTileTouchable(const std::shared_ptr<platform::Node>& tile, const qor::Value& tag);
    void addRoomHead(platform::Node& cell, const qor::Value& head, platform::Vec2 at);
    void addPlayerCard(platform::Node& cell, const qor::Value& player, int k);
    void showFace(const std::shared_ptr<platform::Node>& head, const qor::Value& guid);

    // Taps.
    void onTileTap(const qor::Value& tag);
    void onRoomTap(const qor::Value& head);
    void onPlayerTap(int position);

    std::weak_ptr<LobbyScene> scene_;
    std::weak_ptr<platform::TableView> table_;
    qor::Value tiles_;
    bool roomLevel_ = false;
    bool isPressBtn_ = false;
    // Set while a new table is filled: its resting at the top is not a position to keep.
    bool filling_ = false;
    double lift_ = 0;
    std::weak_ptr<platform::Node> loadLine_;
    std::weak_ptr<platform::Node> loadAni_;
};

}  // namespace moduleMarvessaLobby
