#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/scene/Director.h"

namespace qorFW {
class SceneManager;
}

// What the source files of LobbyLogic share: the step names, orientations and look-ups of the
// running controller that several of its capabilities use.
namespace moduleMarvessaLobby::lobbySupport {

inline constexpr std::string_view kLoginStep = "LOGIN_STEP_DURA";
inline constexpr platform::Orientation kPortrait = platform::Orientation::Portrait;
inline constexpr platform::Orientation kLandscape = platform::Orientation::Landscape;

// A call into a part of the client that is not built yet.
void notAvailable(std::string_view operation, std::string_view detail = {});
std::shared_ptr<qorFW::SceneManager> sceneManager();
// A new request record of that opcode.
qor::Value message(std::string_view opcode);
// The distribution flag ios_review is on.
bool isReview();
// The application state is, or becomes, that state.
bool stateIs(int state);
void setState(int state);

}  // namespace moduleMarvessaLobby::lobbySupport
