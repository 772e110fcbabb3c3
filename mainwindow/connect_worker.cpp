#include "mainwindow/connect_worker.h"

#include <chrono>
#include <thread>

#include "core/radio_link.h"
#include "mainwindow/config_document.h"

namespace mainwindow {

void ConnectWorker(std::unique_ptr<ConnectRequest> request) {
    core::RadioLink& link = core::RadioLink::Instance();
    link.StopPolling();
    if (link.Connect(request->host, request->port)) {
        link.SendConfig(BuildServerConfigJson());
        link.StartPolling();
    }
    request->connecting->store(false);
    request->connecting->notify_all();
}

void StartConnectWorker(std::unique_ptr<ConnectRequest> request) {
    std::thread(ConnectWorker, std::move(request)).detach();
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
