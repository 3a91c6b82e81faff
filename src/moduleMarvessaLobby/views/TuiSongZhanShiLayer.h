#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qorFW/BaseView.h"

namespace platform {
class ControlButton;
}

namespace moduleMarvessaLobby {

// The push-notice dialog: the lobby's push items one at a time, each a page of text or a
// picture styled by the list's style record. Closing a page stores its item as seen and shows
// the next; confirm leads to the activity page.
class TuiSongZhanShiLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "TuiSongZhanShiLayer";
    // Where the dialog grows from and shrinks to.
    static constexpr double kDialogPointX = 1050;
    static constexpr double kDialogPointY = 60;
    static constexpr double kSmallestPictureHeight = 197;

    TuiSongZhanShiLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;

    void onPressClose();
    void onPressConfirm();
    void onPressBack();
    void onPressPhone();
    void onPressPre();
    void onPressNext();

    qor::Value listDatas;
    std::int64_t _ShowTuisongIndex = 1;
    qor::Value data;
    int showPage = 0;
    double contentFontSize = 0;

  private:
    void initData();
    void initRes();
    void applyMemberKeys(const qor::Value& style);
    void applyPictures(const qor::Value& style);
    void initText();
    void initImage();
    void setImage(const std::string& path);
    // Uses a local picture at once and fetches any other; `use` runs while the dialog is open.
    void withPicture(const std::string& name, std::function<void(const std::string&)> use);
    void setBackground(const std::string& path);
    void setButtonPicture(const char* button, const std::string& path, bool normal);
    void closePage(bool confirm);
    void saveData_();
    void afterHide(bool confirm);
    void close();
    // The lobby logic still holds this page as its open dialog.
    bool stillOpen() const;

    // Set from a closing tap until the next item shows: taps in between are ignored.
    bool hiding_ = false;
};

}  // namespace moduleMarvessaLobby
