#pragma once

namespace Updater {

// Waits the given time while pending events keep running.
void pauseWithEvents(int milliseconds);

} // namespace Updater
