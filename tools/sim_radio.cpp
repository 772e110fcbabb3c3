#include "tools/sim_radio.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

namespace tools {
namespace {

// What a set command may carry after the command's own letters.
enum class ValueKind {
    Digits,       // exactly `width` decimal digits
    Signed,       // a sign and `width` decimal digits
    ModeCode,     // one of the radio's mode characters
    RoofingCode,  // one hexadecimal character
    Text,         // up to `width` printable ASCII characters
    ReadOnly,     // answers queries only; a value after it is refused
};

struct SimCommand {
    const char* name;
    const char* initial;
    ValueKind kind;
    int width;
    const char* suffix;  // fixed text after the value, in answers and in sets
};

// The commands this radio knows besides IF, OI and the EX menus. Answers are the name, the
// stored value and the suffix: FA answers "FA014074000;", RM5 "RM5000000;". CO00 to CO03 are
// the main side's contour switch (0000 or 0001) and frequency in Hz, and its APF switch and
// frequency step (0000 to 0050); BP01 the manual notch frequency step (001 to 320). The
// clarifier's switches (CF000, CF100) are followed by three fixed zeros, when set as well.
// KS is the keyer speed in words per minute; KM5 the keyer's message memory 5, empty at first,
// which holds 50 characters.
constexpr SimCommand kSimCommands[] = {
    {"FA", "014074000", ValueKind::Digits, 9, ""}, {"FB", "007074000", ValueKind::Digits, 9, ""},
    {"VS", "0", ValueKind::Digits, 1, ""},         {"ST", "0", ValueKind::Digits, 1, ""},
    {"RT", "0", ValueKind::Digits, 1, ""},         {"XT", "0", ValueKind::Digits, 1, ""},
    {"PC", "100", ValueKind::Digits, 3, ""},       {"MD0", "2", ValueKind::ModeCode, 1, ""},
    {"MD1", "2", ValueKind::ModeCode, 1, ""},      {"BI", "0", ValueKind::Digits, 1, ""},
    {"FN", "0", ValueKind::Digits, 1, ""},         {"TX", "0", ValueKind::Digits, 1, ""},
    {"NR0", "0", ValueKind::Digits, 1, ""},        {"NB0", "0", ValueKind::Digits, 1, ""},
    {"RL0", "01", ValueKind::Digits, 2, ""},       {"NL0", "001", ValueKind::Digits, 3, ""},
    {"RF0", "6", ValueKind::RoofingCode, 1, ""},   {"RA0", "0", ValueKind::Digits, 1, ""},
    {"PA0", "0", ValueKind::Digits, 1, ""},        {"GT0", "3", ValueKind::Digits, 1, ""},
    {"SM0", "000", ValueKind::ReadOnly, 3, ""},    {"BC0", "0", ValueKind::Digits, 1, ""},
    {"BP00", "000", ValueKind::Digits, 3, ""},     {"PR0", "0", ValueKind::Digits, 1, ""},
    {"ID", "0761", ValueKind::ReadOnly, 4, ""},    {"RM5", "000", ValueKind::ReadOnly, 3, "000"},
    {"CO00", "0000", ValueKind::Digits, 4, ""},    {"CO01", "1000", ValueKind::Digits, 4, ""},
    {"CO02", "0000", ValueKind::Digits, 4, ""},    {"CO03", "0025", ValueKind::Digits, 4, ""},
    {"BP01", "160", ValueKind::Digits, 3, ""},     {"IS00", "+0000", ValueKind::Signed, 4, ""},
    {"SH00", "13", ValueKind::Digits, 2, ""},      {"CF000", "00", ValueKind::Digits, 2, "000"},
    {"CF001", "+0000", ValueKind::Signed, 4, ""},  {"CF100", "00", ValueKind::Digits, 2, "000"},
    {"CF101", "+0000", ValueKind::Signed, 4, ""},  {"PL", "050", ValueKind::Digits, 3, ""},
    {"KS", "020", ValueKind::Digits, 3, ""},       {"KM5", "", ValueKind::Text, 50, ""},
};

// Menu items with a format of their own: the set value must have exactly `digits` digits (after
// a sign when `sign`) and lie in min..max, or the radio answers "?;" and keeps its setting. The
// settings of the audio, AGC, data and filter menus, in the radio's units (ms, Hz, steps, dB).
struct SimMenu {
    const char* menu;
    const char* initial;
    std::size_t digits;
    bool sign;
    int min;
    int max;
};
constexpr SimMenu kSimMenus[] = {
    {"EX010413", "050", 3, false, 0, 100},     // data out level
    {"EX010401", "+00", 2, true, -10, 10},     // AF treble gain
    {"EX010402", "+00", 2, true, -10, 10},     // AF middle gain
    {"EX010403", "+00", 2, true, -10, 10},     // AF bass gain
    {"EX010409", "01", 2, false, 0, 19},       // low cut: off, 100 Hz + 50 Hz steps
    {"EX010411", "47", 2, false, 0, 67},       // high cut: off, 700 Hz + 50 Hz steps
    {"EX010404", "0300", 4, false, 20, 4000},  // AGC fast delay, ms
    {"EX010405", "0700", 4, false, 20, 4000},  // AGC mid delay
    {"EX010406", "3000", 4, false, 20, 4000},  // AGC slow delay
    {"EX010408", "1500", 4, false, 0, 3000},   // data shift (SSB), Hz
    {"EX010417", "050", 3, false, 0, 100},     // rear port gain
    {"EX020111", "050", 3, false, 0, 100},     // CW out level
    {"EX010513", "050", 3, false, 0, 100},     // RTTY out level
    {"EX010415", "0", 1, false, 0, 1},         // data modulation source
    {"EX010416", "0", 1, false, 0, 1},         // rear select
    {"EX010414", "1", 1, false, 0, 4},         // TX bandpass
    {"EX010407", "1", 1, false, 0, 2},         // PSK tone
    {"EX010410", "0", 1, false, 0, 1},         // low cut slope
    {"EX010412", "0", 1, false, 0, 1},         // high cut slope
    {"EX010418", "0", 1, false, 0, 2},         // rear PTT select
    {"EX030201", "1", 1, false, 0, 2},         // APF width: medium
    {"EX030202", "-15", 2, true, -40, 20},     // contour level, dB
    {"EX030203", "10", 2, false, 1, 11},       // contour width
    {"EX030204", "1", 1, false, 0, 1},         // notch width: wide
};

// The bands BS recalls, by their code 00 to 10: the range a frequency counts as on the band,
// and the band's three stacks as the radio first holds them (frequency and mode code).
struct SimBand {
    long long low;
    long long high;
    const char* stacks[3][2];
};
constexpr SimBand kSimBands[] = {
    {1800000, 2000000, {{"001840000", "C"}, {"001820000", "3"}, {"001850000", "1"}}},
    {3500000, 4000000, {{"003573000", "C"}, {"003530000", "3"}, {"003700000", "1"}}},
    {5250000, 5450000, {{"005357000", "C"}, {"005352000", "3"}, {"005363000", "2"}}},
    {7000000, 7300000, {{"007074000", "C"}, {"007030000", "3"}, {"007150000", "1"}}},
    {10100000, 10150000, {{"010136000", "C"}, {"010116000", "3"}, {"010140000", "6"}}},
    {14000000, 14350000, {{"014074000", "C"}, {"014030000", "3"}, {"014200000", "2"}}},
    {18068000, 18168000, {{"018100000", "C"}, {"018080000", "3"}, {"018130000", "2"}}},
    {21000000, 21450000, {{"021074000", "C"}, {"021030000", "3"}, {"021250000", "2"}}},
    {24890000, 24990000, {{"024915000", "C"}, {"024900000", "3"}, {"024950000", "2"}}},
    {28000000, 29700000, {{"028074000", "C"}, {"028030000", "3"}, {"028400000", "2"}}},
    {50000000, 54000000, {{"050313000", "C"}, {"050090000", "3"}, {"050150000", "2"}}},
};

// Read without the fixed 0 they are set with: "IS0" is answered "IS00+0000;".
struct ReadAlias {
    const char* query;
    const char* command;
};
constexpr ReadAlias kReadAliases[] = {{"IS0", "IS00"}, {"SH0", "SH00"}};

constexpr char kUnknown[] = "?;";
constexpr char kModeCodes[] = "123456789ABCDEF";
constexpr std::size_t kMenuDigits = 6;
constexpr char kMenuDefault[] = "0";
// Bytes of one command kept before its ";"; the rest of an overlong one is dropped.
constexpr std::size_t kMaxCommandLength = 128;
constexpr int kReadWaitMs = 50;  // how often the answering thread looks at the stop flag
// A stream goes out in pieces of this many bytes every few milliseconds, about the 3840 bytes
// a second of 38400 baud, and only while the other side has read most of what came before.
constexpr std::size_t kStreamPiece = 20;
constexpr auto kStreamPause = std::chrono::milliseconds(5);
constexpr int kStreamBacklog = 4096;

const SimCommand* FindCommand(const std::string& name) {
    for (const SimCommand& entry : kSimCommands) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Turns the text of a set command after the command's letters into the value to store: the
// suffix, which a set carries too, comes off. False when the text does not fit.
bool TakeValue(const SimCommand& entry, std::string& value) {
    const std::string suffix = entry.suffix;
    if (value.size() < suffix.size() ||
        value.compare(value.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    value.resize(value.size() - suffix.size());
    const auto width = static_cast<std::size_t>(entry.width);
    switch (entry.kind) {
        case ValueKind::Digits:
            return value.size() == width && AllDigits(value);
        case ValueKind::Signed:
            return value.size() == width + 1 && (value[0] == '+' || value[0] == '-') &&
                   AllDigits(value.substr(1));
        case ValueKind::ModeCode:
            return value.size() == 1 && std::strchr(kModeCodes, value[0]) != nullptr;
        case ValueKind::RoofingCode:
            return value.size() == 1 && std::isxdigit(static_cast<unsigned char>(value[0])) &&
                   !std::islower(static_cast<unsigned char>(value[0]));
        case ValueKind::Text:
            return value.size() <= width && std::all_of(value.begin(), value.end(), [](char c) {
                       return c >= ' ' && c <= '~';
                   });
        case ValueKind::ReadOnly:
            return false;
    }
    return false;
}

bool IsMenuCommand(const std::string& command) {
    return command.size() >= 2 + kMenuDigits && command.compare(0, 2, "EX") == 0 &&
           AllDigits(command.substr(2, kMenuDigits));
}

const SimMenu* FindMenu(const std::string& menu) {
    for (const SimMenu& entry : kSimMenus) {
        if (menu == entry.menu) {
            return &entry;
        }
    }
    return nullptr;
}

bool MenuValueFits(const SimMenu& entry, const std::string& value) {
    const std::size_t start = entry.sign ? 1 : 0;
    if (value.size() != start + entry.digits ||
        (entry.sign && value[0] != '+' && value[0] != '-')) {
        return false;
    }
    const std::string digits = value.substr(start);
    if (!AllDigits(digits)) {
        return false;
    }
    const int number = std::stoi(digits) * (entry.sign && value[0] == '-' ? -1 : 1);
    return number >= entry.min && number <= entry.max;
}

}  // namespace

SimRadio::SimRadio() {
    for (const SimCommand& entry : kSimCommands) {
        values_[entry.name] = entry.initial;
    }
    for (const SimMenu& entry : kSimMenus) {
        values_[entry.menu] = entry.initial;
    }
    static_assert(std::size(kSimBands) == kBands);
    for (std::size_t band = 0; band < kBands; ++band) {
        for (std::size_t stack = 0; stack < kStacksPerBand; ++stack) {
            stacks_[band][stack] = {kSimBands[band].stacks[stack][0],
                                    kSimBands[band].stacks[stack][1]};
        }
    }
}

SimRadio::~SimRadio() {
    Stop();
}

bool SimRadio::Start() {
    if (running_) {
        return true;
    }
    if (!pty_.Open()) {
        return false;
    }
    std::string link;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        link = linkPath_;
    }
    if (!link.empty()) {
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
        std::error_code error;
        std::filesystem::create_symlink(pty_.SlavePath(), link, error);
        if (error) {
            pty_.Close();
            return false;
        }
    }
    running_ = true;
    thread_ = std::thread(&SimRadio::Run, this);
    streamThread_ = std::thread(&SimRadio::RunStream, this);
    return true;
}

void SimRadio::Stop() {
    std::string link;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        link = linkPath_;
    }
    stop_cv_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    if (streamThread_.joinable()) {
        streamThread_.join();
    }
    if (!link.empty() && pty_.IsOpen()) {
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
    }
    pty_.Close();
}

std::string SimRadio::PortPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return linkPath_.empty() ? pty_.SlavePath() : linkPath_;
}

void SimRadio::SetLinkPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    linkPath_ = path;
}

void SimRadio::SetStream(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    stream_ = text;
}

void SimRadio::SetMode(Mode mode) {
    SetModeFor(mode, -1);
}

void SimRadio::SetModeFor(Mode mode, int queries) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = queries == 0 ? Mode::Normal : mode;
    modeQueries_ = queries == 0 ? -1 : queries;
}

void SimRadio::SetReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    delay_ = delay;
}

std::chrono::milliseconds SimRadio::ReplyDelay() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return delay_;
}

void SimRadio::Set(const std::string& command, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    Store(command, value);
}

void SimRadio::Store(const std::string& name, const std::string& value) {
    values_[name] = value;
    // RT and XT switch the main side's clarifier, the two digits after CF000.
    if (name == "RT" || name == "XT") {
        std::string& switches = values_["CF000"];
        if (value.size() == 1 && switches.size() == 2) {
            switches[name == "RT" ? 0 : 1] = value[0];
        }
    } else if (name == "CF000" && value.size() == 2) {
        values_["RT"] = value.substr(0, 1);
        values_["XT"] = value.substr(1, 1);
    }
}

// The radio keeps the frequency and mode it leaves in the stack in use on that band; a recall
// of the band it is on moves to the band's next stack, any other band to the one last used.
void SimRadio::RecallBandStack(std::size_t band) {
    const bool vfoB = values_.at("VS") == "1";
    const char* frequencyKey = vfoB ? "FB" : "FA";
    const char* modeKey = vfoB ? "MD1" : "MD0";
    const std::string& frequency = values_.at(frequencyKey);
    const long long hz = !frequency.empty() && AllDigits(frequency) ? std::stoll(frequency) : -1;
    for (std::size_t on = 0; on < kBands; ++on) {
        if (hz >= kSimBands[on].low && hz <= kSimBands[on].high) {
            stacks_[on][stackInUse_[on]] = {frequency, values_.at(modeKey)};
            if (on == band) {
                stackInUse_[on] = (stackInUse_[on] + 1) % kStacksPerBand;
            }
            break;
        }
    }
    const StackEntry& recalled = stacks_[band][stackInUse_[band]];
    values_[frequencyKey] = recalled.frequency;
    values_[modeKey] = recalled.mode;
}

std::string SimRadio::Value(const std::string& command) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(command);
    return it == values_.end() ? std::string() : it->second;
}

void SimRadio::SendRaw(const std::string& bytes) {
    WriteToPort(bytes);
}

std::vector<std::string> SimRadio::Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void SimRadio::ClearReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

void SimRadio::SetReceiveObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

bool SimRadio::WaitForCommand(const std::string& command, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return received_cv_.wait_for(lock, timeout, [&] {
        return std::find(received_.begin(), received_.end(), command) != received_.end();
    });
}

bool SimRadio::WaitForCount(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return received_cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

std::string SimRadio::Answer(const std::string& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    return AnswerLocked(command);
}

std::string SimRadio::AnswerLocked(const std::string& received) {
    std::string command = received;
    for (const ReadAlias& alias : kReadAliases) {
        if (received == alias.query) {
            command = alias.command;
        }
    }
    if (command == "IF") {
        return StatusLine(true);
    }
    if (command == "OI") {
        return StatusLine(false);
    }
    // BS and a band code recall a band stack; BS has no query.
    if (command.compare(0, 2, "BS") == 0) {
        const std::string code = command.substr(2);
        if (code.size() != 2 || !AllDigits(code) || std::stoul(code) >= kBands) {
            return kUnknown;
        }
        RecallBandStack(std::stoul(code));
        return {};
    }
    if (IsMenuCommand(command)) {
        const std::string menu = command.substr(0, 2 + kMenuDigits);
        if (command.size() > menu.size()) {
            const std::string value = command.substr(menu.size());
            const SimMenu* entry = FindMenu(menu);
            if (entry && !MenuValueFits(*entry, value)) {
                return kUnknown;
            }
            values_[menu] = value;
            return {};
        }
        auto it = values_.find(menu);
        return menu + (it == values_.end() ? kMenuDefault : it->second) + ";";
    }
    // The longest stored command the text begins with: MD02 is MD0 with the value 2.
    for (std::size_t length = command.size(); length > 0; --length) {
        const std::string name = command.substr(0, length);
        auto it = values_.find(name);
        if (it == values_.end()) {
            continue;
        }
        const SimCommand* entry = FindCommand(name);
        if (length == command.size()) {
            return name + it->second + (entry ? entry->suffix : "") + ";";
        }
        std::string value = command.substr(length);
        if (entry && !TakeValue(*entry, value)) {
            return kUnknown;
        }
        Store(name, value);
        return {};
    }
    return kUnknown;
}

// IF (the main side) and OI (the sub side): channel, frequency, the side's clarifier offset
// (sign and four digits), its RX and TX clarifier switches, mode, then VFO/memory, tone, two
// fixed digits and shift. 27 characters before the ";".
std::string SimRadio::StatusLine(bool mainSide) const {
    return std::string(mainSide ? "IF" : "OI") + "001" + values_.at(mainSide ? "FA" : "FB") +
           values_.at(mainSide ? "CF001" : "CF101") + values_.at(mainSide ? "CF000" : "CF100") +
           values_.at(mainSide ? "MD0" : "MD1") + "00000" + ";";
}

void SimRadio::WriteToPort(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(write_mutex_);
    pty_.Write(bytes);
}

void SimRadio::Handle(const std::string& command) {
    std::string reply;
    Mode mode = Mode::Normal;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        received_.push_back(command);
        if (observer_) {
            observer_(command);
        }
        received_cv_.notify_all();
        reply = AnswerLocked(command);
        if (reply.empty() || !stream_.empty()) {
            return;  // a set command: stored, never answered; or the radio is streaming
        }
        mode = mode_;
        if (modeQueries_ > 0 && --modeQueries_ == 0) {
            mode_ = Mode::Normal;
            modeQueries_ = -1;
        }
        if (mode == Mode::Late) {
            if (stop_cv_.wait_for(lock, delay_, [this] { return !running_; })) {
                return;
            }
        }
    }
    switch (mode) {
        case Mode::Normal:
        case Mode::Late:
            WriteToPort(reply);
            break;
        case Mode::Silent:
            break;
        case Mode::Question:
            WriteToPort(kUnknown);
            break;
        case Mode::Cut:
            WriteToPort(reply.substr(0, reply.size() - 1));
            break;
    }
}

void SimRadio::RunStream() {
    std::size_t at = 0;
    while (running_) {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            text = stream_;
        }
        if (!text.empty() && pty_.SlaveBytesQueued() < kStreamBacklog) {
            std::string piece;
            while (piece.size() < kStreamPiece) {
                at %= text.size();
                piece.push_back(text[at++]);
            }
            WriteToPort(piece);
        }
        std::this_thread::sleep_for(kStreamPause);
    }
}

void SimRadio::Run() {
    std::string pending;
    while (running_) {
        char c = 0;
        if (!pty_.ReadByte(c, kReadWaitMs)) {
            continue;
        }
        if (c == ';') {
            Handle(pending);
            pending.clear();
        } else if (pending.size() < kMaxCommandLength) {
            pending += c;
        }
    }
}

}  // namespace tools
