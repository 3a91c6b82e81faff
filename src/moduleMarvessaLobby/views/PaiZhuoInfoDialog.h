#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "qorFW/LayoutOwner.h"

namespace platform {
class Node;
}

namespace moduleMarvessaLobby {

class SiRenPaiJuScene;

// The dialog over the hub for a table just created: its level, name, duration and invite code,
// with share, dismiss, join and close. A full-screen mask under it takes every touch.
class PaiZhuoInfoDialog : public qorFW::LayoutOwner {
  public:
    static constexpr double kUnblockDelay = 1.0;

    // Shows node 3 of the hub for the table and lays the dialog over it; the hub keeps it.
    static std::shared_ptr<PaiZhuoInfoDialog> show(const std::shared_ptr<SiRenPaiJuScene>& hub,
                                                   const qor::Value& table);

    void onPressShareCode();
    void onPressDismiss();
    void onPressJoin();
    void onPressClose();

  private:
    void fill(const SiRenPaiJuScene& hub);
    void layOutTitle();
    void remove();

    qor::Value table_;
    std::weak_ptr<SiRenPaiJuScene> hub_;
    std::weak_ptr<platform::Node> mask_;
};

}  // namespace moduleMarvessaLobby
