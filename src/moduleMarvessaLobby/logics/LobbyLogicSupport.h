#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

std::shared_ptr<qorFW::SceneManager> sceneManager();
// A new request record of that opcode.
qor::Value message(std::string_view opcode);
// The distribution flag ios_review is on.
bool isReview();
// The application state is, or becomes, that state.
bool stateIs(int state);
void setState(int state);
// The plugin manager's SIM type as a number: 1, 2 or 3 a carrier, 0 none.
std::int64_t simType();
// The distribution flag forceusesimtyp names a carrier (1 to 3).
bool carrierForced();
// The box's pmList names that pay mid.
bool pmListHolds(const qor::Value& box, const qor::Value& mid);
// The box's SMS payment is open for that SIM type.
bool openForCarrier(const qor::Value& box, std::int64_t sim);
}  // namespace moduleMarvessaLobby::lobbySupport

namespace moduleMarvessaLobby {
class LobbyLogic;
}

namespace moduleMarvessaLobby::lobbySupport {

// The lobby page's money label shows the lobby coins, shortened.
void showLobbyMoney(const LobbyLogic& lobby);
// The account id of the player record, as the per-player preference keys carry it.
std::string accountId();

}  // namespace moduleMarvessaLobby::lobbySupport

namespace moduleMarvessaLobby::lobbySupport {

// Today's local date as the number YYYYMMDD.
std::int64_t todayNumber();
// The signed form of the notice-list request.
qor::Value noticeListForm();

}  // namespace moduleMarvessaLobby::lobbySupport
