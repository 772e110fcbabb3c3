#include "mainwindow/app_groups/app_group_runner.h"

#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

#include "core/config_store.h"
#include "core/radio_link.h"
#include "platform/process.h"
#include "platform/program_start.h"

namespace mainwindow {

namespace {

std::string CurrentEntry() {
    return std::to_string(core::ConfigStore::Instance().currentEntry);
}

// One line and its line feed in one write, flushed at once, so that lines of workers running
// side by side never mix.
void LogLine(std::string line) {
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::vector<core::AppGroupItem> ReadAppGroupMenu(int activeGroup) {
    return core::AppGroupMenu(
        core::ConfigStore::Instance().Query(std::string(core::kAppGroupsSql), {CurrentEntry()}),
        activeGroup);
}

std::vector<std::string> ReadGroupCommands(int groupNo) {
    return core::GroupCommands(core::ConfigStore::Instance().Query(
        std::string(core::kGroupCommandsSql), {std::to_string(groupNo)}));
}

std::vector<core::AppStart> ReadStartPlan(int groupNo) {
    return core::StartPlan(core::ConfigStore::Instance().Query(
        std::string(core::kGroupAppsSql), {std::to_string(groupNo), CurrentEntry()}));
}

void ActivateAppGroupOnLink(int groupNo) {
    core::RadioLink& link = core::RadioLink::Instance();
    link.activeGroup = groupNo;
    // The server answers "AG_OK", which does not echo the command: the query waits out its
    // time-out, and the answer does not matter.
    link.Query(core::ActiveGroupCommand(groupNo));
    try {
        std::thread(RunAppGroup, groupNo).detach();
    } catch (const std::system_error&) {
        // No thread, nothing replayed or started; the server knows the group all the same.
    }
}

void RunAppGroup(int groupNo) {
    core::RadioLink& link = core::RadioLink::Instance();
    const std::vector<std::string> commands = ReadGroupCommands(groupNo);
    link.pollPaused = true;
    for (const std::string& command : commands) {
        link.SendCommand(command);
    }
    link.pollPaused = false;
    // Default replays its commands but starts no programs.
    if (groupNo < 0) {
        return;
    }
    for (const core::AppStart& app : ReadStartPlan(groupNo)) {
        if (platform::IsProcessRunning(app.name)) {
            continue;
        }
        std::string why;
        const auto window =
            app.minimized ? platform::ProgramWindow::Minimized : platform::ProgramWindow::Normal;
        if (!platform::StartProgramOrOpen(app.path, window, &why)) {
            LogLine(core::StartFailureLine(app.path, why));
        }
        if (app.waitSeconds > 0) {
            std::this_thread::sleep_for(std::chrono::seconds(app.waitSeconds));
        }
    }
}

}  // namespace mainwindow
