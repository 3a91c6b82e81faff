#pragma once

#include <memory>
#include <string>

#include "platform/ui/EditBox.h"

namespace platform {
class Node;
}  // namespace platform

namespace moduleMarvessaLobby {

// How one entry box of the phone popups takes its input.
struct PhoneEntryField {
    std::string placeholder;
    platform::EditBoxInputMode mode = platform::EditBoxInputMode::SingleLine;
    platform::EditBoxInputFlag flag = platform::EditBoxInputFlag::Sensitive;
    int maxLen = 0;
    int tag = 0;
};

// An entry box of the phone popups over the layout's field `holder`: white text on a grey
// placeholder, its own background hidden because the layout draws the field.
std::shared_ptr<platform::EditBox> makePhoneEntryBox(const std::shared_ptr<platform::Node>& holder,
                                                     const PhoneEntryField& field,
                                                     platform::EditBox::Handler handler);

}  // namespace moduleMarvessaLobby
