#pragma once

#include <memory>

#include "qorFW/LayoutOwner.h"

namespace platform {
class Label;
class Node;
}  // namespace platform

namespace moduleMarvessaLobby {

// The lobby's strip of world messages: a notice line and the passing line, which the lobby view
// drives. A tap opens the world chat in its vertical layout.
class MarqueeAndNotice : public qorFW::LayoutOwner {
  public:
    static constexpr const char* kLayout = "interfaces/MarqueeAndNotice.ccbi";

    // Builds the strip into `parent`; nullptr when its layout does not load.
    static std::shared_ptr<MarqueeAndNotice> create(const std::shared_ptr<platform::Node>& parent);

    MarqueeAndNotice();

    std::weak_ptr<platform::Node> parentView;
    // Owned by parentView.
    std::weak_ptr<platform::Node> rootNode;

    void onPressNotice();
    // Leaves the notice line for the passing line, once.
    void showAnnouncement();
    std::shared_ptr<platform::Label> announcementLabel() const;

  private:
    bool init(const std::shared_ptr<platform::Node>& parent);
};

}  // namespace moduleMarvessaLobby
