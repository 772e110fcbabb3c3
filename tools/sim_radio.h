#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pseudo_terminal.h"

namespace tools {

// A simulated FTdx10 on the master side of a pseudo-terminal. Capstan opens PortPath() as its
// CAT port. It answers the CAT commands the system uses in the radio's own formats, keeps what
// set commands store, and answers "?;" to what it does not know. Extended-menu items ("EX" and
// six digits) keep any value, except the audio, AGC and data items, which keep the radio's own
// width and range and refuse other values. "BS" recalls a band stack as the radio does, IF
// and OI carry each side's clarifier, and the keyer's speed (KS) and message memory 5 (KM5)
// keep what the CW identification writes, so it can read them and put them back. Tests bend its
// behaviour to reach every branch of a CAT exchange and read back what it received.
class SimRadio {
public:
    // How the radio treats a command that gets an answer (a query, or one it does not know).
    // Set commands are stored and never answered, whatever the mode.
    enum class Mode {
        Normal,    // answer every query at once
        Silent,    // answer nothing
        Question,  // answer "?;" to everything
        Late,      // answer after ReplyDelay()
        Cut,       // send the answer without its ";", the rest never comes
    };

    SimRadio();
    ~SimRadio();
    SimRadio(const SimRadio&) = delete;
    SimRadio& operator=(const SimRadio&) = delete;

    // Opens the pseudo-terminal and starts the answering thread. True when already running.
    bool Start();
    // Stops the thread and closes the pseudo-terminal; the stored values stay. The program on
    // the other side sees its port hang up.
    void Stop();
    // The pseudo-terminal's slave, or the link of SetLinkPath.
    std::string PortPath() const;

    // Off unless set: the radio's port as a symbolic link at `path`, set before Start. Start
    // points the link at its new pseudo-terminal and Stop removes it, so a stopped radio
    // vanishes and a started one comes back at the same path on another device, as a radio's
    // USB port does when the radio is switched off and on again.
    void SetLinkPath(const std::string& path);

    // Off unless set: while `text` is not empty the radio sends it over and over, about as fast
    // as 38400 baud allows, instead of answering anything. "0" streams bytes without ";",
    // "ID0761;" frames that answer another command. Set commands are still stored.
    void SetStream(const std::string& text);

    void SetMode(Mode mode);
    // How many coming queries get the current mode before Normal returns (-1: for ever).
    void SetModeFor(Mode mode, int queries);
    void SetReplyDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds ReplyDelay() const;

    // Stored values, by command: Set("FA", "014074000") makes the query FA answer
    // "FA014074000;". Value("FA") gives the stored text after the command. A command the radio
    // does not know becomes a query with that answer ("SQ0", "050" answers "SQ0050;").
    // Set("RM5", "100") sets the meter reading (answered "RM5100000;"). RT and XT are the main
    // side's clarifier switches, the digits CF000 carries, so setting either changes the other.
    void Set(const std::string& command, const std::string& value);
    std::string Value(const std::string& command) const;

    // Sends bytes to the other end unasked (a stray answer).
    void SendRaw(const std::string& bytes);

    // Every command received, without ";", oldest first.
    std::vector<std::string> Received() const;
    void ClearReceived();
    // Called on the radio's thread with every command as it is received, before Received()
    // and the waits below see it, so a test that waited for a command finds the call made. It
    // must not call back into this radio. An empty function removes it.
    void SetReceiveObserver(std::function<void(const std::string&)> observer);
    // Waits until a command equal to `command` has been received (counting from the last
    // ClearReceived); true when it came in time.
    bool WaitForCommand(const std::string& command, std::chrono::milliseconds timeout);
    // Waits until at least `count` commands have been received.
    bool WaitForCount(std::size_t count, std::chrono::milliseconds timeout);

    // The answer to one command in the current state, with its ";" ("?;" when unknown, empty
    // for a set command, whose value is stored). The mode does not apply. Exposed for tests of
    // the tables themselves.
    std::string Answer(const std::string& command);

private:
    void Run();
    void RunStream();
    void Handle(const std::string& command);
    std::string AnswerLocked(const std::string& command);
    std::string StatusLine(bool mainSide) const;
    void Store(const std::string& name, const std::string& value);
    void RecallBandStack(std::size_t band);
    void WriteToPort(const std::string& bytes);

    mutable std::mutex mutex_;
    std::condition_variable received_cv_;
    std::condition_variable stop_cv_;  // wakes a Late answer's wait on Stop
    std::mutex write_mutex_;           // answers and SendRaw never interleave on the wire
    platform::PseudoTerminal pty_;
    std::thread thread_;
    std::thread streamThread_;
    std::string linkPath_;
    std::string stream_;
    std::atomic<bool> running_{false};
    Mode mode_ = Mode::Normal;
    int modeQueries_ = -1;
    std::chrono::milliseconds delay_{700};
    std::map<std::string, std::string> values_;
    // Each band's stacks (frequency and mode, as FA and MD0 hold them) and the one in use.
    struct StackEntry {
        std::string frequency;
        std::string mode;
    };
    static constexpr std::size_t kBands = 11;
    static constexpr std::size_t kStacksPerBand = 3;
    std::array<std::array<StackEntry, kStacksPerBand>, kBands> stacks_;
    std::array<std::size_t, kBands> stackInUse_{};
    std::vector<std::string> received_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace tools
