#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace qorFW {
class BasePage;
}

namespace moduleMarvessaLobby {

// The view of a lobby page whose screen is not built yet: it says so in the log and shows a
// panel with the page's name and a close button at the screen centre. The button and the back
// key close it: a popup goes, a scene returns to the lobby. When removed, it clears the lobby
// logic's field of its page like the screen would.
class LobbyPlaceholderView : public qorFW::BaseView {
  public:
    LobbyPlaceholderView(const std::string& pageName, const std::string& moduleName,
                         const qor::Value& initParam);

    void onInitView() override;
    void onRemovePage() override;

  private:
    void showPanel();
    void close();
    // The open popup page of this view; nullptr when it is shown as a scene.
    std::shared_ptr<qorFW::BasePage> popupPage() const;
};

}  // namespace moduleMarvessaLobby
