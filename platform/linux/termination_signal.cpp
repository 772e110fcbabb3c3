#include "platform/termination_signal.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>

namespace platform {
namespace {

// Written by the handler, so it must be lock-free to be async-signal-safe.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnTerminationSignal(int) {
    requested.store(true);
}

// SIGHUP as well: a closed terminal or a lost ssh session would otherwise end the program
// where it stands, with whatever it holds left as it was.
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool InheritedAsIgnored(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The termination signals that this process was not told to ignore. One started under nohup
// (SIGHUP ignored) must outlive its terminal, as its starter asked.
sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kTerminationSignals) {
        if (!InheritedAsIgnored(signal)) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

}  // namespace

void BlockTerminationSignals() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int WaitForTerminationSignal() {
    // A blocked signal is queued even while it is ignored, so an ignored one must stay out of
    // the set or sigwait would take it.
    const sigset_t set = TerminationSet();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    return signal;
}

void CatchTerminationRequests() {
    const sigset_t set = TerminationSet();
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Calls that other threads are in go on after the handler; a wait that returns early with
    // EINTR (the accept loop's poll) lets the flag be seen at once.
    action.sa_flags = SA_RESTART;
    for (const int signal : kTerminationSignals) {
        if (sigismember(&set, signal) == 1) {
            sigaction(signal, &action, nullptr);
        }
    }
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool TerminationRequested() {
    return requested.load();
}

}  // namespace platform
