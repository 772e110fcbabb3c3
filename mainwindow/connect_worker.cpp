/*
 * ConnectGate guards three flags with one mutex: running_ keeps to one worker, inside_ marks a
 * worker using the link or the store, and closed_ is set once by the window's close. ConnectWorker
 * enters the gate around each use of the link, stays outside it while dialling, and finishes the
 * gate on every path. SendCommandList pauses polling while it sends commands at a fixed pace.
 */
#include "mainwindow/connect_worker.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "core/radio_link.h"
#include "mainwindow/config_document.h"

namespace mainwindow {

bool ConnectGate::TryStart() {
    std::lock_guard lock(mutex_);
    // Once closed, no new worker starts, whatever running_ says.
    if (running_ || closed_) {
        return false;
    }
    running_ = true;
    return true;
}

bool ConnectGate::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void ConnectGate::Finish() {
    std::lock_guard lock(mutex_);
    running_ = false;
}

bool ConnectGate::Enter() {
    std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    // A single flag suffices because TryStart admits only one worker at a time.
    inside_ = true;
    return true;
}

void ConnectGate::Leave() {
    {
        std::lock_guard lock(mutex_);
        inside_ = false;
    }
    // Wakes a Close waiting below, which then sees inside_ false.
    left_.notify_all();
}

void ConnectGate::Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    // closed_ is set before the wait, so a worker between steps gets false from its next Enter;
    // with no worker inside, the wait returns at once.
    left_.wait(lock, [this] { return !inside_; });
}

void ConnectWorker(std::unique_ptr<ConnectRequest> request) {
    ConnectGate& gate = *request->connecting;
    core::RadioLink& link = core::RadioLink::Instance();
    if (gate.Enter()) {
        link.StopPolling();
        gate.Leave();
        // Dialled outside the gate, so a window closing during a slow name look-up does not wait
        // for it.
        platform::TcpSocket socket = core::RadioLink::Dial(request->host, request->port);
        if (gate.Enter()) {
            // Configuration is sent and polling started only when the link took the new socket.
            if (link.Adopt(std::move(socket))) {
                link.SendConfig(BuildServerConfigJson());
                link.StartPolling();
            }
            gate.Leave();
        }
    }
    // Reached on every path, closed or not, so a later TryStart can succeed.
    gate.Finish();
}

void StartConnectWorker(std::unique_ptr<ConnectRequest> request) {
    // Kept apart from the request, which goes down with a thread that fails to start: a gate
    // left running would stop every later connect.
    const std::shared_ptr<ConnectGate> connecting = request->connecting;
    try {
        std::thread(ConnectWorker, std::move(request)).detach();
    } catch (const std::system_error&) {
        // std::thread throws system_error when no thread can start; the request is gone by then,
        // so the gate copied above is finished instead.
        connecting->Finish();
    }
}

void StopPollingWorker() {
    core::RadioLink::Instance().StopPolling();
}

void SendCommandList(std::vector<std::string> commands) {
    core::RadioLink& link = core::RadioLink::Instance();
    // Three commands keep polling paused for about 150 ms.
    link.pollPaused = true;
    for (const std::string& command : commands) {
        link.SendCommand(command);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    link.pollPaused = false;
}

}  // namespace mainwindow
