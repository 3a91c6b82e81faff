#pragma once

namespace platform {

enum class Easing { ExponentialIn, ExponentialOut, SineIn, SineOut, BackOut, BounceOut };

// Maps a fraction of time (0 to 1) to a fraction of the movement; 0 and 1 map to themselves.
double ease(Easing easing, double t);

}  // namespace platform
