#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/LayoutOwner.h"

namespace moduleMarvessaLobby {

// The owner of one box row of the shop: it receives the row layout's members and its buy
// button, and shows a box in the form of its row kind. A reused row shows its next box from the
// layout's form again.
class ShopItemRow : public qorFW::LayoutOwner {
  public:
    static constexpr const char* kLayout = "interfaces/LobbyShopItem.ccbi";

    using Buy = std::function<void(const qor::Value& box)>;

    explicit ShopItemRow(Buy buy);

    // Loads the row layout bound to this owner.
    std::shared_ptr<platform::Node> load();
    void show(const qor::Value& box);
    const qor::Value& box() const { return box_; }

  private:
    void resetForm();
    void showNewbie();
    void showMonthCard();
    void showCoins(bool boughtLast);
    void showProp();
    void setText(const char* member, const std::string& text);
    void setVisible(const char* member, bool visible);
    void setPicture(const char* member, const std::string& picture);
    void setButtonStyle(const std::string& normal, const std::string& pressed);
    // Fetches the box picture into the sprite; a picture that lands after the row shows
    // another box, or after the row went, is dropped.
    void fetchIcon(const char* member);

    Buy buy_;
    qor::Value box_;
};

}  // namespace moduleMarvessaLobby
