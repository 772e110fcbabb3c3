#include "server/relay_threads.h"

#include <algorithm>
#include <optional>

#include "server/ascii_case.h"
#include "server/cat_transact.h"
#include "server/query_commands.h"
#include "server/radio_server.h"
#include "server/relay_manager.h"

namespace capstan {
namespace {

using std::chrono::milliseconds;

// A program's command ends at ";", or after this long without a new byte (read in steps, so a
// stop is noticed between bytes).
constexpr int kCommandIdleLimitMs = 500;
constexpr int kCommandReadStepMs = 50;
// No CAT command comes near this; a longer text is no command and is thrown away whole.
constexpr std::size_t kMaxRelayedCommand = 1024;
// Read budgets of the data relays: bytes pass with at most this delay.
constexpr int kWinKeyBudgetMs = 100;
constexpr int kFskBudgetMs = 50;

// The program's next command without its ";", or what came before 500 ms passed without a
// byte. Unlike a plain ReadUntil it also ends when the relays stop, so a program that streams
// bytes without ever sending ";" cannot hold a "CFG" or the shutdown up.
std::optional<std::string> ReadProgramCommand(RelayManager& manager, ComHandle& port) {
    std::string text;
    bool overlong = false;
    int idle = 0;
    while (manager.running.load()) {
        char c = 0;
        if (!port.handle.ReadByte(c, kCommandReadStepMs)) {
            idle += kCommandReadStepMs;
            if (idle >= kCommandIdleLimitMs) {
                break;
            }
            continue;
        }
        idle = 0;
        if (c == ';') {
            break;
        }
        if (text.size() < kMaxRelayedCommand) {
            text.push_back(c);
        } else {
            overlong = true;
        }
    }
    if (overlong || !manager.running.load()) {
        return std::nullopt;
    }
    return text;
}

void ReleaseLine(const SharedSlot<KeyLine>& slot) {
    if (const auto line = slot.Load()) {
        line->SetKeyed(false);
    }
}

// Sets one modem line of the server's FSK port (when there is one) to the program's DSR, only
// when it changed since the last time.
void FollowDsr(SerialPort* target, void (*setLine)(platform::SerialDevice&, bool), bool dsr,
               bool& remembered) {
    if (dsr == remembered) {
        return;
    }
    if (target) {
        std::lock_guard lock(target->mutex);
        setLine(target->handle, dsr);
    }
    remembered = dsr;
}

// PTT and CW alike, each on its own server line.
void RunKeyingRelay(RelayManager& manager, KeyLine& line, int group,
                    const SharedSlot<KeyLine>& serverLine) {
    bool keyed = false;
    while (manager.running.load()) {
        try {
            if (manager.IsActive(group)) {
                const bool dsr = line.Dsr();
                if (dsr != keyed) {
                    if (const auto target = serverLine.Load()) {
                        target->SetKeyed(dsr);
                    }
                    keyed = dsr;
                }
                manager.Nap(RelayManager::kKeyingPoll);
            } else {
                if (keyed) {
                    ReleaseLine(serverLine);
                    keyed = false;
                }
                manager.Nap(RelayManager::kIdleNap);
            }
        } catch (...) {
            manager.Nap(RelayManager::kErrorNap);
        }
    }
    if (keyed) {
        // A "CFG" or the shutdown stopped the relay mid-transmission: never leave it keyed.
        try {
            ReleaseLine(serverLine);
        } catch (...) {
        }
    }
}

}  // namespace

void RunCatRelay(RelayManager& manager, ComHandle& port, int group) {
    while (manager.running.load()) {
        try {
            const auto text = ReadProgramCommand(manager, port);
            if (!text || text->empty()) {
                continue;
            }
            // Every command is a CAT command here; the server's own verbs mean nothing.
            const std::string command = UpperCased(*text);
            if (IsQueryCommand(command)) {
                const std::string reply = CatTransact(manager.server, command);
                WriteAll(port.handle, (reply.empty() ? "?" : reply) + ";");
            } else if (manager.IsActive(group)) {
                CatTransact(manager.server, command);
            }
        } catch (...) {
            if (manager.running.load()) {
                manager.Nap(RelayManager::kErrorNap);
            }
        }
    }
}

void RunPttRelay(RelayManager& manager, KeyLine& line, int group) {
    RunKeyingRelay(manager, line, group, manager.server.ptt);
}

void RunCwRelay(RelayManager& manager, KeyLine& line, int group) {
    RunKeyingRelay(manager, line, group, manager.server.cw);
}

void RunWinKeyToRadio(RelayManager& manager, SerialPort& port, int group) {
    while (manager.running.load()) {
        try {
            int queued = 0;
            {
                std::lock_guard lock(port.mutex);  // the WinKey-to-program thread writes here
                queued = BytesQueued(port.handle);
            }
            const std::string bytes = port.ReadAvailable(std::max(queued, 1), kWinKeyBudgetMs);
            if (bytes.empty() || !manager.IsActive(group)) {
                continue;
            }
            if (const auto keyer = manager.server.winkey.Load()) {
                keyer->Write(bytes);
            }
        } catch (...) {
            manager.Nap(RelayManager::kErrorNap);
        }
    }
}

void RunWinKeyToApp(RelayManager& manager, SerialPort& port, int group) {
    while (manager.running.load()) {
        try {
            const auto keyer = manager.server.winkey.Load();
            // Only the active group reads the keyer: an inactive group's thread would take
            // bytes meant for the active group's program.
            if (!keyer || !manager.IsActive(group)) {
                manager.Nap(milliseconds(kWinKeyBudgetMs));
                continue;
            }
            const std::string bytes = keyer->ReadAvailable(1, kWinKeyBudgetMs);
            if (!bytes.empty()) {
                port.Write(bytes);
            }
        } catch (...) {
            manager.Nap(RelayManager::kErrorNap);
        }
    }
}

void RunFskRelay(RelayManager& manager, SerialPort& port, int group, std::string flow) {
    flow = UpperCased(std::move(flow));
    const bool dtrFollows = flow == "DTR" || flow == "DTR/RTS";
    const bool rtsFollows = flow == "RTS" || flow == "DTR/RTS";
    bool dtr = false;
    bool rts = false;
    while (manager.running.load()) {
        try {
            if (!manager.IsActive(group)) {
                manager.Nap(RelayManager::kIdleNap);  // the server's FSK lines stay as they are
                continue;
            }
            // This thread alone uses the program's FSK port.
            const int queued = BytesQueued(port.handle);
            const std::string bytes = port.ReadAvailable(std::max(queued, 1), kFskBudgetMs);
            const auto target = manager.server.fsk.Load();
            if (!bytes.empty() && target) {
                target->Write(bytes);
            }
            if (!dtrFollows && !rtsFollows) {
                continue;
            }
            const bool dsr = ReadDsr(port.handle);
            if (dtrFollows) {
                FollowDsr(target.get(), &SetDtr, dsr, dtr);
            }
            if (rtsFollows) {
                FollowDsr(target.get(), &SetRts, dsr, rts);
            }
        } catch (...) {
            manager.Nap(RelayManager::kErrorNap);
        }
    }
}

}  // namespace capstan
