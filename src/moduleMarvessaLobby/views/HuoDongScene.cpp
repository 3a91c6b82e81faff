/*
 * Shows a list of activities and opens the chosen one in a web view. The controller is asked for
 * the list when the view starts, and showList turns the entries into a table whose rows are built
 * and filled on demand. Pressing a row builds an address from the entry and the player's data,
 * then opens it. The flag isInWebView decides whether a back press closes the web page or leaves
 * the scene. Table, picture and web view callbacks hold the scene or its nodes weakly, so they do
 * nothing once their target is gone.
 */
#include "moduleMarvessaLobby/views/HuoDongScene.h"

#include <algorithm>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/HuoDongSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/ActivityPageAddress.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/TableView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/WebView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kItemLayout = "interfaces/WebViewItem0.ccbi";
constexpr const char* kRowName = "row";

// Nil becomes an empty string, so a field absent from an entry leaves its label blank.
std::string textOf(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

void setLabel(const qorFW::LayoutOwner& owner, const char* member, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(member)) {
        label->setString(text);
    }
}

// The picture stretched to fill the icon area exactly, centred in it.
void fillIcon(platform::Node& icon, const std::string& path) {
    // The old picture goes first, so repeated calls don't stack sprites in one icon area.
    icon.removeAllChildren();
    auto picture = platform::Sprite::create(path);
    const platform::Size size = picture->contentSize();
    const platform::Size area = icon.contentSize();
    // The two axes scale apart, so proportions are not kept: a 200 x 100 picture in a 100 x 100
    // area gets scales 0.5 and 1. A picture with a zero side keeps its own scale, which avoids a
    // division by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScale(area.width / size.width, area.height / size.height);
    }
    picture->setPosition(area.width / 2, area.height / 2);
    icon.addChild(std::move(picture));
}

void playClick() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

}  // namespace

HuoDongScene::HuoDongScene(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
    setCallback("onPressBack2",
                [this](platform::Node*, platform::ControlEvents) { onPressBack2(); });
}

void HuoDongScene::onInitView() {
    if (gBaseLogic) {
        gBaseLogic->blockUI();
    }
    if (const auto owner = std::dynamic_pointer_cast<HuoDongSceneCtrller>(ctrller.lock())) {
        owner->requestList();
    }
}

void HuoDongScene::showList(const Value& entries) {
    const auto area = member("huodongReferenceLayer");
    if (!area) {
        return;
    }
    // A second reply replaces the table instead of laying another over it. rowOwners_ is not
    // emptied here: after five cells the next new one gets tag 5, and older tags still point at
    // their own owners.
    if (const auto old = list_.lock()) {
        old->removeFromParent();
    }
    // Stored before the table is built, because the data source reads entries_ during reloadData.
    entries_ = entries;
    const std::weak_ptr<HuoDongScene> weak = weakSelf<HuoDongScene>();
    platform::TableViewDataSource source;
    // The table may ask after the scene is gone and then gets zero rows. A negative length is also
    // raised to 0 before the unsigned cast, which would otherwise turn it into a huge count.
    source.numberOfCells = [weak](platform::TableView&) -> std::size_t {
        const auto self = weak.lock();
        return self ? static_cast<std::size_t>(std::max<std::int64_t>(self->entries_.length(), 0))
                    : 0;
    };
    const double width = area->contentSize().width;
    source.cellSize = [width](platform::TableView&, std::size_t) {
        return platform::Size{width, kRowHeight};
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

// A reused cell keeps its layout and its tag; a new one gets both here. The tag is the index of
// the cell's owner in rowOwners_, so the third cell ever created carries tag 2. That vector must
// not be reordered or shortened while cells are in use, or fillRow would write into another row's
// labels.
std::shared_ptr<platform::TableViewCell> HuoDongScene::cellAt(platform::TableView& table,
                                                              std::size_t index) {
    auto cell = table.dequeueCell();
    if (!cell) {
        cell = platform::TableViewCell::create();
        auto owner = std::make_shared<qorFW::LayoutOwner>();
        const std::weak_ptr<HuoDongScene> weak = weakSelf<HuoDongScene>();
        const std::weak_ptr<platform::TableViewCell> weakCell = cell;
        // The callback is set before the layout is loaded with this owner. It asks the cell for
        // its index at press time, since a reused cell stands for a different entry than when it
        // was made. The cell is held weakly because the scene keeps the owner, and a strong
        // pointer would keep the cell alive as long.
        owner->setCallback(
            "onPressItem", [weak, weakCell](platform::Node*, platform::ControlEvents) {
                const auto self = weak.lock();
                const auto shown = weakCell.lock();
                if (self && shown && shown->idx() != platform::TableViewCell::kNoIndex) {
                    self->onPressItem(shown->idx());
                }
            });
        if (auto row = qorFW::loadLayoutFile(kItemLayout, owner)) {
            row->setName(kRowName);
            cell->addChild(std::move(row));
        }
        rowOwners_.push_back(std::move(owner));
        cell->setTag(static_cast<int>(rowOwners_.size() - 1));
    }
    // The index is set before the row is filled, because the picture callback in fillRow compares
    // against it.
    cell->setIdx(index);
    fillRow(*cell, index);
    return cell;
}

void HuoDongScene::fillRow(platform::TableViewCell& cell, std::size_t index) {
    const auto& owner = *rowOwners_.at(static_cast<std::size_t>(cell.tag()));
    // Table indexes start at 0 and the entries at 1, so row 0 shows entries_[1].
    const Value entry = entries_[static_cast<std::int64_t>(index) + 1];
    setLabel(owner, "labelTitle", textOf(entry["gaTitle"]));
    setLabel(owner, "labelTime", textOf(entry["gaBeginStr"]) + "-" + textOf(entry["gaEndStr"]));
    setLabel(owner, "labelDesc", textOf(entry["gaContent"]));
    const auto icon = owner.member("nodeIcon");
    if (!icon) {
        return;
    }
    // Cleared before any download starts, so a reused row doesn't show the previous entry's
    // picture while waiting, or when its new entry has none.
    icon->removeAllChildren();
    const Value picture = entry["gaImage"];
    if (!picture.isText() || picture.asText().empty() || !qor::resourceManager) {
        return;
    }
    // A picture that comes after its row was given to another entry is dropped.
    const std::weak_ptr<platform::Node> weakIcon = icon;
    // The weak pointer is taken from the cell itself, as only a reference is passed in. If row 2
    // asks for a picture and its cell has since become row 7, the index check fails and the late
    // picture is not drawn.
    const std::weak_ptr<platform::TableViewCell> weakCell =
        std::static_pointer_cast<platform::TableViewCell>(cell.shared_from_this());
    qor::resourceManager->imgFileDown(picture.asText(), true,
                                      [weakIcon, weakCell, index](const std::string& path) {
                                          const auto shown = weakCell.lock();
                                          const auto area = weakIcon.lock();
                                          if (shown && area && shown->idx() == index) {
                                              fillIcon(*area, path);
                                          }
                                      },
                                      {});
}

// Needs both the lobby logic and the global logic, otherwise the press is ignored. The wait
// animation starts under kWaitingKey, the key closePage and onRemovePage use to stop it.
void HuoDongScene::onPressItem(std::size_t index) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    gBaseLogic->waitingAni(member("webview"), kWaitingKey);
    activityPage::Player player;
    player.accountId = lobbySupport::accountId();
    player.packageName = gBaseLogic->packageName;
    player.platformName = platform::Device::shared().platformName();
    player.ticket = textOf(lobby->userData["ply_ticket_"]);
    player.loggedIn = lobby->userHasLogined;
    const std::string base = Value(app::URL)["NEWHUODONG"].toText();
    const std::string address = activityPage::address(
        entries_[static_cast<std::int64_t>(index) + 1], player, base, app::ACTIVITY_PAGE_HOSTS());
    // Set before the web view is opened, so that a "CLOSE" message arriving during the call would
    // already be acted on.
    isInWebView = true;
    const platform::Size screen = platform::Director::shared().frameSize();
    const std::weak_ptr<HuoDongScene> weak = weakSelf<HuoDongScene>();
    const bool opened = qorFW::openWebview({0, 0}, {screen.width, screen.height}, address, false,
                                           Value(), [weak](const std::string& text) {
                                               if (const auto self = weak.lock()) {
                                                   self->onWebViewCallback(text);
                                               }
                                           });
    // The scene's back button is hidden only once the web view has opened. If opening fails the
    // button stays, and the next press runs closePage, which ends the wait animation and clears
    // the flag.
    if (opened) {
        if (const auto back = member("btnBack")) {
            back->setVisible(false);
        }
    }
}

void HuoDongScene::onWebViewCallback(const std::string& text) {
    // A page that sends exactly "CLOSE" is closed the same way as by onPressBack2, click sound
    // included. Other texts are ignored.
    if (text == "CLOSE") {
        onPressBack2();
    }
}

void HuoDongScene::onPressBack() {
    playClick();
    // With a page open, the first press closes only that page and the list stays; a further press
    // removes the scene.
    if (isInWebView) {
        closePage();
        return;
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->removePage(kPageName, true);
    }
}

// Unlike onPressBack this one doesn't leave the scene: without an open page it just plays the
// click.
void HuoDongScene::onPressBack2() {
    playClick();
    if (isInWebView) {
        closePage();
    }
}

// Undoes what onPressItem set up: the web view, the wait animation, the flag and the hidden back
// button.
void HuoDongScene::closePage() {
    qorFW::closeWebview();
    if (gBaseLogic) {
        gBaseLogic->stopWaitingAni(kWaitingKey);
    }
    isInWebView = false;
    if (const auto back = member("btnBack")) {
        back->setVisible(true);
    }
}

// Leaving the scene, whichever way, takes the web view and the wait animation with it.
void HuoDongScene::onRemovePage() {
    qorFW::closeWebview();
    if (gBaseLogic) {
        gBaseLogic->stopWaitingAni(kWaitingKey);
    }
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        // The lobby's reference is dropped only if it still points at this view, so removing an
        // old scene can't clear a newer one stored there.
        if (lobby->noticeScene && lobby->noticeScene->view.get() == this) {
            lobby->noticeScene.reset();
        }
    }
}

}  // namespace moduleMarvessaLobby
