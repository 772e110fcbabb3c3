#pragma once

namespace platform {

// SIGINT and SIGTERM as a wait instead of a handler. Block them first, before any thread
// starts (threads inherit the mask), then wait for one on the main thread.
void BlockTerminationSignals();
// Returns the number of the signal that came.
int WaitForTerminationSignal();

}  // namespace platform
