// KeyLine::ShareHandle under ThreadSanitizer, which sees a mutex used after its line was freed.
#include <gtest/gtest.h>

#include <memory>

#include "server/serial_ports.h"

namespace capstan {
namespace {

// Issue 11, item 13: sharing a line that itself shares, through the last reference to it, used
// to reassign the owner while that line's mutex was still locked, so the line (and the locked
// mutex) was freed before the unlock.
TEST(KeyLineShare, LastReferenceToASharingLine) {
    const auto owner = MakeKeyLine();
    auto sharer = MakeKeyLine();
    sharer->ShareHandle(owner, "DTR");
    const auto line = MakeKeyLine();
    line->ShareHandle(std::move(sharer), "RTS");
    EXPECT_EQ(line->shareFrom, owner);
    EXPECT_EQ(owner.use_count(), 2);
}

}  // namespace
}  // namespace capstan
