/*
 * Presents the lobby's push items one page at a time, working from a deep copy of the lobby's
 * list. initData takes the item at _ShowTuisongIndex, styles the dialog from the list's
 * "globalParms" record, fills in the text or picture and starts the opening animation. A closing
 * tap runs closePage, which takes the item off the live list and records it, then hides the
 * dialog. afterHide either advances the index and runs initData again or closes the page. Pictures
 * may arrive late, so their callbacks hold the page weakly and test that it is still the open
 * dialog.
 */
#include "moduleMarvessaLobby/views/TuiSongZhanShiLayer.h"

#include <algorithm>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/TuiSongMemberStyle.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ScrollView.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/DialogAnimations.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr int kTypeText = 0;
constexpr int kTypeImage = 1;
constexpr int kPushSingle = 0;
constexpr int kPushDaily = 1;
constexpr int kNoItemPage = 100;
constexpr int kConfirmZOrder = 2;
constexpr int kBackgroundZOrder = -1;
constexpr double kDefaultTitleSize = 40;
constexpr double kDefaultContentSize = 26;
constexpr double kTextWidth = 650;
// The label is made 100 taller than its measured text and the container 120 taller, which leaves
// 20 to share above and below the label.
constexpr double kLabelTaller = 100;
constexpr double kTextContainerTaller = 120;
constexpr double kTextOffsetBase = 265;
constexpr double kPictureWidth = 680;
constexpr double kPictureX = 339;
constexpr double kPictureOffsetBase = 394;
// Row 0 serves the title and row 1 the content. Within a row the order must stay red, green, blue,
// because colourOf builds the colour by position.
constexpr std::string_view kColourKeys[][3] = {
    {"titleColor_r", "titleColor_g", "titleColor_b"},
    {"contentColor_r", "contentColor_g", "contentColor_b"}};
constexpr std::size_t kMemberPrefix = 3;

// The colour of three keys of the style record, when all three are there.
std::optional<platform::Color3B> colourOf(const Value& style, const std::string_view (&keys)[3]) {
    std::uint8_t parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        // One missing part rejects the whole colour, so the label keeps the colour it had instead
        // of taking a half-specified one.
        const Value part = style[keys[i]].toNumber();
        if (part.isNil()) {
            return std::nullopt;
        }
        // The clamp comes before the narrowing cast: 300 becomes 255 and -5 becomes 0, while a
        // bare cast to eight bits would turn 300 into 44.
        parts[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(part.asInteger(), 0, 255));
    }
    return platform::Color3B{parts[0], parts[1], parts[2]};
}

// A font size of the style record; the default when it gives none or one no font takes.
double fontSizeOr(const Value& value, double fallback) {
    const Value n = value.toNumber();
    // An absent size takes the default directly; a size that is present goes through fontSize,
    // which logs a number out of range before the default replaces it.
    return n.isNil() ? fallback : tuiSongStyle::fontSize(n).value_or(fallback);
}

bool isType(const Value& item, int type) {
    return item["type"].toNumber() == Value(type);
}

qorFW::KDPluginManager* plugins() {
    return gBaseLogic ? gBaseLogic->KDPluginManager.get() : nullptr;
}

}  // namespace

TuiSongZhanShiLayer::TuiSongZhanShiLayer(std::string pageName, std::string moduleName,
                                         qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    bindPress("onPressClose", &TuiSongZhanShiLayer::onPressClose);
    bindPress("onPressConfirm", &TuiSongZhanShiLayer::onPressConfirm);
    bindPress("onPressBack", &TuiSongZhanShiLayer::onPressBack);
    bindPress("onPressPhone", &TuiSongZhanShiLayer::onPressPhone);
    bindPress("onPressPre", &TuiSongZhanShiLayer::onPressPre);
    bindPress("onPressNext", &TuiSongZhanShiLayer::onPressNext);
}

void TuiSongZhanShiLayer::onAssignVars() {
    const auto lobby = lobbyLogic();
    // The copy must be deep: saveData_ removes entries from the live list while _ShowTuisongIndex
    // is still counting through this one. When there is no table to copy, initData finds no item
    // and closes the page.
    if (lobby && lobby->tuiSongData.isTable()) {
        listDatas = lobby->tuiSongData.deepCopy();
    }
}

// The page's root covers the display, so that the dialog moves in screen points.
void TuiSongZhanShiLayer::onInitView() {
    if (rootNode) {
        rootNode->setContentSize({qorFW::display.width, qorFW::display.height});
    }
    initData();
}

void TuiSongZhanShiLayer::initData() {
    // Items are numbered from 1. This runs once for the opening item and again from afterHide for
    // each following one, on the same nodes.
    data = listDatas[_ShowTuisongIndex];
    if (!data.isTable()) {
        showPage = kNoItemPage;
        close();
        return;
    }
    showPage = 1;
    // Taps count again from here on; closePage set the flag for the item before.
    hiding_ = false;
    // initRes has to run before initText, since the text is measured with the font size that
    // initRes puts on the label.
    initRes();
    // An item of another type still opens the dialog, with the content label and the picture
    // holder both hidden by initRes.
    if (isType(data, kTypeText)) {
        initText();
    } else if (isType(data, kTypeImage)) {
        initImage();
    }
    qorFW::DialogAniOptions show;
    show.node = member("rootNode");
    show.pos = platform::Vec2{kDialogPointX, kDialogPointY};
    qorFW::showDialogAni(show);
}

void TuiSongZhanShiLayer::initRes() {
    const Value style = listDatas["globalParms"];
    if (const auto confirm = member("btnConfirm")) {
        confirm->setZOrder(kConfirmZOrder);
        // Visibility is set in both directions because the button is reused: an item without
        // isEnter 1 must hide what the previous item showed.
        confirm->setVisible(std::as_const(data)["isEnter"].toNumber() == Value(1));
    }
    if (const auto title = memberAs<platform::Label>("labelTitle")) {
        title->setString(data["title"].isNil() ? std::string() : data["title"].toText());
        title->setFontSize(fontSizeOr(style["titleSize"], kDefaultTitleSize));
        if (const auto colour = colourOf(style, kColourKeys[0])) {
            title->setColor(*colour);
        }
    }
    contentFontSize = fontSizeOr(style["contentSize"], kDefaultContentSize);
    if (const auto content = memberAs<platform::Label>("labelContent")) {
        content->setVisible(isType(data, kTypeText));
        if (const auto colour = colourOf(style, kColourKeys[1])) {
            content->setColor(*colour);
        }
        content->setFontSize(contentFontSize);
    }
    if (const auto holder = member("nodeTuiSong")) {
        holder->setVisible(isType(data, kTypeImage));
    }
    // Member keys come after the fixed title and content settings, so a key aimed at the same node
    // has the last word over them.
    applyMemberKeys(style);
    applyPictures(style);
}

void TuiSongZhanShiLayer::applyMemberKeys(const Value& style) {
    if (!style.isTable()) {
        return;
    }
    for (const auto& [key, value] : style.entries()) {
        // Numbered entries are skipped, as are keys of three characters or fewer, which leave no
        // member name after the prefix.
        if (!key.isText() || key.asText().size() <= kMemberPrefix) {
            continue;
        }
        const std::string_view name = key.asText();
        // "ctxlabelTitle" splits into the prefix "ctx" and the member "labelTitle". Ordinary style
        // keys pass through here too: "titleSize" would look for a member "leSize", and finding
        // none leaves everything unchanged.
        if (const auto node = member(name.substr(kMemberPrefix))) {
            tuiSongStyle::apply(*node, name.substr(0, kMemberPrefix), value);
        }
    }
}

void TuiSongZhanShiLayer::applyPictures(const Value& style) {
    // A missing or non-text entry becomes an empty name, which withPicture ignores, so the
    // layout's own picture stays.
    const auto picture = [&style](std::string_view key) {
        return style[key].isText() ? style[key].asText() : std::string();
    };
    const std::weak_ptr<TuiSongZhanShiLayer> weak = weakSelf<TuiSongZhanShiLayer>();
    withPicture(picture("backgroundPic"), [weak](const std::string& path) {
        if (const auto self = weak.lock()) {
            self->setBackground(path);
        }
    });
    const std::pair<const char*, const char*> buttons[] = {{"closeBtnPic", "btnClose"},
                                                           {"confirmBtnPic", "btnConfirm"}};
    for (const auto& [prefix, button] : buttons) {
        for (const bool normal : {true, false}) {
            // Builds four keys in all, from "closeBtnPicNormal" to "confirmBtnPicHighlighted".
            const std::string key = std::string(prefix) + (normal ? "Normal" : "Highlighted");
            // The button name is captured as a pointer to a string literal, so it remains valid
            // however late the picture arrives.
            withPicture(picture(key), [weak, button, normal](const std::string& path) {
                if (const auto self = weak.lock()) {
                    self->setButtonPicture(button, path, normal);
                }
            });
        }
    }
}

void TuiSongZhanShiLayer::withPicture(const std::string& name,
                                      std::function<void(const std::string&)> use) {
    if (name.empty()) {
        return;
    }
    // A name starting with "http" goes to the download even if a local check would accept it. Any
    // other name is tried locally first, and then `use` runs before this method returns.
    if (name.rfind("http", 0) != 0 && qorFW::isLocalReplyPicture(name)) {
        use(name);
        return;
    }
    if (!qor::resourceManager) {
        return;
    }
    const std::weak_ptr<TuiSongZhanShiLayer> weak = weakSelf<TuiSongZhanShiLayer>();
    qor::resourceManager->imgFileDown(name, true,
                                      [weak, use = std::move(use)](const std::string& path) {
                                          const auto self = weak.lock();
                                          // Being alive is not enough: the page object may outlast
                                          // its time as the open dialog, and a picture arriving
                                          // then is dropped.
                                          if (self && self->stillOpen()) {
                                              use(path);
                                          }
                                      },
                                      {});
}

void TuiSongZhanShiLayer::setBackground(const std::string& path) {
    const auto dialog = member("rootNode");
    if (!dialog) {
        return;
    }
    // Each item applies the style record again, so the sprite of the previous round is taken out
    // first; otherwise the backgrounds would pile up.
    if (const auto old = member("spriteBg")) {
        old->removeFromParent();
    }
    // The layout's own panel gives way to the record's picture.
    if (const auto panel = dialog->childByName("sptPanel")) {
        panel->setVisible(false);
    }
    auto background = platform::Sprite::create(path);
    background->setName("spriteBg");
    const platform::Size size = dialog->contentSize();
    background->setPosition(size.width / 2, size.height / 2);
    dialog->addChild(background, kBackgroundZOrder);
    // Registering the sprite as a member is what lets the next call find and remove it.
    setMember("spriteBg", background);
}

// The normal picture also sets the button's size. The highlighted picture serves both the pressed
// and the disabled state and leaves the size alone.
void TuiSongZhanShiLayer::setButtonPicture(const char* name, const std::string& path, bool normal) {
    const auto button = memberAs<platform::ControlButton>(name);
    if (!button) {
        return;
    }
    if (normal) {
        auto background = platform::Scale9Sprite::create(path);
        // The size is read before the sprite is moved into the button, after which `background` no
        // longer holds it.
        const platform::Size size = background->contentSize();
        button->setBackgroundForState(std::move(background), platform::ControlState::Normal);
        // A picture without a measurable size must not shrink the button to nothing, so the size
        // from the layout is kept.
        if (size.width > 0 && size.height > 0) {
            button->setPreferredSize(size);
        }
        return;
    }
    for (const auto state : {platform::ControlState::Pressed, platform::ControlState::Disabled}) {
        // Every state gets a sprite of its own, because a scene node can sit under only one
        // parent.
        button->setBackgroundForState(platform::Scale9Sprite::create(path), state);
    }
}

void TuiSongZhanShiLayer::initText() {
    const auto content = memberAs<platform::Label>("labelContent");
    const auto container = member("fuzuView");
    const auto scroll = memberAs<platform::ScrollView>("mainGameScroll");
    if (!content || !container || !scroll) {
        return;
    }
    content->setString(data["content"].isNil() ? std::string() : data["content"].toText());
    // Height 0 leaves the label free to grow, so the next line measures the text wrapped at 650.
    // Only then is the height fixed.
    content->setDimensions({kTextWidth, 0});
    const double h = content->measuredSize().height;
    content->setDimensions({kTextWidth, h + kLabelTaller});
    const platform::Size size{kTextWidth, h + kTextContainerTaller};
    container->setContentSize(size);
    content->setAnchorPoint({0.5, 1});
    // The anchor is the middle of the top edge. For a text 300 high the label is 400 and the
    // container 420 high; the label's top lies at 410, which leaves 10 above and 10 below, and the
    // scroll offset becomes 265 - 300 = -35.
    content->setPosition(size.width / 2, size.height - (kTextContainerTaller - kLabelTaller) / 2);
    scroll->setContainerSize(size);
    scroll->setContentOffset({0, kTextOffsetBase - h});
}

// The picture goes only to the item that asked for it, while that item is shown.
void TuiSongZhanShiLayer::initImage() {
    const std::weak_ptr<TuiSongZhanShiLayer> weak = weakSelf<TuiSongZhanShiLayer>();
    const Value content = data["content"];
    // The index is captured by value, so a picture that arrives after the dialog has moved on no
    // longer matches and is discarded.
    const std::int64_t item = _ShowTuisongIndex;
    withPicture(content.isText() ? content.asText() : std::string(),
                [weak, item](const std::string& path) {
                    const auto self = weak.lock();
                    if (self && self->_ShowTuisongIndex == item) {
                        self->setImage(path);
                    }
                });
}

void TuiSongZhanShiLayer::setImage(const std::string& path) {
    const auto holder = member("nodeTuiSong");
    const auto container = member("fuzuView");
    const auto scroll = memberAs<platform::ScrollView>("mainGameScroll");
    if (!holder || !container || !scroll) {
        return;
    }
    // The holder is shared by all picture items, so the picture of an earlier one has to go first.
    holder->removeAllChildren();
    auto picture = platform::Sprite::create(path);
    // Small pictures are laid out as if 197 high. A picture 500 high gives a container of 680 by
    // 500, the holder at y 250 and an offset of 394 - 500 = -106. The height is read here because
    // the sprite is moved away on the next line.
    const double height = std::max(picture->contentSize().height, kSmallestPictureHeight);
    holder->addChild(std::move(picture));
    const platform::Size size{kPictureWidth, height};
    container->setContentSize(size);
    holder->setPosition(kPictureX, height / 2);
    scroll->setContainerSize(size);
    scroll->setContentOffset({0, kPictureOffsetBase - height});
}

void TuiSongZhanShiLayer::onPressClose() {
    closePage(false);
}

void TuiSongZhanShiLayer::onPressConfirm() {
    closePage(true);
}

void TuiSongZhanShiLayer::onPressBack() {
    closePage(false);
}

// A tap during the closing movement would drop one more live item, never shown: it is ignored.
void TuiSongZhanShiLayer::closePage(bool confirm) {
    if (hiding_ || !data.isTable()) {
        return;
    }
    hiding_ = true;
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    // Stored before the animation starts, so the item counts as seen even if the page goes away
    // during the movement.
    saveData_();
    const std::weak_ptr<TuiSongZhanShiLayer> weak = weakSelf<TuiSongZhanShiLayer>();
    qorFW::DialogAniOptions hide;
    hide.node = member("rootNode");
    hide.pos = platform::Vec2{kDialogPointX, kDialogPointY};
    hide.callback = [weak, confirm] {
        if (const auto self = weak.lock()) {
            self->afterHide(confirm);
        }
    };
    // With no node to animate, the next step is taken directly instead of through the animation's
    // callback.
    if (!hide.node) {
        afterHide(confirm);
        return;
    }
    qorFW::hideDialogAni(hide);
}

void TuiSongZhanShiLayer::saveData_() {
    const auto lobby = lobbyLogic();
    if (lobby && lobby->tuiSongData.isTable() && lobby->tuiSongData.length() > 0) {
        // Each closed page takes the first live entry. After one of three items is closed, the
        // copy's index moves to 2 while the same item has become number 1 in the live list.
        lobby->tuiSongData.remove(1);
    }
    if (!gBaseLogic) {
        return;
    }
    // An item of any other push type is still removed from the live list, but recorded nowhere.
    const Value pushType = std::as_const(data)["pushType"].toNumber();
    if (pushType == Value(kPushSingle)) {
        gBaseLogic->addSingleTuiSongInfo(Value::array({data}));
    } else if (pushType == Value(kPushDaily)) {
        gBaseLogic->addCycleTuiSongInfo(Value::array({data}));
    }
}

void TuiSongZhanShiLayer::afterHide(bool confirm) {
    // Closing the page may release its last owner while this method is still running; the extra
    // reference keeps the object alive until the return.
    const auto keep = shared_from_this();
    if (confirm) {
        // Confirming ends the sequence early: later items are not shown now and stay in the
        // lobby's live list.
        close();
        if (const auto lobby = lobbyLogic()) {
            if (lobby->userHasLogined) {
                lobby->showNoticeScene();
            } else {
                lobby->showLoginTypeLayer();
            }
        }
        return;
    }
    // With three items the index goes 1, 2, 3; at 3 the test fails and the page closes.
    if (_ShowTuisongIndex < listDatas.length()) {
        ++_ShowTuisongIndex;
        initData();
        return;
    }
    close();
}

void TuiSongZhanShiLayer::close() {
    if (const auto manager = lobbySupport::sceneManager()) {
        manager->removePopUp(kPageName);
    }
}

bool TuiSongZhanShiLayer::stillOpen() const {
    const auto lobby = lobbyLogic();
    // The pointers are compared, so a newer dialog in the same lobby field does not count as this
    // one.
    return lobby && lobby->TuiSongZhanShiLayer && lobby->TuiSongZhanShiLayer->view.get() == this;
}

// Only where a call can be placed: off iOS, with a carrier's SIM, without checkapple.
void TuiSongZhanShiLayer::onPressPhone() {
    auto* manager = plugins();
    if (!manager || platform::Device::shared().isIos() ||
        manager->distributions.isSet("checkapple")) {
        return;
    }
    const std::int64_t sim = lobbySupport::simType();
    if (sim >= 1 && sim <= 3 && gBaseLogic) {
        manager->callPhone(gBaseLogic->servicePhone);
    }
}

void TuiSongZhanShiLayer::onPressPre() {
    --showPage;
}

void TuiSongZhanShiLayer::onPressNext() {
    ++showPage;
}

// Pictures arriving later are dropped; a dialog opened since keeps its field.
void TuiSongZhanShiLayer::onRemovePage() {
    if (stillOpen()) {
        // stillOpen has just found the lobby logic, which is why it is used here without a null
        // check.
        lobbyLogic()->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
