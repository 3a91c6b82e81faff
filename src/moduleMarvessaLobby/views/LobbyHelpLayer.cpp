/*
 * Builds a scrolling list of title bars from the help entries and puts the text of an open entry
 * below its bar. onInitView sizes the open flags from the entries and calls updateScrollView,
 * which has buildEntry make the blocks, stacks them from the top down and carries the scroll state
 * of the old list over to the new one. toggle changes the flags and runs the same rebuild, so the
 * list on screen is replaced and never patched. Flags count from 0, entries from 1.
 */
#include "moduleMarvessaLobby/views/LobbyHelpLayer.h"

#include <algorithm>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/LobbyHelpLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/AccordionScroll.h"
#include "moduleMarvessaLobby/views/AccordionTouch.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/BaseFunctions/ColorString.h"
#include "qorFW/LayoutBinder.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kItemLayout = "interfaces/LobbyHelpItem.ccbi";
constexpr std::string_view kContentBackground = "images/Help/h_itemcontent_bg.png";
constexpr double kTitleFontSize = 28;
constexpr double kContentFontSize = 22;
constexpr double kContentWidth = 580;
constexpr double kContentLeft = 20;
// The background is this much narrower than the list, and this much taller than its text.
constexpr double kBackgroundNarrower = 20;
// Equal to kContentTopGap, which puts the text's bottom edge exactly on the background's bottom
// edge.
constexpr double kBackgroundTaller = 20;
constexpr double kContentTopGap = 20;
constexpr double kBlockGap = 2;

// The text of an open entry on its background: the text's left edge lies kContentLeft from the
// list's, its top kContentTopGap below the background's top.
std::shared_ptr<platform::Node> contentBlock(const qor::Value& entry, double listWidth) {
    // A nil content becomes an empty string, so an entry without text still opens on a background.
    qorFW::ColorStringParam param;
    param.text = entry["content"].isNil() ? std::string() : entry["content"].toText();
    param.fontSize = kContentFontSize;
    param.width = kContentWidth;
    param.color = {255, 255, 255};
    auto text = qorFW::formatColorString(param);
    const platform::Size textSize = text->contentSize();
    auto background = platform::Scale9Sprite::create(kContentBackground);
    background->setName("contentBg");
    const double width = listWidth - kBackgroundNarrower;
    const double height = textSize.height + kBackgroundTaller;
    background->setPreferredSize({width, height});
    // The text is a child of the background, so its x counts from the background's left edge and
    // not from the list's. In a list 640 wide the background is 620 wide and starts at 10; the
    // text's left edge then goes to 20 - 10 = 10 inside it, which is 20 in the list.
    const double backgroundLeft = (listWidth - width) / 2;
    text->setName("content");
    text->setPosition(kContentLeft - backgroundLeft + textSize.width / 2,
                      height - kContentTopGap - textSize.height / 2);
    background->addChild(text);
    return background;
}

}  // namespace

LobbyHelpLayer::LobbyHelpLayer(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    // Both names lead to the same closing step, so the popup goes away alike whichever one fires.
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

// Read afresh on each call, so a rebuild follows the controller's current data. Without a
// controller of the expected type the parameter the page was opened with serves instead.
qor::Value LobbyHelpLayer::entries() const {
    const auto owner = std::dynamic_pointer_cast<LobbyHelpLayerCtrller>(ctrller.lock());
    return owner ? owner->data : initParam;
}

void LobbyHelpLayer::onInitView() {
    // The clamp keeps a negative length from turning into a huge unsigned size. The flags are
    // sized just here; buildEntry treats an index past their end as closed.
    ifShowContent_.assign(static_cast<std::size_t>(std::max<std::int64_t>(entries().length(), 0)),
                          false);
    updateScrollView(true);
}

void LobbyHelpLayer::updateScrollView(bool first) {
    const auto area = member("contentLayer");
    if (!area) {
        return;
    }
    // The old list goes before the check for no entries, so an empty data set leaves the area
    // without a list. Its state is kept in old for the end of the rebuild.
    const AccordionScroll old = removeAccordionList(list_.lock());
    const qor::Value items = entries();
    if (items.length() == 0) {
        return;
    }
    const platform::Size size = area->contentSize();
    auto view = makeAccordionList(size);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 0);

    std::vector<std::shared_ptr<platform::Node>> blocks;
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        // items counts from 1 and the flags from 0: the third entry is read as items[3] and gets
        // index 2.
        auto entryBlocks = buildEntry(static_cast<std::size_t>(i - 1), items[i], size.width);
        blocks.insert(blocks.end(), entryBlocks.begin(), entryBlocks.end());
    }
    // There is one gap fewer than there are blocks. Blocks of 60, 60 and 200 need 2 * 2 + 320 =
    // 324.
    double height = kBlockGap * static_cast<double>(blocks.size() - 1);
    for (const auto& block : blocks) {
        height += block->contentSize().height;
    }
    view->setContainerSize({size.width, height});
    // The y axis points up, so the first block hangs from the container's full height and the
    // others follow downwards. In a container of 324 with blocks of 60, 60 and 200 the tops are
    // 324, 262 and 200, and the last block ends at 0.
    double top = height;
    for (const auto& block : blocks) {
        block->setAnchorPoint({0.5, 1});
        block->setPosition(size.width / 2, top);
        view->container()->addChild(block);
        top -= block->contentSize().height + kBlockGap;
    }
    area->addChild(view);
    scrollView = view;
    // Held weakly, since the area owns the list as its child; the next rebuild finds it here to
    // remove it.
    list_ = view;

    // Comes last because it needs the final height and a filled container.
    restoreAccordionScroll(*view, height, old, first);
}

std::vector<std::shared_ptr<platform::Node>> LobbyHelpLayer::buildEntry(std::size_t index,
                                                                        const qor::Value& entry,
                                                                        double width) {
    // An entry whose layout can't be loaded adds no blocks; the loop in updateScrollView goes on
    // with the next one.
    auto bar = qorFW::loadLayoutFile(kItemLayout, nullptr);
    if (!bar) {
        return {};
    }
    bar->setName("item" + std::to_string(index + 1));
    if (const auto title = std::dynamic_pointer_cast<platform::Label>(
            platform::Node::findByName(bar, "lbl_itemTitle"))) {
        title->setString(entry["title"].isNil() ? std::string() : entry["title"].toText());
        title->setFontSize(kTitleFontSize);
    }
    const bool open = index < ifShowContent_.size() && ifShowContent_[index];
    // A closed entry needs no else branch: its bar is freshly loaded at every rebuild, so both
    // groups still stand as the layout sets them.
    if (open) {
        if (const auto group = platform::Node::findByName(bar, "nd_open")) {
            group->setVisible(true);
        }
        if (const auto group = platform::Node::findByName(bar, "nd_close")) {
            group->setVisible(false);
        }
    }
    // The help popup measures a touch's travel from where the button's previous touch ended.
    watchAccordionRow(bar, {"btn_open", "btn_close"}, weakSelf<LobbyHelpLayer>(), index,
                      AccordionTravel::FromLastRelease);
    if (!open) {
        return {bar};
    }
    return {bar, contentBlock(entry, width)};
}

void LobbyHelpLayer::toggle(std::size_t index) {
    // The rebuild depends on the result, so a refused change leaves the list and its scroll
    // position alone.
    if (toggleAccordionEntry(ifShowContent_, index)) {
        updateScrollView(false);
    }
}

void LobbyHelpLayer::onPressClose() {
    closer_.close(rootNode);
}

void LobbyHelpLayer::onPressBack() {
    closer_.close(rootNode);
}

void LobbyHelpLayer::onRemovePage() {
    // The logic is held weakly and may be gone by the time the page is removed; then there is
    // nobody to tell.
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
