#pragma once

#include <string>
#include <string_view>

namespace platform {

// A pseudo-terminal pair: this side holds the master (and keeps the slave open so the master
// never sees a hang-up); another program opens SlavePath() as if it were a serial port.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&& other) noexcept;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair, both sides raw. False when the system has none to give.
    bool Open();
    bool IsOpen() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    int masterFd() const { return master_; }
    // The slave side this holder keeps open; tests read the line settings back through it.
    int slaveFd() const { return slave_; }

    // Waits up to timeoutMs for one byte from the other end; true when one was read.
    bool ReadByte(char& out, int timeoutMs);
    bool Write(std::string_view bytes);
    // Bytes written here that the program on the slave side has not read yet; -1 when closed.
    int SlaveBytesQueued() const;
    void Close();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace platform
