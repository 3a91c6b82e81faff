#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/ControlSlider.h"
#include "platform/ui/EditBox.h"

// Factories and small changes of the widgets every screen uses.
namespace qorFW {

// What createEditBox sets up; every field has its default.
struct EditBoxOptions {
    double cFontSize = 24;
    std::string fontStr = "Helvetica";
    int maxLen = 12;
    // The placeholder text.
    std::string strHolder;
    int tag = 0;
    platform::EditBoxInputMode inputMode = platform::EditBoxInputMode::Any;
    platform::EditBoxInputFlag inputFlag = platform::EditBoxInputFlag::Sensitive;
    platform::Color3B holderColor{0, 0, 0};
    platform::Color3B fontColor{0, 0, 0};
};

// An edit box of the parent's size at its centre, over the nine-slice background, with the
// return key "done", the handler of its text events and the options; added to the parent.
std::shared_ptr<platform::EditBox> createEditBox(const std::shared_ptr<platform::Node>& parent,
                                                 std::shared_ptr<platform::Scale9Sprite> background,
                                                 platform::EditBox::Handler handler,
                                                 const EditBoxOptions& options);

// A slider of three pictures (track, filled part, thumb), each made by createSpt.
std::shared_ptr<platform::ControlSlider> createControlSlider(std::string_view track,
                                                             std::string_view progress,
                                                             std::string_view thumb);

// Empties the container and shows the text in its middle: Helvetica 30, light grey, wrapped in
// a box of 80 % of its width and its full height, centred both ways. Nothing without one.
void ShowNoContentTip(const std::shared_ptr<platform::Node>& container, std::string_view text);

// The title of the button's normal state: the text of the value (numbers allowed).
void reSetControlButtonTitle(const std::shared_ptr<platform::ControlButton>& button,
                             const qor::Value& title);

// The node's content size, its height increased by (window height - design height).
platform::Size resolutionFixedWidth(const platform::Node& node, double designHeight);

// Downloads the picture of the address and shows it on the sprite at the sprite's displayed
// size; the sprite is held weakly. Nothing for an empty address or before the downloader runs.
void fetchPicture(const std::shared_ptr<platform::Sprite>& sprite, const std::string& address);

// Small changes of a layout member that may be missing: nothing without one.
void showNode(const std::shared_ptr<platform::Node>& node, bool visible);
void setLabelText(const std::shared_ptr<platform::Label>& label, const std::string& text);
void enableButton(const std::shared_ptr<platform::ControlButton>& button, bool enabled);

}  // namespace qorFW
