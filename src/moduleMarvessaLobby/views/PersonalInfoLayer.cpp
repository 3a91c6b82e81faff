#include "moduleMarvessaLobby/views/PersonalInfoLayer.h"

#include <array>
#include <utility>

#include "moduleMarvessaLobby/ctrllers/PersonalInfoLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/MaskSprite.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr const char* kAvatarMask = "images/TongYong/pi_avatar_mask.png";
constexpr const char* kNicknameBox = "images/PersonalInfo/pi_nickname_bg2.png";
constexpr const char* kSignBox = "images/TongYong/null.png";
constexpr const char* kLoggedOutName = "欢迎光临";
constexpr const char* kEmptySign = "说点什么呢~";
constexpr platform::Color3B kWhite{255, 255, 255};
constexpr platform::Color3B kBlack{0, 0, 0};
constexpr platform::Color3B kTabHighlight{76, 255, 253};
constexpr double kTabMoveSeconds = 0.3;
constexpr double kSignFontSize = 21;
constexpr std::int64_t kSmallMonkeyItem = 67;
constexpr std::int64_t kEventPointsItem = 71;

constexpr std::array<const char*, 7> kOwnButtons{
    "btnPhoto", "btnCopyID", "btnVIP", "btnLevel", "btnFollow", "btnChat", "btnAddFriend"};
constexpr std::array<const char*, 15> kHiddenInReview{
    "btnPhoto",   "ndLevelIcon",         "btn_person_name",   "btn_person_name_confirm",
    "btn_gender", "nodeTicket",          "nodePoints",        "ndLevel",
    "ndVip",      "btnCopyID",           "btnBindPhone",      "btnBindPhoneIcon",
    "lbl_phone",  "nodeBackpackControl", "nodeMailBoxControl"};
constexpr std::array<const char*, 3> kTabKeys{"BaseInfo", "Backpack", "MailBox"};

const app::Distributions* flags() {
    return gBaseLogic && gBaseLogic->KDPluginManager ? &gBaseLogic->KDPluginManager->distributions
                                                     : nullptr;
}

bool inReview() {
    const auto* table = flags();
    return table != nullptr && table->isSet("ios_review");
}

void setVisible(const std::shared_ptr<platform::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void setEnabled(const std::shared_ptr<platform::Node>& node, bool enabled) {
    if (const auto control = std::dynamic_pointer_cast<platform::Control>(node)) {
        control->setEnabled(enabled);
    }
}

void setText(const std::shared_ptr<platform::Node>& node, const std::string& text) {
    if (const auto label = std::dynamic_pointer_cast<platform::Label>(node)) {
        label->setString(text);
    }
}

void setPicture(const std::shared_ptr<platform::Node>& node, const std::string& picture) {
    if (const auto sprite = std::dynamic_pointer_cast<platform::Sprite>(node)) {
        sprite->setTexture(picture, platform::PictureSize::KeepDisplayed);
    }
}

std::string shortMoney(const Value& amount) {
    return LobbyLogic::GetMoneyShortString(amount).toText();
}

std::string firstCharacters(const Value& text, int count) {
    return qorFW::UTF8::sub(text.isNil() ? std::string() : text.toText(), 1, count);
}

void logAction(std::string_view key) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId("PersonInfoScene"),
                                qorFW::UMengLogEventDefine["PersonInfoScene"][key]);
    }
}

void playClick() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

// "已绑定手机号：" with the first three characters, four asterisks and those from the eighth on;
// missing parts stay empty.
std::string maskedPhone(const Value& phone) {
    const std::string text = phone.isNil() ? std::string() : phone.toText();
    const std::string head = text.substr(0, std::min<std::size_t>(3, text.size()));
    const std::string tail = text.size() > 7 ? text.substr(7) : std::string();
    return "已绑定手机号：" + head + "****" + tail;
}

}  // namespace

PersonalInfoLayer::PersonalInfoLayer(std::string pageName, std::string moduleName,
                                     qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)),
      userData(Value::record({{"sex", 0}, {"currSex", 0}})) {
    bindCallbacks();
}

std::shared_ptr<PersonalInfoLayerCtrller> PersonalInfoLayer::cardCtrller() const {
    return std::dynamic_pointer_cast<PersonalInfoLayerCtrller>(ctrller.lock());
}

bool PersonalInfoLayer::isOwnCard() const {
    return initParam["infoType"].toNumber() != Value(1);
}

bool PersonalInfoLayer::loggedInAfterSound(bool sound) const {
    if (sound) {
        playClick();
    }
    const auto lobby = lobbyLogic();
    if (lobby && !lobby->userHasLogined) {
        lobby->showLoginTypeLayer();
        return false;
    }
    return lobby != nullptr;
}

void PersonalInfoLayer::bindCallbacks() {
    const auto onLogin = [this](const char* name, bool sound, std::function<void()> action) {
        setCallback(name, [this, sound, action = std::move(action)](platform::Node*,
                                                                    platform::ControlEvents) {
            if (loggedInAfterSound(sound)) {
                action();
            }
        });
    };
    const auto ctrl = [this](void (PersonalInfoLayerCtrller::*method)()) {
        return [this, method] {
            if (const auto owner = cardCtrller()) {
                (owner.get()->*method)();
            }
        };
    };
    onLogin("onPressBaseInfo", true, [this] {
        baseInfoMenuOnClick(1);
        logAction("baseInfo");
    });
    onLogin("onPressBackpack", true, [this] {
        baseInfoMenuOnClick(2);
        logAction("backPackInfo");
    });
    onLogin("onPressMailBox", true, [this] { baseInfoMenuOnClick(3); });
    onLogin("onPressPhoto", true, [] { lobbyLogic()->showTouXiangGengXin(); });
    onLogin("onPressCopyID", true, [this] {
        logAction("copyID");
        if (gBaseLogic && gBaseLogic->KDPluginManager) {
            gBaseLogic->KDPluginManager->copyToClipboard(
                qorFW::tostring64(initParam["infoData"]["ply_guid_"]));
        }
    });
    onLogin("onPressBuyVip", false, [] {
        lobbyLogic()->showShopScene(Value::record({{"jumpMallType", 1}}));
        logAction("shop");
    });
    onLogin("onPressBindPhone", false, [] { lobbyLogic()->showBindingLayer(); });
    onLogin("onPressLogout", true, ctrl(&PersonalInfoLayerCtrller::logout));
    onLogin("onPressFollow", true, ctrl(&PersonalInfoLayerCtrller::onPressFollow));
    for (const char* name : {"onPressLevel", "onPressVIP", "onPressChat", "onPressAddFriend"}) {
        onLogin(name, true, [] {});
    }
    setCallback("onPressName", [this](platform::Node*, platform::ControlEvents) {
        logAction("modifyName");
        playClick();
        onPressName();
    });
    setCallback("onPressNameConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressNameConfirm(); });
    setCallback("onPressGender",
                [this](platform::Node*, platform::ControlEvents) { onPressGender(); });
    for (const char* name : {"onPressClose", "onPressBack"}) {
        setCallback(name, [](platform::Node*, platform::ControlEvents) {
            playClick();
            if (gBaseLogic && gBaseLogic->sceneManager) {
                gBaseLogic->sceneManager->removePopUp(kPageName);
            }
        });
    }
}

// ---- binding and opening ----------------------------------------------------------------------

void PersonalInfoLayer::onAssignVars() {
    for (const char* name : {"btnLevel", "btnVIP", "btnChat", "btnAddFriend"}) {
        setVisible(member(name), false);
    }
    const auto* table = flags();
    if (table != nullptr && !table->isSet("openLogout")) {
        setVisible(member("btnLogout"), false);
    }
    if (inReview()) {
        for (const char* name : kHiddenInReview) {
            setVisible(member(name), false);
        }
    }
}

void PersonalInfoLayer::onInitView() {
    initBaseInfo();
    initBackpackInfo();
    baseInfoMenuOnClick(1);
    const auto* table = flags();
    if (table != nullptr && table->isTrue("openFCM")) {
        setVisible(member("ndVip"), false);
    }
}

// ---- filling ----------------------------------------------------------------------------------

void PersonalInfoLayer::initBaseInfo() {
    for (const char* name : {"lbl_phone", "btnBindPhone", "btnBindPhoneIcon"}) {
        setVisible(member(name), false);
    }
    const Value record = initParam["infoData"];
    const auto lobby = lobbyLogic();
    if (!isOwnCard()) {
        fillOtherCard(record);
    } else if (record.isTable() && lobby && lobby->userHasLogined) {
        fillOwnCard(record);
    } else {
        fillLoggedOutCard();
    }
}

void PersonalInfoLayer::fillOwnCard(const Value& record) {
    const auto lobby = lobbyLogic();
    setVisible(member("nodeBackpackControl"), !inReview());
    setVisible(member("nodeMyself"), true);
    setVisible(member("nodeOther"), false);
    bSave = false;
    if (lobby->face.isText() && !lobby->face.asText().empty()) {
        drawAvatar(lobby->face.asText());
    }
    showLevel(lobby->playerLevel);
    showVipLevel(record["ply_vip_"]["level_"], true);
    const Value player = record["ply_lobby_data_"];
    setText(member("lblNickname"), firstCharacters(player["nickname_"], kNicknameLength));
    if (const auto owner = cardCtrller()) {
        owner->readSignature(record["ply_guid_"]);
    }
    const Value sex = player["sex_"].toNumber();
    ChangeGender(sex);
    userData["sex"] = sex;
    userData["currSex"] = sex;
    setText(member("lblUserID"), qorFW::tostring64(record["ply_guid_"]));
    updateMoney(player["money_"]);
    updateItem(record["ply_items_"]);
    setText(member("lblPlayerStatus"), "online");
    enableOwnButtons(true);
    showSignEditBox();
}

void PersonalInfoLayer::fillLoggedOutCard() {
    drawAvatarFile({});
    setText(member("lblNickname"), kLoggedOutName);
    setVisible(member("vipIcon"), false);
    setText(member("lblMoneyNum"), "0");
    setPicture(member("sptPhotoEdge"), LobbyLogic::GetPhotoEdgeFileName(1));
    setText(member("lblLevelNum"), "0");
    setPicture(member("sptLevelName"), "images/Level/level_name_0.png");
    ChangeGender(0);
    userData["sex"] = 0;
    userData["currSex"] = 0;
    setText(member("lblUserID"), "");
    setText(member("lblPlayerStatus"), "offline");
    enableOwnButtons(false);
}

void PersonalInfoLayer::fillOtherCard(const Value& record) {
    for (const char* name : {"nodeBackpackControl", "nodeMailBoxControl", "btn_person_name",
                             "nodeTicket", "nodePoints", "nodeMyself", "nodeUserID"}) {
        setVisible(member(name), false);
    }
    setVisible(member("nodeOther"), true);
    setEnabled(member("btnPhoto"), false);
    const auto owner = cardCtrller();
    if (owner) {
        owner->requestOtherFace(record["ply_guid_"]);
    }
    showLevel(record["level_"]);
    showVipLevel(record["vip_"], false);
    setText(member("lblNickname"), firstCharacters(record["ply_nickname_"], kNicknameLength));
    updatePlayerStatus(Value::record({{"ply_status_", record["ply_status_"]}}));
    updateMoney(record["money_"]);
    if (record["ply_items_"].isTable()) {
        updateItem(record["ply_items_"]);
    }
    if (owner) {
        owner->readSignature(record["ply_guid_"]);
    }
}

void PersonalInfoLayer::showLevel(const Value& level) {
    setPicture(member("sptPhotoEdge"), LobbyLogic::GetPhotoEdgeFileName(level));
    setText(member("lblLevelNum"), level.isNil() ? std::string("0") : level.toText());
    setPicture(member("sptLevelName"), LobbyLogic::GetLevelName(level));
}

void PersonalInfoLayer::showVipLevel(const Value& level, bool withTip) {
    const bool vip = level.toNumber().asInteger() > 0;
    setText(member("lblVipNum"), vip ? level.toText() : std::string("0"));
    if (!vip && withTip) {
        setVisible(member("nodeVipTip"), true);
    }
}

void PersonalInfoLayer::enableOwnButtons(bool enabled) {
    for (const char* name : kOwnButtons) {
        setEnabled(member(name), enabled);
    }
}

// ---- updates ----------------------------------------------------------------------------------

void PersonalInfoLayer::updateBindingStatus(const Value& reply) {
    if ((platform::Device::shared().isIos() && inReview()) || !isOwnCard()) {
        return;
    }
    const Value ret = reply["ret"].toNumber();
    if (ret == Value(1)) {
        setText(member("lbl_phone"), maskedPhone(reply["phone"]));
        setVisible(member("lbl_phone"), true);
        setVisible(member("btnBindPhone"), false);
        setVisible(member("btnBindPhoneIcon"), false);
    } else if (ret == Value(0)) {
        setVisible(member("lbl_phone"), false);
        setVisible(member("btnBindPhone"), true);
        setVisible(member("btnBindPhoneIcon"), true);
    }
}

void PersonalInfoLayer::updateMoney(const Value& coins) {
    setText(member("lblMoneyNum"), shortMoney(coins));
}

void PersonalInfoLayer::updateItem(const Value& items) {
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const Value item = items[i];
        const Value index = item["index_"].toNumber();
        if (index == Value(kSmallMonkeyItem)) {
            setText(member("lblTicketNum"), shortMoney(item["num_"]));
        } else if (index == Value(kEventPointsItem)) {
            setText(member("lblPointsNum"), shortMoney(item["num_"]));
        }
    }
}

void PersonalInfoLayer::updateVIPData(const Value& vipData) {
    if (!member("vipIcon")) {
        return;
    }
    showVipLevel(vipData["vipLevel"], true);
}

void PersonalInfoLayer::updataHeadInfo(const Value& result) {
    const auto lobby = lobbyLogic();
    const Value code = result["PlatformResultCode"].toNumber();
    if (!lobby) {
        return;
    }
    if (code == Value(0) || code == Value(2)) {
        lobby->face = result["url"];
        drawAvatar(result["url"].toText());
    } else if (code == Value(1) || code == Value(3)) {
        lobby->showLobbyCommonPopup(Value::record({{"msg", "更新头像失败"}}));
    }
}

void PersonalInfoLayer::updateNameChange(const Value& count) {
    if (count.toNumber() != Value(0)) {
        return;
    }
    setVisible(member("btn_person_name"), !inReview());
    setVisible(member("nodeFixNamePos"), false);
    setText(
        member("lblNickname"),
        firstCharacters(initParam["infoData"]["ply_lobby_data_"]["nickname_"], kNicknameLength));
}

void PersonalInfoLayer::updateNickName(const std::string& nickname, bool saved) {
    hideNameEditBox();
    setText(member("lblNickname"), qorFW::UTF8::sub(nickname, 1, kNicknameLength));
    if (!saved) {
        setVisible(member("btn_person_name"), true);
    }
}

void PersonalInfoLayer::onUpdateSexInfo(const Value& sex) {
    ChangeGender(sex);
    userData["sex"] = sex;
    userData["currSex"] = sex;
}

void PersonalInfoLayer::updatePlayerStatus(const Value& status) {
    const bool online = status["ply_status_"].toNumber() != Value(0);
    setText(member("lblPlayerStatus"), online ? "online" : "offline");
    setEnabled(member("btnFollow"), online);
    if (status.has("sex_")) {
        ChangeGender(status["sex_"]);
    }
}

void PersonalInfoLayer::ChangeGender(const Value& sex) {
    const auto button = memberAs<platform::ControlButton>("btn_gender");
    if (!button) {
        return;
    }
    const bool female = sex.toNumber() == Value(1);
    const std::string picture =
        std::string("images/PersonalInfo/pi_gender_") + (female ? "female" : "male") + ".png";
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        button->setBackgroundForState(platform::Scale9Sprite::create(picture), state);
    }
}

// ---- the avatar -------------------------------------------------------------------------------

void PersonalInfoLayer::drawAvatar(const std::string& picture) {
    if (picture.empty() || platform::Files::shared().fileExists(picture)) {
        drawAvatarFile(picture);
        return;
    }
    if (!qor::resourceManager) {
        return;
    }
    const std::weak_ptr<PersonalInfoLayer> weak = weakSelf<PersonalInfoLayer>();
    qor::resourceManager->imgFileDown(
        picture, true,
        [weak](const std::string& path) {
            const auto self = weak.lock();
            const auto owner = self ? self->cardCtrller() : nullptr;
            if (owner && owner->isShownCard()) {
                self->drawAvatarFile(path);
            }
        },
        nullptr);
}

// Without a file the mask is drawn with an invisible content: the mask itself stands in.
void PersonalInfoLayer::drawAvatarFile(const std::string& file) {
    const auto holderParent = member("nodeAvatar");
    if (!holderParent) {
        return;
    }
    setVisible(member("sptPhoto"), false);
    if (const auto old = avatarHolder_.lock()) {
        old->removeFromParent();
    }
    auto holder = platform::Node::create();
    holderParent->addChild(holder, -1);
    avatarHolder_ = holder;
    const platform::Size area = holderParent->contentSize();
    qorFW::MaskSpriteOptions options;
    options.maskPic = kAvatarMask;
    options.size = area;
    options.srcPic = file.empty() ? std::string(kAvatarMask) : file;
    options.parent = holder;
    options.point = {area.width / 2, area.height / 2};
    options.invisible = file.empty();
    qorFW::drawMaskSprite(options);
}

// ---- tabs -------------------------------------------------------------------------------------

void PersonalInfoLayer::baseInfoMenuOnClick(int tab) {
    for (const char* key : kTabKeys) {
        if (const auto title = memberAs<platform::Label>(std::string("lbl") + key)) {
            title->setColor(kWhite);
        }
        setEnabled(member(std::string("btn") + key), true);
        setVisible(member(std::string("node") + key), false);
    }
    backpack_.setTouchEnabled(false);
    moveTabMarker(tab);
    const std::string key = kTabKeys.at(static_cast<std::size_t>(tab - 1));
    setEnabled(member("btn" + key), false);
    if (const auto title = memberAs<platform::Label>("lbl" + key)) {
        title->setColor(kTabHighlight);
    }
    setVisible(member("node" + key), true);
    if (tab == 2) {
        backpack_.setTouchEnabled(true);
    } else if (tab == 3) {
        initMailBox();
    }
}

void PersonalInfoLayer::moveTabMarker(int tab) {
    const std::string key = kTabKeys.at(static_cast<std::size_t>(tab - 1));
    const auto holder = member("node" + key + "Control");
    if (!holder) {
        return;
    }
    for (const char* name : {"spBaseMenuArrow", "spBaseMenuBg"}) {
        if (const auto marker = member(name)) {
            marker->stopAllActions();
            marker->runAction(platform::actions::easeBackOut(platform::actions::moveTo(
                kTabMoveSeconds, {holder->position().x, marker->position().y})));
        }
    }
}

// ---- backpack and mailbox ---------------------------------------------------------------------

void PersonalInfoLayer::initBackpackInfo() {
    const auto lobby = lobbyLogic();
    if (lobby) {
        updateBackpackInfo(lobby->userData["ply_items_"]);
    }
}

void PersonalInfoLayer::updateBackpackInfo(const Value& items) {
    const auto lobby = lobbyLogic();
    const Value coins = lobby ? lobby->userData["ply_lobby_data_"]["money_"] : Value();
    backpack_.build(member("layerBackpack"), items, coins);
    const auto page = member("nodeBackpack");
    backpack_.setTouchEnabled(page && page->isVisible());
}

void PersonalInfoLayer::initMailBox() {
    setVisible(member("nodeMailBox"), true);
    setEnabled(member("btnSubSystem"), false);
}

// ---- nickname and gender ----------------------------------------------------------------------

void PersonalInfoLayer::onPressName() {
    if (bSave) {
        return;
    }
    bSave = true;
    const auto holder = member("nodeFixNamePos");
    setVisible(holder, true);
    setVisible(member("lblNickname"), false);
    if (!nameEditBox() && holder) {
        qorFW::EditBoxOptions options;
        options.strHolder = "请输入您的昵称";
        options.maxLen = 12;
        options.fontColor = kBlack;
        const std::weak_ptr<PersonalInfoLayer> weak = weakSelf<PersonalInfoLayer>();
        editbox_person_name_ = qorFW::createEditBox(
            holder, platform::Scale9Sprite::create(kNicknameBox),
            [weak](platform::EditBoxEvent event, platform::EditBox&) {
                if (const auto self = weak.lock()) {
                    self->onNameBoxEvent(static_cast<int>(event));
                }
            },
            options);
    }
    if (const auto box = nameEditBox()) {
        box->setText(firstCharacters(initParam["infoData"]["ply_lobby_data_"]["nickname_"],
                                     kNicknameLength));
    }
    setVisible(member("btn_person_name"), false);
    setVisible(member("btn_person_name_confirm"), true);
}

void PersonalInfoLayer::onNameBoxEvent(int event) {
    const auto box = nameEditBox();
    if (!box) {
        return;
    }
    const std::string cut = qorFW::UTF8::sub(box->text(), 1, kNicknameLength);
    if (event == static_cast<int>(platform::EditBoxEvent::Changed) && cut != box->text()) {
        box->setText(cut);
    } else if (event == static_cast<int>(platform::EditBoxEvent::Ended)) {
        box->setText(cut);
        setText(member("lblNickname"), cut);
        setVisible(member("lblNickname"), true);
    }
}

void PersonalInfoLayer::onPressGender() {
    if (!bSave) {
        return;
    }
    const Value current = userData["currSex"].isNil() ? userData["sex"] : userData["currSex"];
    const Value next = current.toNumber() == Value(0) ? Value(1) : Value(0);
    userData["currSex"] = next;
    ChangeGender(next);
}

void PersonalInfoLayer::onPressNameConfirm() {
    setVisible(member("btn_person_name"), true);
    setVisible(member("btn_person_name_confirm"), false);
    const auto label = memberAs<platform::Label>("lblNickname");
    const std::string nickname =
        qorFW::UTF8::sub(label ? label->string() : std::string(), 1, kNicknameLength);
    if (const auto owner = cardCtrller()) {
        owner->setCharacterNameCommit(nickname, userData["currSex"]);
    }
}

void PersonalInfoLayer::hideNameEditBox() {
    setVisible(member("btn_person_name"), false);
    setVisible(member("nodeFixNamePos"), false);
    if (const auto label = memberAs<platform::Label>("lblNickname")) {
        label->setColor(kWhite);
        label->setString(firstCharacters(initParam["infoData"]["ply_lobby_data_"]["nickname_"],
                                         kNicknameLength));
        label->setVisible(true);
    }
    bSave = false;
}

// ---- signature --------------------------------------------------------------------------------

void PersonalInfoLayer::updateSign(const Value& answer) {
    const std::string text =
        answer["signature_"].isNil() ? std::string() : answer["signature_"].toText();
    setText(member("lblSign"), text.empty() ? std::string(kEmptySign) : text);
}

void PersonalInfoLayer::showSignEditBox() {
    const auto place = member("nodeSignPos");
    if (signEditBox() || !place || !place->parent()) {
        return;
    }
    auto box =
        platform::EditBox::create(place->contentSize(), platform::Scale9Sprite::create(kSignBox));
    box->setAnchorPoint({0, 0.5});
    box->setPosition(place->position());
    box->setFont("Helvetica", kSignFontSize);
    box->setFontColor(kBlack);
    box->setPlaceholder("");
    const std::weak_ptr<PersonalInfoLayer> weak = weakSelf<PersonalInfoLayer>();
    box->setHandler([weak](platform::EditBoxEvent event, platform::EditBox&) {
        if (const auto self = weak.lock()) {
            self->onSignBoxEvent(static_cast<int>(event));
        }
    });
    place->parent()->addChild(box);
    place->setVisible(true);
    editbox_person_sign_ = box;
}

void PersonalInfoLayer::onSignBoxEvent(int event) {
    const auto box = signEditBox();
    const auto label = memberAs<platform::Label>("lblSign");
    if (!box || !label) {
        return;
    }
    if (event == static_cast<int>(platform::EditBoxEvent::Began)) {
        oldSign = label->string();
        label->setString("");
        box->setText(oldSign);
    } else if (event == static_cast<int>(platform::EditBoxEvent::Changed)) {
        if (qorFW::UTF8::length(box->text()) > maxlength) {
            box->setText(qorFW::UTF8::sub(box->text(), 1, maxlength));
        }
    } else if (event == static_cast<int>(platform::EditBoxEvent::Ended)) {
        const std::string text = qorFW::UTF8::sub(box->text(), 1, maxlength);
        box->setText("");
        label->setString(oldSign);
        const auto owner = cardCtrller();
        if (!owner) {
            return;
        }
        if (PersonalInfoLayerCtrller::isDeveloperText(text)) {
            owner->runDeveloperText(text);
        } else if (text != oldSign) {
            owner->writeSignature(text);
        }
    }
}

}  // namespace moduleMarvessaLobby
