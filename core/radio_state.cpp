/*
 * Turns poll answers into the atomic cells of RadioState. UpdateCache finds the polled command in
 * a constant rule table, checks that the answer is long enough for that rule, splits off the tail
 * after the command echo and passes both to the rule's writer. Writers either read the tail with
 * lenient parsers that give 0 instead of failing, or read fixed positions of the whole answer.
 */
#include "core/radio_state.h"

#include <limits>

namespace core {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Accumulates digits in 64 bits against a limit of T's maximum, or one more when negative, so the
// most negative value fits. For int32, 214748364 followed by 8 gives (2147483647 - 8) / 10 =
// 214748363, which is smaller, so the result is 0; followed by 7 it gives 2147483647.
template <typename T>
T ParseOrZero(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
    std::uint64_t value = 0;
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
        if (value > (limit - digit) / 10) {
            return 0;
        }
        value = value * 10 + digit;
        anyDigit = true;
    }
    // Returning for zero also keeps "-0" away from the negative path, where value - 1 would wrap
    // around.
    if (!anyDigit || value == 0) {
        return 0;
    }
    if (!negative) {
        return static_cast<T>(value);
    }
    // Written so that the most negative value never overflows on the way.
    return static_cast<T>(-static_cast<std::int64_t>(value - 1) - 1);
}

// First character of the tail as a decimal digit; 0 when it is none.
std::int32_t Digit(std::string_view tail) {
    return !tail.empty() && IsDigit(tail[0]) ? tail[0] - '0' : 0;
}

std::int32_t CharCode(char c) {
    return static_cast<unsigned char>(c);
}

std::int32_t FirstChar(std::string_view tail) {
    return tail.empty() ? 0 : CharCode(tail[0]);
}

// IF and OI carry the clarifier at fixed places: offset (sign and four digits) at 14 to 18,
// the RX and TX switches at 19 and 20.
void StoreClarifier(std::string_view answer, std::atomic<std::int32_t>& offset,
                    std::atomic<std::int32_t>& rxOn, std::atomic<std::int32_t>& txOn) {
    // The minimum length of 21 in both rules keeps indexes 14 to 20 inside the answer; "+0120" at
    // 14 stores 120, and any character but '1' at 19 or 20 counts as off.
    offset.store(ParseIntOrZero(answer.substr(14, 5)));
    rxOn.store(answer[19] == '1' ? 1 : 0);
    txOn.store(answer[20] == '1' ? 1 : 0);
}

using Text = std::string_view;
using CacheWriter = void (*)(RadioState& state, Text answer, Text tail);

// The writer is a plain function pointer, so each capture-free lambda below converts to it and the
// table can be constexpr.
struct CacheRule {
    std::string_view command;
    std::size_t minLength;  // shortest answer the writer may read
    CacheWriter write;
};

// Which poll answer feeds which cells, and how it is read. The answer keeps the command echo;
// the tail is what follows it.
constexpr CacheRule kCacheRules[] = {
    {"FA", 0, [](RadioState& s, Text, Text t) { s.vfoAHz.store(ParseInt64OrZero(t)); }},
    {"FB", 0, [](RadioState& s, Text, Text t) { s.vfoBHz.store(ParseInt64OrZero(t)); }},
    {"ST", 0, [](RadioState& s, Text, Text t) { s.split.store(ParseIntOrZero(t)); }},
    {"VS", 0, [](RadioState& s, Text, Text t) { s.vfoAIsMain.store(t == "0" ? 1 : 0); }},
    {"RT", 0, [](RadioState& s, Text, Text t) { s.rxClarOn.store(ParseIntOrZero(t)); }},
    {"XT", 0, [](RadioState& s, Text, Text t) { s.txClarOn.store(ParseIntOrZero(t)); }},
    {"IF", 21,
     [](RadioState& s, Text a, Text) {
         StoreClarifier(a, s.ifClarOffsetHz, s.ifRxClarOn, s.ifTxClarOn);
     }},
    {"OI", 21,
     [](RadioState& s, Text a, Text) {
         StoreClarifier(a, s.oiClarOffsetHz, s.oiRxClarOn, s.oiTxClarOn);
     }},
    {"MD0", 0, [](RadioState& s, Text, Text t) { s.modeMain.store(FirstChar(t)); }},
    {"MD1", 0, [](RadioState& s, Text, Text t) { s.modeSub.store(FirstChar(t)); }},
    {"NB0", 0, [](RadioState& s, Text, Text t) { s.nbOn.store(Digit(t)); }},
    {"NL0", 0, [](RadioState& s, Text, Text t) { s.nbLevel.store(ParseIntOrZero(t)); }},
    {"NR0", 0, [](RadioState& s, Text, Text t) { s.nrOn.store(Digit(t)); }},
    {"RL0", 0, [](RadioState& s, Text, Text t) { s.nrLevel.store(ParseIntOrZero(t)); }},
    {"PC", 0, [](RadioState& s, Text, Text t) { s.powerSetting.store(ParseIntOrZero(t)); }},
    // The server's own report: "PW", the transmit digit, three digits of watts.
    {"PW", 6,
     [](RadioState& s, Text a, Text) {
         // For "PW1050" the watts text is "050", read as 50, and the transmit digit at index 2
         // gives 1; a length of 6 covers index 5.
         s.outputWatts.store(ParseIntOrZero(a.substr(3, 3)));
         s.txState.store(ParseIntOrZero(a.substr(2, 1)));
     }},
    {"TX", 0, [](RadioState& s, Text, Text t) { s.txState.store(ParseIntOrZero(t)); }},
    {"BC0", 0, [](RadioState& s, Text, Text t) { s.autoNotchOn.store(Digit(t)); }},
    {"BP00", 5,
     [](RadioState& s, Text, Text t) { s.manualNotchOn.store(ParseIntOrZero(t) != 0 ? 1 : 0); }},
    {"BI", 3, [](RadioState& s, Text, Text t) { s.breakInOn.store(Digit(t)); }},
    {"FN", 3, [](RadioState& s, Text, Text t) { s.fineTuningOn.store(Digit(t)); }},
    {"PR0", 4, [](RadioState& s, Text, Text t) { s.processorOn.store(Digit(t)); }},
    {"RF0", 4, [](RadioState& s, Text a, Text) { s.roofingCode.store(CharCode(a[3])); }},
    {"RA0", 4, [](RadioState& s, Text, Text t) { s.attenuator.store(Digit(t)); }},
    {"PA0", 4, [](RadioState& s, Text, Text t) { s.preamp.store(Digit(t)); }},
    {"GT0", 4, [](RadioState& s, Text, Text t) { s.agc.store(Digit(t)); }},
};

}  // namespace

// A position past the end would make substr throw, so it gives empty text instead.
std::string StringTail(std::string_view text, std::size_t position) {
    return position >= text.size() ? std::string() : std::string(text.substr(position));
}

std::int64_t ParseInt64OrZero(std::string_view text) {
    return ParseOrZero<std::int64_t>(text);
}

std::int32_t ParseIntOrZero(std::string_view text) {
    return ParseOrZero<std::int32_t>(text);
}

void UpdateCache(RadioState& state, std::string_view command, std::string_view answer) {
    // Empty text is how a failed query shows, so the cells keep their last values; an answer that
    // is only the echo, such as "FA", still passes and stores 0.
    if (answer.empty()) {
        return;
    }
    for (const CacheRule& rule : kCacheRules) {
        if (rule.command != command) {
            continue;
        }
        // The first rule for the command decides alone: a short answer is dropped without trying
        // later rules, and the owned tail outlives the writer's view of it.
        if (answer.size() >= rule.minLength) {
            const std::string tail = StringTail(answer, command.size());
            rule.write(state, answer, tail);
        }
        return;
    }
}

}  // namespace core
