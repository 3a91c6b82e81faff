#include "moduleMarvessaLobby/logics/SliderStops.h"

#include <algorithm>
#include <cmath>

namespace moduleMarvessaLobby::privateRooms {
namespace {

constexpr double kSnapDistance = 20;
constexpr int kSlotsPerRow = 3;

}  // namespace

double clampedKnobX(double x, std::span<const double> stops) {
    if (stops.empty()) {
        return x;
    }
    return std::clamp(x, stops.front(), stops.back());
}

std::optional<int> stopUnderKnob(double knobX, std::span<const double> stops) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (std::fabs(knobX - stops[i]) <= kSnapDistance) {
            return static_cast<int>(i + 1);
        }
    }
    return std::nullopt;
}

int releasedStop(double knobX, int selected, std::span<const double> stops) {
    const int count = static_cast<int>(stops.size());
    int best = selected;
    double bestDistance = -1;
    for (const int stop : {selected - 1, selected, selected + 1}) {
        if (stop < 1 || stop > count) {
            continue;
        }
        const double distance = std::fabs(knobX - stops[static_cast<std::size_t>(stop - 1)]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = stop;
            bestDistance = distance;
        }
    }
    return best;
}

int pickerRows(int servers) {
    return (std::max(servers, 0) + kSlotsPerRow) / kSlotsPerRow;
}

}  // namespace moduleMarvessaLobby::privateRooms
