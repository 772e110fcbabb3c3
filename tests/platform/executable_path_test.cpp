/*
 * Checks that platform::ExecutablePath returns an absolute path, beginning with the separator,
 * that names this same test binary.
 */
#include "platform/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExecutablePath, IsThisTestBinary) {
    const std::string path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), platform::kPathSeparator);
    EXPECT_TRUE(std::filesystem::equivalent(path, PLATFORM_TESTS_PATH)) << path;
}

}  // namespace
