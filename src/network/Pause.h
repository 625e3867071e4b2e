#pragma once

#include <functional>

namespace Network {

// A wait of some milliseconds; tests put a quicker one in its place.
using Pause = std::function<void(int milliseconds)>;

// Waits that long while pending events run, so the window stays alive.
void PauseLettingEventsRun(int milliseconds);

} // namespace Network
