#pragma once

#include <chrono>
#include <functional>
#include <string>

// The test side of the modem-line shim (modem_shim.c): reads the DTR and RTS that a program
// under test drives on a pseudo-terminal and sets the DSR it sees.
namespace testsupport {

// Path of the shim library, for a test that starts a program with LD_PRELOAD itself.
std::string ModemShimPath();
// The state folder the shim writes into: HALYARD_MODEM_DIR, empty when it is not set.
std::string ModemStateDir();
// True when the shim is preloaded into this process and the state folder is set, so modem
// lines on pseudo-terminals work here and in the programs this process starts.
bool ModemShimActive();

// The emulated lines of one pseudo-terminal slave. Construct it before the program under test
// opens the port: it resets the lines, since pseudo-terminal numbers are reused.
class ModemLines {
public:
    explicit ModemLines(const std::string& slavePath);

    // The state file; empty when the path is no pseudo-terminal slave or no folder is set.
    const std::string& StatePath() const { return statePath_; }

    // Replaces every line with `bits` (TIOCM_* values), 0 = all low.
    void Reset(int bits = 0);
    int Bits() const;
    bool Dtr() const;
    bool Rts() const;
    bool Dsr() const;
    void SetDsr(bool on);

    // Re-reads the lines every few milliseconds until `condition` holds or `timeout` passes;
    // true when it held.
    bool WaitUntil(const std::function<bool(int bits)>& condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool WaitForDtr(bool on, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool WaitForRts(bool on, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    // Runs `change` on the bitmask under the shim's lock and stores the result.
    void Update(const std::function<int(int)>& change);

    std::string statePath_;
};

}  // namespace testsupport
