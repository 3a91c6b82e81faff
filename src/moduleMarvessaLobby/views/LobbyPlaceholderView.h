#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The view of a lobby page whose screen is not built yet: it shows nothing, says so in the log
// and, when removed, clears the lobby logic's field of its page like the screen would.
class LobbyPlaceholderView : public qorFW::BaseView {
  public:
    LobbyPlaceholderView(const std::string& pageName, const std::string& moduleName,
                         const qor::Value& initParam);

    void onInitView() override;
    void onRemovePage() override;
};

}  // namespace moduleMarvessaLobby
