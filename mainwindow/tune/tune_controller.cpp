/*
 * Runs the carrier tune on two detached worker threads that share one TuneState with the
 * controller through a shared_ptr, so the state lives as long as any worker. Press saves the
 * radio's settings and spawns the start worker, which sends the start commands and keys the
 * carrier. Release spawns the end worker, which waits until starting is cleared, unkeys, sends the
 * identification and restore commands, and then calls the restored callback under its mutex. The
 * count of live workers is raised by the UI thread before each spawn and lowered as each worker
 * leaves, so Finish can wait for it to reach zero.
 */
#include "mainwindow/tune/tune_controller.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "core/config_store.h"
#include "core/radio_link.h"

namespace mainwindow {

namespace {

// Counts a worker as ended when it leaves, whichever way.
class WorkerScope {
public:
    explicit WorkerScope(TuneState& state) : state_(state) {}
    // The count is lowered before notify_all so a woken Finish reads the new value. The raise
    // happens on the spawning thread before the thread exists, so Finish never sees zero while a
    // worker is about to start.
    ~WorkerScope() {
        --state_.workers;
        state_.workers.notify_all();
    }
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;

private:
    TuneState& state_;
};

// Each sent step's result decides only later steps flagged afterAccepted. A skipped step keeps the
// earlier result and takes no pause; for example, when the memory write is refused, the flagged
// "KYA" is skipped and the next unflagged step sends and resets the result.
void Send(const CommandSequence& commands) {
    core::RadioLink& link = core::RadioLink::Instance();
    bool accepted = true;
    for (const TimedCommand& step : commands) {
        if (step.afterAccepted && !accepted) {
            continue;
        }
        accepted = link.SendCommand(step.command);
        if (step.pauseMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step.pauseMs));
        }
    }
}

void EndStarting(TuneState& state) {
    state.starting = false;
    state.starting.notify_all();
}

}  // namespace

TuneController::TuneController() : state_(std::make_shared<TuneState>()) {}

// The callback is cleared under the lock before Finish. If an end worker is inside the callback,
// this waits for it, and the release made by Finish can no longer reach a window that is going
// away.
TuneController::~TuneController() {
    {
        std::lock_guard lock(state_->restoredMutex);
        state_->restored = nullptr;
    }
    Finish();
}

void TuneController::SetRestoredCallback(std::function<void()> restored) {
    std::lock_guard lock(state_->restoredMutex);
    state_->restored = std::move(restored);
}

void TuneController::LoadTuneSettings() {
    core::ConfigStore& store = core::ConfigStore::Instance();
    ApplyTuneSettingsRows(settings_, store.Query(std::string(kTuneSettingsSql),
                                                 {std::to_string(store.currentEntry)}));
    settings_.morseUnits = MorseUnitsFromRows(store.Query(std::string(kMorseSql)));
}

TunePress TuneController::Press() {
    // A press while a tune runs or is still restoring does nothing. The tuner type checked here is
    // the one from the previous load.
    if (state_->tuning || state_->tuneRestoring || RefusesTune(settings_.tunerType)) {
        return TunePress::Consumed;
    }
    core::RadioLink& link = core::RadioLink::Instance();
    if (!link.connected) {
        return TunePress::NotConnected;
    }
    LoadTuneSettings();
    const core::RadioState& radio = link.State();
    // Mode is saved from the sub side when split is on, matching the split form RestoreCommands
    // sends back.
    saved_.savedPower = radio.powerSetting;
    saved_.savedSplit = radio.split != 0;
    saved_.savedMode = saved_.savedSplit ? radio.modeSub : radio.modeMain;
    saved_.savedBreakIn = radio.breakInOn;

    // The flags are set before the spawn, so a release that arrives before the worker runs still
    // finds tuning set, and the end worker waits on starting.
    state_->tuning = true;
    state_->tuneKeyed = false;
    state_->starting = true;
    ++state_->workers;
    try {
        std::thread(TuneStartWorker, state_,
                    CarrierStartCommands(settings_.tunePower, saved_.savedSplit))
            .detach();
    } catch (const std::system_error&) {
        // Nothing was sent: the press did not happen.
        EndStarting(*state_);
        // Everything the press set up is undone, so a later press is accepted again.
        --state_->workers;
        state_->tuning = false;
        return TunePress::Consumed;
    }
    return TunePress::Started;
}

bool TuneController::Release() {
    if (!state_->tuning) {
        return false;
    }
    state_->tuning = false;
    state_->tuneRestoring = true;
    // The request is built now, so a settings load after the release cannot change what the end
    // worker restores or sends.
    const TuneStopRequest request{saved_, settings_.callSign, settings_.morseUnits};
    ++state_->workers;
    try {
        std::thread(TuneStopWorker, state_, request).detach();
    } catch (const std::system_error&) {
        // The key must come up even without a thread of its own.
        TuneStopWorker(state_, request);
    }
    return true;
}

void TuneController::Finish() {
    Release();
    // Finish waits while the count still holds the value it read, and reads again after each wake.
    // For example, with two workers it waits on 2, then on 1, and stops at 0.
    for (int running = state_->workers; running != 0; running = state_->workers) {
        state_->workers.wait(running);
    }
}

void TuneStartWorker(std::shared_ptr<TuneState> state, CommandSequence commands) {
    WorkerScope scope(*state);
    try {
        Send(commands);
        core::RadioLink::Instance().SetCwKey(true);
        // tuneKeyed is set only when every start command and the keying returned without throwing.
        state->tuneKeyed = true;
    } catch (...) {
        // The end worker still releases the key.
    }
    // starting is cleared even after an exception, so the end worker never waits forever.
    EndStarting(*state);
}

void TuneStopWorker(std::shared_ptr<TuneState> state, TuneStopRequest request) {
    WorkerScope scope(*state);
    // wait(true) returns once the value is no longer true; the loop reads it again in case of a
    // spurious wake.
    for (bool starting = state->starting; starting; starting = state->starting) {
        state->starting.wait(true);
    }
    try {
        core::RadioLink::Instance().SetCwKey(false);
        if (SendsIdentification(request.callSign)) {
            SendCallSignId(request.callSign, request.morseUnits);
        }
        Send(RestoreCommands(request.saved));
    } catch (...) {
        // The flag and the button come back all the same.
    }
    // tuneRestoring is cleared before the callback, so a press is already accepted by the time the
    // window restores the button.
    state->tuneRestoring = false;
    // The lock is held across the check and the call, so the destructor cannot clear the callback
    // in between.
    std::lock_guard lock(state->restoredMutex);
    if (state->restored) {
        state->restored();
    }
}

// The three answers are read first. If IdentificationCommands finds any of them unusable, it
// returns an empty list and nothing is sent.
void SendCallSignId(const std::string& callSign, const MorseUnits& morseUnits) {
    if (!SendsIdentification(callSign)) {
        return;
    }
    core::RadioLink& link = core::RadioLink::Instance();
    IdAnswers answers;
    answers.keyerSpeed = link.Query(kKeyerSpeedQuery);
    answers.keyerMessage = link.Query(kKeyerMessageQuery);
    answers.idMenu = link.Query(kIdMenuQuery);
    Send(IdentificationCommands(callSign, morseUnits, answers));
}

}  // namespace mainwindow
