#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The main window's worker threads that talk to the radio server without holding up the UI
// thread. None of them touches a window.
namespace mainwindow {

// Handed to ConnectWorker, which owns it. The "connecting" flag is shared with the window, so
// the worker may clear it even when the window is already gone.
struct ConnectRequest {
    std::shared_ptr<std::atomic<bool>> connecting;
    std::string host;
    int port = 0;
};

// Stops polling, connects, sends the configuration document with "CFG" and starts polling;
// a failed connect only leaves the link down. In every case clears the connecting flag and
// wakes whoever waits on it.
void ConnectWorker(std::unique_ptr<ConnectRequest> request);
// Runs ConnectWorker on a detached thread; clears the flag when no thread can be started.
void StartConnectWorker(std::unique_ptr<ConnectRequest> request);

// Stops polling (and so closes the link), for the next tick to connect anew.
void StopPollingWorker();

// Sends the commands in order with 50 ms after each, polling paused throughout.
void SendCommandList(std::vector<std::string> commands);

}  // namespace mainwindow
