// The standalone simradio program, started as a user would start it.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "platform/serial_device.h"
#include "tests/support/process_table.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"
#include "tests/support/watched_program.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WatchedProgram;

// Standard output up to its first line feed (without it), or all of it when none comes.
std::string FirstLine(WatchedProgram& program) {
    program.WaitForStdout("\n", 1, 30s);
    const std::string out = program.Stdout();
    return out.substr(0, out.find('\n'));
}

std::string Exchange(platform::SerialDevice& port, const std::string& command) {
    std::string frame;
    if (!port.Write(command + ";")) {
        return frame;
    }
    char c = 0;
    while (port.ReadByte(c, 10000)) {
        frame += c;
        if (c == ';') {
            break;
        }
    }
    return frame;
}

// Under nohup it ended on SIGHUP all the same: a blocked signal is queued even when ignored, so
// the wait took it. One inherited as ignored stays out of the wait, and SIGTERM still ends it.
TEST(SimRadioProgram, PrintsItsPortServesAndEndsOnSigterm) {
    for (const testsupport::TerminationCase& c : testsupport::kTerminationCases) {
        SCOPED_TRACE(Describe(c));
        WatchedProgram program;
        if (c.underNohup) {
            const std::string nohup = testsupport::NohupPath();
            ASSERT_FALSE(nohup.empty());
            ASSERT_TRUE(program.Start(nohup, {SIMRADIO_PATH}));
        } else {
            ASSERT_TRUE(program.Start(SIMRADIO_PATH, {}));
        }
        const std::string path = FirstLine(program);
        ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;

        platform::SerialDevice port;
        ASSERT_TRUE(port.Open(path, platform::LineSettings{}));
        EXPECT_EQ(Exchange(port, "ID"), "ID0761;");
        port.Write("FA003550000;");
        EXPECT_EQ(Exchange(port, "FA"), "FA003550000;");

        int ending = c.signal;
        if (c.underNohup) {
            // Ignored and blocked by no thread, the signal is dropped as it is sent.
            EXPECT_TRUE(testsupport::InSignalMask(program.Pid(), "SigIgn", SIGHUP));
            EXPECT_FALSE(testsupport::InSignalMask(program.Pid(), "SigBlk", SIGHUP));
            program.Signal(SIGHUP);
            EXPECT_EQ(Exchange(port, "FA"), "FA003550000;");
            EXPECT_TRUE(program.Running());
            ending = SIGTERM;
        }
        program.Signal(ending);
        EXPECT_EQ(program.WaitForExit(30s), 0);
    }
}

TEST(SimRadioProgram, LogsWhatItReceivesAsItArrives) {
    testsupport::ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string log = folder.File("simradio.log");
    {
        std::ofstream old(log);
        old << "a line of an earlier run\n";
    }
    WatchedProgram program;
    ASSERT_TRUE(program.Start(SIMRADIO_PATH, {"--log", log}));
    const std::string path = FirstLine(program);
    platform::SerialDevice port;
    ASSERT_TRUE(port.Open(path, platform::LineSettings{}));

    // Sets, which get no answer, are logged too; the band recall shows in the next query.
    port.Write("FA003550000;BS03;");
    EXPECT_EQ(Exchange(port, "FA"), "FA007074000;");
    const std::string expected = "FA003550000;\nBS03;\nFA;\n";
    // Written while the radio runs, not at its end.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::ReadBytes(log) == expected; }))
        << testsupport::ReadBytes(log);

    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(30s), 0);
    EXPECT_EQ(testsupport::ReadBytes(log), expected);

    // A log it cannot write ends it at once, with a message.
    WatchedProgram unwritable;
    ASSERT_TRUE(unwritable.Start(SIMRADIO_PATH, {"--log", folder.File("no-such-folder/log")}));
    EXPECT_EQ(unwritable.WaitForExit(30s), 1);
    EXPECT_NE(unwritable.Stderr().find("no-such-folder"), std::string::npos) << unwritable.Stderr();
}

TEST(SimRadioProgram, HelpNamesHowItEnds) {
    WatchedProgram program;
    ASSERT_TRUE(program.Start(SIMRADIO_PATH, {"--help"}));
    const auto code = program.WaitForExit(30s);
    const std::string text = program.Stdout();
    EXPECT_NE(text.find("SIGTERM"), std::string::npos) << text;
    EXPECT_NE(text.find("--log FILE"), std::string::npos) << text;
    EXPECT_EQ(code, 0);

    WatchedProgram wrong;
    ASSERT_TRUE(wrong.Start(SIMRADIO_PATH, {"--bogus"}));
    EXPECT_EQ(wrong.WaitForExit(30s), 2);
    WatchedProgram noFile;
    ASSERT_TRUE(noFile.Start(SIMRADIO_PATH, {"--log"}));
    EXPECT_EQ(noFile.WaitForExit(30s), 2);
}

}  // namespace
