/*
 * Runs the loading screen, whose load type picks between a plain status text and a progress bar.
 * For minigame and update loads a repeating timer reads the controller's download status and
 * passes it to the bar and the percent text. A second timer changes the tips for any type whose
 * layout has the tip label. The bar is built in onAssignVars, and onInitView then sets it to zero
 * and starts the timers. Both timers end in unschedule, on finishing or on removal.
 */
#include "moduleMarvessaLobby/views/LoadingScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/VersionLine.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "qorFW/AudioManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr double kVersionMargin = 10;
constexpr double kVersionFontSize = 21;

// The status line of a login or switch screen; nothing keeps the layout's text.
std::optional<std::string> switchText(const qor::Value& moduleName) {
    if (moduleName.isNil()) {
        return "正在获取用户信息...";
    }
    if (moduleName == qor::Value("moduleMarvessaLobby")) {
        return "正在返回大厅...";
    }
    if (moduleName == qor::Value("moduleMainGame")) {
        return "正在进入游戏...";
    }
    return std::nullopt;
}

void playPressSound() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
}

}  // namespace

// The generator is seeded once per view and then reused for each tip it picks.
LoadingScene::LoadingScene(std::string pageName, std::string moduleName, qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)),
      random_(std::random_device{}()) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
    setCallback("onPressBackLobby",
                [this](platform::Node*, platform::ControlEvents) { onPressBackLobby(); });
}

int LoadingScene::loadType() const {
    return static_cast<int>(initParam["loadType"].toNumber().asInteger());
}

void LoadingScene::onAssignVars() {
    if (const auto normal = member("sptBgNormal")) {
        normal->setVisible(true);
    }
    if (const auto review = member("sptBgReview")) {
        review->setVisible(false);
    }
    if (loadType() == LOAD_TYP_MINIGAME || loadType() == LOAD_TYP_UPDATE) {
        buildProgressBar();
    }
    // An update load starts without the lobby button and with the bar hidden, until
    // showHideLoadingBar is called with a mode other than "hide".
    if (loadType() == LOAD_TYP_UPDATE) {
        if (const auto back = member("btn_backLobby")) {
            back->setVisible(false);
        }
        showHideLoadingBar("hide");
    }
}

void LoadingScene::onInitView() {
    if (const auto tips = member("lbl_gameTips")) {
        tips->setVisible(true);
        showRandomTip();
        armTipTimer();
    }
    showStatusLine();
    addVersionLabel();
}

void LoadingScene::buildProgressBar() {
    if (const auto group = member("nd_enterGame")) {
        group->setVisible(true);
    }
    const auto holder = member("nd_process");
    const auto fill = member("spt_processInfo");
    if (!holder || !fill) {
        // Without both nodes barClip_ stays null, and setLoadingPercent then does nothing.
        return;
    }
    barClip_ = platform::ClippingRectangleNode::create({0, 0, kBarWidth, kBarHeight});
    barClip_->setPosition(0, 0);
    // The fill moves from its layout parent into the clip node, so narrowing the clip region cuts
    // the picture off instead of squeezing it. The local pointer keeps the node alive while it has
    // no parent.
    fill->removeFromParent(false);
    barClip_->addChild(fill);
    holder->addChild(barClip_);
}

void LoadingScene::showStatusLine() {
    if (loadType() == LOAD_TYP_MINIGAME || loadType() == LOAD_TYP_UPDATE) {
        const std::weak_ptr<LoadingScene> weak = weakSelf<LoadingScene>();
        // The timer starts at once but onUpdate returns early until state is "downloading", so the
        // start of a download needs no extra call here.
        pollTimer_ = rootNode->schedule(
            [weak](double) {
                if (const auto self = weak.lock()) {
                    self->onUpdate();
                }
            },
            kPollInterval);
        setLoadingPercent(0);
        return;
    }
    if (const auto text = switchText(initParam["moduleName"])) {
        setTips(*text);
    }
}

void LoadingScene::addVersionLabel() {
    auto label = platform::Label::create(appVersionLine(), "Arial", kVersionFontSize);
    label->setName("lblVersion");
    // Anchored by its lower left corner, so the text grows right and up from the margin whatever
    // its length.
    label->setAnchorPoint({0, 0});
    label->setPosition(kVersionMargin, kVersionMargin);
    rootNode->addChild(label);
}

// One hint of the build's default list, picked at random; nothing when the list is empty.
void LoadingScene::showRandomTip() {
    const qor::Value tips = app::LOADING_TIPS["DEFAULT"];
    const std::int64_t count = tips.length();
    if (count == 0) {
        return;
    }
    // Both bounds are included and the list counts from 1: with three tips the draw is 1, 2 or 3.
    // The same tip can come up twice running.
    std::uniform_int_distribution<std::int64_t> pick(1, count);
    showLabelHint(tips[pick(random_)].toText());
}

// A one-shot timer that arms itself again after each tip. tipTimer_ is overwritten every round, so
// it names the pending shot and unschedule can cancel it.
void LoadingScene::armTipTimer() {
    const std::weak_ptr<LoadingScene> weak = weakSelf<LoadingScene>();
    tipTimer_ = rootNode->scheduleOnce(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->showRandomTip();
                self->armTipTimer();
            }
        },
        kTipInterval);
}

void LoadingScene::setTips(const std::string& text) {
    if (const auto label = memberAs<platform::Label>("lbl_loadResInfo")) {
        label->setString(text);
    }
}

void LoadingScene::showHideLoadingBar(const std::string& mode) {
    const bool shown = mode != "hide";
    for (const auto name : {"spt_processBg", "spt_processInfo"}) {
        if (const auto node = member(name)) {
            node->setVisible(shown);
        }
    }
}

void LoadingScene::showLoadingPercent(double now, double total) {
    if (loadType() == LOAD_TYP_LOGIN || loadType() == LOAD_TYP_SWITCH) {
        return;
    }
    // A total of zero, as before sizes are known, shows an empty bar instead of dividing by zero.
    setLoadingPercent(total > 0 ? now / total : 0);
}

void LoadingScene::setLoadingPercent(double fraction) {
    if (barClip_) {
        // Kept within 0 to 1 so the region can't exceed the bar: 0.25 shows 125 of the 500 width,
        // and 1.2 shows all of it.
        const double shown = std::clamp(fraction, 0.0, 1.0);
        barClip_->setClippingRegion({0, 0, kBarWidth * shown, kBarHeight});
    }
}

void LoadingScene::setLoadingPercentText(const std::string& text) {
    setTips("正在加载游戏资源：" + text);
}

void LoadingScene::showLabelHint(const std::string& text) {
    if (const auto label = memberAs<platform::Label>("lbl_gameTips")) {
        label->setString(text);
    }
}

void LoadingScene::onUpdate() {
    const auto ctrl = std::dynamic_pointer_cast<LoadingSceneCtrller>(ctrller.lock());
    if (!ctrl || state != "downloading") {
        return;
    }
    const qor::Value status = ctrl->downloadStatus();
    if (!status.isTable()) {
        return;
    }
    // Progress of the whole download is preferred; while its total is zero, the figures of the
    // current file are used instead, so the bar may jump when the source changes.
    const bool whole = status["downloadTotal"].asNumber() > 0;
    const double now = status[whole ? "downloadNow" : "downloadingFileNow"].asNumber();
    const double total = status[whole ? "downloadTotal" : "downloadingFileTotal"].asNumber();
    showLoadingPercent(now, total);
    // Rounded down, so 100% appears only when everything has arrived: 999 of 1000 gives 99. The
    // cap holds the text at 100 if more arrives than was announced.
    const double percent = total > 0 ? std::min(100.0, std::floor(now / total * 100)) : 0;
    setLoadingPercentText(qor::Value::numberText(static_cast<std::int64_t>(percent)) + "%");
}

void LoadingScene::stopForFinish() {
    // The poll is stopped before the bar is filled, so a later tick can't set it back to a smaller
    // value.
    unschedule();
    setLoadingPercent(1);
}

void LoadingScene::hideBackButton() {
    if (const auto back = member("btn_backLobby")) {
        // Only the opacity changes here; the node's visible flag is left alone, unlike in the
        // update load.
        back->setOpacity(0);
    }
}

void LoadingScene::unschedule() {
    if (rootNode) {
        rootNode->unschedule(pollTimer_);
        rootNode->unschedule(tipTimer_);
    }
    // The ids are reset so that a second call, such as onRemovePage after stopForFinish, doesn't
    // pass on ids of timers already cancelled.
    pollTimer_ = 0;
    tipTimer_ = 0;
}

void LoadingScene::onRemovePage() {
    // Timers stop before the lobby is told, so none is left running while it reacts to the
    // removal.
    unschedule();
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void LoadingScene::onPressBack() {
    playPressSound();
    if (const auto ctrl = std::dynamic_pointer_cast<LoadingSceneCtrller>(ctrller.lock())) {
        // The two back handlers differ only in this flag, true here and false in onPressBackLobby.
        // If the controller is gone, just the sound plays.
        ctrl->leave(true);
    }
}

void LoadingScene::onPressBackLobby() {
    playPressSound();
    if (const auto ctrl = std::dynamic_pointer_cast<LoadingSceneCtrller>(ctrller.lock())) {
        ctrl->leave(false);
    }
}

}  // namespace moduleMarvessaLobby
