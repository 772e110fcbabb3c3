#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "mainwindow/tune/tune_sequence.h"

// Tuning an antenna tuner with a carrier: while the Tune button is held the radio sends CW at
// the tune power with break-in on; on release the key comes up, the call sign goes out in CW
// and the radio is put back as it was. The window only forwards its button events here.
//
// Threads: Press, Release and Finish run on the UI thread. Each press starts a start worker,
// each release an end worker, both detached; they talk to the radio through RadioLink, never
// touch a window, and share only TuneState with the controller, which outlives the controller
// while a worker runs.
namespace mainwindow {

struct TuneState {
    // A tune runs: the press was accepted and its release not yet handled.
    std::atomic<bool> tuning{false};
    // The end worker is still putting the radio back.
    std::atomic<bool> tuneRestoring{false};
    // The start worker has keyed the carrier.
    std::atomic<bool> tuneKeyed{false};
    // The start worker has not ended yet; the end worker waits for it before "CK0", however
    // long the start waits behind another exchange, so the key never comes up before it went
    // down.
    std::atomic<bool> starting{false};
    // Workers not yet ended, for Finish.
    std::atomic<int> workers{0};

    // Called on the end worker's thread once the radio is restored; cleared by the controller's
    // destructor, so a window that has gone is never called.
    std::mutex restoredMutex;
    std::function<void()> restored;
};

// Handed from the release to the end worker: what the press saved, and the call sign with its
// Morse lengths as they were at the press.
struct TuneStopRequest {
    SavedRadio saved;
    std::string callSign;
    MorseUnits morseUnits;
};

enum class TunePress {
    Consumed,      // a tune is running or restoring, or an external tuner is configured
    NotConnected,  // the button acts as a plain button
    Started,
};

class TuneController {
public:
    TuneController();
    // Ends a tune still running (the key comes up and the radio is restored) and waits for the
    // workers; the restored callback is not called any more.
    ~TuneController();
    TuneController(const TuneController&) = delete;
    TuneController& operator=(const TuneController&) = delete;

    // `restored` runs on the end worker's thread after each tune.
    void SetRestoredCallback(std::function<void()> restored);

    // Tune power, tuner type and call sign of the current configuration, and the Morse table.
    void LoadTuneSettings();

    // The tuner type that decides is the one of the previous load; an accepted press loads the
    // settings again, saves power, mode, break-in and split from the radio-state cache and keys
    // the carrier on a start worker.
    TunePress Press();
    // Ends the running tune on an end worker; false (and harmless) when none runs.
    bool Release();
    // Release, then wait until both workers have ended.
    void Finish();

    const TuneState& State() const { return *state_; }
    const TuneSettings& Settings() const { return settings_; }

private:
    std::shared_ptr<TuneState> state_;
    TuneSettings settings_;
    SavedRadio saved_;
};

// The workers' bodies, each on its own thread.
void TuneStartWorker(std::shared_ptr<TuneState> state, CommandSequence commands);
void TuneStopWorker(std::shared_ptr<TuneState> state, TuneStopRequest request);

// For a call sign that SendsIdentification (else nothing): reads keyer speed, memory 5 and the
// identification menu, sends "de" and the call sign from
// memory 5 (played only when the link took the memory write) and waits until the radio is
// done, then puts the three back.
void SendCallSignId(const std::string& callSign, const MorseUnits& morseUnits);

}  // namespace mainwindow
