#pragma once

#include <optional>
#include <span>

// Where a creation-page slider's knob lands: stops are given by their x, first stop first.
namespace moduleMarvessaLobby::privateRooms {

// The knob's x while dragged, held between the first and the last stop.
double clampedKnobX(double x, std::span<const double> stops);
// The 1-based stop within 20 units of the knob (both bounds), if any.
std::optional<int> stopUnderKnob(double knobX, std::span<const double> stops);
// The stop the knob settles on when released: the nearest of the selected stop and its two
// neighbours, ties to the left neighbour, then to the selected stop.
int releasedStop(double knobX, int selected, std::span<const double> stops);
// The game picker's rows of three slots for n servers, one slot always left for "coming soon".
int pickerRows(int servers);

}  // namespace moduleMarvessaLobby::privateRooms
