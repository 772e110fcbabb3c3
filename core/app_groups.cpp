/*
 * Turns rows fetched with the header's statements into the app-group submenu, the list of commands
 * to replay and the plan of programs to start, without touching the database itself. A missing
 * column reads as empty text, and a number that does not parse reads as 0.
 */
#include "core/app_groups.h"

#include "core/decimal_text.h"
#include "core/stored_text.h"

namespace core {

namespace {

std::string Column(const TextRow& row, const std::string& name) {
    const auto found = row.find(name);
    return found == row.end() ? std::string() : found->second;
}

int NumberOrZero(const TextRow& row, const std::string& name) {
    return ParseDecimalInt(Column(row, name)).value_or(0);
}

// This matches a letter and a colon at the start, as in "C:" or "d:".
bool HasDrivePrefix(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::vector<AppGroupItem> AppGroupMenu(const std::vector<TextRow>& rows, int activeGroup) {
    std::vector<AppGroupItem> items;
    for (const TextRow& row : rows) {
        const int groupNo = NumberOrZero(row, "group_no");
        items.push_back({groupNo, Column(row, "group_name"), groupNo == activeGroup});
    }
    // The default entry is always appended after the rows, so it is the last item even when rows
    // is empty.
    items.push_back(
        {kDefaultAppGroup, std::string(kDefaultAppGroupLabel), activeGroup == kDefaultAppGroup});
    return items;
}

std::string ActiveGroupCommand(int groupNo) {
    return "AG" + std::to_string(groupNo);
}

std::vector<std::string> GroupCommands(const std::vector<TextRow>& rows) {
    std::vector<std::string> commands;
    for (const TextRow& row : rows) {
        std::string command = Column(row, "radio_cmd");
        // Empty or NULL commands are skipped. The list can therefore be shorter than the rows, and
        // positions do not follow row numbers.
        if (!command.empty()) {
            commands.push_back(std::move(command));
        }
    }
    return commands;
}

std::vector<AppStart> StartPlan(const std::vector<TextRow>& rows) {
    std::vector<AppStart> plan;
    for (const TextRow& row : rows) {
        // The path goes to the system as UTF-8; Windows programs store it in their code page.
        AppStart app{DecodeStoredText(Column(row, "app_path")),
                     {},
                     NumberOrZero(row, "wait_after_start"),
                     NumberOrZero(row, "start_minimized") != 0};
        app.name = ProgramFileName(app.path);
        // A path that is empty, ends in "\" or "/", or is only a drive such as "C:" yields an
        // empty name, and the program is not planned.
        if (!app.name.empty()) {
            plan.push_back(std::move(app));
        }
    }
    return plan;
}

std::string ProgramFileName(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        return std::string(path.substr(separator + 1));
    }
    // "C:prog.exe" gives "prog.exe"; "prog.exe" comes back unchanged.
    return std::string(HasDrivePrefix(path) ? path.substr(2) : path);
}

std::string StartFailureLine(std::string_view path, std::string_view why) {
    std::string line = "[app_group] Could not start ";
    line += path;
    line += ": ";
    // An empty reason is written as "unknown reason", so the line never ends in a bare colon.
    line += why.empty() ? std::string_view("unknown reason") : why;
    return line;
}

}  // namespace core
