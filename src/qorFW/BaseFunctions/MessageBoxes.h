#pragma once

#include <string_view>

namespace qorFW {

// Shows a message with a title to the player, through the lobby's common popup.
void qorMessageBox(std::string_view msg, std::string_view title = {});

}  // namespace qorFW
