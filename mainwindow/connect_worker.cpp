#include "mainwindow/connect_worker.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "core/radio_link.h"
#include "mainwindow/config_document.h"

namespace mainwindow {

namespace {

void ClearConnecting(std::atomic<bool>& connecting) {
    connecting.store(false);
    connecting.notify_all();
}

}  // namespace

void ConnectWorker(std::unique_ptr<ConnectRequest> request) {
    core::RadioLink& link = core::RadioLink::Instance();
    link.StopPolling();
    if (link.Connect(request->host, request->port)) {
        link.SendConfig(BuildServerConfigJson());
        link.StartPolling();
    }
    ClearConnecting(*request->connecting);
}

void StartConnectWorker(std::unique_ptr<ConnectRequest> request) {
    // Kept apart from the request, which goes down with a thread that fails to start: a flag
    // left set would stop every later connect and hold the window's close for ever.
    const std::shared_ptr<std::atomic<bool>> connecting = request->connecting;
    try {
        std::thread(ConnectWorker, std::move(request)).detach();
    } catch (const std::system_error&) {
        ClearConnecting(*connecting);
    }
}

void StopPollingWorker() {
    core::RadioLink::Instance().StopPolling();
}

void SendCommandList(std::vector<std::string> commands) {
    core::RadioLink& link = core::RadioLink::Instance();
    link.pollPaused = true;
    for (const std::string& command : commands) {
        link.SendCommand(command);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    link.pollPaused = false;
}

}  // namespace mainwindow
