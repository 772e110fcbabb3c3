#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace capstan {

struct RadioServer;

// How often a closed CAT port is tried again.
inline constexpr int kCatRetryIntervalMs = 2000;

// Brings the CAT port back. A radio's USB port exists only while the radio is switched on, and
// an adapter may be pulled out: whenever the CAT port is closed after a lost device or a failed
// open, the last requested CAT settings (RadioServer::catRequest) are tried again every
// kCatRetryIntervalMs until they open or a "CFG" names others (ReopenCatPort). Failed tries
// are silent.
class CatReopener {
public:
    CatReopener(RadioServer& server, int tcpPort) : server_(server), tcpPort_(tcpPort) {}
    // Stops the thread.
    ~CatReopener();
    CatReopener(const CatReopener&) = delete;
    CatReopener& operator=(const CatReopener&) = delete;

    void Start();
    // Ends and joins the thread (after a try that is under way).
    void Stop();

private:
    void Run();

    RadioServer& server_;
    int tcpPort_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    std::thread worker_;
};

}  // namespace capstan
