#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qorFW {

// The catalogue of the event ids and labels sent to the mobile analytics service, read by group
// and key (UMengLogEventDefine["LogEventID"]["LobbyScene"]), or by group and position for the
// lists synthesisType and monkeyResultType (kind + 1). Only the two flags of logEventTemData,
// haveTaskAward and ifPlayForestParty, change during a run. Nil until loadLogEventDefine runs.
extern qor::Value UMengLogEventDefine;

// Builds the catalogue afresh, both flags 0; the framework calls it when it loads its modules.
void loadLogEventDefine();

// The event id of a LogEventID entry ("LobbyScene" gives "LobbySceneAction"); empty for an
// unknown one.
std::string logEventId(std::string_view key);

// At a game launch: for the forest-party game (id 108), the first time in the run, marks it
// played and gives the label of the LogEventID forestParty event to log: enterWithoutTaskAward
// while haveTaskAward is 0, else enterWithTaskAward. Nothing for other launches.
std::optional<std::string> forestPartyEntryLabel(double gameId);

}  // namespace qorFW
