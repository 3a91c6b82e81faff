/*
 * Shows grouped score records as a table of header lines, where a tap opens one line to its player
 * rows and closes the others. showScoreLogList puts the groups in sortCacheData and the first
 * record of each, with an isShow flag, in cacheData; the two run in parallel and count from 1,
 * while table cells count from 0. The flag decides both the height from lineHeight and the content
 * from cellAt, so the table must be reloaded after it changes. onPressLine does so and corrects
 * the scroll offset.
 */
#include "moduleMarvessaLobby/views/ScoreLogScene.h"

#include <cstdio>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"
#include "moduleMarvessaLobby/logics/ScoreLogGroups.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/AudioManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr const char* kItemLayout = "interfaces/ScoreLogItem.ccbi";
constexpr const char* kRowBackground = "images/SiRenPaiJu/ScoreLog/select_item_bg.png";
constexpr const char* kItemBackground = "images/SiRenPaiJu/ScoreLog/item_bg.png";
constexpr const char* kWinFont = "images/SiRenPaiJu/ScoreLog/score_win.fnt";
constexpr const char* kLoseFont = "images/SiRenPaiJu/ScoreLog/score_lose.fnt";
// The item id whose count onInitView shows in "jinZuanValue".
constexpr std::int64_t kGoldDiamond = 84;

void setText(const qorFW::LayoutOwner& owner, const char* name, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(name)) {
        label->setString(text);
    }
}

void show(const qorFW::LayoutOwner& owner, const char* name, bool shown) {
    if (const auto node = owner.member(name)) {
        node->setVisible(shown);
    }
}

// Only the first letter of format is looked at: "date" gives year, month and day joined by dots,
// and anything not starting with d gives a time such as 09:07:02, in local time.
std::string formatted(const Value& seconds, const char* format) {
    const platform::LocalTime t =
        platform::Clock::current().localTime(seconds.toNumber().asNumber());
    char text[32];
    if (format[0] == 'd') {
        std::snprintf(text, sizeof text, "%04d.%02d.%02d", t.year, t.month, t.day);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    }
    return text;
}

// Fills the line from the first record of its group. The normal and selected pictures are switched
// as opposites, so exactly one set is visible.
void fillHeader(const qorFW::LayoutOwner& owner, const Value& head, bool opened) {
    setText(owner, "date", formatted(head["time_"], "date"));
    setText(owner, "time", formatted(head["time_"], "time"));
    setText(owner, "gameName", privateRooms::scoreLogGameName(head));
    setText(owner, "roomNum", qorFW::fieldText(head["invite_code_"]));
    setText(owner, "gameType", std::string(privateRooms::scoreLogRoomType(head)));
    const privateRooms::ResultLook look = privateRooms::headResult(head["item_num_"]);
    if (const auto verdict = owner.memberAs<platform::Label>("winOrNot")) {
        verdict->setString(std::string(look.verdict));
        verdict->setColor({look.red, look.green, look.blue});
    }
    if (const auto score = owner.memberAs<platform::LabelBMFont>("score")) {
        score->setFontFile(look.winFont ? kWinFont : kLoseFont);
        score->setString(look.score);
    }
    show(owner, "bg_normal", !opened);
    show(owner, "tishi_normal", !opened);
    show(owner, "bg_select", opened);
    show(owner, "tishi_select", opened);
}

std::shared_ptr<platform::Node> playerRow(const Value& row, double width) {
    auto node = platform::Node::create();
    node->setContentSize({width, ScoreLogScene::kRowHeight});
    auto background = platform::Sprite::create(kRowBackground);
    // Without a picture the sprite has no size of its own, so it is given that of the row.
    if (!background->spriteFrame()) {
        background->setContentSize({width, ScoreLogScene::kRowHeight});
    }
    background->setPosition(width / 2, ScoreLogScene::kRowHeight / 2);
    node->addChild(background);
    auto name = platform::Label::create(qorFW::fieldText(row["ply_nickname_"]), "Helvetica", 28);
    // Name and score are placed at fixed shares of the width: in a row 1000 wide they sit at 370
    // and 650.
    name->setPosition(width * 0.37, ScoreLogScene::kRowHeight / 2);
    node->addChild(name);
    const privateRooms::ResultLook look = privateRooms::rowResult(row["item_num_"]);
    auto score = platform::LabelBMFont::create(look.score, look.winFont ? kWinFont : kLoseFont);
    score->setPosition(width * 0.65, ScoreLogScene::kRowHeight / 2);
    node->addChild(score);
    return node;
}

}  // namespace

ScoreLogScene::ScoreLogScene(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

void ScoreLogScene::onInitView() {
    const auto lobby = lobbyLogic();
    const std::int64_t count = lobby ? lobby->getItemNumBuyItemId(kGoldDiamond) : 0;
    if (const auto label = memberAs<platform::LabelBMFont>("jinZuanValue")) {
        label->setString(privateRooms::tenThousandsFrom(Value(count)));
    }
}

void ScoreLogScene::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void ScoreLogScene::onPressKeyBack() {
    onPressBack();
}

// Opens the other scene without removing this page itself; onRemovePage reports to the lobby when
// the page goes.
void ScoreLogScene::onPressBack() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->showSiRenPaiJuScene("right");
    }
}

void ScoreLogScene::showScoreLogList(const Value& results) {
    const auto lobby = lobbyLogic();
    const std::string own =
        lobby ? qorFW::fieldText(Value(lobby->userData["ply_lobby_data_"]["ply_guid_"]))
              : std::string();
    // Results that aren't a table count as an empty one, which gives a list without lines instead
    // of a failure.
    sortCacheData = privateRooms::groupScoreLog(results.isTable() ? results : Value::table(), own);
    cacheData = Value::table();
    // Every line starts closed, so new results drop whatever was open before.
    for (std::int64_t i = 1; i <= sortCacheData.length(); ++i) {
        Value head = sortCacheData[i][1];
        head["isShow"] = false;
        cacheData.push(head);
    }
    // With list_ reset, showScoreLogListView builds a new table; otherwise it would only reload
    // the old one, and its scroll position would belong to the previous results.
    if (const auto old = list_.lock()) {
        old->removeFromParent();
        list_.reset();
    }
    showScoreLogListView();
}

// An open line is its header plus one row for each record of the group. The first record counts
// too, as it supplies the header and also has a row: four records give kLineHeight + 4 *
// kRowHeight.
double ScoreLogScene::lineHeight(std::size_t index) const {
    const auto i = static_cast<std::int64_t>(index + 1);
    if (!cacheData[i]["isShow"].isTrue()) {
        return kLineHeight;
    }
    return kLineHeight + kRowHeight * static_cast<double>(sortCacheData[i].length());
}

// Must add up the same heights the table gets from cellSize, since onPressLine uses the difference
// between two of these sums as a scroll distance.
double ScoreLogScene::listHeight() const {
    double height = 0;
    for (std::int64_t i = 0; i < cacheData.length(); ++i) {
        height += lineHeight(static_cast<std::size_t>(i));
    }
    return height;
}

void ScoreLogScene::showScoreLogListView() {
    if (const auto table = list_.lock()) {
        table->reloadData();
        return;
    }
    const auto area = member("scoreItemNode");
    if (!area) {
        return;
    }
    // The table lives under this scene's own node, so a strong reference in its callbacks would
    // let the scene keep itself alive. Once the scene is gone, they answer with no cells, a closed
    // line's height or an empty cell.
    const std::weak_ptr<ScoreLogScene> weak = weakSelf<ScoreLogScene>();
    platform::TableViewDataSource source;
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        return self ? static_cast<std::size_t>(self->cacheData.length()) : 0;
    };
    const double width = area->contentSize().width;
    source.cellSize = [weak, width](platform::TableView&, std::size_t index) {
        const auto self = weak.lock();
        return platform::Size{width, self ? self->lineHeight(index) : kLineHeight};
    };
    source.cellAt = [weak](platform::TableView& table, std::size_t index) {
        const auto self = weak.lock();
        return self ? self->cellAt(table, index) : platform::TableViewCell::create();
    };
    auto table = platform::TableView::create(std::move(source), area->contentSize());
    area->addChild(table);
    table->reloadData();
    tableView = table;
    list_ = table;
}

std::shared_ptr<platform::TableViewCell> ScoreLogScene::cellAt(platform::TableView& table,
                                                               std::size_t index) {
    // The dequeued cell isn't used: each call builds a new one, because the number of rows in it
    // depends on whether the line is open.
    table.dequeueCell();
    auto cell = platform::TableViewCell::create();
    const auto i = static_cast<std::int64_t>(index + 1);
    const Value rows = sortCacheData[i];
    const bool opened = cacheData[i]["isShow"].isTrue();
    const double width = table.contentSize().width;
    auto owner = std::make_shared<qorFW::LayoutOwner>();
    const std::weak_ptr<ScoreLogScene> weak = weakSelf<ScoreLogScene>();
    auto line = qorFW::loadLayoutFile(kItemLayout, owner);
    // If the layout can't be loaded, the cell stays empty but still takes up its height.
    if (!line) {
        return cell;
    }
    const std::int64_t shownRows = opened ? rows.length() : 0;
    fillHeader(*owner, rows[1], opened);
    if (const auto header = owner->member("parentNode")) {
        // Positions count upwards from the bottom of the cell, so the header is lifted above its
        // rows. With three rows it sits at 3 * kRowHeight and the rows at 2, 1 and 0 times
        // kRowHeight; a closed line has it at 0.
        header->setPositionY(kRowHeight * static_cast<double>(shownRows));
        // An invisible button of the line picture's size over the header.
        auto button = platform::ControlButton::create();
        // The sprite is made only to be measured and isn't added to the scene; if the picture is
        // missing, the button covers the full width of the line.
        const auto picture = platform::Sprite::create(kItemBackground);
        button->setPreferredSize(picture->spriteFrame() ? picture->contentSize()
                                                        : platform::Size{width, kLineHeight});
        button->setPosition(width / 2, kLineHeight / 2);
        // The index is fixed when the cell is built, which holds because a reload after new data
        // or a tap builds the cells again.
        button->addHandler(platform::CCControlEventTouchUpInside,
                           [weak, index](platform::Control&, platform::ControlEvents,
                                         const std::optional<platform::Vec2>&) {
                               if (const auto self = weak.lock()) {
                                   self->onPressLine(index);
                               }
                           });
        header->addChild(button);
    }
    for (std::int64_t r = 1; r <= shownRows; ++r) {
        auto row = playerRow(rows[r], width);
        row->setPositionY(kRowHeight * static_cast<double>(shownRows - r));
        line->addChild(row);
    }
    cell->addChild(line);
    return cell;
}

void ScoreLogScene::onPressLine(std::size_t index) {
    const auto table = list_.lock();
    // Has to be measured before the flags change, as lineHeight reads them.
    const double before = listHeight();
    const auto chosen = static_cast<std::int64_t>(index + 1);
    const bool opening = !cacheData[chosen]["isShow"].isTrue();
    for (std::int64_t i = 1; i <= cacheData.length(); ++i) {
        Value head = cacheData[i];
        head["isShow"] = opening && i == chosen;
    }
    // Without a table the flags are still set, and a table made later would show them.
    if (!table) {
        return;
    }
    // Read before reloadData, which may move the content. If rows were 50 high, opening a line of
    // three with all others closed would add 150, taking an offset of -200 to -350; closing it
    // adds the 150 back.
    const platform::Vec2 offset = table->contentOffset();
    table->reloadData();
    // The content grows or shrinks at its bottom: shifting it by the change keeps the top edge
    // and every line above the tapped one where they were.
    table->setContentOffset({offset.x, offset.y - (listHeight() - before)});
}

}  // namespace moduleMarvessaLobby
