/*
 * Stores a dialog's name, data and view and drops all three on close, so a subclass must read them
 * before calling the base onClosePopBox.
 */
#include "qorFW/BasePopup.h"

#include "qorFW/BaseView.h"

namespace qorFW {

BasePopup::BasePopup(std::string popupName, qor::Value data, std::weak_ptr<BaseView> relateView)
    : popupName(std::move(popupName)), data(std::move(data)), relateView(std::move(relateView)) {}

BasePopup::~BasePopup() = default;

void BasePopup::onClosePopBox() {
    popupName.clear();
    data = qor::Value();
    relateView.reset();
}

}  // namespace qorFW
