/*
 * Collects a name and an identity card number in two edit boxes and hands them to the lobby logic.
 * onInitView builds the boxes inside the layout's placeholder nodes; onPressConfirm reads them
 * back, checks the form of the number and either shows an error popup or sends the request. The
 * scene owns the boxes and the page refers to them weakly, so every use has to lock them first.
 */
#include "moduleMarvessaLobby/views/ValidIdentifyInfoPopup.h"

#include <algorithm>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseFunctions/WidgetHelpers.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr const char* kBoxBackground = "images/null.png";
constexpr double kBoxFontSize = 22;
constexpr platform::Color3B kPlaceholderColour{115, 142, 163};
constexpr platform::Color3B kTextColour{0, 0, 0};

bool isAsciiDigit(char c) {
    // A plain range comparison does not depend on the locale and also holds for negative char
    // values, such as the bytes of UTF-8 text.
    return c >= '0' && c <= '9';
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

ValidIdentifyInfoPopup::ValidIdentifyInfoPopup(std::string pageName, std::string moduleName,
                                               qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
    setCallback("onPressClose",
                [this](platform::Node*, platform::ControlEvents) { onPressClose(); });
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

bool ValidIdentifyInfoPopup::isIdentityNumber(std::string_view number) {
    // The length is counted in bytes. "12345678901234567X" passes, with 17 digits and then a
    // letter; a letter anywhere earlier fails. Only length and kinds of character are tested.
    if (number.size() != 18 && number.size() != 15) {
        return false;
    }
    const std::string_view digits = number.substr(0, number.size() - 1);
    return std::all_of(digits.begin(), digits.end(), isAsciiDigit) &&
           isAsciiLetterOrDigit(number.back());
}

bool ValidIdentifyInfoPopup::isModal() const {
    return initParam["is_modal"] == Value(1);
}

std::shared_ptr<platform::EditBox> ValidIdentifyInfoPopup::makeBox(std::string_view area,
                                                                   std::string_view placeholder,
                                                                   int maxLength) {
    const auto parent = member(area);
    if (!parent) {
        return nullptr;
    }
    qorFW::EditBoxOptions options;
    options.cFontSize = kBoxFontSize;
    options.maxLen = maxLength;
    options.strHolder = std::string(placeholder);
    options.holderColor = kPlaceholderColour;
    options.fontColor = kTextColour;
    return qorFW::createEditBox(parent, platform::Scale9Sprite::create(kBoxBackground), {},
                                options);
}

void ValidIdentifyInfoPopup::onInitView() {
    // A box that still exists is kept together with what was typed into it, so a repeated call
    // adds no second one.
    if (!nameBox_.lock()) {
        nameBox_ = makeBox("nd_pos_name", "请输入姓名", kNameLength);
    }
    if (!numberBox_.lock()) {
        numberBox_ = makeBox("nd_pos_id", "请输入身份证号", kNumberLength);
    }
    if (isModal()) {
        if (const auto close = member("btn_close")) {
            close->setVisible(false);
        }
    }
}

void ValidIdentifyInfoPopup::onPressConfirm() {
    const auto lobby = lobbyLogic();
    const auto number = numberBox();
    const auto name = nameBox();
    if (!lobby || !number || !name) {
        return;
    }
    // On a malformed number the form stays open with its contents, so the user can correct it. The
    // name is sent as typed.
    if (!isIdentityNumber(number->text())) {
        lobby->showLobbyCommonPopup(Value::record(
            {{"popupType", 1}, {"btnConfirmText", "确定"}, {"msg", "身份证号错误，请重新输入！"}}));
        return;
    }
    lobby->validIdentifyInfoReq(number->text(), name->text());
}

void ValidIdentifyInfoPopup::onPressClose() {
    closer_.close(rootNode);
}

void ValidIdentifyInfoPopup::onPressBack() {
    // Closing needs an explicit 0. When is_modal is absent the close button stays visible, but the
    // back key does nothing.
    if (initParam["is_modal"] == Value(0)) {
        closer_.close(rootNode);
    }
}

void ValidIdentifyInfoPopup::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
