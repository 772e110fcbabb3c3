/*
 * Runs a polling thread that tracks the radio's output power over CAT. While receiving, it naps
 * 500 ms, asks "TX" and reports the stored power setting. An answer ending in '2' switches it to
 * transmitting. While transmitting, each burst reads "RM5" ten times, 20 ms apart, and reports the
 * window mean of the converted readings, then re-asks "TX" to decide whether to go back to
 * receiving. Stop sets `running` under the nap mutex and wakes the nap, so the thread ends within
 * one step.
 */
#include "server/tx_power_monitor.h"

#include <chrono>

#include "server/cat_transact.h"
#include "server/radio_server.h"
#include "server/text_number.h"

namespace capstan {
namespace {

// An empty answer never counts as transmitting.
bool SaysTransmitting(const std::string& answer) {
    return !answer.empty() && answer.back() == '2';
}

}  // namespace

int MeterToWatts(int meter) {
    // Evaluated in this order so the result matches the fitted table to the last digit.
    const double n = meter;
    double a = n * 0.00139355 * n;
    const double b = n * 0.106315 - 0.221999;
    a = a + b;
    const double c = n * 1.43687e-6 * n * n;
    const double w = a + c;
    // Truncates toward zero: meter 100 gives 13.9355 + 10.409501 + 1.43687 = 25.78, so 25 W; meter
    // 0 gives -0.221999, which becomes 0.
    const int watts = static_cast<int>(w);
    return watts < 0 ? 0 : watts;
}

std::optional<int> MeterValueOfAnswer(std::string_view answer) {
    if (answer.size() < 6) {
        return std::nullopt;
    }
    // For "RM5123" the three characters after "RM5" give 123.
    return LeadingInt(answer.substr(3, 3));
}

std::optional<int> PowerSettingOfAnswer(std::string_view answer) {
    if (answer.size() < 4) {
        return std::nullopt;
    }
    // For "PC050" everything from the third character on, "050", gives 50.
    return LeadingInt(answer.substr(2));
}

int SampleWindow::Add(int watts) {
    if (count_ < kSize) {
        samples_[count_++] = watts;
    } else {
        // When the window is full, every reading shifts one place toward the front, so the newest
        // always sits last.
        for (int i = 1; i < kSize; ++i) {
            samples_[i - 1] = samples_[i];
        }
        samples_[kSize - 1] = watts;
    }
    long long sum = 0;
    for (int i = 0; i < count_; ++i) {
        sum += samples_[i];
    }
    // count_ is at least 1 after a reading is added, so the division is safe. For readings 25 and
    // 26 the mean is 51 / 2 = 25.
    return static_cast<int>(sum / count_);
}

TxPowerMonitor::~TxPowerMonitor() {
    Stop();
}

void TxPowerMonitor::Start() {
    if (worker.joinable()) {
        return;
    }
    // Set before the thread starts, so Run's first loop check already sees true.
    running.exchange(true);
    worker = std::thread([this] { Run(); });
}

void TxPowerMonitor::Stop() {
    {
        // Changing the flag under the nap mutex means a Nap between its predicate check and its
        // wait cannot miss the notify.
        std::lock_guard lock(napMutex_);
        running.exchange(false);
    }
    napWake_.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void TxPowerMonitor::OnPowerSetting(std::string_view answer) {
    if (const auto power = PowerSettingOfAnswer(answer)) {
        setPower.exchange(*power);
    }
}

bool TxPowerMonitor::Nap(int milliseconds) {
    std::unique_lock lock(napMutex_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // wait_until returns the predicate's value, so Nap gives false whenever stopping, whether it
    // was woken early or timed out.
    return !napWake_.wait_until(lock, until, [this] { return !running.load(); });
}

void TxPowerMonitor::Run() {
    while (running.load()) {
        try {
            if (transmitting.load()) {
                SampleTxBurst();
                // No nap here: the burst's own 20 ms steps pace the loop.
                continue;
            }
            if (!Nap(kReceivePollMs)) {
                break;
            }
            if (SaysTransmitting(CatTransact(*server, "TX"))) {
                transmitting.exchange(true);
                samples.Clear();
            }
            // Reports the setting even on the pass that detects transmit; the burst's first
            // reading then replaces it.
            watts.exchange(setPower.load());
        } catch (...) {
            // A failed exchange pauses one second; the loop condition, not this Nap, decides
            // whether to stop.
            Nap(kErrorPauseMs);
        }
    }
}

void TxPowerMonitor::SampleTxBurst() {
    // Checks running on each step, so Stop cuts a burst short after at most one reading.
    for (int step = 0; step < kBurstReadings && running.load(); ++step) {
        if (const auto meter = MeterValueOfAnswer(CatTransact(*server, "RM5"))) {
            watts.exchange(samples.Add(MeterToWatts(*meter)));
        }
        Nap(kBurstStepMs);
    }
    if (SaysTransmitting(CatTransact(*server, "TX"))) {
        return;  // the window carries over to the next burst
    }
    transmitting.exchange(false);
    samples.Clear();
    watts.exchange(setPower.load());
}

}  // namespace capstan
