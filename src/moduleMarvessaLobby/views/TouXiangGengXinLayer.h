#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class ControlButton;
class RenderTexture;
class ScrollView;
class Sprite;
}  // namespace platform

namespace moduleMarvessaLobby {

class TouXiangGengXinLayerCtrller;

// The avatar choice popup: a large preview of the face and a horizontal list of the default
// faces; a face chosen in the list is saved by Confirm, a picture from the picker is applied at
// once and taken back by Back.
class TuoXiangGengXinLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "TouXiangGengXinLayer";
    static constexpr const char* kMaskPicture = "images/TongYong/pi_avatar_mask.png";
    static constexpr const char* kItemLayout = "interfaces/TouXiangGengXinItem.ccbi";
    // The list's width, and the room each face takes of its content.
    static constexpr double kListWidth = 1500;
    static constexpr double kItemRoom = 400;
    static constexpr double kItemGap = 5;
    // A touch whose item moved further than this across the screen dragged the list.
    static constexpr double kDragSlop = 10;
    // Nothing chosen; a face applied by a picker or set result.
    static constexpr std::int64_t kNothingChosen = -2;
    static constexpr std::int64_t kApplied = -1;

    TuoXiangGengXinLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;

    // The default faces by position have arrived.
    void showDefaultFaces(const qor::Value& positions);
    // Applies a picker or set result {PlatformResultCode, msg, url}.
    void updataHeadByUpload(const qor::Value& result);

    void onPressConfirm();
    void onPressUpload();
    void onPressBack();

    std::int64_t selectAvatar = kNothingChosen;
    bool enblieclick = false;
    qor::Value imageTable = qor::Value::table();
    qor::Value tempAvatarFileName;

    std::shared_ptr<platform::ScrollView> list() const { return mainScroll.lock(); }
    // The picture the large preview shows; empty before it shows one.
    std::string previewPicture() const;
    // The list item of that position (from 1); nullptr when there is none.
    std::shared_ptr<platform::Node> item(std::int64_t position) const;

  private:
    // A masked picture: its render texture and content, and the mask it is cut by.
    struct Masked {
        std::weak_ptr<platform::RenderTexture> texture;
        std::shared_ptr<platform::Sprite> content;
        std::shared_ptr<platform::Sprite> mask;
        std::weak_ptr<platform::Node> parent;
        // Drawn without the mask, whose picture the resources lack.
        bool plain = false;
    };
    // What one list item remembers of the touch on it.
    struct ItemTouch {
        double startX = 0;
        bool dragged = false;
    };

    std::shared_ptr<TouXiangGengXinLayerCtrller> owner() const;
    void makeList();
    void showAvatarList(std::int64_t count);
    void watchItem(const std::shared_ptr<platform::ControlButton>& button, std::int64_t position);
    bool insideVisibleHeight(const platform::Node& button) const;
    void choose(std::int64_t position);
    // Draws the masked picture of `picture` (an address or a local file) into the slot, fetched
    // first when no local file of it exists.
    void showPicture(Masked& slot, const std::string& picture);
    static void paint(Masked& slot, const std::string& file);
    void closeNow();

    std::weak_ptr<platform::ScrollView> mainScroll;
    Masked spAvatar;
    std::vector<Masked> avatarRanderList;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
