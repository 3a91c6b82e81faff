/*
 * Carries one message from the constructor to the label: the text travels in the popup's data
 * record as msg and onAssignVars reads it back.
 */
#include "moduleMarvessaLobby/views/MessageRstBox.h"

#include <utility>

#include "platform/scene/Label.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

MessageRstBox::MessageRstBox(std::string message, std::weak_ptr<qorFW::BaseView> relateView)
    : BasePopup("MessageRstBox", qor::Value::record({{"msg", std::move(message)}}),
                std::move(relateView)) {
    setCallback("onPressConfirm",
                [this](platform::Node*, platform::ControlEvents) { onPressConfirm(); });
}

void MessageRstBox::onAssignVars() {
    if (const auto label = memberAs<platform::Label>("lbl_msg")) {
        label->setString(data["msg"].toText());
    }
}

void MessageRstBox::onPressConfirm() {
    // The view is held weakly; once it is gone, a press does nothing.
    if (const auto view = relateView.lock()) {
        view->closePopBox();
    }
}

}  // namespace moduleMarvessaLobby
