#pragma once

namespace platform {

#ifndef _WIN32
// SIGINT, SIGTERM and SIGHUP as a wait instead of a handler. Block them first, before any thread
// starts (threads inherit the mask), then wait for one on the main thread. A signal the process
// inherited as ignored (SIGHUP under nohup) stays ignored and never ends the wait.
void BlockTerminationSignals();
// Returns the number of the signal that came.
int WaitForTerminationSignal();
#endif

// SIGINT, SIGTERM and SIGHUP (the terminal or ssh session closing; on Windows the console's Ctrl-C,
// Ctrl-Break and close events, and the log-off and shutdown events) as a request the program looks
// at when it suits it: from this call on, each one only sets the flag that TerminationRequested()
// gives, and the program goes on. A signal the process inherited as ignored (SIGHUP under nohup)
// stays ignored. The handler does nothing but async-signal-safe work. On Windows a
// close, log-off or shutdown event keeps its handler waiting, so the process lives until the
// program has ended itself (the system ends it anyway some seconds later).
void CatchTerminationRequests();
bool TerminationRequested();

}  // namespace platform
