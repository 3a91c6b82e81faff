/*
 * Runs a settings page with a mute switch, a chat switch and two volume sliders, keeping the audio
 * manager, the stored preferences and the pictures in step. There is no separate flag for a
 * switch: the visibility of its "on" picture is its state. Slider changes go to the audio manager
 * and can turn the mute switch off, while muting stores the volumes, sets them to zero and then
 * moves the sliders to match. Slider values and the mute state are written when the page is
 * removed, and the chat switch is stored at each press.
 */
#include "moduleMarvessaLobby/views/LobbySettingLayer.h"

#include <cstdlib>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlSlider.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kMuteKey = "isMute";
// These two keep the volumes from before muting, as text, apart from the slider values that
// onRemovePage stores under the audio manager's keys.
constexpr std::string_view kMutedMusicKey = "Mute_game_audio_value";
constexpr std::string_view kMutedEffectKey = "Mute_game_effect_value";
// The player's guid follows the prefix, so a guid of 42 gives "isMsgOff_42". The stored value is
// true when the sptMsgOn picture is shown.
constexpr std::string_view kChatKeyPrefix = "isMsgOff_";
constexpr const char* kSliderTrack = "images/LobbySetting/pb_slider_bg.png";
constexpr const char* kSliderFill = "images/LobbySetting/pb_slider_bg_s.png";
constexpr const char* kSliderThumb = "images/LobbySetting/pb_slider_btn_1.png";
// The track and thumb when their pictures are missing.
constexpr platform::Size kTrackSize{320, 24};
constexpr platform::Size kThumbSize{44, 44};

platform::Preferences& store() {
    return platform::Preferences::shared();
}

// A stored volume text as a number; "0" when absent.
double storedVolume(std::string_view key) {
    // Text that does not start with a number also gives 0.
    return std::strtod(store().getText(key, "0").c_str(), nullptr);
}

void sendMuteEvent(std::string_view label) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId("SoundSetScene"),
                                qorFW::UMengLogEventDefine["SoundSetScene"][label]);
    }
}

// A sprite without a frame gets the fallback size, so the slider still has dimensions to work with
// when a picture is missing.
std::shared_ptr<platform::Sprite> sliderPicture(const char* file, const platform::Size& fallback) {
    auto sprite = platform::Sprite::create(file);
    if (!sprite->spriteFrame()) {
        sprite->setContentSize(fallback);
    }
    return sprite;
}

}  // namespace

LobbySettingLayer::LobbySettingLayer(std::string pageName, std::string moduleName,
                                     qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressMute", [this](platform::Node*, platform::ControlEvents) { onPressMute(); });
    setCallback("onPressMsg", [this](platform::Node*, platform::ControlEvents) { onPressMsg(); });
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

// The order matters: a slider's first value shows mute off, so the stored mute comes last.
void LobbySettingLayer::onInitView() {
    // A missing or false value leaves the switch as the layout shows it.
    if (store().getBoolean(chatKey(), false)) {
        showSwitch("sptMsgOn", "spMsgIcon", true);
    }
    // Without an audio manager the sliders stand at full volume.
    const double music = qor::baseAudio ? qor::baseAudio->fMusicVal : 1;
    const double effect = qor::baseAudio ? qor::baseAudio->fEffectVal : 1;
    musicSlider_ = makeSlider(kMusicSliderTag, "nodeMusicSettingPos", music);
    effectSlider_ = makeSlider(kEffectSliderTag, "nodeSoundSettingPos", effect);
    if (store().getBoolean(kMuteKey, false)) {
        showSwitch("sptMuteOn", "spMuteIcon", true);
    }
}

// The content node owns the slider as its child, and the page's slider members are locked before
// use, so they may outlive it. The tag tells onSliderChanged which volume to set. Returns null
// when the content node or the anchor member is missing.
std::shared_ptr<platform::ControlSlider> LobbySettingLayer::makeSlider(int tag,
                                                                       const char* anchorMember,
                                                                       double volume) {
    const auto content = member("nodeContent");
    const auto place = member(anchorMember);
    if (!content || !place) {
        return nullptr;
    }
    auto slider = platform::ControlSlider::create(sliderPicture(kSliderTrack, kTrackSize),
                                                  sliderPicture(kSliderFill, kTrackSize),
                                                  sliderPicture(kSliderThumb, kThumbSize));
    slider->setTag(tag);
    slider->setAnchorPoint(place->anchorPoint());
    slider->setPosition(place->position());
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    const std::weak_ptr<LobbySettingLayer> weak = weakSelf<LobbySettingLayer>();
    // Registered before setValue below, so the starting volume also passes through
    // onSliderChanged.
    slider->addHandler(platform::CCControlEventValueChanged,
                       [weak](platform::Control& sender, platform::ControlEvents,
                              const std::optional<platform::Vec2>&) {
                           const auto self = weak.lock();
                           const auto* changed = dynamic_cast<platform::ControlSlider*>(&sender);
                           if (self && changed) {
                               self->onSliderChanged(*changed);
                           }
                       });
    content->addChild(slider);
    slider->setValue(volume);
    slider->setEnabled(true);
    return slider;
}

// Runs for the player's drags and for values set by code. A value of 0 leaves the mute switch
// alone; a value above 0 on either slider turns it off. Only the picture changes here, and
// onRemovePage stores the resulting state.
void LobbySettingLayer::onSliderChanged(const platform::ControlSlider& slider) {
    if (qor::baseAudio) {
        if (slider.tag() == kMusicSliderTag) {
            qor::baseAudio->SetAudioValue(slider.value());
        } else if (slider.tag() == kEffectSliderTag) {
            qor::baseAudio->SetEffectValue(slider.value());
        }
    }
    if (slider.value() > 0) {
        showSwitch("sptMuteOn", "spMuteIcon", false);
    }
}

void LobbySettingLayer::showSwitch(const char* onPicture, const char* knob, bool on) {
    if (const auto picture = member(onPicture)) {
        picture->setVisible(on);
    }
    if (const auto icon = member(knob)) {
        // The knob's position stays fixed and its anchor moves. For a knob 40 wide at x 100, "on"
        // covers 100 to 140 and "off" covers 60 to 100.
        icon->setAnchorPoint({on ? 0.0 : 1.0, 0.5});
    }
}

// A missing picture counts as off.
bool LobbySettingLayer::switchIsOn(const char* onPicture) const {
    const auto picture = member(onPicture);
    return picture && picture->isVisible();
}

// The sliders follow the audio manager's current volumes, so those must be set before this is
// called.
void LobbySettingLayer::showSlidersAtVolumes() {
    if (!qor::baseAudio) {
        return;
    }
    if (const auto slider = musicSlider_.lock()) {
        slider->setValue(qor::baseAudio->fMusicVal);
    }
    if (const auto slider = effectSlider_.lock()) {
        slider->setValue(qor::baseAudio->fEffectVal);
    }
}

// The analytics labels stay as the system has always sent them: unmuting reports muteOn.
void LobbySettingLayer::onPressMute() {
    // Unmuting brings back the volumes saved at muting; with none saved both become 0. The volumes
    // are restored before the sliders are moved, because the sliders read them from the audio
    // manager.
    if (switchIsOn("sptMuteOn")) {
        showSwitch("sptMuteOn", "spMuteIcon", false);
        store().setBoolean(kMuteKey, false);
        if (qor::baseAudio) {
            qor::baseAudio->SetAudioValue(storedVolume(kMutedMusicKey));
            qor::baseAudio->SetEffectValue(storedVolume(kMutedEffectKey));
        }
        showSlidersAtVolumes();
        sendMuteEvent("muteOn");
        return;
    }
    showSwitch("sptMuteOn", "spMuteIcon", true);
    store().setBoolean(kMuteKey, true);
    if (qor::baseAudio) {
        // The volumes must be saved before they are zeroed. A music volume of 0.6 is stored as
        // text and then set to 0; in the reverse order, unmuting would only bring back 0.
        store().setText(kMutedMusicKey, qor::Value(qor::baseAudio->fMusicVal).toText());
        store().setText(kMutedEffectKey, qor::Value(qor::baseAudio->fEffectVal).toText());
        qor::baseAudio->SetAudioValue(0);
        qor::baseAudio->SetEffectValue(0);
    }
    // The sliders' zero values leave the switch on.
    showSlidersAtVolumes();
    sendMuteEvent("muteOff");
}

void LobbySettingLayer::onPressMsg() {
    // The new state is the opposite of what the picture shows, and it is flushed at once rather
    // than when the page is removed.
    const bool on = !switchIsOn("sptMsgOn");
    showSwitch("sptMsgOn", "spMsgIcon", on);
    store().setBoolean(chatKey(), on);
    store().flush();
}

void LobbySettingLayer::onPressClose() {
    closer_.close(rootNode);
}

void LobbySettingLayer::onPressBack() {
    closer_.close(rootNode);
}

// A slider that no longer exists leaves its stored volume untouched. While muted, the sliders
// stand at 0 and that is what gets stored, but the volumes from before muting remain under their
// own keys for a later unmute.
void LobbySettingLayer::onRemovePage() {
    if (const auto slider = musicSlider_.lock()) {
        store().setFloat(qorFW::AudioManager::kMusicValueKey, slider->value());
    }
    if (const auto slider = effectSlider_.lock()) {
        store().setFloat(qorFW::AudioManager::kEffectValueKey, slider->value());
    }
    // Taken from the switch itself, because moving a slider above 0 turns mute off without storing
    // it.
    store().setBoolean(kMuteKey, switchIsOn("sptMuteOn"));
    store().flush();
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

// Without a lobby logic or a guid the key is the bare prefix, so the setting is then not tied to a
// player.
std::string LobbySettingLayer::chatKey() const {
    const auto lobby = lobbyLogic();
    const qor::Value guid = lobby ? lobby->userData["ply_guid_"] : qor::Value();
    return std::string(kChatKeyPrefix) + (guid.isNil() ? std::string() : guid.toText());
}

}  // namespace moduleMarvessaLobby
