#pragma once

#include <memory>
#include <string>

#include "qorFW/BaseFunctions/MaskSprite.h"

namespace platform {
class Node;
}

namespace moduleMarvessaLobby {

// A round head image of a chat bubble. Its render texture belongs to the bubble; the avatar keeps
// the source and mask it draws again when a picture arrives.
class ChatAvatar {
  public:
    static constexpr const char* kMask = "images/TongYong/pi_avatar_mask.png";

    // The placeholder avatar (the mask itself), or `picture` when given, at the centre of parent.
    static std::shared_ptr<ChatAvatar> create(const std::shared_ptr<platform::Node>& parent,
                                              const std::string& picture = {});

    // A local picture at once; an address once fetched, on the avatar if it is still there.
    static void showPicture(const std::weak_ptr<ChatAvatar>& avatar, const std::string& picture);
    // Takes the picture file and draws the round image again.
    void show(const std::string& file);

    // The source sprite's picture, for what the bubble shows.
    std::string pictureName() const;

  private:
    qorFW::MaskedPicture picture_;
    std::string shown_;
};

}  // namespace moduleMarvessaLobby
