/*
 * Fills the lobby with one table: game tiles or the rooms of a game on top, and rows of online
 * players below. showGameList is the entry point; it collects the tiles, then the player rows, and
 * then creates the table, whose row count is the sum of both. gBaseLogic->inGamelist selects the
 * level, and roomLevel_ remembers it for the layers, cells and scroll slots. onScroll requests
 * further players when the end is pulled far enough and rebuilds the table once it rests there.
 * Taps save the scroll position first, so that the next build can return to it.
 */
#include "moduleMarvessaLobby/views/LobbyGameTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "buildGlobals/Distributions.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/LobbySceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/LobbyTableContent.h"
#include "platform/actions/Actions.h"
#include "platform/core/Json.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/LayoutOwner.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/RecordText.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
namespace table = lobbyTable;

constexpr double kRowWidth = 640;
// The distance the table's end must be pulled up past the view's bottom before onScroll asks for
// more players.
constexpr double kPageRequestPull = 120;
constexpr double kRebuildAtRest = 0.2;
// A delay just long enough for the touch handler to return before the tiles are rebuilt.
constexpr double kNextFrame = 0.0001;
constexpr double kLoadLineTime = 13.5;
constexpr double kLoadLineAfter = 0.2;
constexpr double kLift = 40;
constexpr const char* kLoadText = "正在为您加载玩家列表,请稍候...";
constexpr std::int64_t kForestGame = 108;
constexpr std::int64_t kFishingGame = 115;
// Asked after the lobby's buttons, which swallow what they take, and after the table itself.
constexpr int kTileTouchPriority = platform::Control::kTouchPriority + 1;
// The kind decides the space of a tile: main and big are 316 by 280, small is 316 by 140 and half
// is 156 by 140. Two small tiles stacked are thus as high as one main tile, and two half tiles
// side by side fill about one small one.
constexpr int kMainTile = 0;
constexpr int kSmallTile = 1;
constexpr int kHalfTile = 2;
constexpr int kBigTile = 3;

std::shared_ptr<LobbyLogic> lobby() {
    return lobbyLogic();
}

const app::Distributions* flags() {
    return gBaseLogic && gBaseLogic->KDPluginManager ? &gBaseLogic->KDPluginManager->distributions
                                                     : nullptr;
}

bool review() {
    return flags() != nullptr && flags()->isSet("ios_review");
}

bool bigPicStyle() {
    return flags() != nullptr && flags()->isSet("lobbyBigPicStyle");
}

double num(const Value& v) {
    return v.toNumber().asNumber();
}

// The result refers to one static value that the next call overwrites, so a caller takes its own
// Value before asking for another name. A missing table is created here on first use.
qor::Value& offsetSlots(const char* name) {
    static Value none;
    const auto logic = lobby();
    if (!logic) {
        return none;
    }
    if (!logic->lobbyPlyDataConfig[name].value().isTable()) {
        logic->lobbyPlyDataConfig[name] = Value::table();
    }
    none = logic->lobbyPlyDataConfig[name];
    return none;
}

// Both conditions are needed: fillRoomRow draws such a tile as a plain picture and opens its tag,
// while other tiles become room heads.
bool isExtra(const Value& tile) {
    return tile.has(Value("roomIndex")) && num(tile["roomIndex"]) >= table::kFirstExtraRoomIndex &&
           tile.has(Value("tag"));
}

bool isFreeOrActivity(const Value& tile) {
    const Value id = tile["game_id"].toNumber();
    return id == Value(table::kFreeCoinTile) || id == Value(table::kActivityTile);
}

std::shared_ptr<platform::Sprite> picture(const std::string& file, platform::Size size) {
    auto sprite = platform::Sprite::create(file);
    sprite->setAnchorPoint({0, 0});
    // A picture that did not load has no width. The given size then keeps the tile's area, so it
    // can still be touched and can take a later picture.
    if (sprite->contentSize().width <= 0) {
        sprite->setContentSize(size);
    }
    return sprite;
}

// Replaces the sprite's picture by a local file or a fetched address; the sprite is held weakly.
void showImage(const std::shared_ptr<platform::Sprite>& sprite, const std::string& file,
               const std::string& address) {
    // A local file wins over the address. KeepDisplayed holds the size on screen, so the new
    // picture does not disturb the row.
    if (!file.empty() && platform::Files::shared().fileExists(file)) {
        sprite->setTexture(file, platform::PictureSize::KeepDisplayed);
        return;
    }
    qorFW::fetchPicture(sprite, address);
}

// A touch rule on a node: the start, the farthest vertical distance and the end decide.
void onTap(const std::shared_ptr<platform::Node>& node, bool roomRule,
           std::function<void()> touched, std::function<void()> tapped) {
    struct Track {
        double startY = 0;
        double farthest = 0;
    };
    // The start and the farthest point have to survive from one touch phase to the next, so they
    // live in a shared object that the handler keeps.
    auto track = std::make_shared<Track>();
    // The node stores the handler, so a strong reference to the node inside it would keep the node
    // alive for good.
    const std::weak_ptr<platform::Node> weak = node;
    node->setTouchHandler(
        [track, roomRule, touched, tapped, weak](platform::TouchPhase phase,
                                                 const platform::Vec2& at) {
            // This runs on each phase and before the tap is decided. A tile uses it to clear the
            // pressed mark, which onTileTap then sets again if the touch turns out to be a tap.
            if (touched) {
                touched();
            }
            if (phase == platform::TouchPhase::Began) {
                track->startY = at.y;
                track->farthest = at.y;
                return true;
            }
            if (phase == platform::TouchPhase::Moved) {
                // Distances are compared without their sign. From a start at 100, a move to 130
                // and back to 90 leaves 130 as the farthest point, so the tile rule learns of a
                // drag even when the finger returns.
                if (std::abs(at.y - track->startY) > std::abs(track->farthest - track->startY)) {
                    track->farthest = at.y;
                }
                return true;
            }
            if (phase == platform::TouchPhase::Ended) {
                const bool tap = roomRule ? table::isRoomTap(track->startY, at.y)
                                          : table::isTileTap(track->startY, track->farthest, at.y);
                if (tap && weak.lock()) {
                    tapped();
                }
            }
            return true;
        },
        {kTileTouchPriority, false});
}

std::string nicknameOf(const Value& player) {
    const std::string guid = qorFW::tostring64(player["ply_guid_"]);
    const Value hidden = flags() != nullptr ? flags()->list("plyFliterUids") : Value();
    for (std::int64_t i = 1; i <= hidden.length(); ++i) {
        if (hidden[i].toText() == guid) {
            return "***";
        }
    }
    std::string name = player["ply_nickname_"].toText();
    // The cut counts characters and not bytes, so a name of nine Chinese characters keeps its
    // first seven whole. The symbol test follows the cut; a symbol after the seventh character is
    // already gone and does not blank the name.
    if (qorFW::UTF8::length(name) > 7) {
        name = qorFW::UTF8::sub(name, 1, 7);
    }
    if (name.find("⭕") != std::string::npos || name.find("☀") != std::string::npos) {
        return {};
    }
    return name;
}

}  // namespace

LobbyGameTable::LobbyGameTable(std::weak_ptr<LobbyScene> scene) : scene_(std::move(scene)) {}

std::shared_ptr<LobbyScene> LobbyGameTable::scene() const {
    return scene_.lock();
}

void LobbyGameTable::showGameList() {
    const auto view = scene();
    if (!view || !gBaseLogic) {
        return;
    }
    showLoadPLYListAni(false, false);
    if (view->rootNode) {
        // A build that is about to happen makes the delayed one from onScroll needless, so its
        // timer is dropped.
        view->rootNode->unschedule(view->tableScrollTimer);
    }
    view->tableScrollTimer = 0;
    // False means that buildTiles has already run a complete build of the main list by calling
    // this method again. Going on would build the table a second time.
    if (!buildTiles()) {
        return;
    }
    // The player rows have to be counted before the table is placed, because filling it reads
    // gameLineNum and plyLineNum.
    buildPlayerRows();
    placeTable();
    if (const auto logic = lobby()) {
        // The flag works the other way round from its name: true allows the next page request, and
        // onScroll sets it to false while one is under way.
        logic->lobbyPlyDataConfig["isLoading"] = true;
    }
}

bool LobbyGameTable::buildTiles() {
    const auto view = scene();
    const auto logic = lobby();
    view->plyData = Value::table();
    if (const auto ctrl = std::dynamic_pointer_cast<LobbySceneCtrller>(view->ctrller.lock())) {
        ctrl->plyGuidData = Value::table();
    }
    // The value -1 stands for the main list; another value is the id of the game whose rooms are
    // shown.
    const int level = gBaseLogic->inGamelist;
    roomLevel_ = level != -1;
    if (!roomLevel_) {
        table::MainListFlags mainFlags;
        mainFlags.review = review();
        mainFlags.bigPicStyle = bigPicStyle();
        if (const auto* f = flags()) {
            mainFlags.onlineFilter = f->list("onlineGameIdFilter");
            mainFlags.reviewFilter = f->list("iosreviewGameIdFilter");
        }
        const Value catalogue =
            qor::miniGameManager ? qor::miniGameManager->miniGameCfg : Value::table();
        Value push = logic ? logic->getMainPushGameID : Value();
        // The list may choose a pushed game when none is set. The choice is then stored in the
        // lobby and in the distributions, so later builds keep the same main tile.
        const bool unset = push.isNil();
        const table::Tiles tiles = table::mainList(catalogue, mainFlags, push);
        if (unset && logic && !push.isNil()) {
            logic->getMainPushGameID = push;
            gBaseLogic->KDPluginManager->distributions.set("mainPushGameID", push);
        }
        tiles_ = tiles.list;
        view->gameLineNum = tiles.rows;
        view->showLevelHeader();
        return true;
    }
    const Value servers = logic ? logic->game_server_datas.get(Value(level)) : Value();
    const table::Tiles tiles = table::roomLevel(
        level, servers, logic ? Value(logic->getGameModuleByGameid(level)) : Value(), review());
    if (servers.length() == 0) {
        // A lobby page still being built shows its popups once it is the running scene.
        if (view->rootNode) {
            view->rootNode->scheduleOnce(
                [](double) {
                    if (const auto logic = lobby()) {
                        logic->showLobbyCommonPopup(Value::record(
                            {{"msg", "正在获取游戏配置，请稍后再试！"}, {"popupType", 1}}));
                    }
                },
                0);
        }
        // Without servers the view returns to the main list. The level is reset before
        // showGameList is called, so the nested call takes the main branch above and cannot come
        // back here. The message waits for the timer.
        gBaseLogic->inGamelist = -1;
        view->showLevelHeader();
        showGameList();
        return false;
    }
    tiles_ = tiles.list;
    view->gameLineNum = tiles.rows;
    view->showLevelHeader();
    return true;
}

void LobbyGameTable::buildPlayerRows() {
    const auto view = scene();
    // The count is cleared before the review check, so a build in review mode has no player rows,
    // even if the build before it had some.
    view->plyLineNum = 0;
    if (review()) {
        return;
    }
    const auto logic = lobby();
    const table::PlayerRows rows = table::playerRows(logic ? logic->playerList : Value());
    view->plyData = rows.rows;
    view->plyLineNum = rows.count;
    if (const auto ctrl = std::dynamic_pointer_cast<LobbySceneCtrller>(view->ctrller.lock())) {
        // These ids give addPlayerCard the position of a player, which onPlayerTap later uses as
        // an index into playerList. The two lists must therefore keep the same order.
        ctrl->plyGuidData = rows.guids;
    }
}

void LobbyGameTable::placeTable() {
    const auto view = scene();
    const auto up = view->member("sptBgUp");
    const auto down = view->member("sptBgDown");
    const auto game = view->member("layerGameShow");
    const auto room = view->member("layerRoomShow");
    if (!game || !room) {
        return;
    }
    const double upH = up ? up->contentSize().height * up->scaleY() : 0;
    const double downH = down ? down->contentSize().height * down->scaleY() : 0;
    // The table fills the height between the two bars, with their scale counted in. With a window
    // 1136 high, 150 at the top and 100 at the bottom, the band is 886 high and starts at y 100.
    const double band = platform::Director::shared().winSize().height - upH - downH;
    const auto shown = roomLevel_ ? room : game;
    const auto hidden = roomLevel_ ? game : room;
    hidden->setVisible(false);
    // The other level's layer is emptied as well as hidden, so its old table does not linger
    // beneath the new one.
    hidden->removeAllChildren();
    shown->setVisible(true);
    shown->setPosition(shown->position().x, downH);
    shown->setContentSize({shown->contentSize().width, band});
    shown->removeAllChildren();
    // The position set above has already undone a raise for the loading line. A lift kept from
    // before would later move the layer down too far.
    lift_ = 0;

    platform::TableViewDataSource source;
    const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        const auto view = self ? self->scene() : nullptr;
        return view ? static_cast<std::size_t>(view->gameLineNum + view->plyLineNum) : 0;
    };
    source.cellSize = [weak](platform::TableView&, std::size_t index) {
        const auto self = weak.lock();
        const auto view = self ? self->scene() : nullptr;
        if (!view) {
            return platform::Size{kRowWidth, 0};
        }
        // The sizes are worked out from the present state on each request, so they agree with the
        // tiles and the row count of the latest build.
        table::RowSizing sizing{self->roomLevel_, bigPicStyle(), review(), view->gameLineNum,
                                self->tiles_};
        return platform::Size{kRowWidth, table::rowHeight(sizing, static_cast<int>(index))};
    };
    source.cellAt = [weak](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        return self ? self->cellAt(table, index) : platform::TableViewCell::create();
    };
    auto tableView = platform::TableView::create(std::move(source), shown->contentSize());
    tableView->setScrollHandler([weak](platform::ScrollView& scroll) {
        if (const auto self = weak.lock()) {
            self->onScroll(static_cast<platform::TableView&>(scroll));
        }
    });
    table_ = tableView;
    view->tableView = tableView;
    shown->addChild(tableView);
    // Filling rests the table at its top, which is the bottom end when every row fits; saving
    // that would count the rows added since the last build twice in the restored position.
    filling_ = true;
    tableView->reloadData();
    filling_ = false;
    restorePosition(*tableView);
}

// Keeps the same rows in view when the table grows at its end. Suppose the top was at offset -200
// and the player had scrolled to 0. With 300 more in height the top is at -500, the difference is
// -300, and the table is set to -300, which shows the rows seen before. On the first build both
// slots are filled with the top, so the difference is 0.
void LobbyGameTable::restorePosition(platform::TableView& tableView) {
    const int slot = roomLevel_ ? 2 : 1;
    Value offsets = offsetSlots("offSetY");
    Value olds = offsetSlots("oldOffSetY");
    const double top = tableView.contentOffset().y;
    if (offsets[slot].isNil()) {
        offsets[slot] = top;
    }
    if (olds[slot].isNil()) {
        olds[slot] = top;
    }
    const double d = top - num(olds[slot]);
    olds[slot] = top;
    tableView.setContentOffset({0, num(offsets[slot]) + d});
    // The slot goes back to the top after use. A rebuild without a new saveOffset therefore starts
    // at the top, because the old top cancels out in the sum above.
    offsets[slot] = top;
}

void LobbyGameTable::saveOffset() {
    const auto tableView = table_.lock();
    if (!tableView) {
        return;
    }
    Value offsets = offsetSlots("offSetY");
    // The main list and the room level have separate slots, so visiting the rooms of a game does
    // not lose the place in the main list.
    offsets[roomLevel_ ? 2 : 1] = tableView->contentOffset().y;
}

void LobbyGameTable::onScroll(platform::TableView& tableView) {
    const auto logic = lobby();
    const auto view = scene();
    if (!logic || !view || !gBaseLogic) {
        return;
    }
    const double offset = tableView.contentOffset().y;
    const Value loading = logic->lobbyPlyDataConfig["isLoading"];
    if (offset >= kPageRequestPull && loading != Value(false) && logic->playerList.length() > 0 &&
        !review()) {
        gBaseLogic->ifDownLoadList = 0;
        // Scrolling reports many times during one pull. Setting the flag here keeps the later
        // reports from sending the same request again.
        logic->lobbyPlyDataConfig["isLoading"] = false;
        showLoadPLYListAni(true, false);
        logic->pt_cl_get_online_rank_list_mj_req(logic->lobbyPlyDataConfig);
    }
    // The end rests at 0 when the rows are higher than the view. When they all fit, it rests at
    // the difference: a view of 800 with rows of 500 gives 300. The comparison below allows for
    // rounding.
    const double bottom =
        std::max(0.0, tableView.viewSize().height - tableView.containerSize().height);
    if (std::abs(offset - bottom) < 1e-6) {
        gBaseLogic->ifShowLoadAni = 1;
        // A tap has already saved its own offset, and while the table is being filled the offset
        // is not one the player chose, so neither may be overwritten here.
        if (!isPressBtn_ && !filling_) {
            saveOffset();
        }
        if (view->rootNode) {
            // Each report at the end restarts the timer, so the rebuild waits until no more
            // reports have come for 0.2 seconds.
            view->rootNode->unschedule(view->tableScrollTimer);
            const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
            view->tableScrollTimer = view->rootNode->scheduleOnce(
                [weak](double) {
                    const auto self = weak.lock();
                    const auto v = self ? self->scene() : nullptr;
                    if (v) {
                        v->tableScrollTimer = 0;
                        self->reShowGameList();
                    }
                },
                kRebuildAtRest);
        }
    } else if (offset < 0) {
        gBaseLogic->ifShowLoadAni = 0;
        // Scrolling back from the end takes the loading line away and lowers the raised layer,
        // even though the request may still be under way.
        if (!loadLine_.expired()) {
            showLoadPLYListAni(false, true);
        }
    } else {
        gBaseLogic->ifShowLoadAni = 0;
    }
}

void LobbyGameTable::reShowGameList() {
    // Two things must hold: the table rests at its end, and a new page has arrived. With just one
    // of them the table stays as it is.
    if (!gBaseLogic || gBaseLogic->ifShowLoadAni != 1 || gBaseLogic->ifDownLoadList != 1) {
        return;
    }
    showGameList();
    // The marks are cleared after the build, because filling can itself report the end and set
    // ifShowLoadAni again. The check scheduled by that report then finds 0 and does not rebuild
    // once more.
    gBaseLogic->ifShowLoadAni = 0;
    gBaseLogic->ifDownLoadList = 0;
}

// The layer follows roomLevel_, which changes only inside buildTiles. At the start of showGameList
// this is therefore still the layer of the level being left.
std::shared_ptr<platform::Node> LobbyGameTable::currentLayer() const {
    const auto view = scene();
    return view ? view->member(roomLevel_ ? "layerRoomShow" : "layerGameShow") : nullptr;
}

void LobbyGameTable::removeLoadingLine() {
    if (const auto line = loadLine_.lock()) {
        line->removeFromParent();
    }
    if (const auto ani = loadAni_.lock()) {
        ani->stopAllActions();
        ani->removeFromParent();
    }
    loadLine_.reset();
    loadAni_.reset();
}

void LobbyGameTable::showLoadPLYListAni(bool start, bool lower) {
    const auto layer = currentLayer();
    if (!scene() || !layer) {
        return;
    }
    // The old line is removed in each case, so two lines never stand together. With both arguments
    // false this is the whole effect, and the layer keeps its height until placeTable sets it.
    removeLoadingLine();
    if (start) {
        startLoadingLine(*layer);
        // A short table has room for the line inside the layer and needs no lift; a longer one
        // rises by 40 to open a strip beneath it. The amount is kept so that lowering undoes
        // exactly this move.
        const double lift = fewRows() ? 0 : kLift;
        layer->setPosition(layer->position().x, layer->position().y + lift);
        lift_ = lift;
    }
    if (lower) {
        layer->runAction(platform::actions::moveBy(0.1, {0, -lift_}));
        // With the lift back at 0, a second request to lower the layer moves it by nothing.
        lift_ = 0;
    }
}

bool LobbyGameTable::fewRows() const {
    const auto view = scene();
    const int rows = view ? view->plyLineNum + view->gameLineNum : 0;
    // The limit is lower for big pictures, because each of those rows is higher.
    return bigPicStyle() ? rows <= 3 : rows <= 4;
}

void LobbyGameTable::startLoadingLine(platform::Node& layer) {
    // With few rows the text starts 30 above the layer's bottom edge. Otherwise it starts 10 below
    // that edge, in the strip that the lift of 40 opens.
    const double y0 = fewRows() ? 30 : -10;
    auto text = platform::Label::create(kLoadText, "Arial", 21);
    text->setColor({75, 75, 75});
    text->setAnchorPoint({0, 1});
    text->setPosition(200, y0);
    auto ani = platform::Sprite::create();
    ani->setPosition(170, y0);
    ani->setScale(0.4);
    ani->setColor({75, 75, 75});
    loadLine_ = text;
    loadAni_ = ani;
    layer.addChild(text);
    layer.addChild(ani);
    const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
    // The line runs out after 13.5 + 0.2 = 13.7 seconds. The weak reference lets the table object
    // go before then.
    text->scheduleOnce(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->loadingLineDone();
            }
        },
        kLoadLineTime + kLoadLineAfter);
}

// The paging line ran out: a page that arrived meanwhile starts it again, without a second lift;
// else the request failed and the raised layer goes down again, at a room level too.
void LobbyGameTable::loadingLineDone() {
    removeLoadingLine();
    const auto layer = currentLayer();
    // The new line starts without touching lift_, so the layer's present raise is still on record
    // for a later lowering.
    if (gBaseLogic && gBaseLogic->ifDownLoadList == 1) {
        if (layer) {
            startLoadingLine(*layer);
        }
        return;
    }
    if (layer) {
        layer->runAction(platform::actions::moveBy(0.5, {0, -lift_}));
    }
    lift_ = 0;
    qorFW::onBlockUIFail();
}

// ---- rows -------------------------------------------------------------------------------------

std::shared_ptr<platform::TableViewCell> LobbyGameTable::cellAt(platform::TableView& tableView,
                                                                std::size_t index) {
    auto cell = tableView.dequeueCell();
    if (cell) {
        // A used cell may have held another sort of row, such as players where tiles are now due,
        // so it is emptied instead of updated.
        cell->removeAllChildren();
    } else {
        cell = platform::TableViewCell::create();
    }
    const auto view = scene();
    if (!view) {
        return cell;
    }
    const int row = static_cast<int>(index);
    // Tile rows come first. With three of them, table row 4 is player row 1, counted from 0.
    if (row >= view->gameLineNum) {
        fillPlayerRow(*cell, row - view->gameLineNum);
    } else if (roomLevel_) {
        fillRoomRow(*cell, row);
    } else if (bigPicStyle()) {
        fillBigRow(*cell, row);
    } else {
        fillMainRow(*cell, row);
    }
    return cell;
}

void LobbyGameTable::fillMainRow(platform::Node& cell, int row) {
    const std::int64_t n = tiles_.length();
    const auto logic = lobby();
    const Value push = logic ? logic->getMainPushGameID : Value();
    if (row == 0) {
        // Without the pushed game in the list, the first entry takes the main tile.
        std::int64_t mainIndex = 1;
        for (std::int64_t i = 1; i <= n; ++i) {
            // Both ids are turned into numbers before they are compared, so an id held as text
            // still matches.
            if (Value(tiles_[i]["game_id"]).toNumber() == push.toNumber()) {
                mainIndex = i;
                break;
            }
        }
        if (n >= 1) {
            addTile(cell, tiles_[mainIndex], kMainTile, {3, -3});
        }
        // With three entries or more than four, the second and third stand one above the other
        // beside the main tile, at y 140 and y 0.
        if (n > 4 || n == 3) {
            addTile(cell, tiles_[2], kSmallTile, {322, 140});
            addTile(cell, tiles_[3], kSmallTile, {322, 0});
        } else if (n == 4) {
            // Four entries fit into one row: the second goes on top, and below it the third and
            // fourth share the width as half tiles when they are the free-coin and activity
            // entries. For k = 1 and 2 this gives x 325 and 485.
            for (int k = 0; k < 3; ++k) {
                const Value tile = tiles_[k + 2];
                if (isFreeOrActivity(tile)) {
                    addTile(cell, tile, kHalfTile, {325.0 + (k - 1) * 160.0, 0});
                } else {
                    addTile(cell, tile, kSmallTile, {322, (1.0 - k) * 140.0});
                }
            }
        }
        return;
    }
    // The first row uses entries 1 to 3, so row 1 starts at entry 4 and row 2 at entry 6. For six
    // entries, row 1 holds entry 4 as a small tile, the free-coin entry 5 as a half tile at 325,
    // and entry 6 at 485 through the check after the loop.
    const std::int64_t first = 2 * row + 2;
    for (std::int64_t p = first; p <= first + 1 && p <= n; ++p) {
        const Value tile = tiles_[p];
        if (n % 2 == 0 && isFreeOrActivity(tile)) {
            addTile(cell, tile, kHalfTile,
                    {tile["game_id"].toNumber() == Value(table::kFreeCoinTile) ? 325.0 : 485.0, 0});
        } else {
            addTile(cell, tile, kSmallTile, {p == first ? 3.0 : 323.0, 0});
        }
    }
    // The activity tile, last of an even list, is the second half tile of the last row; in
    // review mode no extra tiles follow and the last entry has no place.
    if (n % 2 == 0 && first + 1 == n - 1 && isFreeOrActivity(tiles_[n])) {
        addTile(cell, tiles_[n], kHalfTile, {485, 0});
    }
}

void LobbyGameTable::fillBigRow(platform::Node& cell, int row) {
    const std::int64_t n = tiles_.length();
    const std::int64_t first = 2 * row + 1;
    // Rows hold two big tiles, but the last row of an odd list takes up to three entries. For five
    // entries in two rows that is 3, 4 and 5: entry 3 stays big, and the two extra tiles share the
    // right half, entry 4 at y 0 and entry 5 at y 140.
    const bool lastOdd = n % 2 == 1 && row == scene()->gameLineNum - 1;
    const std::int64_t last = lastOdd ? std::min(first + 2, n) : std::min(first + 1, n);
    for (std::int64_t p = first; p <= last; ++p) {
        const Value tile = tiles_[p];
        const auto k = static_cast<double>(p - first);
        if (lastOdd && isFreeOrActivity(tile)) {
            addTile(cell, tile, kSmallTile, {322, (k - 1) * 140});
        } else {
            addTile(cell, tile, kBigTile, {k * 320 + 3, 0});
        }
    }
}

void LobbyGameTable::addTile(platform::Node& cell, const Value& tile, int kind, platform::Vec2 at) {
    const bool extra = isFreeOrActivity(tile);
    std::shared_ptr<platform::Sprite> sprite;
    // Half tiles, and the free-coin and activity tiles of the big kind, load adPic directly as a
    // local picture. The others start with a stock picture that showImage may replace, so the
    // place is filled while an address is being fetched.
    if (kind == kHalfTile || (kind == kBigTile && extra)) {
        sprite = picture(qorFW::fieldText(tile["adPic"]), {156, 140});
    } else if (kind == kMainTile || kind == kBigTile) {
        sprite = picture("images/DaTing/MainPushGame.png", {316, 280});
        showImage(sprite, qorFW::fieldText(tile["recommendPicFile"]),
                  qorFW::fieldText(tile["recommendPic"]));
    } else {
        sprite = picture("images/DaTing/SubGame.png", {316, 140});
        if (extra) {
            showImage(sprite, qorFW::fieldText(tile["adPic"]), {});
        } else {
            showImage(sprite, qorFW::fieldText(tile["adPicFile"]), qorFW::fieldText(tile["adPic"]));
        }
    }
    sprite->setPosition(at.x, at.y);
    const Value tag = tile["game_id"];
    sprite->setName("tile_" + tag.toText());
    makeTileTouchable(sprite, tag);
    cell.addChild(sprite);
}

// A tile's touch goes by the tile rule: a drag lets the press go, a tap opens the tag's entry.
void LobbyGameTable::makeTileTouchable(const std::shared_ptr<platform::Node>& tile,
                                       const Value& tag) {
    const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
    onTap(
        tile, false,
        [weak] {
            // A new touch clears the mark left by an earlier tap, so onScroll may save the offset
            // again.
            if (const auto self = weak.lock()) {
                self->isPressBtn_ = false;
            }
        },
        [weak, tag] {
            if (const auto self = weak.lock()) {
                self->onTileTap(tag);
            }
        });
}

void LobbyGameTable::fillRoomRow(platform::Node& cell, int row) {
    int extras = 0;
    int heads = 0;
    for (std::int64_t i = 1; i <= tiles_.length(); ++i) {
        const Value tile = tiles_[i];
        // The list's line numbers count from 1 and the rows from 0. The whole list is searched, so
        // the tiles of a line need not stand together in it.
        if (tile["lineNum"].toNumber() != Value(row + 1)) {
            continue;
        }
        if (isExtra(tile)) {
            auto sprite = picture(tile["icon"].toText(), {316, 140});
            // Extras and heads have counters of their own. Two extras stand at x 3 and 319, while
            // heads start at 0 and then use 320.
            sprite->setPosition(extras * 316.0 + 3, 0);
            ++extras;
            makeTileTouchable(sprite, tile["tag"]);
            cell.addChild(sprite);
            continue;
        }
        addRoomHead(cell, tile, {heads == 0 ? 0.0 : 320.0, -4});
        ++heads;
    }
}

void LobbyGameTable::addRoomHead(platform::Node& cell, const Value& head, platform::Vec2 at) {
    const Value game = head["game_id_"].toNumber();
    // Games 10 and 11 take the layout number from roomSelect, the others from gametype. A gametype
    // of 2 leads to "interfaces/RoomSelect_2.ccbi".
    const bool selects = game == Value(10) || game == Value(11);
    const std::string layout = "interfaces/RoomSelect_" +
                               (selects ? head["roomSelect"] : head["gametype"]).toText() + ".ccbi";
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    const auto node = qorFW::loadLayoutFile(layout, owner);
    if (!node) {
        qorFW::echoInfo("LobbyScene: the room layout %s is missing, its room is left out", layout);
        return;
    }
    node->setPosition(at.x, at.y);
    if (const auto pic = owner->memberAs<platform::Sprite>("sptRoomPic")) {
        // Take lets the new picture set the size, which would leave nothing to touch if the file
        // is missing. The size noted here is then put back.
        const platform::Size size = pic->contentSize();
        pic->setTexture("images/DaTing/room_pic_" + game.toText() + "_" +
                            head["localRoomIndex"].toText() + ".png",
                        platform::PictureSize::Take);
        if (pic->contentSize().width <= 0) {
            pic->setContentSize(size);
        }
        const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
        // Rooms use the room rule, which looks at the start and the end of the touch but not at
        // the farthest point. The handler carries the room's record with it, because the cell may
        // be reused.
        onTap(pic, true, nullptr, [weak, head] {
            if (const auto self = weak.lock()) {
                self->onRoomTap(head);
            }
        });
    }
    if (const auto money = owner->memberAs<platform::Label>("lblMoney")) {
        money->setString(LobbyLogic::GetMoneyShortString(head["min_money_"], 1).toText());
    }
    const bool fishing = game == Value(kFishingGame);
    // The bet part is shown for one game and hidden for the others, and the bet text is written
    // only where it is visible.
    if (const auto bet = owner->member("nd_bet")) {
        bet->setVisible(fishing);
    }
    if (const auto bet = owner->memberAs<platform::Label>("lblBet"); bet && fishing) {
        bet->setString(head["base_bet_"].toText());
    }
    cell.addChild(node);
}

void LobbyGameTable::fillPlayerRow(platform::Node& cell, int row) {
    const auto view = scene();
    const Value players = view->plyData[row + 1];
    for (std::int64_t k = 1; k <= players.length(); ++k) {
        addPlayerCard(cell, players[k], static_cast<int>(k));
    }
}

void LobbyGameTable::addPlayerCard(platform::Node& cell, const Value& player, int k) {
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    const auto node = qorFW::loadLayoutFile("interfaces/PlayersShow.ccbi", owner);
    if (!node) {
        return;
    }
    node->setAnchorPoint({0, 0});
    node->setPosition((k - 1) * 162.0 + 3, 0);
    node->setScale(0.93);
    const auto view = scene();
    const auto ctrl = std::dynamic_pointer_cast<LobbySceneCtrller>(view->ctrller.lock());
    const Value guids = ctrl ? ctrl->plyGuidData : Value();
    // A player who is not found keeps position 0, and onPlayerTap ignores a position that has no
    // player table. If an id occurs twice, the last place counts, because the search does not
    // stop.
    int position = 0;
    for (std::int64_t i = 1; i <= guids.length(); ++i) {
        if (guids[i] == player["ply_guid_"]) {
            position = static_cast<int>(i);
        }
    }
    if (const auto head = owner->memberAs<platform::Sprite>("spt_defaultHeadPic")) {
        head->setTag(position);
        const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
        onTap(head, false, nullptr, [weak, position] {
            if (const auto self = weak.lock()) {
                self->onPlayerTap(position);
            }
        });
        showFace(head, player["ply_guid_"]);
    }
    if (const auto box = owner->memberAs<platform::Sprite>("spt_nicknameBox")) {
        box->setTexture("images/Level/border_userlist_vip_" +
                            std::to_string(LobbyLogic::GetPhotoEdgeIndex(player["level_"])) +
                            ".png",
                        platform::PictureSize::KeepDisplayed);
    }
    if (const auto name = owner->memberAs<platform::Label>("lbl_nickname")) {
        name->setString(nicknameOf(player));
    }
    if (const auto level = owner->memberAs<platform::Label>("lbl_levelNum")) {
        level->setString(player["level_"].toText());
    }
    if (const auto symbol = owner->memberAs<platform::Sprite>("spt_gameSymbol")) {
        symbol->setScale(0.8);
        // The player's record holds the main id of the game, while the icons are listed under the
        // mini game id. The private room has a fixed icon, and a game without an entry leaves the
        // layout's picture in place.
        const Value game = LobbyLogic::getMiniGameIdByMainGameId(player["game_id_"]);
        Value entry = player;
        entry["game_id_"] = game;
        const Value info = qor::miniGameManager ? qor::miniGameManager->getMiniGame(game) : Value();
        if (game.toNumber() == Value(table::kPrivateRoomTile)) {
            symbol->setTexture("images/GameIcon/game_symbol_54.png",
                               platform::PictureSize::KeepDisplayed);
        } else if (info.isTable()) {
            showImage(symbol, qorFW::fieldText(info["miniIconFile"]),
                      qorFW::fieldText(info["miniIcon"]));
        }
    }
    cell.addChild(node);
}

void LobbyGameTable::showFace(const std::shared_ptr<platform::Node>& head, const Value& guid) {
    const auto logic = lobby();
    const auto sprite = std::dynamic_pointer_cast<platform::Sprite>(head);
    if (!logic || !sprite || !gBaseLogic) {
        return;
    }
    if (!logic->plyHeadUrl.isTable()) {
        logic->plyHeadUrl = Value::table();
    }
    const std::string id = qorFW::tostring64(guid);
    const Value known = logic->plyHeadUrl[id];
    const auto show = [](const std::shared_ptr<platform::Sprite>& s, const std::string& face) {
        // The face may be a local path or an address. An existing file is shown as such, and the
        // address is then left empty.
        showImage(s, face, platform::Files::shared().fileExists(face) ? std::string() : face);
    };
    // A text already known for the player is used without a new request, even if it is empty.
    if (known.isText()) {
        show(sprite, known.asText());
        return;
    }
    const std::string url =
        qorFW::supplant(app::URL["USERBATCH"].toText(), {"uids"}, Value::record({{"uids", id}}));
    const std::weak_ptr<platform::Sprite> weak = sprite;
    // The reply can come after the card has gone, so the sprite is held weakly and the lobby is
    // looked up afresh. Cells drop their children on reuse, so a late reply cannot put its face on
    // another player's card.
    gBaseLogic->HTTPGetdata(url, 0, [weak, id, show](const Value& reply) {
        const Value first = reply["list"][1];
        // Nothing is stored for a reply without an entry, so the next time the card is drawn the
        // face is asked for again.
        if (!first.isTable()) {
            return;
        }
        const auto logic = lobby();
        const std::string face = first["face"].toText();
        if (logic && logic->plyHeadUrl.isTable()) {
            logic->plyHeadUrl[id] = face;
        }
        if (const auto s = weak.lock()) {
            show(s, face);
        }
    });
}

// ---- taps -------------------------------------------------------------------------------------

void LobbyGameTable::onTileTap(const Value& tag) {
    // The mark is set so that a later report from onScroll at the table's end does not replace the
    // offset saved on the next line.
    isPressBtn_ = true;
    saveOffset();
    const auto logic = lobby();
    const auto view = scene();
    if (!logic || !view || !gBaseLogic) {
        return;
    }
    // The login check stands before the choice of tile, so no tile opens anything for a player who
    // has not logged in.
    if (!logic->userHasLogined) {
        logic->showLoginTypeLayer();
        return;
    }
    const std::int64_t id = tag.toNumber().asInteger();
    switch (id) {
        case table::kFreeCoinTile:
            logic->showLobbyFreeCoinLayer();
            return;
        case table::kActivityTile:
            logic->showNoticeScene();
            gBaseLogic->addLogEvent(2, "LobbySceneAction", "活动按钮");
            return;
        case table::kPrivateRoomTile:
            logic->showSiRenPaiJuScene();
            return;
        case 108:
        case 10:
        case 11:
        case 114:
        case 115: {
            gBaseLogic->inGamelist = static_cast<int>(id);
            if (view->rootNode) {
                // Dropping the earlier timer means that two quick taps lead to one build, for the
                // game tapped last.
                view->rootNode->unschedule(view->schedulerShowGameList);
                const std::weak_ptr<LobbyGameTable> weak = weak_from_this();
                // The build removes the layer's children, the tapped tile among them, so it waits
                // until the touch has been dealt with.
                view->schedulerShowGameList = view->rootNode->scheduleOnce(
                    [weak](double) {
                        const auto self = weak.lock();
                        const auto v = self ? self->scene() : nullptr;
                        if (v) {
                            v->schedulerShowGameList = 0;
                            self->showGameList();
                        }
                    },
                    kNextFrame);
            }
            return;
        }
        default:
            logic->startMiniGame(tag);
    }
}

void LobbyGameTable::onRoomTap(const Value& head) {
    const auto logic = lobby();
    if (!logic || !gBaseLogic) {
        return;
    }
    if (!logic->userHasLogined) {
        logic->showLoginTypeLayer();
        return;
    }
    const Value record = head["socketConfigList"];
    const Value moneyValue = logic->userData["ply_lobby_data_"]["money_"];
    const double money = num(moneyValue);
    const double minMoney = num(record["min_money_"]);
    const Value gameId = head["game_id_"];
    // The checks run in a fixed order: too little money, then the VIP rule, then too much money.
    // The first one that fails shows its popup and ends the tap.
    if (money < minMoney) {
        const double missing = minMoney - money;
        logic->showRechargePopup(Value::record(
            {{"popupType", 2},
             {"msg", "您还需要" +
                         std::to_string(static_cast<std::int64_t>(std::ceil(missing / 10000))) +
                         "万游戏币才能进入房间"},
             {"gameId", gameId},
             {"needMoney", Value(missing).toNumber()},
             {"minMoney", moneyValue}}));
        return;
    }
    const std::string daysKey = qorFW::tostring64(logic->userData["ply_guid_"]) + "_days";
    // The VIP popup needs all of these at once: game 108, no review mode, a gametype of 0, a VIP
    // level of 0, and a stored value other than 2. The key contains the player's id, so players on
    // one device do not share that value.
    if (gameId.toNumber() == Value(kForestGame) && !review() &&
        Value(record["currGameInfo"]["gametype"]).toNumber() == Value(0) &&
        num(logic->vipData["vipLevel"]) == 0 &&
        platform::Preferences::shared().getInteger(daysKey, 0) != 2) {
        logic->showRechargePopup(Value::record(
            {{"popupType", 7},
             {"msg", "亲，您当前还不是vip用户，还不能进入vip万人场哦！快去充值成为vip吧~"},
             {"gameId", gameId},
             {"needMoney", Value(minMoney - money).toNumber()},
             {"minMoney", moneyValue}}));
        return;
    }
    // An absent or zero maximum means that there is no upper limit, and a player with exactly the
    // maximum still gets in. The popup of kind 8 passes gameId on, which its confirm button uses
    // to start a suitable game.
    if (record["maxMoney"].isSet() && num(record["maxMoney"]) != 0 &&
        num(record["maxMoney"]) < money) {
        logic->showLobbyCommonPopup(Value::record({{"btnConfirmText", "前往"},
                                                   {"msg", "亲，您太富有啦，去高级场玩玩呗~"},
                                                   {"popupType", 8},
                                                   {"gameId", gameId}}));
        return;
    }
    logic->showLoadingScene(Value::record({{"loadType", 2},
                                           {"moduleName", "miniGame"},
                                           {"gameId", gameId},
                                           {"socketConfigList", record}}));
    gBaseLogic->currentState = qorFW::BaseLogic::stateInMiniGame;
}

void LobbyGameTable::onPlayerTap(int position) {
    // The offset is saved before the checks, so it is kept even when the tap leads to the login
    // popup or to nothing.
    saveOffset();
    const auto logic = lobby();
    if (!logic) {
        return;
    }
    const Value player = logic->playerList[position];
    if (!player.isTable()) {
        return;
    }
    if (!logic->userHasLogined) {
        logic->showLoginTypeLayer();
        return;
    }
    Value info = player;
    // The detail page gets the mini game id in place of the main one, and the changed record is
    // also written back to the player list.
    info["game_id_"] = LobbyLogic::getMiniGameIdByMainGameId(player["game_id_"]);
    logic->playerList[position] = info;
    logic->showPersonalInfo(Value::record({{"infoType", 1}, {"infoData", info}}));
}

}  // namespace moduleMarvessaLobby
