#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when a live process (zombies skipped) runs whose executable's file name equals `name`,
// ignoring ASCII case. Any user's process counts, from any folder.
bool IsProcessRunning(std::string_view name);

// True when `path` names an existing regular file.
bool IsRegularFile(const std::string& path);

// Starts the program at `path` with `args` after its own name, without a shell, in a session of
// its own and with the standard descriptors only. The child is reaped when it ends, so it never
// lingers as a zombie. Returns its process id; -1 with `error` (an errno value, ENOENT for a
// missing file) when it could not be started.
int StartProcess(const std::string& path, const std::vector<std::string>& args, int& error);

// Sends SIGKILL to this user's processes whose executable's file name equals `name` (ASCII case
// ignored) and to all their descendants, without waiting for them to end.
void KillProcessTrees(std::string_view name);

}  // namespace platform
