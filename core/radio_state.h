#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The radio's last polled state. Each cell is written by the poll threads (the VFO cells also by
// a frequency step, until the next poll answer) and read without a lock by the windows; cells
// are independent, so a reader may see one poll cycle half applied. Character cells hold the
// character code.
struct RadioState {
    std::atomic<std::int64_t> vfoAHz{0};
    std::atomic<std::int64_t> vfoBHz{0};
    std::atomic<std::int32_t> split{0};
    std::atomic<std::int32_t> vfoAIsMain{1};
    std::atomic<std::int32_t> rxClarOn{0};
    std::atomic<std::int32_t> txClarOn{0};
    std::atomic<std::int32_t> ifClarOffsetHz{0};
    std::atomic<std::int32_t> ifRxClarOn{0};
    std::atomic<std::int32_t> ifTxClarOn{0};
    std::atomic<std::int32_t> oiClarOffsetHz{0};
    std::atomic<std::int32_t> oiRxClarOn{0};
    std::atomic<std::int32_t> oiTxClarOn{0};
    std::atomic<std::int32_t> modeMain{0};
    std::atomic<std::int32_t> modeSub{0};
    std::atomic<std::int32_t> nbOn{0};
    std::atomic<std::int32_t> nbLevel{1};
    std::atomic<std::int32_t> nrOn{0};
    std::atomic<std::int32_t> nrLevel{1};
    std::atomic<std::int32_t> powerSetting{0};
    std::atomic<std::int32_t> outputWatts{0};
    std::atomic<std::int32_t> txState{0};
    std::atomic<std::int32_t> autoNotchOn{0};
    std::atomic<std::int32_t> manualNotchOn{0};
    std::atomic<std::int32_t> breakInOn{0};
    std::atomic<std::int32_t> fineTuningOn{0};
    std::atomic<std::int32_t> processorOn{0};
    std::atomic<std::int32_t> roofingCode{0};
    std::atomic<std::int32_t> attenuator{0};
    std::atomic<std::int32_t> preamp{0};
    std::atomic<std::int32_t> agc{0};
};

// The text from `position` to the end; empty when the position is at or past the end.
std::string StringTail(std::string_view text, std::size_t position);

// Decimal value in the manner of strtol (leading blanks and a sign allowed, parsing stops at
// the first non-digit); 0 when there is no digit or the value does not fit.
std::int64_t ParseInt64OrZero(std::string_view text);
std::int32_t ParseIntOrZero(std::string_view text);

// Stores what a poll answer says. The command (not the answer) selects the cells; an empty
// answer, one shorter than its rule needs, or a command without cells changes nothing.
void UpdateCache(RadioState& state, std::string_view command, std::string_view answer);

}  // namespace core
