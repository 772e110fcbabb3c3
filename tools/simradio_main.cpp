// simradio: the simulated FTdx10 as a program of its own, for running Capstan by hand.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/termination_signal.h"
#include "tools/sim_radio.h"

namespace {

constexpr const char kUsage[] =
    "Usage: simradio [--log FILE] [--help]\n"
    "\n"
    "Simulates a Yaesu FTdx10 on a pseudo-terminal. Prints the device path that Capstan should\n"
    "open as its CAT port on the first line of standard output, then answers CAT commands in the\n"
    "radio's formats (FA, FB, IF, OI, MD0, PC, TX, RM5, ID, EX menus, the keyer's KS and KM5\n"
    "and the rest of the poll commands), storing what set commands send and answering \"?;\"\n"
    "to anything else. BS recalls a band stack: the band's stored frequency and mode, and its\n"
    "next stack when the radio is on that band already. The keyer starts at 20 words per\n"
    "minute with its message memory 5 empty.\n"
    "It starts on 14,074,000 Hz (VFO A) and 7,074,000 Hz (VFO B), both in DATA-U.\n"
    "It serves until it receives SIGINT (Ctrl+C), SIGTERM or SIGHUP, then exits with status 0.\n"
    "\n"
    "  --log FILE  write every command received, with its \";\", to FILE, one a line,\n"
    "              as it arrives (FILE is truncated first)\n";

}  // namespace

int main(int argc, char** argv) {
    std::string logPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
            continue;
        }
        std::cerr << "simradio: unknown argument " << arg << "\n" << kUsage;
        return 2;
    }
    // Opened before the radio, so it outlives the thread that writes to it.
    std::ofstream log;
    if (!logPath.empty()) {
        log.open(logPath, std::ios::out | std::ios::trunc);
        if (!log) {
            std::cerr << "simradio: cannot write " << logPath << "\n";
            return 1;
        }
    }

    // Before the answering thread exists, so it inherits the blocked mask and the signal
    // reaches the wait below.
    platform::BlockTerminationSignals();
    tools::SimRadio radio;
    if (!radio.Start()) {
        std::cerr << "simradio: no pseudo-terminal available\n";
        return 1;
    }
    // FT8 on 20 m: a frequency and mode the default band plan allows, so the bar's first
    // screen shows no out-of-privilege alarm.
    radio.Set("MD0", "C");
    radio.Set("MD1", "C");
    if (log.is_open()) {
        // Flushed at once, so the file can be followed while the radio runs.
        radio.SetReceiveObserver(
            [&log](const std::string& command) { log << command << ";" << std::endl; });
    }
    std::cout << radio.PortPath() << std::endl;

    platform::WaitForTerminationSignal();
    radio.Stop();
    return 0;
}
