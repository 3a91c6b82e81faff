/*
 * Builds a scrolling accordion of task groups from the controller's taskList and lets each group
 * be opened or closed. updateScrollView throws the old list away and builds a new one, so a change
 * is made by altering the data or isTaskListOpen and calling it again. During a build addGroup
 * collects header, background and row nodes with their distance from the top, and these become
 * positions once the full height is known. The helpers ahead of the class fill a freshly loaded
 * row from the answers of TaskList. Touch callbacks reach the view through weak pointers, since
 * they belong to nodes that can be replaced or outlive it.
 */
#include "moduleMarvessaLobby/views/TaskScene.h"

#include <algorithm>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/TaskSceneController.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/TaskShare.h"
#include "moduleMarvessaLobby/views/AccordionTouch.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kHeaderLayout = "interfaces/LobbyTaskItem.ccbi";
constexpr std::string_view kRowLayout = "interfaces/LobbyTaskSubItem.ccbi";
constexpr const char* kCloudBackground = "images/DailyTasks/daily_tasks_subitem_cloud_bg.png";
constexpr const char* kTrack = "images/DailyTasks/daily_tasks_subitem_progress_light_no_bg.png";
constexpr const char* kFill = "images/DailyTasks/daily_tasks_subitem_progress.png";
constexpr const char* kNoThumb = "images/null.png";
constexpr const char* kAwardPicture = "images/DailyTasks/daily_tasks_item_award.png";
constexpr const char* kAwardFont = "images/font/fp_task_receive.fnt";
// Vertical distances of the list, used by addGroup: the overlap lets what follows begin slightly
// above the header's lower edge, and the others are the gaps before, between and after rows and
// below a closed group.
constexpr double kHeaderOverlap = 8;
constexpr double kBeforeRows = 30;
constexpr double kRowGap = 5;
constexpr double kAfterRows = 20;
constexpr double kClosedGap = 10;
constexpr double kCloudBelowHeader = 10;
constexpr double kCloudNarrower = 12;
constexpr double kAwardOverlap = 30;
constexpr double kAwardRaise = 30;
constexpr double kGiftSwing = 17;
constexpr double kGiftSwingTime = 0.6;

template <typename T>
std::shared_ptr<T> named(const std::shared_ptr<platform::Node>& root, std::string_view name) {
    // Null both for a missing name and for a node of another type, so every caller tests the
    // result.
    return std::dynamic_pointer_cast<T>(platform::Node::findByName(root, name));
}

void setText(const std::shared_ptr<platform::Node>& root, std::string_view name,
             const std::string& text) {
    if (const auto label = named<platform::Label>(root, name)) {
        label->setString(text);
    }
}

void setShown(const std::shared_ptr<platform::Node>& root, std::string_view name, bool shown) {
    if (const auto node = platform::Node::findByName(root, name)) {
        node->setVisible(shown);
    }
}

// Takes the anchor into account: at x = 100 with anchor 0.5 and width 40 the edge is at 120.
// Passing that to placeAfter for a node 30 wide with the same anchor puts it at x = 135, its left
// edge touching.
double rightEdge(const platform::Node& node) {
    return node.position().x + (1 - node.anchorPoint().x) * node.contentSize().width;
}

// Sets `node` with its left edge at `x`.
void placeAfter(platform::Node& node, double x) {
    node.setPosition(x + node.anchorPoint().x * node.contentSize().width, node.position().y);
}

// Creates a new slider on each call and adds it to the holder, so it is meant for a row that has
// just been loaded.
void showProgress(const std::shared_ptr<platform::Node>& row, const Value& task) {
    const auto holder = platform::Node::findByName(row, "nd_progress");
    if (!holder) {
        return;
    }
    auto bar = platform::ControlSlider::create(platform::Sprite::create(kTrack),
                                               platform::Sprite::create(kFill),
                                               platform::Sprite::create(kNoThumb));
    const double target = static_cast<double>(TaskList::shownTarget(task));
    const double progress = static_cast<double>(TaskList::shownProgress(task));
    bar->setMinimumValue(0);
    bar->setMaximumValue(1);
    // Shown as a share from 0 to 1: 3 of 5 gives 0.6, and 7 of 5 is capped at 1. A target of zero
    // counts as full, which also avoids the division.
    bar->setValue(target > 0 ? std::min(progress / target, 1.0) : 1.0);
    // The slider serves as a display only; disabled, it cannot be dragged by the player.
    bar->setEnabled(false);
    bar->setAnchorPoint({0, 0.5});
    bar->setPosition(0, holder->contentSize().height / 2);
    // A holder without a width leaves the slider at the size of its own pictures.
    if (holder->contentSize().width > 0) {
        bar->setPreferredSize(holder->contentSize());
    }
    holder->addChild(bar);
}

// Lays out text, icon and award from left to right, each starting at the right edge of the one
// before, so the order of the steps matters.
void showDescription(const std::shared_ptr<platform::Node>& row, const Value& task) {
    const auto head = named<platform::Label>(row, "lbl_desc1");
    const auto icon = platform::Node::findByName(row, "spt_moneyIcon");
    const auto award = named<platform::Label>(row, "lbl_desc2");
    if (!head || !icon) {
        return;
    }
    head->setString(TaskList::descriptionHead(task));
    // rightEdge reads the content size, so it is brought up to the new text before the icon is
    // placed. With the left edge at 10 and a width of 120 the icon starts at 130.
    head->setContentSize(head->measuredSize());
    placeAfter(*icon, rightEdge(*head));
    const std::string amount = TaskList::awardText(task);
    if (award) {
        award->setString(amount);
        // An empty amount hides the label but leaves the icon showing.
        award->setVisible(!amount.empty());
        award->setContentSize(award->measuredSize());
        placeAfter(*award, rightEdge(*icon));
    }
}

void styleButton(const std::shared_ptr<platform::Node>& row, const Value& task) {
    const auto button = named<platform::ControlButton>(row, "btn_action");
    if (!button) {
        return;
    }
    const TaskList::ButtonLook look = TaskList::buttonLook(task);
    // Taken before the backgrounds are swapped and set again afterwards, so the button keeps the
    // layout's size whatever the new pictures measure.
    const platform::Size size = button->preferredSize();
    button->setBackgroundForState(platform::Scale9Sprite::create(look.normal),
                                  platform::ControlState::Normal);
    button->setBackgroundForState(platform::Scale9Sprite::create(look.pressed),
                                  platform::ControlState::Pressed);
    // The disabled state shares the pressed picture; TaskList supplies only two.
    button->setBackgroundForState(platform::Scale9Sprite::create(look.pressed),
                                  platform::ControlState::Disabled);
    button->setPreferredSize(size);
    button->setEnabled(look.enabled);
    if (const auto title = named<platform::Sprite>(row, "sp_btnTitle")) {
        title->setVisible(look.titleShown);
        // Without a title picture the sprite keeps the one it has; only its visibility follows the
        // look.
        if (!look.title.empty()) {
            title->showPicture(look.title);
        }
    }
    setShown(row, "spt_actionName", look.giftShown);
    if (const auto gift = platform::Node::findByName(row, "spt_gift")) {
        gift->setVisible(look.giftShown);
        if (look.giftShown) {
            namespace act = platform::actions;
            // One full swing takes 1.2 seconds, 0.6 to each side. The row is new whenever this
            // runs, so swings do not pile up on one gift.
            gift->runAction(
                act::repeatForever(act::sequence({act::rotateTo(kGiftSwingTime, kGiftSwing),
                                                  act::rotateTo(kGiftSwingTime, -kGiftSwing)})));
        }
    }
}

}  // namespace

TaskScene::TaskScene(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

std::shared_ptr<TaskSceneController> TaskScene::taskCtrller() const {
    return std::dynamic_pointer_cast<TaskSceneController>(ctrller.lock());
}

void TaskScene::onInitView() {
    // Share data live in gBaseLogic and outlast this page, so they are fetched only while still
    // missing.
    if (gBaseLogic && gBaseLogic->sharedData.isNil()) {
        getShareData();
    }
    // The first two groups start open. An index past the end of this vector counts as closed.
    isTaskListOpen = {true, true};
    updateScrollView(true);
}

// Needs gBaseLogic to be set; onInitView checks that before the call.
void TaskScene::getShareData() {
    // Without a plugin manager the request still goes out, with an empty package name.
    const std::string packetName =
        gBaseLogic->KDPluginManager ? gBaseLogic->KDPluginManager->packetName : std::string();
    const std::string url =
        qorFW::supplant(Value(app::URL)["GETSHAREDATA"].toText(), {"gameid", "pn"},
                        Value::record({{"gameid", app::MAIN_GAME_ID}, {"pn", packetName}}));
    // Share data that come after the popup went are kept all the same.
    gBaseLogic->HTTPGetdata(url, 0, [](const Value& reply) {
        // Checked again on arrival: the logic may have gone, or another reply may have filled the
        // data, and the first one to arrive is kept.
        if (!gBaseLogic || !gBaseLogic->sharedData.isNil()) {
            return;
        }
        gBaseLogic->sharedData = TaskShare::pickSharedData(reply);
    });
}

// Rebuilds the list; with reset it starts at the top, otherwise it tries to leave the headers
// where the player saw them.
void TaskScene::updateScrollView(bool reset) {
    const auto area = member("contentLayer");
    if (!area) {
        return;
    }
    double oldOffset = 0;
    double oldTop = 0;
    // Position and height are read before the old list is removed. oldTop is where the upper edge
    // of its content stood within the visible area.
    if (const auto old = list_.lock()) {
        oldOffset = old->contentOffset().y;
        oldTop = oldOffset + old->containerSize().height;
        old->removeFromParent();
    }
    const auto owner = taskCtrller();
    // The old list is already gone here, so an empty task list leaves the area blank.
    if (!owner || owner->taskList.empty()) {
        return;
    }
    const platform::Size size = area->contentSize();
    auto view = platform::ScrollView::create(size);
    view->setDirection(platform::ScrollDirection::Vertical);
    view->setClippingToBounds(true);
    view->setBounceable(true);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);

    std::vector<Block> blocks;
    double stack = 0;
    for (std::size_t i = 0; i < owner->taskList.size(); ++i) {
        // Each group receives the depth at which the one before ended and returns its own, so
        // groups must be added in order.
        stack = addGroup(i, owner->taskList[i], size.width, stack, blocks);
    }
    // y grows upwards while the stack grows downwards, so nothing can be placed until the total is
    // known. With a total of 327, a block at depth 102 goes to y = 225; its anchor at the top edge
    // makes it hang down from there.
    const double height = std::max(stack - kRowGap, 0.0);
    view->setContainerSize({size.width, height});
    for (const auto& block : blocks) {
        block.node->setPosition(block.node->position().x, height - block.top);
        view->container()->addChild(block.node);
    }
    area->addChild(view);
    scrollView = view;
    list_ = view;

    const double visible = size.height;
    // The top is also chosen when the new content is shorter than the area, or when at the old
    // offset its upper edge would lie below the top of the area.
    const bool atTop = reset || height < visible || height + oldOffset < visible;
    // Example with an area of 600: old content of 1000 at offset -200 has its upper edge at 800.
    // After a group opens and the height is 1200, the offset becomes 800 - 1200 = -400, and the
    // edge is still at 800, so the headers above that group do not jump.
    view->setContentOffset({0, atTop ? visible - height : oldTop - height});
}

// Appends the group's nodes to blocks and returns the depth for the next group. With a header of
// 80 from depth 0 a closed group ends at 80 - 8 + 10 = 82. Open, with two rows of 100, the
// background starts at 90, the rows at 102 and 207, the background is 312 - 90 = 222 high and the
// group ends at 332.
double TaskScene::addGroup(std::size_t index, const TaskList::Group& group, double width,
                           double stack, std::vector<Block>& blocks) {
    auto bar = header(index, group);
    // A header that fails to load drops its whole group and takes up no space.
    if (!bar) {
        return stack;
    }
    const double headerHeight = bar->contentSize().height;
    bar->setAnchorPoint({0.5, 1});
    bar->setPosition(width / 2, 0);
    blocks.push_back({bar, stack});
    const double headerBottom = stack + headerHeight;
    stack += headerHeight - kHeaderOverlap;
    const bool open = index < isTaskListOpen.size() && isTaskListOpen[index];
    if (!open) {
        return stack + kClosedGap;
    }
    auto cloud = platform::Scale9Sprite::create(kCloudBackground);
    cloud->setAnchorPoint({0.5, 1});
    cloud->setPosition(width / 2, 0);
    // The background goes in ahead of the rows, but its height is known only after them. An index
    // is kept because a reference into the vector could dangle once push_back reallocates.
    const std::size_t cloudAt = blocks.size();
    blocks.push_back({cloud, headerBottom + kCloudBelowHeader});
    stack += kBeforeRows;
    for (std::size_t i = 0; i < group.tasks.size(); ++i) {
        // A row that fails to load is skipped without leaving a gap; which row is last is decided
        // by the task's place in the group.
        auto line = row(group.tasks[i], i + 1 == group.tasks.size());
        if (!line) {
            continue;
        }
        line->setAnchorPoint({0.5, 1});
        line->setPosition(width / 2, 0);
        blocks.push_back({line, stack});
        stack += line->contentSize().height + kRowGap;
    }
    cloud->setPreferredSize({width - kCloudNarrower, std::max(stack - blocks[cloudAt].top, 0.0)});
    return stack + kAfterRows;
}

std::shared_ptr<platform::Node> TaskScene::header(std::size_t index, const TaskList::Group& group) {
    auto bar = qorFW::loadLayoutFile(kHeaderLayout, nullptr);
    if (!bar) {
        return nullptr;
    }
    bar->setName("group" + std::to_string(index + 1));
    // A game id of 0, or a game the manager does not know, leaves the icon and title as the layout
    // has them.
    if (group.gameId != 0 && qor::miniGameManager) {
        const Value game = qor::miniGameManager->getMiniGame(group.gameId);
        if (!game.isNil()) {
            if (const auto icon = named<platform::Sprite>(bar, "spt_itemIcon")) {
                icon->showPicture("images/DailyTasks/daily_tasks_item_type_" +
                                  std::to_string(group.gameId) + ".png");
            }
            setText(bar, "lbl_itemTitle", game["gameName"].toText());
        }
    }
    setText(bar, "lbl_completedNumber", std::to_string(group.completedNum));
    setText(bar, "lbl_totalAmount", "/" + std::to_string(group.tasks.size()));
    const bool open = index < isTaskListOpen.size() && isTaskListOpen[index];
    // Only the open state is set here; a closed group relies on the state in the layout.
    if (open) {
        setShown(bar, "nd_open", true);
        setShown(bar, "nd_close", false);
    }
    const std::weak_ptr<TaskScene> weak = weakSelf<TaskScene>();
    // Both buttons get the same handler, since toggle flips whatever state the group is in.
    for (const char* name : {"btn_open", "btn_close"}) {
        if (const auto button = named<platform::ControlButton>(bar, name)) {
            watchAccordionButton(
                button,
                [weak] {
                    const auto self = weak.lock();
                    // The list is looked up when asked for, because the new scroll view is stored
                    // in list_ only after all headers and rows have been built.
                    return self ? self->list() : nullptr;
                },
                [weak, index] {
                    const auto self = weak.lock();
                    // On iOS this handler leaves the group as it is.
                    if (self && !platform::Device::shared().isIos()) {
                        self->toggle(index);
                    }
                });
        }
    }
    return bar;
}

std::shared_ptr<platform::Node> TaskScene::row(const Value& task, bool last) {
    auto line = qorFW::loadLayoutFile(kRowLayout, nullptr);
    if (!line) {
        return nullptr;
    }
    setText(line, "lbl_subItemTitle", TaskList::title(task));
    setText(line, "lbl_completedNumber", std::to_string(TaskList::shownProgress(task)));
    setText(line, "lbl_totalAmount", "/" + std::to_string(TaskList::shownTarget(task)));
    showProgress(line, task);
    showDescription(line, task);
    styleButton(line, task);
    // The dividing line separates a row from the next one, so the last row goes without.
    setShown(line, "spt_line", !last);
    if (const auto button = named<platform::ControlButton>(line, "btn_action")) {
        const std::weak_ptr<TaskScene> weak = weakSelf<TaskScene>();
        watchAccordionButton(
            button,
            [weak] {
                const auto self = weak.lock();
                return self ? self->list() : nullptr;
            },
            [weak, task] {
                // The callback carries its task instead of an index, so it does not depend on the
                // order of taskList at the time of the press. View and controller are both
                // checked, as either may be gone by then.
                if (const auto self = weak.lock()) {
                    if (const auto owner = self->taskCtrller()) {
                        owner->onPressAction(task);
                    }
                }
            });
    }
    return line;
}

void TaskScene::toggle(std::size_t index) {
    if (index >= isTaskListOpen.size()) {
        // Groups past the end count as closed, so the new entries are false: toggling index 4 with
        // two entries grows the vector to five and opens only the last.
        isTaskListOpen.resize(index + 1, false);
    }
    isTaskListOpen[index] = !isTaskListOpen[index];
    updateScrollView(false);
}

// Shows picture and amount in the middle of the screen for kAwardShown seconds. Every call makes
// its own node, which removes itself, so there is nothing to clean up.
void TaskScene::showReceiveAwardAni(const std::string& amount) {
    if (!rootNode) {
        return;
    }
    auto node = platform::Node::create();
    node->setName("awardNode");
    auto picture = platform::Sprite::create(kAwardPicture);
    picture->setAnchorPoint({0, 0.5});
    node->addChild(picture);
    auto label = platform::LabelBMFont::create("+" + amount, kAwardFont);
    label->setName("awardAmount");
    label->setAnchorPoint({0, 0.5});
    label->setPosition(picture->contentSize().width - kAwardOverlap, kAwardRaise);
    node->addChild(label);
    // The label starts inside the picture's right edge, so the total is measured from its
    // position: a picture of 200 and a label of 90 give 170 + 90 = 260. The node has its left end
    // at 0 and is therefore moved 130 left of the centre.
    const double width = label->position().x + label->contentSize().width;
    const platform::Size screen = platform::Director::shared().visibleSize();
    const platform::Vec2 centre =
        rootNode->convertToNodeSpace({screen.width / 2, screen.height / 2});
    node->setPosition(centre.x - width / 2, centre.y);
    rootNode->addChild(node);
    if (gBaseLogic) {
        gBaseLogic->coin_drop();
    }
    namespace act = platform::actions;
    node->runAction(act::sequence({act::delay(kAwardShown), act::removeSelf()}));
}

void TaskScene::onPressClose() {
    closer_.close(rootNode);
}

// Takes the same way out as onPressClose, through the one closer_ they share.
void TaskScene::onPressBack() {
    closer_.close(rootNode);
}

void TaskScene::onRemovePage() {
    // The logic is held weakly; if it has gone or is not a LobbyLogic, the page goes without the
    // notice.
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
