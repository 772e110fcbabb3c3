#include "server/cat_transact.h"

#include <chrono>
#include <thread>

#include "server/query_commands.h"
#include "server/radio_server.h"

namespace capstan {
namespace {

void DrainInput(platform::SerialDevice& device) {
    while (device.IsOpen() && device.BytesQueued() > 0) {
        char discarded = 0;
        if (!device.ReadByte(discarded, kCatDrainStepMs)) {
            break;  // the queue said there was a byte; do not spin when it will not come
        }
    }
}

}  // namespace

std::string CatTransact(CatPort& cat, std::string_view command) {
    std::lock_guard lock(cat.mutex);
    platform::SerialDevice& device = cat.handle;
    if (!device.IsOpen()) {
        return {};
    }
    const bool query = IsQueryCommand(command);
    const int attempts = query ? 2 : 1;
    std::string framed(command);
    framed.push_back(';');
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kCatRetryPauseMs));
        }
        DrainInput(device);
        device.Write(framed);
        if (!query) {
            // A set command's stray answer, if any, is drained by the next exchange.
            return {};
        }
        std::string answer = ReadUntil(device, ';', kCatIdleLimitMs);
        if (!answer.empty() && answer != "?") {
            return answer;
        }
    }
    return "?";
}

std::string CatTransact(RadioServer& server, std::string_view command) {
    return CatTransact(server.cat, command);
}

}  // namespace capstan
