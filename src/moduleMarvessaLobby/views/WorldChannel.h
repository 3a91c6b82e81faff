#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qorFW/BaseView.h"

namespace platform {
class EditBox;
class Label;
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

class ChatAvatar;

// The world chat window: the stored world messages as horizontal rows or as vertical bubbles
// with head images, and the send panel with its input, favourites drawer and trumpet count.
class WorldChannel : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "WorldChannel";
    static constexpr std::int64_t maxlength = 50;
    static constexpr std::int64_t maxDisplayLength = 60;
    static constexpr std::int64_t kFavourites = 6;

    WorldChannel(std::string pageName, std::string moduleName, qor::Value initParam);

    bool bVertical = false;
    double slideH = 0;
    std::weak_ptr<platform::EditBox> editBox;
    std::weak_ptr<platform::Label> lbl_trumpetNum;
    std::weak_ptr<platform::Node> clipNode;

    void onAssignVars() override;
    void onInitView() override;
    void onRemovePage() override;

    // Lowers (collapse) or raises the send panel, then rebuilds the list.
    void slideNodeSend(bool collapse);
    void createTumpetNum();
    void updateTrumpetNum(std::int64_t num);
    void createEditbox();
    // Rebuilds the list whole; `first` shows its newest end.
    void updateScrollView(bool first);
    void updateScrollView_v(bool first);

    void onPressSend();
    void onPressFavorite();
    void onPressFavo(std::int64_t position);
    void onPressTrumpet();
    void onPressClose();
    void onPressBack();

    bool panelLowered() const { return lowered_; }
    std::shared_ptr<platform::ScrollView> list() const { return list_.lock(); }
    // The avatars of the player bubbles shown, newest first.
    const std::vector<std::shared_ptr<ChatAvatar>>& avatars() const { return avatars_; }

  private:
    struct ListArea {
        platform::Size size;
        platform::Vec2 centre;
    };
    struct Noted {
        bool shown = false;
        double offset = 0;
    };
    void bindCallbacks();
    void clipSendPanel();
    void showFavourites();
    void rememberSent(const std::string& text);
    Noted removeList();
    ListArea listArea(bool shownBefore) const;
    std::vector<std::shared_ptr<platform::Node>> buildRows(double width) const;
    std::vector<std::shared_ptr<platform::Node>> buildBubbles(double width);
    void showList(const std::vector<std::shared_ptr<platform::Node>>& rows, double bottomGap,
                  const ListArea& area, const Noted& noted, bool first);
    // The sender's head image for the avatar: the known address, or one request per sender.
    void showHead(const std::shared_ptr<ChatAvatar>& avatar, const std::string& sender);

    bool lowered_ = false;
    platform::Vec2 sendPlace_;
    double sendBgHeight_ = 0;
    std::weak_ptr<platform::ScrollView> list_;
    // The avatars of the list shown; a rebuild lets go of them.
    std::vector<std::shared_ptr<ChatAvatar>> avatars_;
    // The avatars waiting for a sender's head-image reply.
    std::map<std::string, std::vector<std::weak_ptr<ChatAvatar>>> waiting_;
};

}  // namespace moduleMarvessaLobby
