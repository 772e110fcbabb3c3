#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace capstan {

struct RadioServer;

// Output watts of a power-meter reading (0 to 255 on the radio), from the fitted cubic curve;
// never negative.
int MeterToWatts(int meter);

// The meter value of an "RM5" answer: the three characters after the first three. Empty for
// a short answer or one without digits there.
std::optional<int> MeterValueOfAnswer(std::string_view answer);

// The power setting of a "PC" answer: the number from its third character on. Empty for an
// answer under four characters or without a number.
std::optional<int> PowerSettingOfAnswer(std::string_view answer);

// The last readings, oldest first; the reported watts are their mean.
class SampleWindow {
public:
    static constexpr int kSize = 20;

    // Adds a reading (the oldest drops out once the window is full) and gives the new mean
    // (integer division).
    int Add(int watts);
    void Clear() { count_ = 0; }
    int Count() const { return count_; }

private:
    std::array<int, kSize> samples_{};
    int count_ = 0;
};

// Polls the transmit state; while the radio transmits it reads the power meter in bursts and
// reports the mean of the recent readings, while it receives it reports the power setting.
class TxPowerMonitor {
public:
    static constexpr int kReceivePollMs = 500;
    static constexpr int kBurstReadings = 10;
    static constexpr int kBurstStepMs = 20;
    static constexpr int kErrorPauseMs = 1000;

    explicit TxPowerMonitor(RadioServer* radioServer) : server(radioServer) {}
    ~TxPowerMonitor();
    TxPowerMonitor(const TxPowerMonitor&) = delete;
    TxPowerMonitor& operator=(const TxPowerMonitor&) = delete;

    void Start();
    // Ends and joins the thread; never from the monitor thread itself.
    void Stop();
    // Takes the power setting from a "PC" answer that passed through a client connection.
    void OnPowerSetting(std::string_view answer);

    RadioServer* server;
    std::atomic<int> watts{0};
    std::atomic<int> setPower{0};
    std::atomic<bool> transmitting{false};
    std::atomic<bool> running{false};

private:
    void Run();
    void SampleTxBurst();
    // Sleeps that Stop cuts short. False when the monitor is stopping.
    bool Nap(int milliseconds);

    std::thread worker;
    SampleWindow samples;
    std::mutex napMutex_;
    std::condition_variable napWake_;
};

}  // namespace capstan
