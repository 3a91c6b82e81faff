#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/LayoutOwner.h"

namespace moduleMarvessaLobby {

class ChatAvatar;

// One row of the vertical world chat: a record's bubble, the player's own on the right, the
// others' on the left, with the sender's avatar, frame, level and nickname, or the official or
// system mark.
class ChatBubble : public qorFW::LayoutOwner {
  public:
    static constexpr const char* kLeftLayout = "interfaces/GameChatItemLeft.ccbi";
    static constexpr const char* kRightLayout = "interfaces/GameChatItemRight.ccbi";
    static constexpr const char* kOfficialBubble = "images/WorldChannel/wc_char_bg_yellow.png";
    static constexpr const char* kAppIcon = "images/TongYong/main_game_icon.png";

    // The row of the record for a list that wide; nullptr when its layout does not load. A
    // player's nickname is cut in the record itself.
    static std::shared_ptr<ChatBubble> create(qor::Value record, double listWidth);

    // The body, and the trailing part from the last "（来自" on, of a vertical bubble.
    struct Texts {
        std::string body;
        std::string gameName;
    };
    static Texts textsOf(const std::string& message);

    std::shared_ptr<platform::Node> row;
    std::shared_ptr<ChatAvatar> avatar;

  private:
    bool build(qor::Value record, double listWidth);
    void fillPlayer(qor::Value record);
    void fillNotice(const qor::Value& record);
    // Sizes the bubble to the text; the lines beyond the first, in points.
    double fitBubble(const std::string& body);
};

}  // namespace moduleMarvessaLobby
