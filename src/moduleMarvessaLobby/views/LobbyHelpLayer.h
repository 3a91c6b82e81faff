#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

// The help popup: the games' help texts as an accordion in a scrolling list, at most one entry
// open under its title bar.
class LobbyHelpLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "LobbyHelpLayer";
    LobbyHelpLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void updateScrollView(bool first);
    void onPressClose();
    void onPressBack();

    // Opens entry `index` and closes the others, or closes it when it was open; rebuilds the list.
    void toggle(std::size_t index);
    const std::vector<bool>& openFlags() const { return ifShowContent_; }
    std::shared_ptr<platform::ScrollView> list() const { return list_.lock(); }

  private:
    qor::Value entries() const;
    // The blocks of one entry, top down: its title bar and, when open, its text's background.
    std::vector<std::shared_ptr<platform::Node>> buildEntry(std::size_t index,
                                                            const qor::Value& entry, double width);

    std::vector<bool> ifShowContent_;
    std::weak_ptr<platform::ScrollView> list_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
