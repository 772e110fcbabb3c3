#include "platform/serial_port_list.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool IsCharacterDevice(const fs::path& path) {
    std::error_code error;
    return fs::is_character_file(path, error);
}

// The number after the prefix when the name is the prefix and digits only.
bool NumberAfter(std::string_view name, std::string_view prefix, unsigned long& number) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    const char* const end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
    return error == std::errc() && stop == end;
}

// The kernel keeps a node for every possible 8250 line (ttyS0 to ttyS31 on most machines),
// UART or not; the serial core reports type 0 (unknown) for a line without one. Without that
// report the node is taken at its word.
bool HasUart(const fs::path& ttyClassFolder, const std::string& name) {
    std::ifstream typeFile(ttyClassFolder / name / "type");
    int type = 0;
    if (!(typeFile >> type)) {
        return true;
    }
    return type != 0;
}

// The /dev nodes named prefix plus a number, by number.
std::vector<std::string> NumberedDevices(const fs::path& devFolder, std::string_view prefix,
                                         const fs::path* ttyClassFolder) {
    std::vector<std::pair<unsigned long, std::string>> found;
    std::error_code error;
    for (fs::directory_iterator it(devFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        unsigned long number = 0;
        if (!NumberAfter(name, prefix, number) || !IsCharacterDevice(it->path())) {
            continue;
        }
        if (ttyClassFolder != nullptr && !HasUart(*ttyClassFolder, name)) {
            continue;
        }
        found.emplace_back(number, it->path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::string> StableNames(const fs::path& byIdFolder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator it(byIdFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (IsCharacterDevice(it->path())) {
            paths.push_back(it->path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::vector<std::string> ListSerialPorts() {
    return ListSerialPortsUnder("/dev", "/sys/class/tty");
}

std::vector<std::string> ListSerialPortsUnder(const std::filesystem::path& devFolder,
                                              const std::filesystem::path& ttyClassFolder) {
    std::vector<std::string> ports = NumberedDevices(devFolder, "ttyS", &ttyClassFolder);
    for (std::string_view prefix : {"ttyUSB", "ttyACM"}) {
        for (std::string& path : NumberedDevices(devFolder, prefix, nullptr)) {
            ports.push_back(std::move(path));
        }
    }
    for (std::string& path : StableNames(devFolder / "serial" / "by-id")) {
        ports.push_back(std::move(path));
    }
    return ports;
}

}  // namespace platform
