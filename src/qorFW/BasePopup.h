#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {

class BaseView;

// The base of pop-box owners: a named dialog showing its data on a view. A subclass passes its
// own name, closes itself through relateView's closePopBox, and does its own clean-up in
// onClosePopBox before calling the base.
class BasePopup : public LayoutOwner {
  public:
    BasePopup(std::string popupName, qor::Value data, std::weak_ptr<BaseView> relateView);
    ~BasePopup() override;

    std::string popupName;
    qor::Value data;
    std::weak_ptr<BaseView> relateView;

    virtual void onInitView() {}
    void onAssignVars() override {}
    // Forgets name, data and view.
    void onClosePopBox() override;
};

}  // namespace qorFW
