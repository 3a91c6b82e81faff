#pragma once

#include <functional>
#include <string_view>

// The lobby's message popup as the helper library offers it.
namespace qorFW {

// Logs the message and the title and shows the message in the lobby's common popup, which
// shows its own default title.
void qorMessageBox(std::string_view msg, std::string_view title = {});
// The same; `closed` runs when the popup goes, however it is closed.
void qorMessageBox(std::string_view msg, std::string_view title, std::function<void()> closed);

// The wait mask gave up: takes it down and tells the player that the request failed.
void onBlockUIFail();

}  // namespace qorFW
