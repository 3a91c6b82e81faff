/*
 * Runs the page on which a player sets up a private table: choose a game, move the sliders, pay
 * the price and create it. selectRoomData, the chosen server's record, is the source for labels,
 * prices and the final request, so changing it calls for fillStopLabels and onSelectNode again.
 * Presses and drags both end in selectStop, which moves the knob and then renews what depends on
 * it. The sliders made in onDidLoadFromCCB must exist before onInitView fills their labels.
 * onPressCreatePaiJu first lets refusesCreate check the choice, then create reads the selected
 * stops and calls the controller.
 */
#include "moduleMarvessaLobby/views/CreatePaiJuLayer.h"

#include <optional>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/CreatePaiJuLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "moduleMarvessaLobby/logics/PrivateRoomTexts.h"
#include "moduleMarvessaLobby/views/PaiJuGameList.h"
#include "moduleMarvessaLobby/views/PaiJuSlider.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Layer.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/SpriteHelpers.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr const char* kTitle = "温馨提示";
constexpr const char* kBadConfig = "服务器配置出错";
constexpr const char* kRandomBlind = "随机";
constexpr const char* kInputBackground = "images/SiRenPaiJu/CreatePaiJu/input_bg.png";
constexpr std::int64_t kGoldDiamond = 84;
constexpr int kCustomOption = 4;
constexpr int kLeadTag = 1;
constexpr int kTailTag = 2;
constexpr double kRandomLabelDrop = 40;
constexpr double kCoinRoomTimeDrop = 60;
constexpr double kCostGap = 6;
constexpr double kOpenedArrow = 180;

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

// Every button of the group enabled, the pressed one disabled: its selected look.
void selectInGroup(const platform::Node& group, const platform::Node* pressed) {
    for (const auto& child : group.children()) {
        // Children that are not buttons are passed over. A null pressed matches no button, so the
        // whole group ends up enabled and nothing looks selected.
        if (const auto button = std::dynamic_pointer_cast<platform::ControlButton>(child)) {
            button->setEnabled(button.get() != pressed);
        }
    }
}

void selectFirstOption(const qorFW::LayoutOwner& owner, const char* group) {
    if (const auto node = owner.member(group)) {
        selectInGroup(*node, node->childByTag(1).get());
    }
}

double widthOf(const std::shared_ptr<platform::Node>& node) {
    // A missing node counts as zero width, so layOutCost can still centre the remaining parts.
    return node ? node->contentSize().width : 0;
}

void playMenuSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

}  // namespace

CreatePaiJuLayer::CreatePaiJuLayer(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    const std::pair<const char*, void (CreatePaiJuLayer::*)()> plain[] = {
        {"onPressSelectGame", &CreatePaiJuLayer::onPressSelectGame},
        {"onPressRemove", &CreatePaiJuLayer::onPressRemove},
        {"onPressXiaLa", &CreatePaiJuLayer::onPressXiaLa},
        {"onPressCreatePaiJu", &CreatePaiJuLayer::onPressCreatePaiJu},
        {"onPressBack", &CreatePaiJuLayer::onPressBack},
        {"onPressClose", &CreatePaiJuLayer::onPressBack}};
    for (const auto& [name, method] : plain) {
        bindPress(name, method);
    }
    const std::pair<const char*, void (CreatePaiJuLayer::*)(platform::Node*)> bySender[] = {
        {"onPressSetting", &CreatePaiJuLayer::onPressSetting},
        {"onPressRadio", &CreatePaiJuLayer::onPressRadio},
        {"onPressTimeSet", &CreatePaiJuLayer::onPressTimeSet}};
    for (const auto& [name, method] : bySender) {
        // A structured binding cannot be captured by plain name before C++20, so the init-capture
        // copies the method pointer into the handler. Presses without a sender are dropped here,
        // because onPressRadio and onPressTimeSet use theirs unchecked.
        setCallback(name, [this, method = method](platform::Node* sender, platform::ControlEvents) {
            if (sender) {
                (this->*method)(sender);
            }
        });
    }
}

CreatePaiJuLayer::~CreatePaiJuLayer() = default;

std::shared_ptr<CreatePaiJuLayerCtrller> CreatePaiJuLayer::createCtrller() const {
    return std::dynamic_pointer_cast<CreatePaiJuLayerCtrller>(ctrller.lock());
}

// ---- the chosen server ------------------------------------------------------------------------

bool CreatePaiJuLayer::isTexas() const {
    return privateRooms::isTexasGame(selectRoomData["game_id_"]);
}

bool CreatePaiJuLayer::isFamily() const {
    const Value gameId = selectRoomData["game_id_"];
    return isTexas() || privateRooms::isBullGame(gameId) || privateRooms::isThreeCardGame(gameId);
}

Value CreatePaiJuLayer::roomTypes() const {
    // The configuration is parsed again on each call rather than kept, so a new selectRoomData
    // takes effect at once and no cached list needs clearing.
    return CreatePaiJuLayerCtrller::parseRoomTypeConfig(selectRoomData);
}

// The room type a slider's selected stop reads; nil beyond the server's room types.
Value CreatePaiJuLayer::roomType(const std::shared_ptr<PaiJuSlider>& slider) const {
    return roomTypes()[slider->selected()];
}

double CreatePaiJuLayer::coins() const {
    const auto lobby = lobbyLogic();
    return lobby ? Value(lobby->userData["ply_lobby_data_"]["money_"]).toNumber().asNumber() : 0;
}

// ---- building and running ---------------------------------------------------------------------

void CreatePaiJuLayer::onDidLoadFromCCB() {
    BaseView::onDidLoadFromCCB();
    // This must come first: makeRandomLabel, onSelectNode and onInitView use the sliders without
    // checking that they exist.
    makeSliders();
    setText(*this, "roomTypeName", "");
    makeRandomLabel();
    makePickerTouches();
    if (const auto timeNode = member("timeNode2")) {
        // The layout's own height is kept before enterCoinRoom lowers the node. Later entries
        // subtract from this value, so a node at 200 goes to 140 each time instead of sinking by
        // another 60.
        timeNodeLayoutY_ = timeNode->position().y;
    }
    const auto lobby = lobbyLogic();
    const Value servers = lobby ? lobby->private_server_datas : Value();
    // With no servers selectRoomData stays unset, which onInitView answers by disabling the game
    // button and refusesCreate by an error box.
    if (!servers.isTable() || servers.length() == 0) {
        return;
    }
    selectRoomData = servers[1];
    onSelectNode();
    if (const auto setting = member("settingNode")) {
        // Acts as a press on the coin-room button, so the page opens in that mode. It follows
        // onSelectNode because enterCoinRoom adjusts nodes that onSelectNode has just shown. If
        // the button is missing, onPressSetting gets null and returns.
        onPressSetting(setting->childByTag(kCoinRoomButton).get());
    }
    for (const char* group : {"jifenNode", "jinbiNode", "gameRuleNode"}) {
        selectFirstOption(*this, group);
    }
}

void CreatePaiJuLayer::makeSliders() {
    const auto make = [this](const char* name, int stops) {
        return std::make_shared<PaiJuSlider>(member(name), stops);
    };
    time2_ = make("selectTimeNode2", 4);
    bet_ = make("selectBetNode", 5);
    score_ = make("selectJiFenNode2", 4);
    admission_ = make("selectAdmissionNode", 5);
    time1_ = make("selectTimeNode1", 3);
}

void CreatePaiJuLayer::makeRandomLabel() {
    const auto slider = admission_->node();
    const auto first = admission_->marker(1);
    if (!slider || !first) {
        return;
    }
    auto label = platform::Label::create("随机盲注", "Helvetica", 24);
    label->setPosition(first->position().x, first->position().y - kRandomLabelDrop);
    // Hidden until enterCoinRoom shows it. The slider's node owns the label, and randomLabel_ only
    // refers to it weakly.
    label->setVisible(false);
    slider->addChild(label);
    randomLabel_ = label;
}

void CreatePaiJuLayer::makePickerTouches() {
    const std::weak_ptr<CreatePaiJuLayer> weak = weakSelf<CreatePaiJuLayer>();
    if (const auto mask = std::dynamic_pointer_cast<platform::Layer>(
            rootNode ? rootNode->childByTag(kPickerMaskTag) : nullptr)) {
        // A touch that ends on the mask closes the picker; the picker's tiles, drawn above
        // it, take theirs first.
        mask->setTouchEnabled(true);
        // The mask holds this handler, so a raw pointer is enough. A shared pointer to the mask
        // inside its own handler would keep the mask alive for good.
        platform::Node* const area = mask.get();
        mask->setTouchHandler(
            [weak, area](platform::TouchPhase phase, const platform::Vec2& world) {
                const auto self = weak.lock();
                if (self && phase == platform::TouchPhase::Ended) {
                    const platform::Vec2 local = area->convertToNodeSpace(world);
                    const platform::Size size = area->contentSize();
                    // The position is tested in the mask's own coordinates, edges included. A
                    // touch that ends outside is still taken but leaves the picker open.
                    if (local.x >= 0 && local.y >= 0 && local.x <= size.width &&
                        local.y <= size.height) {
                        self->closePicker();
                    }
                }
                return true;
            },
            {.priority = platform::Control::kTouchPriority, .swallow = true});
    }
    if (const auto panel = member("selectGameNode")) {
        // Takes the touches that reach the panel and does nothing with them, so they go no
        // further.
        panel->setTouchHandler([](platform::TouchPhase, const platform::Vec2&) { return true; },
                               {.priority = platform::Control::kTouchPriority, .swallow = true});
    }
}

void CreatePaiJuLayer::onInitView() {
    makeEditBox("jifenNode", "jifenInputNode", "jifenInput");
    makeEditBox("jinbiNode", "jinbiInputNode", "jinbiInput");
    const auto lobby = lobbyLogic();
    if (const auto label = memberAs<platform::LabelBMFont>("jinZuanValue")) {
        const std::int64_t count = lobby ? lobby->getItemNumBuyItemId(kGoldDiamond) : 0;
        label->setString(privateRooms::tenThousandsFrom(Value(count)));
    }
    const auto gameButton = memberAs<platform::ControlButton>("btnSelectGame");
    if (!selectRoomData.isTable()) {
        qorFW::enableButton(gameButton, false);
        return;
    }
    fillStopLabels();
    const Value name = selectRoomData["server_name_"];
    setText(*this, "roomTypeName", qorFW::fieldText(name));
    qorFW::reSetControlButtonTitle(gameButton, name);
}

void CreatePaiJuLayer::makeEditBox(const char* group, const char* place, const char* name) {
    const auto parent = member(place);
    if (!parent) {
        return;
    }
    qorFW::EditBoxOptions options;
    options.cFontSize = 25;
    options.maxLen = 8;
    options.strHolder = "自定义";
    options.inputMode = platform::EditBoxInputMode::Numeric;
    // Starting to edit picks the group's custom amount.
    const std::weak_ptr<platform::Node> groupNode = member(group);
    auto box = qorFW::createEditBox(
        parent, qorFW::createScaleSpt(kInputBackground),
        [groupNode](platform::EditBoxEvent event, platform::EditBox&) {
            const auto options = groupNode.lock();
            if (event == platform::EditBoxEvent::Began && options) {
                selectInGroup(*options, options->childByTag(kCustomOption).get());
            }
        },
        options);
    setMember(name, box);
}

void CreatePaiJuLayer::onRemovePage() {
    // The list holds the sliders that listen gave a drag listener. They are detached before the
    // list is emptied, since it is the record of which ones to detach.
    for (const auto& slider : canTouchLayerList) {
        slider->removeDragListener();
    }
    canTouchLayerList.clear();
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void CreatePaiJuLayer::onPressKeyBack() {
    onPressBack();
}

void CreatePaiJuLayer::onPressBack() {
    playMenuSound();
    if (const auto lobby = lobbyLogic()) {
        lobby->showSiRenPaiJuScene("right");
    }
}

// ---- stop labels and the server's layout ------------------------------------------------------

void CreatePaiJuLayer::fillStopLabels() {
    const Value durations = CreatePaiJuLayerCtrller::parseRoomTimeConfig(selectRoomData);
    for (int stop = 1; stop <= time2_->stopCount(); ++stop) {
        const Value seconds = durations[stop];
        // The configuration is in seconds and durationText is given minutes: 7200 is passed as
        // 120. A stop without a duration gets empty texts.
        const privateRooms::DurationText text =
            seconds.isNil() ? privateRooms::DurationText{}
                            : privateRooms::durationText(seconds.toNumber().asNumber() / 60);
        time2_->setLabel(stop, text.value, text.unit);
    }
    time2_->setShown(durations.length() > 0);
    const Value types = roomTypes();
    for (int stop = 1; stop <= bet_->stopCount(); ++stop) {
        const Value bet = types[stop]["base_bet"];
        bet_->setLabel(stop, bet.isNil() ? std::string() : privateRooms::tenThousandsFrom(bet));
    }
    bet_->setShown(types.length() > 0);
    bool scored = true;
    for (int stop = 1; stop <= score_->stopCount(); ++stop) {
        const Value score = types[stop]["score"];
        // Once a stop has no score, the later ones stay blank too. With scores at stops 1 and 3
        // but none at 2, only stop 1 gets a label. The bet labels above are decided stop by stop
        // instead.
        scored = scored && !score.isNil();
        score_->setLabel(stop, scored ? privateRooms::tenThousandsFrom(score) : std::string());
    }
    score_->setShown(types.length() > 0);
}

void CreatePaiJuLayer::onSelectNode() {
    // Games use different sliders, so those of the previous game lose their listeners before the
    // new set is chosen. Otherwise a slider could stay draggable for a game that does not use it.
    for (const auto& slider : canTouchLayerList) {
        slider->removeDragListener();
    }
    canTouchLayerList.clear();
    setCostMoneyValue();
    const bool family = isFamily();
    const bool texas = isTexas();
    show(*this, "node2", family);
    show(*this, "node1", !family);
    if (family) {
        show(*this, "diZhuNode", !texas);
        show(*this, "mangZhuNode", texas);
        show(*this, "timeNode2", true);
        show(*this, "jifenNode2", isScoreRoom);
        // Texas games listen to admission, duration and score, as their bet is read from the
        // admission stop. The other games of the family listen to duration, bet and score. Games
        // outside it have the one slider of node1.
        listen(texas ? admission_ : time2_);
        listen(texas ? time2_ : bet_);
        listen(score_);
    } else {
        listen(time1_);
    }
    applyStops();
}

void CreatePaiJuLayer::listen(const std::shared_ptr<PaiJuSlider>& slider) {
    const std::weak_ptr<CreatePaiJuLayer> weak = weakSelf<CreatePaiJuLayer>();
    // The slider stores this listener, so a strong pointer to the slider would form a cycle. The
    // page is held weakly too, because it owns the slider.
    const std::weak_ptr<PaiJuSlider> dragged = slider;
    slider->setDragListener([weak, dragged](int stop) {
        const auto self = weak.lock();
        const auto shown = dragged.lock();
        if (self && shown) {
            self->closeDropDown();
            self->selectStop(shown, stop);
        }
    });
    canTouchLayerList.push_back(slider);
}

// The bet, duration and score knobs take their own stops again, then the admission knob.
void CreatePaiJuLayer::applyStops() {
    for (const auto& slider : {bet_, time2_, score_}) {
        selectStop(slider, slider->selected());
    }
    // Selecting the admission stop also renews the coin, admission and blind texts, which are
    // needed for Texas games.
    if (isTexas()) {
        selectStop(admission_, admission_->selected());
    }
}

// ---- stops ------------------------------------------------------------------------------------

void CreatePaiJuLayer::onPressTimeSet(platform::Node* markerOrKnob) {
    closeDropDown();
    for (const auto& slider : {time2_, bet_, score_, admission_, time1_}) {
        const auto node = slider->node();
        // One callback serves the five sliders, and the pressed node's parent tells which is
        // meant. A marker's tag is its stop, so a marker tagged 3 selects stop 3, while a pressed
        // knob selects the stop it already has.
        if (node && markerOrKnob->parent() == node.get()) {
            selectStop(slider,
                       slider->isKnob(markerOrKnob) ? slider->selected() : markerOrKnob->tag());
            return;
        }
    }
}

void CreatePaiJuLayer::selectStop(const std::shared_ptr<PaiJuSlider>& slider, int stop) {
    // The knob moves first, because the price and the score check below read selected(). Duration
    // and admission affect the price, bet and score do not.
    slider->select(stop);
    if (slider == time2_) {
        setCostMoneyValue();
    } else if (slider == admission_) {
        onPressAdmissionSet(stop);
    }
    validateScore();
}

// In score-room mode the score knob moves on until its score exceeds the table's minimum coins.
void CreatePaiJuLayer::validateScore() {
    if (!isScoreRoom) {
        return;
    }
    const Value score = roomType(score_)["score"];
    const Value minimum = roomType(isTexas() ? admission_ : bet_)["min_money"];
    // Both values must exist and the score must be strictly higher. The check on the last stop
    // ends the recursion, even if that stop's score is still too low.
    if (score.isNil() || minimum.isNil() ||
        score.toNumber().asNumber() > minimum.toNumber().asNumber() ||
        score_->selected() >= score_->stopCount()) {
        return;
    }
    // selectStop calls validateScore again, so this climbs one stop at a time. With a minimum of
    // 2000 and scores of 1000, 2000 and 3000, a knob at stop 1 ends at stop 3, as 2000 does not
    // exceed 2000.
    selectStop(score_, score_->selected() + 1);
}

void CreatePaiJuLayer::onPressAdmissionSet(int stop) {
    const Value type = roomTypes()[stop];
    const double held = coins();
    setText(*this, "myMoneyValue", Value(held).toText());
    const Value admission = type["admission"];
    // A room type without an admission leaves the earlier warning and text in place. Holding
    // exactly the admission is enough: 5000 coins against 5000 shows no warning.
    if (!admission.isNil()) {
        show(*this, "moneyNotEnough", held < admission.toNumber().asNumber());
        setText(*this, "admissionValue", privateRooms::tenThousandsFrom(admission));
    }
    // The price may change with the admission stop, since priceText picks another part of the cost
    // for random blinds.
    setCostMoneyValue();
    showBlinds(type);
}

void CreatePaiJuLayer::showBlinds(const Value& type) {
    const Value blind = type["base_bet"];
    if (blind.isNil()) {
        return;
    }
    // Outside score rooms a base_bet of 1 stands for random blinds, so the word is shown in place
    // of amounts. Otherwise base_bet is the small blind and the big one is double: 500 gives 500
    // and 1000 before formatting.
    if (blind == Value(1) && !isScoreRoom) {
        setText(*this, "xiaoMangZhuValue", kRandomBlind);
        setText(*this, "daMangZhuValue", kRandomBlind);
        return;
    }
    setText(*this, "xiaoMangZhuValue", privateRooms::tenThousandsAbove(blind));
    setText(*this, "daMangZhuValue",
            privateRooms::tenThousandsAbove(Value(blind.toNumber().asNumber() * 2)));
}

// ---- price ------------------------------------------------------------------------------------

std::optional<std::string> CreatePaiJuLayer::priceText() const {
    // The duration stop indexes two lists, the durations and the room types, and the cost comes
    // from the room type at that position. Without an entry in both there is no price.
    const Value type = roomType(time2_);
    const Value duration =
        CreatePaiJuLayerCtrller::parseRoomTimeConfig(selectRoomData)[time2_->selected()];
    if (!type.isTable() || duration.isNil()) {
        return std::nullopt;
    }
    const std::string cost = qorFW::fieldText(type["cost"]);
    if (!isTexas()) {
        return cost;
    }
    // For Texas games the cost may hold two prices split by '#'. From "300#500" fixed blinds take
    // "300" and random blinds take "500". Without the mark, substr up to npos returns the whole
    // text for fixed blinds, while random blinds have no price.
    const std::size_t mark = cost.find('#');
    const bool randomBlinds = roomType(admission_)["base_bet"] == Value(1) && !isScoreRoom;
    if (!randomBlinds) {
        return cost.substr(0, mark);
    }
    if (mark == std::string::npos) {
        return std::nullopt;
    }
    return cost.substr(mark + 1);
}

void CreatePaiJuLayer::setCostMoneyValue() {
    const auto price = memberAs<platform::LabelBMFont>("costMoneyValue");
    const std::optional<std::string> shown = priceText();
    if (!shown) {
        // The stops give no price: no table can be made of them.
        needMoney = 0;
        if (price && price->parent()) {
            price->parent()->setVisible(false);
        }
        return;
    }
    const std::string& text = *shown;
    const Value number = Value(text).toNumber();
    // Text that is not a number counts as a price of 0 for the diamond check, but is still shown
    // as it stands.
    needMoney = number.isNil() ? 0 : number.asNumber();
    if (price) {
        // The text is set before the layout, which measures the price's width.
        price->setString(text);
        layOutCost();
    }
}

// The lead text, the price and the tail text side by side, centred together.
void CreatePaiJuLayer::layOutCost() {
    const auto price = member("costMoneyValue");
    platform::Node* const area = price ? price->parent() : nullptr;
    if (!area) {
        return;
    }
    area->setVisible(true);
    const auto lead = area->childByTag(kLeadTag);
    const auto tail = area->childByTag(kTailTag);
    const double leadWidth = widthOf(lead);
    const double priceWidth = widthOf(price);
    const double tailWidth = widthOf(tail);
    // Widths of 40, 20 and 60 with two gaps of 6 make 132, so x starts at -66. The centres fall at
    // -46, -10 and 36, and the last part ends at 66.
    double x = -(leadWidth + priceWidth + tailWidth + 2 * kCostGap) / 2;
    for (const auto& [node, width] :
         {std::pair{lead, leadWidth}, std::pair{price, priceWidth}, std::pair{tail, tailWidth}}) {
        if (node) {
            node->setPositionX(x + width / 2);
        }
        // x also moves on past a missing node, so its gap stays in the sum taken above.
        x += width + kCostGap;
    }
}

// ---- room mode, options and the drop-down -----------------------------------------------------

void CreatePaiJuLayer::onPressSetting(platform::Node* button) {
    if (!button) {
        return;
    }
    if (button->tag() == kScoreRoomButton) {
        // The message is all this button does: the mode and the selected button stay as they were.
        qorFW::qorMessageBox("功能暂未开放", kTitle);
        return;
    }
    if (button->tag() == kCoinRoomButton) {
        enterCoinRoom(button);
    }
}

void CreatePaiJuLayer::enterCoinRoom(platform::Node* button) {
    closeDropDown();
    if (const auto setting = member("settingNode")) {
        selectInGroup(*setting, button);
    }
    // Set before the selectStop calls below, because the price, the blinds and validateScore read
    // the mode.
    isScoreRoom = false;
    // The preset to stop 2 belongs to the first entry, so later entries keep the player's own
    // stop. The flag is cleared whichever game is chosen at that time.
    if (isFirstInCoinRoom && isTexas()) {
        selectStop(admission_, 2);
    }
    isFirstInCoinRoom = false;
    show(*this, "jifenNode", false);
    show(*this, "jifenNode2", false);
    show(*this, "jinbiNode", true);
    show(*this, "moneyInfoNode", true);
    if (const auto label = randomLabel_.lock()) {
        label->setVisible(true);
    }
    if (const auto timeNode = member("timeNode2")) {
        timeNode->setPositionY(timeNodeLayoutY_ - kCoinRoomTimeDrop);
    }
    // Prices and blinds depend on the mode, so the stops are applied again now that it has been
    // set.
    applyStops();
}

void CreatePaiJuLayer::onPressRadio(platform::Node* button) {
    closeDropDown();
    // The option groups share this callback, and the button's parent says which group to change.
    if (platform::Node* const group = button->parent()) {
        selectInGroup(*group, button);
    }
}

void CreatePaiJuLayer::onPressXiaLa() {
    const auto panel = member("xiaLaKuang");
    if (!panel) {
        return;
    }
    const bool opening = !panel->isVisible();
    panel->setVisible(opening);
    if (const auto arrow = member("xiaLaBtn")) {
        arrow->setRotation(opening ? kOpenedArrow : 0);
    }
}

void CreatePaiJuLayer::closeDropDown() {
    show(*this, "xiaLaKuang", false);
    if (const auto arrow = member("xiaLaBtn")) {
        arrow->setRotation(0);
    }
}

// ---- game picker ------------------------------------------------------------------------------

void CreatePaiJuLayer::onPressSelectGame() {
    show(*this, "selectGameNode", true);
    if (const auto mask = rootNode ? rootNode->childByTag(kPickerMaskTag) : nullptr) {
        mask->setVisible(true);
    }
    const auto lobby = lobbyLogic();
    // A missing or malformed server list becomes an empty table, so the picker opens without
    // entries.
    const Value servers = lobby && lobby->private_server_datas.isTable()
                              ? lobby->private_server_datas
                              : Value::table();
    const std::weak_ptr<CreatePaiJuLayer> weak = weakSelf<CreatePaiJuLayer>();
    // The page owns the list through gameList_, so the list's callback holds the page weakly to
    // avoid a cycle.
    gameList_ = std::make_shared<PaiJuGameList>(servers, [weak](const Value& server) {
        if (const auto self = weak.lock()) {
            self->onGameChosen(server);
        }
    });
    gameList_->show(member("gameListNode"));
}

void CreatePaiJuLayer::onGameChosen(const Value& server) {
    qorFW::reSetControlButtonTitle(memberAs<platform::ControlButton>("btnSelectGame"),
                                   server["server_name_"]);
    // The record must be replaced before the next two calls, which read it to fill the labels and
    // to choose the visible sliders.
    selectRoomData = server;
    fillStopLabels();
    onSelectNode();
    // Closing hides the picker's nodes but keeps gameList_, so the list is not destroyed while its
    // own callback is running.
    closePicker();
}

void CreatePaiJuLayer::onPressRemove() {
    closePicker();
}

void CreatePaiJuLayer::closePicker() {
    show(*this, "selectGameNode", false);
    if (const auto mask = rootNode ? rootNode->childByTag(kPickerMaskTag) : nullptr) {
        mask->setVisible(false);
    }
}

// ---- create -----------------------------------------------------------------------------------

void CreatePaiJuLayer::onPressCreatePaiJu() {
    closeDropDown();
    if (!refusesCreate()) {
        create();
    }
}

bool CreatePaiJuLayer::refusesCreate() {
    const auto lobby = lobbyLogic();
    if (!selectRoomData.isTable() || !lobby) {
        qorFW::qorMessageBox(kBadConfig, kTitle);
        return true;
    }
    // needMoney is the amount last stored by setCostMoneyValue. Too few gold diamonds open the
    // quick payment, and the table is not created on this press.
    if (static_cast<double>(lobby->getItemNumBuyItemId(kGoldDiamond)) < needMoney) {
        lobby->showQuickpayForProp(kGoldDiamond);
        return true;
    }
    if (!priceText()) {
        qorFW::qorMessageBox(kBadConfig, kTitle);
        return true;
    }
    // The admission check that follows applies to Texas games alone.
    if (!isTexas()) {
        return false;
    }
    const Value admission = roomType(admission_)["admission"];
    // A missing admission refuses in both modes, but the coins are compared outside score rooms
    // only. Coins equal to the admission pass. The refusal holds even when gBaseLogic is null and
    // no box can be shown.
    if (admission.isNil() || (!isScoreRoom && coins() < admission.toNumber().asNumber())) {
        if (gBaseLogic) {
            qorFW::ConfirmBoxOptions box;
            box.msg = "资产不足";
            box.buttonCount = 1;
            box.clickToClose = true;
            gBaseLogic->confirmBox(box);
        }
        return true;
    }
    return false;
}

void CreatePaiJuLayer::create() {
    const auto lobby = lobbyLogic();
    const auto creator = createCtrller();
    if (!lobby || !creator) {
        return;
    }
    const Value gameId = selectRoomData["game_id_"];
    const bool laiZi = Value(selectRoomData["isLaiZi"]).toNumber() == Value(4);
    // The rule is 1 for a bull game whose isLaiZi is 4, and 0 in other cases.
    const Value rule = privateRooms::isBullGame(gameId) && laiZi ? 1 : 0;
    const Value bet = roomType(isTexas() ? admission_ : bet_)["base_bet"];
    double baseBet = bet.isNil() ? 0 : bet.toNumber().asNumber();
    // A score room is told apart by the sign of the bet: 500 is sent as -500.
    if (isScoreRoom) {
        baseBet = -baseBet;
    }
    // refusesCreate has already turned away a stop without a duration, through priceText, so the
    // conversion below has a number to work on. 3600 seconds are sent as 60.
    const Value seconds =
        CreatePaiJuLayerCtrller::parseRoomTimeConfig(selectRoomData)[time2_->selected()];
    creator->createPaiJu(privateRooms::createdGameModule(gameId), selectRoomData,
                         lobby->userData["ply_nickname_"], Value(baseBet),
                         Value(seconds.toNumber().asNumber() / 60), rule,
                         roomType(admission_)["admission"], roomType(score_)["score"]);
}

}  // namespace moduleMarvessaLobby
