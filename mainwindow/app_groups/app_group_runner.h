#pragma once

#include <vector>

#include "core/app_groups.h"

// Activating an app group: the radio server learns which group's programs may act on the
// radio, the group's stored radio commands are replayed and its programs started in order.
namespace mainwindow {

// The Active App Group submenu of the current configuration.
std::vector<core::AppGroupItem> ReadAppGroupMenu(int activeGroup);
// What activating the group replays and (for a group other than Default) starts.
std::vector<std::string> ReadGroupCommands(int groupNo);
std::vector<core::AppStart> ReadStartPlan(int groupNo);

// On the calling (UI) thread: remembers the group in RadioLink::activeGroup and sends "AG" with
// its number, waiting for the exchange; then RunAppGroup goes on a detached thread.
void ActivateAppGroupOnLink(int groupNo);

// The worker: replays the group's commands with polling paused, then starts its programs in
// start order, each minimised when the app says so. A program whose executable already runs is
// neither started again nor waited for; one that cannot be started (a stored path without a
// folder included) is skipped with StartFailureLine on standard error, its wait still kept.
void RunAppGroup(int groupNo);

}  // namespace mainwindow
