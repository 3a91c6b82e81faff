#include "moduleMarvessaLobby/views/PaiZhuoInfoDialog.h"

#include <string>

#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Control.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr const char* kLayout = "interfaces/PaiZhuoInfoDialog.ccbi";
constexpr int kDialogZOrder = 1000;
constexpr platform::Color4B kMaskColour{0, 0, 0, 150};

void setText(const qorFW::LayoutOwner& owner, const char* name, const std::string& text) {
    if (const auto label = owner.memberAs<platform::Label>(name)) {
        label->setString(text);
    }
}

void closeGameConnection() {
    const auto logic = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (logic) {
        logic->callOperation("closeeSocket");
    }
}

}  // namespace

std::shared_ptr<PaiZhuoInfoDialog> PaiZhuoInfoDialog::show(
    const std::shared_ptr<SiRenPaiJuScene>& hub, const Value& table) {
    if (!hub || !hub->rootNode) {
        return nullptr;
    }
    // A later report replaces the dialog shown, its mask included.
    if (const auto shown = hub->infoDialog) {
        shown->remove();
    }
    hub->setNode3(table);
    auto dialog = std::make_shared<PaiZhuoInfoDialog>();
    dialog->table_ = table;
    dialog->hub_ = hub;
    const std::weak_ptr<PaiZhuoInfoDialog> weak = dialog;
    const std::pair<const char*, void (PaiZhuoInfoDialog::*)()> callbacks[] = {
        {"onPressShareCode", &PaiZhuoInfoDialog::onPressShareCode},
        {"onPressDismiss", &PaiZhuoInfoDialog::onPressDismiss},
        {"onPressJoin", &PaiZhuoInfoDialog::onPressJoin},
        {"onPressClose", &PaiZhuoInfoDialog::onPressClose}};
    for (const auto& [name, method] : callbacks) {
        dialog->setCallback(name,
                            [weak, method = method](platform::Node*, platform::ControlEvents) {
                                if (const auto self = weak.lock()) {
                                    (self.get()->*method)();
                                }
                            });
    }
    auto node = qorFW::loadLayoutFile(kLayout, dialog);
    if (!node) {
        return nullptr;
    }
    const platform::Size screen = platform::Director::shared().visibleSize();
    auto mask = platform::LayerColor::create(kMaskColour, screen.width, screen.height);
    // The dialog's buttons, drawn above the mask, take their touches first; the mask keeps
    // every other touch from the hub.
    mask->setTouchEnabled(true);
    mask->setTouchHandler([](platform::TouchPhase, const platform::Vec2&) { return true; },
                          {.priority = platform::Control::kTouchPriority, .swallow = true});
    node->setPosition(screen.width / 2, screen.height / 2);
    mask->addChild(node);
    hub->rootNode->addChild(mask, kDialogZOrder, 0);
    dialog->mask_ = mask;
    dialog->fill(*hub);
    mask->scheduleOnce(
        [](double) {
            if (gBaseLogic) {
                gBaseLogic->unblockUI();
            }
        },
        kUnblockDelay);
    hub->infoDialog = dialog;
    return dialog;
}

void PaiZhuoInfoDialog::fill(const SiRenPaiJuScene& hub) {
    const Value& table = table_;
    const auto ctrller = hub.hubCtrller();
    const privateRooms::RoomKind kind =
        privateRooms::roomKindOf(table["game_id_"], table["game_rule_"]);
    const int level = ctrller ? ctrller->getLevelByBaseScore(kind, table["base_score_"]) : 1;
    if (const auto icon = memberAs<platform::Sprite>("roomLevelIcon")) {
        icon->setTexture(privateRooms::levelIcon(level));
    }
    setText(*this, "roomLevelName", std::string(privateRooms::levelName(level)));
    setText(*this, "title", table["room_name_"].toText());
    layOutTitle();
    const privateRooms::DurationText duration =
        privateRooms::durationText(table["table_time_"].toNumber().asNumber());
    setText(*this, "roomDuration", duration.value + duration.unit);
    setText(*this, "shareCodeNum", table["invite_code_"].toText());
}

// The title and its tail side by side, centred together in the dialog.
void PaiZhuoInfoDialog::layOutTitle() {
    const auto node = member("titleNode");
    const auto title = memberAs<platform::Label>("title");
    const auto tail = memberAs<platform::Label>("titleTail");
    if (!node || !title || !tail) {
        return;
    }
    const auto width = [](const platform::Label& label) {
        return platform::Label::measure(label.string(), label.fontName(), label.fontSize(), 0)
            .width;
    };
    const double titleWidth = width(*title);
    const double tailWidth = width(*tail);
    node->setContentSize({titleWidth + tailWidth, node->contentSize().height});
    title->setPositionX(0);
    tail->setPositionX(titleWidth + tailWidth);
}

void PaiZhuoInfoDialog::remove() {
    if (const auto mask = mask_.lock()) {
        mask->removeFromParent();
    }
    if (const auto hub = hub_.lock(); hub && hub->infoDialog.get() == this) {
        hub->infoDialog.reset();
    }
}

void PaiZhuoInfoDialog::onPressShareCode() {
    if (const auto hub = hub_.lock()) {
        hub->onPressShareCode();
    }
    onPressClose();
}

void PaiZhuoInfoDialog::onPressDismiss() {
    const auto keep = std::static_pointer_cast<PaiZhuoInfoDialog>(shared_from_this());
    const auto logic = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (logic && logic->gameSocket) {
        logic->callOperation("pt_cb_dismiss_private_table_req");
    }
    if (const auto hub = hub_.lock()) {
        hub->setNode1();
    }
    remove();
    closeGameConnection();
}

void PaiZhuoInfoDialog::onPressJoin() {
    const auto keep = std::static_pointer_cast<PaiZhuoInfoDialog>(shared_from_this());
    onPressClose();
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_private_invite_info_req(table_["invite_code_"]);
    }
}

void PaiZhuoInfoDialog::onPressClose() {
    const auto keep = std::static_pointer_cast<PaiZhuoInfoDialog>(shared_from_this());
    const auto hub = hub_.lock();
    remove();
    if (hub) {
        hub->refreshRoomData();
    }
    closeGameConnection();
}

}  // namespace moduleMarvessaLobby
