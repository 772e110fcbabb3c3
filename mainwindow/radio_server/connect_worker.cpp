#include "mainwindow/radio_server/connect_worker.h"

#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

#include "core/radio_link.h"
#include "mainwindow/radio_server/config_document.h"
#include "mainwindow/radio_server/server_config_json.h"

namespace mainwindow {

std::optional<ConnectTicket> ConnectGate::TryStart() {
    std::lock_guard lock(mutex_);
    if (closed_ || running_ == server_) {
        return std::nullopt;
    }
    running_ = server_;
    changePending_ = false;
    return server_;
}

bool ConnectGate::Running() const {
    std::lock_guard lock(mutex_);
    return running_ == server_;
}

void ConnectGate::ChangeServer() {
    {
        std::lock_guard lock(mutex_);
        ++server_;
        changePending_ = true;
    }
    changed_.notify_all();
}

bool ConnectGate::ServerChangePending() const {
    std::lock_guard lock(mutex_);
    return changePending_;
}

void ConnectGate::Finish(ConnectTicket ticket) {
    std::lock_guard lock(mutex_);
    if (running_ == ticket) {
        running_.reset();
    }
}

bool ConnectGate::Enter(ConnectTicket ticket) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !inside_ || closed_ || ticket != server_; });
    if (closed_ || ticket != server_) {
        return false;
    }
    inside_ = true;
    return true;
}

void ConnectGate::Leave() {
    {
        std::lock_guard lock(mutex_);
        inside_ = false;
    }
    changed_.notify_all();
}

bool ConnectGate::Current(ConnectTicket ticket) const {
    std::lock_guard lock(mutex_);
    return ticket == server_;
}

bool ConnectGate::WaitToRetry(ConnectTicket ticket, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, interval, [&] { return closed_ || ticket != server_; });
    return !closed_ && ticket == server_;
}

void ConnectGate::Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !inside_; });
}

void ConnectGate::SetWithheldConfig(std::optional<std::size_t> documentBytes) {
    std::lock_guard lock(mutex_);
    withheldConfig_ = documentBytes;
}

std::optional<std::size_t> ConnectGate::WithheldConfig() const {
    std::lock_guard lock(mutex_);
    return withheldConfig_;
}

namespace {

// One line and its line feed in one write, so that it never mixes with another thread's.
void WarnOnStandardError(std::string line) {
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ConnectWorker(std::unique_ptr<ConnectRequest> request) {
    ConnectGate& gate = *request->connecting;
    const ConnectTicket ticket = request->ticket;
    core::RadioLink& link = core::RadioLink::Instance();
    if (gate.Enter(ticket)) {
        link.StopPolling();
        gate.Leave();
        const auto dial = [&request] {
            return request->dial ? request->dial(request->host, request->port)
                                 : core::RadioLink::Dial(request->host, request->port);
        };
        const auto giveUpAt = std::chrono::steady_clock::now() + request->listenPatience;
        platform::TcpSocket socket = dial();
        while (!socket.IsOpen() && std::chrono::steady_clock::now() < giveUpAt &&
               gate.WaitToRetry(ticket, request->retryInterval)) {
            socket = dial();
        }
        if (gate.Enter(ticket)) {
            // An empty or partial document would close the server's keying ports and stop its
            // relays: without a whole one the worker does not connect, and the next try reads
            // the store again.
            std::optional<std::string> document;
            if (socket.IsOpen()) {
                document = BuildServerConfigJson();
            }
            if (!document) {
                socket.Close();
            }
            // One the server would not take is held back: the server would drop the connection
            // and the bar would dial again and again. The link goes on without it, on the ports
            // the server already has.
            std::optional<std::size_t> withheld;
            if (document && !ServerTakesConfig(*document)) {
                withheld = document->size();
            }
            if (document) {
                gate.SetWithheldConfig(withheld);
            }
            if (link.Adopt(std::move(socket))) {
                if (withheld) {
                    WarnOnStandardError("[config] " + ConfigTooLargeText(*withheld));
                } else if (gate.Current(ticket)) {
                    link.SendConfig(*document);
                }
                if (gate.Current(ticket)) {
                    link.StartPolling();
                }
                // The server changed meanwhile. Checked after the start, so that either this
                // sees the change or the change's own stop of the polling comes after the start.
                if (!gate.Current(ticket)) {
                    link.StopPolling();
                    link.Disconnect();
                }
            }
            gate.Leave();
        }
    }
    gate.Finish(ticket);
}

void StartConnectWorker(std::unique_ptr<ConnectRequest> request) {
    // Kept apart from the request, which goes down with a thread that fails to start: a gate
    // left running would stop every later connect.
    const std::shared_ptr<ConnectGate> connecting = request->connecting;
    const ConnectTicket ticket = request->ticket;
    try {
        std::thread(ConnectWorker, std::move(request)).detach();
    } catch (const std::system_error&) {
        connecting->Finish(ticket);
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
