#include "qorFW/BaseFunctions/MessageBoxes.h"

#include <string>

#include "platform/core/Log.h"

namespace qorFW {

// The common popup belongs to the lobby's screens, which are not available yet; the message is
// logged so that it is not lost.
void qorMessageBox(std::string_view msg, std::string_view title) {
    platform::Log::error("qorMessageBox is not available yet (" + std::string(title) + ": " +
                         std::string(msg) + ")");
}

}  // namespace qorFW
