/*
 * Builds the text entry boxes of the phone popups from a small field description, so callers
 * choose only the placeholder, input mode, flag, length and tag while the colours and background
 * stay the same for them all.
 */
#include "moduleMarvessaLobby/views/PhoneEntryBox.h"

#include <string_view>
#include <utility>

#include "platform/scene/Scale9Sprite.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"

namespace moduleMarvessaLobby {
namespace {

constexpr std::string_view kBoxBackground = "images/TongYong/null.png";
constexpr platform::Color3B kTextColor{255, 255, 255};
constexpr platform::Color3B kHolderColor{190, 190, 200};

}  // namespace

std::shared_ptr<platform::EditBox> makePhoneEntryBox(const std::shared_ptr<platform::Node>& holder,
                                                     const PhoneEntryField& field,
                                                     platform::EditBox::Handler handler) {
    qorFW::EditBoxOptions options;
    options.strHolder = field.placeholder;
    options.inputMode = field.mode;
    options.inputFlag = field.flag;
    // Passed on as given: a field that leaves maxLen alone hands over 0, so a caller wanting a
    // limit must set it.
    options.maxLen = field.maxLen;
    options.tag = field.tag;
    options.fontColor = kTextColor;
    options.holderColor = kHolderColor;
    auto background = platform::Scale9Sprite::create(kBoxBackground);
    background->setVisible(false);
    // Background and handler are moved out here, so neither may be used after this call.
    return qorFW::createEditBox(holder, std::move(background), std::move(handler), options);
}

}  // namespace moduleMarvessaLobby
