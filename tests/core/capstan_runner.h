#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// The real Capstan program, copied into a folder of its own (it keeps radio_server.json beside
// itself) and run there on a free TCP port, its output collected in capstan.log.
class CapstanRunner {
public:
    CapstanRunner();
    // Ends a server still running ("QUIT", then SIGKILL when that does not do) and removes the
    // folder.
    ~CapstanRunner();
    CapstanRunner(const CapstanRunner&) = delete;
    CapstanRunner& operator=(const CapstanRunner&) = delete;

    // Starts it and waits until it accepts connections; false when it never did.
    bool Start();
    int Port() const { return port_; }
    // What the server printed so far, for failure messages.
    std::string Log() const;

private:
    bool Exited();
    void Stop();

    std::filesystem::path folder_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
