#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class ControlSlider;
}

namespace moduleMarvessaLobby {

// The settings popup: music and effect volumes on two sliders, the mute switch and the chat
// switch of the logged-in account.
class LobbySettingLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "LobbySettingLayer";
    static constexpr int kMusicSliderTag = 1;
    static constexpr int kEffectSliderTag = 2;

    LobbySettingLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onPressMute();
    void onPressMsg();
    void onPressClose();
    void onPressBack();

  private:
    std::shared_ptr<platform::ControlSlider> makeSlider(int tag, const char* anchorMember,
                                                        double volume);
    void onSliderChanged(const platform::ControlSlider& slider);
    // A switch is on when its "on" picture shows and its knob hangs from its left middle.
    void showSwitch(const char* onPicture, const char* knob, bool on);
    bool switchIsOn(const char* onPicture) const;
    void showSlidersAtVolumes();
    std::string chatKey() const;

    std::weak_ptr<platform::ControlSlider> musicSlider_;
    std::weak_ptr<platform::ControlSlider> effectSlider_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
