#include "platform/shortcut_path.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/linux/path_search.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::string_view kMainGroup = "[Desktop Entry]";

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c =
            tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != suffix[i]) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The escapes of every string value of a desktop entry; the Exec line's own quoting rules
// apply to what this leaves.
std::string UnescapeValue(std::string_view value) {
    constexpr std::string_view kEscaped = "sntr\\";
    constexpr std::string_view kMeant = " \n\t\r\\";
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto escape = i + 1 < value.size() && value[i] == '\\' ? kEscaped.find(value[i + 1])
                                                                     : std::string_view::npos;
        if (escape == std::string_view::npos) {
            text.push_back(value[i]);
        } else {
            text.push_back(kMeant[escape]);
            ++i;
        }
    }
    return text;
}

// The first word of an Exec value: a quoted word ends at its closing quote, with \" \` \$ and
// \\ standing for the character; a plain word ends at a blank.
std::string FirstWord(std::string_view exec) {
    const auto start = exec.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string word;
    if (exec[start] != '"') {
        const auto end = exec.find_first_of(" \t", start);
        return std::string(exec.substr(start, end == std::string_view::npos ? end : end - start));
    }
    for (std::size_t i = start + 1; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size() &&
            std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
            ++i;
        }
        word.push_back(exec[i]);
    }
    return word;
}

// "%%" is a percent sign; every other field code ("%f", "%U", ...) stands for something the
// launcher would fill in, and goes.
std::string DropFieldCodes(std::string_view word) {
    std::string program;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            program.push_back(word[i]);
        } else if (i + 1 < word.size()) {
            if (word[++i] == '%') {
                program.push_back('%');
            }
        }
    }
    return program;
}

std::optional<std::string> DesktopEntryProgram(const fs::path& file) {
    std::error_code error;
    // Only a regular file is read: a fifo or a device of that name would block or never end.
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    bool inMainGroup = false;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = line;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (text.starts_with('[')) {
            inMainGroup = text == kMainGroup;
            continue;
        }
        const auto equals = text.find('=');
        if (!inMainGroup || equals == std::string_view::npos ||
            TrimBlanks(text.substr(0, equals)) != "Exec") {
            continue;
        }
        std::string program =
            DropFieldCodes(FirstWord(UnescapeValue(TrimBlanks(text.substr(equals + 1)))));
        if (program.empty()) {
            return std::nullopt;
        }
        // A bare name is what a launcher finds on PATH; stored as it stands, it would later
        // be taken relative to whatever folder HalyardDeck was started in.
        if (program.find('/') == std::string::npos) {
            std::string found = FindProgramOnPath(program);
            if (!found.empty()) {
                return found;
            }
        }
        return program;
    }
    return std::nullopt;
}

}  // namespace

std::string ResolveShortcutPath(const std::string& path) {
    const fs::path file(path);
    if (EndsWithIgnoringCase(path, kDesktopSuffix)) {
        return DesktopEntryProgram(file).value_or(path);
    }
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) {
        return path;
    }
    const fs::path target = fs::read_symlink(file, error);
    if (error || target.empty()) {
        return path;
    }
    return (target.is_absolute() ? target : file.parent_path() / target).string();
}

}  // namespace platform
