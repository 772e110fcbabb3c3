/*
 * Checks that CheckCallSign accepts only printable ASCII call signs short enough to follow the "de
 * " prefix in the keyer memory, and that a bad character is reported ahead of excess length.
 */
#include "core/call_sign.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(CheckCallSign, SendsOnlyPrintableAsciiThatFitsTheKeyerMemory) {
    // One row per case; the name is streamed into the failure message, so a failing row can be
    // told apart inside the single loop.
    const struct {
        const char* name;
        std::string callSign;
        CallSignCheck expected;
    } cases[] = {
        {"plain", "W1AW", CallSignCheck::Sendable},
        {"portable with signs", "DL1ABC/P", CallSignCheck::Sendable},
        {"empty sends nothing and is no fault", "", CallSignCheck::Sendable},
        {"blank and tilde are printable", "W1AW ~", CallSignCheck::Sendable},
        {"fills the memory with \"de \"", std::string(47, 'K'), CallSignCheck::Sendable},
        {"one over the memory", std::string(48, 'K'), CallSignCheck::TooLong},
        {"an imported long one", std::string(266, 'K'), CallSignCheck::TooLong},
        {"a semicolon would end the command", "W1;AW", CallSignCheck::BadCharacter},
        {"a letter outside ASCII", "F4\xC3\x89TY", CallSignCheck::BadCharacter},
        {"a Windows code page byte", "F4\xC9TY", CallSignCheck::BadCharacter},
        {"a control character", "W1\tAW", CallSignCheck::BadCharacter},
        {"DEL", "W1AW\x7F", CallSignCheck::BadCharacter},
        {"NUL inside", std::string("W1\0AW", 5), CallSignCheck::BadCharacter},
        {"too long and a bad character: the character is named", std::string(60, 'K') + ";",
         CallSignCheck::BadCharacter},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckCallSign(c.callSign), c.expected) << c.name;
    }
    // The 47-character case fits and the 48-character one does not only while the prefix and the
    // length limit together exactly fill the keyer memory.
    EXPECT_EQ(kCallSignIdPrefix.size() + kMaxCallSignLength, kKeyerMemoryLength);
}

}  // namespace
}  // namespace core
