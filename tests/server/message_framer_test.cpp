/*
 * Checks MessageFramer, which collects bytes appended in any chunks and hands back each message
 * ended by a semicolon, without the semicolon. It keeps the unended tail for later. Append refuses
 * input once that tail would pass kMaxPending bytes.
 */
#include "server/message_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace capstan {
namespace {

// Appends each chunk and drains every complete message after it, so messages come out in order
// whatever the chunking. Every Append here is expected to succeed.
std::vector<std::string> Feed(MessageFramer& framer, const std::vector<std::string>& chunks) {
    std::vector<std::string> messages;
    for (const std::string& chunk : chunks) {
        EXPECT_TRUE(framer.Append(chunk));
        while (auto message = framer.Next()) {
            messages.push_back(*message);
        }
    }
    return messages;
}

TEST(MessageFramer, CutsTheStreamIntoMessages) {
    struct Case {
        std::string name;
        std::vector<std::string> chunks;
        std::vector<std::string> messages;
        std::size_t left;
    };
    // Empty messages between semicolons are dropped, and bytes pass unchanged, spaces and case
    // included. PendingSize is the length of the open tail, so the "F" after "FA;" leaves 1.
    const Case cases[] = {
        {"one", {"FA;"}, {"FA"}, 0},
        {"joined", {"FA;FB;"}, {"FA", "FB"}, 0},
        {"split", {"F", "A;"}, {"FA"}, 0},
        {"split at the terminator", {"FA", ";FB", ";"}, {"FA", "FB"}, 0},
        {"empty messages", {";;FA;;;FB;"}, {"FA", "FB"}, 0},
        {"lone terminator", {";"}, {}, 0},
        {"open message kept", {"FA;F"}, {"FA"}, 1},
        {"bytes as sent", {" fa ;CFG{\"a\":1};"}, {" fa ", "CFG{\"a\":1}"}, 0},
        {"nothing", {""}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageFramer framer;
        EXPECT_EQ(Feed(framer, c.chunks), c.messages);
        EXPECT_EQ(framer.PendingSize(), c.left);
    }
}

TEST(MessageFramer, BoundsBytesWithoutTerminator) {
    MessageFramer framer;
    const std::string chunk(1024, 'x');
    for (std::size_t sent = 0; sent < MessageFramer::kMaxPending; sent += chunk.size()) {
        ASSERT_TRUE(framer.Append(chunk));
    }
    // Exactly the limit still fits; one byte more does not.
    EXPECT_FALSE(framer.Append("x"));

    // A tail of exactly kMaxPending bytes can still be closed by a semicolon, and it comes out as
    // one whole message.
    MessageFramer ending;
    ASSERT_TRUE(ending.Append(std::string(MessageFramer::kMaxPending, 'y')));
    ASSERT_TRUE(ending.Append(";"));
    const auto message = ending.Next();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->size(), MessageFramer::kMaxPending);
}

// Complete messages in one Append do not count toward the bound, but the open tail after them
// does. kMaxPending trailing bytes fit, and one byte more is refused.
TEST(MessageFramer, OnlyTheOpenTailCountsTowardTheBound) {
    MessageFramer framer;
    // Many complete messages in one go never count, however long together.
    std::string many;
    while (many.size() <= 2 * MessageFramer::kMaxPending) {
        many += "FA;";
    }
    EXPECT_TRUE(framer.Append(many + std::string(MessageFramer::kMaxPending, 'z')));
    EXPECT_FALSE(framer.Append("z"));
}

}  // namespace
}  // namespace capstan
