/*
 * Builds the login choice popup, with buttons for the login sessions of the plugin manager and
 * lines for customer service and version. Opening it narrows the shared session list in iOS
 * review, sorts that list in place and splits it into text buttons and icon buttons. A press ends
 * in pressSession, which closes the popup and then either opens the phone login or raises a wait
 * mask and starts the session's login. Cancelling the mask closes the socket and has the lobby
 * logic show the choice again.
 */
#include "moduleMarvessaLobby/views/LoginSelectedLayer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "moduleMarvessaLobby/ctrllers/LoginSelectedLayerCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/VersionLine.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

struct Slot {
    double x;
    double y;
    std::string_view colour;  // "green" or "purple"
    std::string_view size;    // "x" large, "m" medium
};

// The text buttons' places for one to four buttons, from the centre of nd_login.
const std::array<std::vector<Slot>, 4> kTextLayouts{{
    {{0, 80, "green", "x"}},
    {{0, 110, "green", "x"}, {0, 10, "purple", "x"}},
    {{0, 110, "green", "x"}, {-105, 10, "purple", "m"}, {105, 10, "purple", "m"}},
    {{0, 103, "green", "x"},
     {0, 30, "green", "x"},
     {0, -40, "green", "x"},
     {0, -112, "green", "x"}},
}};

// The icon buttons' places in nodeMyLogin; the first n of them for n buttons.
constexpr std::array<double, 4> kIconX{-60, -170, -280, -390};

// These widths go with the x values in kTextLayouts: two medium buttons centred at -105 and 105
// end at -5 and 5, which leaves a gap of 10.
constexpr double kLargeWidth = 400;
constexpr double kMediumWidth = 200;
constexpr double kButtonHeight = 66;
constexpr double kIconButtonSize = 90;
constexpr double kTextOffset = 15;
constexpr double kLargeFontSize = 40;
constexpr double kMediumFontSize = 28;
constexpr double kBindNoteSize = 20;
constexpr double kBindNoteX = 140;
constexpr double kBindNoteDrop = 5;
// An icon taller than this is scaled down to kIconHeight, so one of 74 gets the scale 0.5; an icon
// of 53 or less keeps its own size.
constexpr double kTallIcon = 53;
constexpr double kIconHeight = 37;

// Decides the group of a session: a name listed here goes to the icon row in nodeMyLogin, any
// other to the text buttons in nd_login.
bool isIconSession(std::string_view name) {
    return name == "SessionTencent" || name == "SessionWeibo";
}

void playPressSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

std::shared_ptr<platform::ControlButton> makeButton(const std::string& normal,
                                                    const std::string& pressed,
                                                    const platform::Size& size) {
    auto button = platform::ControlButton::create(platform::Scale9Sprite::create(normal));
    button->setBackgroundForState(platform::Scale9Sprite::create(pressed),
                                  platform::ControlState::Pressed);
    button->setBackgroundForState(platform::Scale9Sprite::create(pressed),
                                  platform::ControlState::Disabled);
    button->setPreferredSize(size);
    button->setAnchorPoint({0.5, 0.5});
    return button;
}

// The session's icon under thirdparty/, when the resources have one.
std::shared_ptr<platform::Sprite> sessionIcon(const std::string& name) {
    const std::string file = "thirdparty/" + name + "_icon.png";
    // Looked up before the sprite is made, so a session without a picture gives null and its
    // button goes without an icon.
    if (!platform::Files::shared().fullPathFor(file)) {
        return nullptr;
    }
    return platform::Sprite::create(file);
}

// Entries of a session list sorted by their `order` texts; entries without one come last.
void sortByOrder(qor::Value& list) {
    // The entries are copied out, sorted and written back to places 1 to n, so the caller's own
    // list changes its order.
    std::vector<qor::Value> entries;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        entries.push_back(list[i]);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const qor::Value& a, const qor::Value& b) {
        const bool hasA = a.has("order");
        const bool hasB = b.has("order");
        if (hasA != hasB) {
            return hasA;
        }
        // Two entries without an order compare as equal and keep their sequence. The comparison is
        // by text, so "10" comes before "2".
        return hasA && a["order"].toText() < b["order"].toText();
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        list.set(static_cast<std::int64_t>(i + 1), entries[i]);
    }
}

// Review mode on iOS offers SessionQorvath alone, for the rest of the run.
void keepOnlyQorvath(qorFW::KDPluginManager& plugins) {
    // Runs from the end because a removal shifts the later entries down. The name is copied first,
    // as it is still needed to erase the session from allLoginTyp after its entry has left the
    // array.
    for (std::int64_t i = plugins.allLoginTypArr.length(); i >= 1; --i) {
        const std::string name = plugins.allLoginTypArr[i]["name"].toText();
        if (name != "SessionQorvath") {
            plugins.allLoginTypArr.remove(i);
            plugins.allLoginTyp.erase(name);
        }
    }
    plugins.loginTypNum = 1;
}

// The wait mask's cancel: the login choice comes back.
void cancelLogin() {
    if (!gBaseLogic) {
        return;
    }
    gBaseLogic->unblockUI();
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    // The cancel flag is raised only when the player has not logged in yet. The socket is closed
    // before the choice comes back, so the next attempt does not start on the old connection.
    if (!lobby->userHasLogined) {
        gBaseLogic->isInCancelLogin = true;
    }
    lobby->closeSocket();
    lobby->showLoginSelectedLayer();
}

}  // namespace

LoginSelectedLayer::LoginSelectedLayer(std::string pageName, std::string moduleName,
                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    // Only onPressClose is registered by name here; the login buttons get their handlers when they
    // are built.
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
}

void LoginSelectedLayer::onInitView() {
    initBaseInfo();
    initKefu();
}

void LoginSelectedLayer::initBaseInfo() {
    if (!gBaseLogic || !gBaseLogic->KDPluginManager) {
        return;
    }
    auto& plugins = *gBaseLogic->KDPluginManager;
    // Narrowing, sorting and building must run in this order, because createDengLuNodeMain picks
    // the places from the number and order of the entries left.
    if (plugins.distributions.isSet("ios_review") && platform::Device::shared().isIos()) {
        keepOnlyQorvath(plugins);
    }
    sortByOrder(plugins.allLoginTypArr);
    createDengLuNodeMain();
}

// The entry's own znName wins, then the controller's sessionNameData under the session name. With
// neither, or when the controller is gone, the text is empty.
std::string LoginSelectedLayer::buttonText(const qor::Value& entry) const {
    if (entry.has("znName")) {
        return entry["znName"].toText();
    }
    const auto owner = std::dynamic_pointer_cast<LoginSelectedLayerCtrller>(ctrller.lock());
    const qor::Value text = owner ? owner->sessionNameData[entry["name"].toText()] : qor::Value();
    return text.isNil() ? std::string() : text.toText();
}

void LoginSelectedLayer::createDengLuNodeMain() {
    const qor::Value list = gBaseLogic->KDPluginManager->allLoginTypArr;
    std::vector<qor::Value> icons;
    std::vector<qor::Value> texts;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const qor::Value entry = list[i];
        (isIconSession(entry["name"].toText()) ? icons : texts).push_back(entry);
    }
    // The layout for n buttons sits at index n - 1. With five or more text sessions no text button
    // is made at all, so a fifth one needs a fifth layout first.
    if (!texts.empty() && texts.size() <= kTextLayouts.size()) {
        const auto& layout = kTextLayouts[texts.size() - 1];
        for (std::size_t k = 0; k < texts.size(); ++k) {
            createDengLuNode(qor::Value::record({{"name", texts[k]["name"]},
                                                 {"znName", buttonText(texts[k])},
                                                 {"x", layout[k].x},
                                                 {"y", layout[k].y},
                                                 {"colour", layout[k].colour},
                                                 {"size", layout[k].size}}));
        }
    }
    // Icons follow the same rule: more than four and none is made. The places are 110 apart, which
    // leaves 20 between buttons 90 wide.
    if (icons.size() <= kIconX.size()) {
        for (std::size_t k = 0; k < icons.size(); ++k) {
            createDengLuNodeMyLogin(
                qor::Value::record({{"name", icons[k]["name"]}, {"x", kIconX[k]}, {"y", 0}}));
        }
    }
}

void LoginSelectedLayer::createDengLuNode(const qor::Value& slot) {
    const auto parent = member("nd_login");
    if (!parent) {
        return;
    }
    const std::string name = slot["name"].toText();
    const bool large = slot["size"] == qor::Value("x");
    // A large green slot gives ls_btn_green_x.png and, for the pressed look, ls_btn_green_x_s.png,
    // so the colour and size words in kTextLayouts are parts of file names.
    const std::string stem =
        "images/LoginScene/ls_btn_" + slot["colour"].toText() + "_" + slot["size"].toText();
    auto button = makeButton(stem + ".png", stem + "_s.png",
                             {large ? kLargeWidth : kMediumWidth, kButtonHeight});
    button->setName(name);
    button->setPosition(slot["x"].asNumber(), slot["y"].asNumber());
    const platform::Vec2 centre{button->contentSize().width / 2, button->contentSize().height / 2};
    const double fontSize = large ? kLargeFontSize : kMediumFontSize;
    auto text = platform::Label::create(slot["znName"].toText(), "Helvetica", fontSize);
    text->setName("lblText");
    text->setAnchorPoint({0, 0.5});
    text->setPosition(centre.x + kTextOffset, centre.y);
    button->addChild(text, 1);
    if (name == "SessionPhone") {
        auto note = platform::Label::create("(需绑定)", "Helvetica", kBindNoteSize);
        note->setName("lblBindNote");
        note->setAnchorPoint({0, 0.5});
        note->setPosition(centre.x + kBindNoteX, centre.y - kBindNoteDrop);
        button->addChild(note, 1);
    }
    if (auto icon = sessionIcon(name)) {
        // The distance grows with the font: 10 + 2 * 40 = 90 left of the centre on a large button,
        // 10 + 2 * 28 = 66 on a medium one.
        icon->setPosition(centre.x - (10 + 2 * fontSize), centre.y);
        if (icon->contentSize().height > kTallIcon) {
            icon->setScale(kIconHeight / icon->contentSize().height);
        }
        button->addChild(icon, 1);
    }
    // The handler is stored in a button of this layer, so it holds the layer weakly; a shared
    // pointer could let the two keep each other alive. Once locked, self keeps the layer alive
    // through pressSession, which removes the popup partway.
    const std::weak_ptr<LoginSelectedLayer> weak = weakSelf<LoginSelectedLayer>();
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [weak, name](platform::Control&, platform::ControlEvents,
                                    const std::optional<platform::Vec2>&) {
                           if (const auto self = weak.lock()) {
                               self->pressSession(name);
                           }
                       });
    parent->addChild(button);
}

void LoginSelectedLayer::createDengLuNodeMyLogin(const qor::Value& slot) {
    const auto parent = member("nodeMyLogin");
    if (!parent) {
        return;
    }
    const std::string name = slot["name"].toText();
    // This kind of button has no text, so a session without an icon file shows the bare
    // background.
    auto button = makeButton("images/LoginScene/SessionIcon_main_bg.png",
                             "images/LoginScene/SessionIcon_main_bg_s.png",
                             {kIconButtonSize, kIconButtonSize});
    button->setName(name);
    button->setPosition(slot["x"].asNumber(), slot["y"].asNumber());
    if (auto icon = sessionIcon(name)) {
        icon->setPosition(button->contentSize().width / 2, button->contentSize().height / 2);
        button->addChild(icon, 1);
    }
    const std::weak_ptr<LoginSelectedLayer> weak = weakSelf<LoginSelectedLayer>();
    button->addHandler(platform::CCControlEventTouchUpInside,
                       [weak, name](platform::Control&, platform::ControlEvents,
                                    const std::optional<platform::Vec2>&) {
                           if (const auto self = weak.lock()) {
                               self->pressSession(name);
                           }
                       });
    parent->addChild(button);
}

void LoginSelectedLayer::pressSession(const std::string& name) {
    playPressSound();
    // The popup is closed before any login step, for each session alike; a cancelled login gets it
    // back through cancelLogin.
    onPressClose();
    // The phone session only opens its own layer here, so it raises no wait mask and does not
    // reach sessionLogin.
    if (name == "SessionPhone") {
        if (gBaseLogic && gBaseLogic->lobbyLogic) {
            gBaseLogic->lobbyLogic->showDengLuShouJiLayer();
        }
        return;
    }
    if (!gBaseLogic) {
        return;
    }
    qorFW::BlockUIOptions options;
    // With automatic unblocking off, the mask waits for a call to unblockUI, such as the one in
    // cancelLogin. It goes up before sessionLogin, so it is already in place if the login answers
    // at once.
    options.autoUnblock = false;
    options.hasCancel = true;
    options.callback = cancelLogin;
    gBaseLogic->blockUI(options);
    if (gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->sessionLogin(name);
    }
}

void LoginSelectedLayer::initKefu() {
    // Each line is filled only when the layout has its label. Without the lobby or base logic the
    // service lines show their prefix with nothing after it.
    if (const auto line = memberAs<platform::Label>("lbkefuQQ")) {
        const auto lobby = lobbyLogic();
        line->setString("客服QQ：" + (lobby ? lobby->helpDesk : std::string()));
    }
    if (const auto line = memberAs<platform::Label>("lbkefuPhone")) {
        line->setString("客服电话：" +
                        (gBaseLogic ? gBaseLogic->getFormatServicePhone() : std::string()));
    }
    if (const auto line = memberAs<platform::Label>("lbVersion")) {
        line->setString(appVersionLine());
    }
}

// Removal goes through the scene manager by page name; pressSession closes the popup the same way.
void LoginSelectedLayer::onPressClose() {
    if (gBaseLogic) {
        gBaseLogic->sceneManager->removePopUp(kPageName);
    }
}

void LoginSelectedLayer::onPressCancelLogin() {
    // Shares the path of the wait mask's cancel, so both leave the same state behind.
    cancelLogin();
}

void LoginSelectedLayer::onRemovePage() {
    // The logic is held weakly and may be gone by now, or be of another type; then no one is told
    // of the removal.
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
