#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The External Apps page's rules for showing stored app groups and support apps.
namespace configdialog {

// A group number no group has: nothing selected.
inline constexpr int kNoGroup = -999;
// The "Default" group, which cannot be deleted.
inline constexpr int kDefaultGroup = -1;

// "0" to "59": the seconds to wait after an app's start, item index = seconds.
const std::vector<std::string>& AppWaitChoices();
inline constexpr std::array<std::string_view, 2> kAppMinimizedChoices{"No", "Yes"};

// The Wait item of a stored wait: its seconds, clamped to the items; 0 when it is no number.
int AppWaitItem(std::string_view stored);
// A stored start-minimized flag: set when it is a number other than 0.
bool IsMinimizedFlag(std::string_view stored);
// The app list's "Min" text.
std::string_view MinimizedText(bool minimized);

// The name an app takes from its path: the file name without its folder and extension.
std::string AppNameFromPath(std::string_view path);

// One more than a stored MAX(); 0 when there is none or it is no number.
int NextAfterMax(std::string_view storedMax);

}  // namespace configdialog
