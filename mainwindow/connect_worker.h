#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The main window's worker threads that talk to the radio server without holding up the UI
// thread. None of them touches a window.
namespace mainwindow {

// What the window and its connect worker share; the worker may outlive the window. At most one
// worker runs at a time. The window's close waits for a worker that is using the link or the
// store, which their own time-outs bound, but not for one that is still looking up the server's
// name, which a dead resolver can make last very long: that worker finds the gate closed when
// the look-up ends and stops without touching the link or the store.
class ConnectGate {
public:
    // The window: true when no worker runs and none has been refused, and one may start now.
    bool TryStart();
    bool Running() const;
    // The worker when it ends (or the window when no thread could be started).
    void Finish();
    // The worker, around each use of the link and the store: false once the window has closed.
    bool Enter();
    void Leave();
    // The window's close: from now on no worker uses the link; waits for one that is using it.
    void Close();

private:
    mutable std::mutex mutex_;
    std::condition_variable left_;
    bool running_ = false;
    bool inside_ = false;
    bool closed_ = false;
};

// Handed to ConnectWorker, which owns it. The gate is shared with the window, so the worker may
// use it even when the window is already gone.
struct ConnectRequest {
    std::shared_ptr<ConnectGate> connecting;
    std::string host;
    int port = 0;
};

// Stops polling, connects, sends the configuration document with "CFG" and starts polling;
// a failed connect only leaves the link down. In every case ends with ConnectGate::Finish.
void ConnectWorker(std::unique_ptr<ConnectRequest> request);
// Runs ConnectWorker on a detached thread; finishes the gate when no thread can be started.
void StartConnectWorker(std::unique_ptr<ConnectRequest> request);

// Stops polling (and so closes the link), for the next tick to connect anew.
void StopPollingWorker();

// Sends the commands in order with 50 ms after each, polling paused throughout.
void SendCommandList(std::vector<std::string> commands);

}  // namespace mainwindow
