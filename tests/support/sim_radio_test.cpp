/*
 * Tests SimRadio two ways: its Answer table called directly, and the running radio reached over
 * its pseudo-terminal through a SerialDevice. The table tests cover query replies and their echo,
 * the 28-character status lines, set-then-query round trips, band stack recall, refusals that
 * leave state unchanged, and the Set and Value calls tests use directly. Most table cases build a
 * fresh SimRadio, so an earlier set cannot change a later answer. The port fixture starts the
 * radio in SetUp and trades ";"-ended frames with it, checking the receive log, the observer, the
 * reply modes, unasked bytes and Stop and Start.
 */
#include "tools/sim_radio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace {

using namespace std::chrono_literals;
using tools::SimRadio;

// The commands the desktop program polls, as it sends them. PW is the radio server's own
// verb, so the radio does not know it.
const char* const kPolled[] = {"FA",  "FB",  "IF",  "OI",  "VS",  "ST",  "RT",   "XT",  "PC",
                               "MD0", "MD1", "BI",  "FN",  "TX",  "NR0", "NB0",  "RL0", "NL0",
                               "RF0", "RA0", "PA0", "GT0", "SM0", "BC0", "BP00", "PR0"};

// No case here is a set, so one radio can serve them all and every answer is a default. The last
// group covers an unknown verb, lower case, a trailing space, missing digits, an out-of-range
// index and the empty command, each answered with "?;".
TEST(SimRadioTable, AnswersEveryQueryInTheRadiosFormat) {
    struct Case {
        const char* command;
        const char* answer;
    };
    const Case cases[] = {
        {"FA", "FA014074000;"},
        {"FB", "FB007074000;"},
        {"IF", "IF001014074000+000000200000;"},
        {"OI", "OI001007074000+000000200000;"},
        {"VS", "VS0;"},
        {"ST", "ST0;"},
        {"RT", "RT0;"},
        {"XT", "XT0;"},
        {"PC", "PC100;"},
        {"MD0", "MD02;"},
        {"MD1", "MD12;"},
        {"BI", "BI0;"},
        {"FN", "FN0;"},
        {"TX", "TX0;"},
        {"NR0", "NR00;"},
        {"NB0", "NB00;"},
        {"RL0", "RL001;"},
        {"NL0", "NL0001;"},
        {"RF0", "RF06;"},
        {"RA0", "RA00;"},
        {"PA0", "PA00;"},
        {"GT0", "GT03;"},
        {"SM0", "SM0000;"},
        {"BC0", "BC00;"},
        {"BP00", "BP00000;"},
        {"PR0", "PR00;"},
        {"ID", "ID0761;"},
        {"RM5", "RM5000000;"},
        {"CO00", "CO000000;"},
        {"CO01", "CO011000;"},
        {"CO02", "CO020000;"},
        {"CO03", "CO030025;"},
        {"BP01", "BP01160;"},
        {"EX030201", "EX0302011;"},
        {"EX030202", "EX030202-15;"},
        {"EX030203", "EX03020310;"},
        {"EX030204", "EX0302041;"},
        {"EX030101", "EX0301010;"},
        {"IS0", "IS00+0000;"},
        {"SH0", "SH0013;"},
        {"CF000", "CF00000000;"},
        {"CF001", "CF001+0000;"},
        {"CF100", "CF10000000;"},
        {"CF101", "CF101+0000;"},
        {"PL", "PL050;"},
        {"KS", "KS020;"},
        {"KM5", "KM5;"},  // memory 5 empty
        {"KM1", "?;"},
        {"PW", "?;"},
        {"", "?;"},
        {"ZZ", "?;"},
        {"fa", "?;"},
        {"FA ", "?;"},
        {"EX0302", "?;"},
        {"CO04", "?;"},
    };
    SimRadio radio;
    for (const Case& c : cases) {
        EXPECT_EQ(radio.Answer(c.command), c.answer) << "command '" << c.command << "'";
    }
}

TEST(SimRadioTable, PolledCommandsAnswerWithTheirEcho) {
    SimRadio radio;
    for (const char* command : kPolled) {
        const std::string answer = radio.Answer(command);
        // rfind(command, 0) is 0 only when the answer starts with the command; the size check
        // demands at least one value character before ";". For example, "FA" needs more than 3
        // characters, and "FA014074000;" has 12.
        EXPECT_EQ(answer.rfind(command, 0), 0u) << command << " -> " << answer;
        EXPECT_GT(answer.size(), std::string(command).size() + 1) << command;
        EXPECT_EQ(answer.back(), ';') << command;
    }
}

// True when `text` fits `layout`: d a digit, s a sign, b 0 or 1, m a mode code, any other
// character itself.
bool FitsLayout(const std::string& text, const std::string& layout) {
    // A length mismatch returns first, so the loop never indexes past either string.
    if (text.size() != layout.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // One test per layout letter; for "m" only 1 to 9 and A to F pass, so "0" or "G" fails.
        const bool fits = layout[i] == 'd'   ? c >= '0' && c <= '9'
                          : layout[i] == 's' ? c == '+' || c == '-'
                          : layout[i] == 'b' ? c == '0' || c == '1'
                          : layout[i] == 'm'
                              ? std::string("123456789ABCDEF").find(c) != std::string::npos
                              : c == layout[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

TEST(SimRadioTable, StatusLinesHaveTwentySevenCharacters) {
    // Channel, frequency, clarifier sign and offset, RX and TX clarifier, mode, five more.
    SimRadio radio;
    for (const char* command : {"IF", "OI"}) {
        const std::string answer = radio.Answer(command);
        // 28 is 2 for the command, then 12, 5, 3 and 5 layout characters, plus ";".
        EXPECT_EQ(answer.size(), 28u) << answer;
        EXPECT_TRUE(
            FitsLayout(answer, std::string(command) + "dddddddddddd" + "sdddd" + "bbm" + "ddddd;"))
            << answer;
    }
}

TEST(SimRadioTable, SetCommandsStoreSilentlyAndQueriesReadThemBack) {
    struct Case {
        const char* set;
        const char* query;
        const char* answer;
    };
    const Case cases[] = {
        {"FA014250000", "FA", "FA014250000;"},
        {"FB003573000", "FB", "FB003573000;"},
        {"MD03", "MD0", "MD03;"},
        {"MD1C", "MD1", "MD1C;"},
        {"PC050", "PC", "PC050;"},
        {"TX1", "TX", "TX1;"},
        {"ST1", "ST", "ST1;"},
        {"VS1", "VS", "VS1;"},
        {"NB01", "NB0", "NB01;"},
        {"NL0005", "NL0", "NL0005;"},
        {"NR01", "NR0", "NR01;"},
        {"RL007", "RL0", "RL007;"},
        {"RF0A", "RF0", "RF0A;"},
        {"RA02", "RA0", "RA02;"},
        {"PA01", "PA0", "PA01;"},
        {"GT04", "GT0", "GT04;"},
        {"BC01", "BC0", "BC01;"},
        {"BP00001", "BP00", "BP00001;"},
        {"PR01", "PR0", "PR01;"},
        {"BI1", "BI", "BI1;"},
        {"FN1", "FN", "FN1;"},
        {"EX0302012", "EX030201", "EX0302012;"},
        {"CO000001", "CO00", "CO000001;"},
        {"CO010010", "CO01", "CO010010;"},
        {"CO020001", "CO02", "CO020001;"},
        {"CO030050", "CO03", "CO030050;"},
        {"BP01320", "BP01", "BP01320;"},
        {"EX030202+05", "EX030202", "EX030202+05;"},
        {"EX03020301", "EX030203", "EX03020301;"},
        {"EX0302040", "EX030204", "EX0302040;"},
        {"EX040105150", "EX040105", "EX040105150;"},
        {"IS00-0060", "IS0", "IS00-0060;"},
        {"IS00+1200", "IS0", "IS00+1200;"},
        {"SH0023", "SH0", "SH0023;"},
        {"SH0000", "SH0", "SH0000;"},
        {"CF00011000", "CF000", "CF00011000;"},
        {"CF001+0150", "CF001", "CF001+0150;"},
        {"CF10001000", "CF100", "CF10001000;"},
        {"CF101-0020", "CF101", "CF101-0020;"},
        {"PL037", "PL", "PL037;"},
        {"KS035", "KS", "KS035;"},
        {"KM5de W1AW", "KM5", "KM5de W1AW;"},
        // All 50 characters the memory holds.
        {"KM5de KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK", "KM5",
         "KM5de KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK;"},
    };
    // A fresh radio per case means the query can only show the set's value or the default.
    // Accepted sets answer "", which means no reply on the wire.
    for (const Case& c : cases) {
        SimRadio radio;
        EXPECT_EQ(radio.Answer(c.set), "") << c.set;
        EXPECT_EQ(radio.Answer(c.query), c.answer) << c.set;
    }
}

TEST(SimRadioTable, StatusLinesFollowTheirVfo) {
    SimRadio radio;
    radio.Answer("FA021074000");
    radio.Answer("MD03");
    radio.Answer("RT1");
    radio.Answer("FB007030000");
    radio.Answer("MD1C");
    // IF shows FA and MD0, OI shows FB and MD1: after RT1 the IF line's first clarifier bit is 1
    // and its mode character is 3, while OI's mode character is C.
    EXPECT_EQ(radio.Answer("IF"), "IF001021074000+000010300000;");
    EXPECT_EQ(radio.Answer("OI"), "OI001007030000+000000C00000;");
}

// IF carries the main side's clarifier (CF000, CF001), OI the sub side's (CF100, CF101); RT and
// XT are the main side's switches under other names.
TEST(SimRadioTable, StatusLinesCarryEachSidesClarifier) {
    struct Case {
        std::vector<const char*> sets;
        const char* ifAnswer;
        const char* oiAnswer;
        const char* rt;
        const char* xt;
    };
    // CF000's first two digits are RT and XT: "CF00010000" makes RT1 XT0, so IF carries "+0150",
    // then bits 1 and 0, then mode 2. "CF0001000" has one digit too few and is refused.
    const Case cases[] = {
        {{}, "IF001014074000+000000200000;", "OI001007074000+000000200000;", "RT0;", "XT0;"},
        {{"CF001+0150", "CF00010000"},
         "IF001014074000+015010200000;",
         "OI001007074000+000000200000;",
         "RT1;",
         "XT0;"},
        {{"CF001-9999", "CF00011000"},
         "IF001014074000-999911200000;",
         "OI001007074000+000000200000;",
         "RT1;",
         "XT1;"},
        {{"CF101-0020", "CF10001000"},
         "IF001014074000+000000200000;",
         "OI001007074000-002001200000;",
         "RT0;",
         "XT0;"},
        {{"XT1"}, "IF001014074000+000001200000;", "OI001007074000+000000200000;", "RT0;", "XT1;"},
        {{"RT1", "XT1", "RT0"},
         "IF001014074000+000001200000;",
         "OI001007074000+000000200000;",
         "RT0;",
         "XT1;"},
        // A refused set leaves both names alone.
        {{"CF0001000"},
         "IF001014074000+000000200000;",
         "OI001007074000+000000200000;",
         "RT0;",
         "XT0;"},
    };
    for (const Case& c : cases) {
        SimRadio radio;
        std::string trace;
        for (const char* set : c.sets) {
            trace += std::string(set) + " ";
            radio.Answer(set);
        }
        EXPECT_EQ(radio.Answer("IF"), c.ifAnswer) << trace;
        EXPECT_EQ(radio.Answer("OI"), c.oiAnswer) << trace;
        EXPECT_EQ(radio.Answer("RT"), c.rt) << trace;
        EXPECT_EQ(radio.Answer("XT"), c.xt) << trace;
    }
    // A test's own Set keeps the two names together as well.
    SimRadio radio;
    // Set keeps the names linked both ways: RT turns CF000's first digit to 1, and Set("CF000",
    // "01") turns RT off and XT on.
    radio.Set("RT", "1");
    EXPECT_EQ(radio.Answer("CF000"), "CF00010000;");
    EXPECT_EQ(radio.Answer("IF"), "IF001014074000+000010200000;");
    radio.Set("CF000", "01");
    EXPECT_EQ(radio.Answer("RT"), "RT0;");
    EXPECT_EQ(radio.Answer("XT"), "XT1;");
}

// Each step sends one BS and reads where the operated VFO went.
TEST(SimRadioTable, BandStackRecall) {
    struct Step {
        const char* send;       // a BS, or a set that tunes or selects a VFO
        const char* frequency;  // FA's (or with VS1 FB's) value afterwards, nullptr to skip
        const char* mode;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool vfoB = false;  // the steps read VFO B, and VFO A must stay
    };
    // In the fourth case the stack in use on band 03 keeps FA007012500 and mode 7, so after a trip
    // to band 05 BS03 recalls them and then steps on to 007150000. In the fifth case tuning FA off
    // every band saves nothing, so BS05 recalls 014074000 with mode C rather than the starting
    // mode 2, which the fourth case gets back because it left band 05 with BS03.
    const Case cases[] = {
        {"another band goes to its stored frequency and mode",
         {{"BS03", "007074000", "C"}, {"BS10", "050313000", "C"}, {"BS00", "001840000", "C"}}},
        {"the same band again walks its stacks and comes round",
         {{"BS03", "007074000", "C"},
          {"BS03", "007030000", "3"},
          {"BS03", "007150000", "1"},
          {"BS03", "007074000", "C"}}},
        {"the band it starts on goes to its next stack at once",
         {{"BS05", "014030000", "3"}, {"BS05", "014200000", "2"}, {"BS05", "014074000", "2"}}},
        {"a band keeps what was left in its stack in use",
         {{"BS03", "007074000", "C"},
          {"BS03", "007030000", "3"},
          {"FA007012500", nullptr, nullptr},
          {"MD07", nullptr, nullptr},
          {"BS05", "014074000", "2"},
          {"BS03", "007012500", "7"},
          {"BS03", "007150000", "1"}}},
        {"tuned off every band, nothing is kept",
         {{"FA012000000", nullptr, nullptr},
          {"BS05", "014074000", "C"},
          {"BS05", "014030000", "3"}}},
        {"with VFO B selected BS moves VFO B",
         {{"VS1", nullptr, nullptr}, {"BS07", "021074000", "C"}, {"BS07", "021030000", "3"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRadio radio;
        const bool vfoB = c.vfoB;
        for (const Step& step : c.steps) {
            // Every step is a set and must answer "". Value returns the bare stored field, without
            // the command or ";".
            EXPECT_EQ(radio.Answer(step.send), "") << step.send;
            if (step.frequency != nullptr) {
                EXPECT_EQ(radio.Value(vfoB ? "FB" : "FA"), step.frequency) << step.send;
                EXPECT_EQ(radio.Value(vfoB ? "MD1" : "MD0"), step.mode) << step.send;
            }
        }
        // VFO A still holding its starting frequency and mode shows that BS moved only the
        // selected VFO.
        if (vfoB) {
            EXPECT_EQ(radio.Value("FA"), "014074000");
            EXPECT_EQ(radio.Value("MD0"), "2");
        }
    }

    // The recall shows in the answers the bar polls.
    SimRadio radio;
    radio.Answer("BS03");
    EXPECT_EQ(radio.Answer("FA"), "FA007074000;");
    EXPECT_EQ(radio.Answer("MD0"), "MD0C;");
    EXPECT_EQ(radio.Answer("IF"), "IF001007074000+000000C00000;");

    // Not a band code: refused, and the radio stays where it was.
    for (const char* wrong : {"BS", "BS11", "BS5", "BS0A", "BS055", "BS-1"}) {
        SimRadio refusing;
        EXPECT_EQ(refusing.Answer(wrong), "?;") << wrong;
        EXPECT_EQ(refusing.Value("FA"), "014074000") << wrong;
        EXPECT_EQ(refusing.Answer("BS05"), "") << wrong;
        EXPECT_EQ(refusing.Value("FA"), "014030000") << wrong;
    }
}

TEST(SimRadioTable, MalformedSetsAreRefusedAndChangeNothing) {
    struct Case {
        const char* set;
        const char* query;
    };
    const Case cases[] = {
        {"FA14074000", "FA"},    {"FA01407400X", "FA"},  {"FA0140740000", "FA"},
        {"MD0G", "MD0"},         {"MD022", "MD0"},       {"PC50", "PC"},
        {"RF0a", "RF0"},         {"ID0762", "ID"},       {"RM5100", "RM5"},
        {"SM0100", "SM0"},       {"TXX", "TX"},          {"CO0300050", "CO03"},
        {"BP0120", "BP01"},      {"IS00+510", "IS0"},    {"IS000510", "IS0"},
        {"IS01+0100", "IS0"},    {"SH001", "SH0"},       {"CF00011", "CF000"},
        {"CF00011001", "CF000"}, {"CF0010150", "CF001"}, {"PL50", "PL"},
        {"KS35", "KS"},          {"KS0350", "KS"},
    };
    // Equal answers before and after each refused set show that the set changed nothing, whether
    // it had a wrong width, a non-digit, lower case, a missing sign or an out-of-range value.
    for (const Case& c : cases) {
        SimRadio radio;
        const std::string before = radio.Answer(c.query);
        EXPECT_EQ(radio.Answer(c.set), "?;") << c.set;
        EXPECT_EQ(radio.Answer(c.query), before) << c.set;
    }
    SimRadio radio;
    // A whole status line sent back as a command is refused, so IF cannot be set.
    EXPECT_EQ(radio.Answer("IF001014074000+000000200000"), "?;");
    EXPECT_EQ(radio.Answer("IF"), "IF001014074000+000000200000;");
}

// Memory 5 holds 50 printable characters, as the CW identification's "de " and call sign need;
// what does not fit is refused and the memory keeps what it held.
TEST(SimRadioTable, KeyerMemoryRefusesWhatItCannotHold) {
    const char* const refused[] = {
        "KM5de KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",  // 51 characters
        "KM5de\tW1AW",
    };
    for (const char* set : refused) {
        SimRadio radio;
        // Loading "CQ TEST" first shows that a refusal keeps the memory's content rather than
        // clearing it.
        radio.Answer("KM5CQ TEST");
        EXPECT_EQ(radio.Answer(set), "?;") << set;
        EXPECT_EQ(radio.Answer("KM5"), "KM5CQ TEST;") << set;
    }
}

// The audio, AGC and data menus keep the radio's own widths and ranges.
TEST(SimRadioTable, FormattedMenusAnswerInTheirWidthAndRefuseWhatDoesNotFit) {
    struct Case {
        const char* command;
        const char* answer;  // "" for a stored set
        const char* query;
        const char* after;
    };
    const Case cases[] = {
        {"EX010413", "EX010413050;", "EX010413", "EX010413050;"},
        {"EX010401", "EX010401+00;", "EX010401", "EX010401+00;"},
        {"EX010404", "EX0104040300;", "EX010404", "EX0104040300;"},
        {"EX010414", "EX0104141;", "EX010414", "EX0104141;"},
        {"EX010413100", "", "EX010413", "EX010413100;"},
        {"EX010403-03", "", "EX010403", "EX010403-03;"},
        {"EX010402+10", "", "EX010402", "EX010402+10;"},
        {"EX0104064000", "", "EX010406", "EX0104064000;"},
        {"EX01040900", "", "EX010409", "EX01040900;"},
        {"EX0104184", "?;", "EX010418", "EX0104180;"},        // beyond the choices
        {"EX01041350", "?;", "EX010413", "EX010413050;"},     // too few digits
        {"EX010413101", "?;", "EX010413", "EX010413050;"},    // above the range
        {"EX010401-11", "?;", "EX010401", "EX010401+00;"},    // below it
        {"EX01040105", "?;", "EX010401", "EX010401+00;"},     // no sign
        {"EX0104040000", "?;", "EX010404", "EX0104040300;"},  // below 20 ms
        {"EX01040403OO", "?;", "EX010404", "EX0104040300;"},  // not digits
    };
    // The first four cases read defaults, the next five store in-range values, and the rest are
    // refused. For example, "EX01041350" has two digits where three are needed, so EX010413 stays
    // 050.
    for (const Case& c : cases) {
        SimRadio radio;
        EXPECT_EQ(radio.Answer(c.command), c.answer) << c.command;
        EXPECT_EQ(radio.Answer(c.query), c.after) << c.command;
    }
}

TEST(SimRadioTable, TestsSetValuesDirectly) {
    SimRadio radio;
    // Set stores values that Answer alone would not create: SQ0 is unknown to the radio, yet after
    // Set both its query and a set sent through Answer work. Value of an unknown command is empty.
    radio.Set("TX", "2");
    radio.Set("RM5", "100");
    radio.Set("PC", "025");
    radio.Set("SQ0", "050");  // a command the radio does not know by itself
    radio.Set("KM5", "CQ TEST");
    EXPECT_EQ(radio.Answer("TX"), "TX2;");
    EXPECT_EQ(radio.Answer("RM5"), "RM5100000;");
    EXPECT_EQ(radio.Answer("PC"), "PC025;");
    EXPECT_EQ(radio.Answer("SQ0"), "SQ0050;");
    EXPECT_EQ(radio.Answer("SQ0060"), "");
    EXPECT_EQ(radio.Value("SQ0"), "060");
    EXPECT_EQ(radio.Answer("KM5"), "KM5CQ TEST;");
    radio.Answer("FA003500000");
    EXPECT_EQ(radio.Value("FA"), "003500000");
    EXPECT_EQ(radio.Value("NOPE"), "");
}

// The radio over its pseudo-terminal, reached the way Capstan reaches it.
class SimRadioPort : public ::testing::Test {
protected:
    void SetUp() override {
        // The port opens the slave path Start created, with default line settings, so every
        // exchange passes through the serial stream.
        ASSERT_TRUE(radio.Start());
        ASSERT_TRUE(port.Open(radio.PortPath(), platform::LineSettings{}));
    }

    void Send(const std::string& bytes) { ASSERT_TRUE(port.Write(bytes)); }

    // Bytes up to and with the next ";", or what came before `idle` passed without a byte.
    std::string ReadFrame(std::chrono::milliseconds idle = 10s) {
        std::string frame;
        char c = 0;
        // idle bounds the wait for each byte, not for the whole frame; on a timeout the partial
        // frame is returned, and it may be empty.
        while (port.ReadByte(c, static_cast<int>(idle.count()))) {
            frame += c;
            if (c == ';') {
                break;
            }
        }
        return frame;
    }

    std::string Exchange(const std::string& command) {
        // Exactly one reply frame is read, so after a set that gets no reply the next frame still
        // belongs to this query.
        Send(command + ";");
        return ReadFrame();
    }

    SimRadio radio;
    platform::SerialDevice port;
};

TEST_F(SimRadioPort, AnswersQueriesAndStoresSets) {
    EXPECT_EQ(Exchange("ID"), "ID0761;");
    // A set command gets no answer: the next frame on the wire is the query's.
    Send("FA007000000;");
    EXPECT_EQ(Exchange("FA"), "FA007000000;");
    EXPECT_EQ(Exchange("PW"), "?;");
    // Two sets in one write are split at ";" and both are stored, as the IF line and PC show.
    Send("MD03;PC050;");
    EXPECT_EQ(Exchange("IF"), "IF001007000000+000000300000;");
    EXPECT_EQ(Exchange("PC"), "PC050;");
}

TEST_F(SimRadioPort, KeepsALogOfWhatItReceived) {
    EXPECT_EQ(Exchange("FA"), "FA014074000;");
    Send("FA014100000;");
    EXPECT_EQ(Exchange("TX"), "TX0;");
    // The radio fills its log on its own thread, so the waits come before Received is compared.
    // After ClearReceived, the 20 ms waits must fail and RM5 becomes the only entry.
    EXPECT_TRUE(radio.WaitForCount(3, 10s));
    EXPECT_TRUE(radio.WaitForCommand("FA014100000", 10s));
    EXPECT_EQ(radio.Received(), (std::vector<std::string>{"FA", "FA014100000", "TX"}));

    radio.ClearReceived();
    EXPECT_TRUE(radio.Received().empty());
    EXPECT_FALSE(radio.WaitForCommand("FA", 20ms));
    EXPECT_FALSE(radio.WaitForCount(1, 20ms));
    Send("RM5;");
    EXPECT_TRUE(radio.WaitForCommand("RM5", 10s));
    EXPECT_EQ(radio.Received(), (std::vector<std::string>{"RM5"}));
}

TEST_F(SimRadioPort, TellsAnObserverOfEachCommandBeforeTheLogShowsIt) {
    std::vector<std::string> observed;
    radio.SetReceiveObserver([&](const std::string& command) { observed.push_back(command); });
    Send("NB01;");
    EXPECT_EQ(Exchange("NB0"), "NB01;");
    // Once the wait sees a command, the observer has been told of it.
    ASSERT_TRUE(radio.WaitForCount(2, 10s));
    EXPECT_EQ(observed, (std::vector<std::string>{"NB01", "NB0"}));

    // With the observer removed, NB00 still reaches the log but not the vector, which stays at two
    // entries.
    radio.SetReceiveObserver(nullptr);
    Send("NB00;");
    ASSERT_TRUE(radio.WaitForCommand("NB00", 10s));
    EXPECT_EQ(observed.size(), 2u);
}

// Each mode for one query; the query after it shows the mode's effect on the wire and that
// Normal came back.
TEST_F(SimRadioPort, EachModeForOneQuery) {
    radio.SetModeFor(SimRadio::Mode::Silent, 1);
    // Silent drops the FA query's reply, so the next frame on the wire is FB's answer. Question
    // answers "?;" once, and the FA after it is answered normally.
    Send("FA;");
    EXPECT_EQ(Exchange("FB"), "FB007074000;");

    radio.SetModeFor(SimRadio::Mode::Question, 1);
    EXPECT_EQ(Exchange("FA"), "?;");
    EXPECT_EQ(Exchange("FA"), "FA014074000;");

    radio.SetModeFor(SimRadio::Mode::Cut, 1);
    // Cut sends FA's answer without its ";", so it runs into FB's reply within one frame.
    Send("FA;");
    EXPECT_EQ(Exchange("FB"), "FA014074000FB007074000;");

    radio.SetReplyDelay(300ms);
    EXPECT_EQ(radio.ReplyDelay(), 300ms);
    radio.SetModeFor(SimRadio::Mode::Late, 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Exchange("ID"), "ID0761;");
    // Late holds the answer for at least the reply delay; TX afterwards shows Normal has returned.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(Exchange("TX"), "TX0;");
}

TEST_F(SimRadioPort, ModeForSeveralQueriesCountsQueriesOnly) {
    radio.SetModeFor(SimRadio::Mode::Question, 2);
    EXPECT_EQ(Exchange("FA"), "?;");
    // Only queries count toward the two. This set is stored, and the ZZ query uses up the second
    // count, so the next FA reads the stored value.
    Send("FA018100000;");  // stored, and not counted
    EXPECT_EQ(Exchange("ZZ"), "?;");
    EXPECT_EQ(Exchange("FA"), "FA018100000;");
}

TEST_F(SimRadioPort, ModeForEver) {
    radio.SetMode(SimRadio::Mode::Question);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Exchange("FA"), "?;");
    }
    Send("FA010100000;");
    radio.SetMode(SimRadio::Mode::Silent);
    Send("FA;");
    // Three FA queries, the set and the silent FA make five, so the radio has read them all before
    // Normal returns; the set stored under Question is what FA then reads.
    EXPECT_TRUE(radio.WaitForCount(5, 10s));
    radio.SetMode(SimRadio::Mode::Normal);
    EXPECT_EQ(Exchange("FA"), "FA010100000;");

    radio.SetModeFor(SimRadio::Mode::Cut, 0);  // zero queries: back to Normal at once
    EXPECT_EQ(Exchange("FB"), "FB007074000;");
}

TEST_F(SimRadioPort, SendsStrayBytesUnasked) {
    // SendRaw writes without a query, so ReadFrame alone receives the bytes.
    radio.SendRaw("FA014074000;");
    EXPECT_EQ(ReadFrame(), "FA014074000;");
}

TEST_F(SimRadioPort, StopsAndStartsAgain) {
    // A second Stop and a second Start both succeed, and the PC value set before Stop is still
    // answered after Start. The port is reopened at the path PortPath gives after the restart,
    // since the path is empty while stopped.
    radio.Set("PC", "010");
    radio.Stop();
    radio.Stop();
    EXPECT_TRUE(radio.PortPath().empty());
    port.Close();

    ASSERT_TRUE(radio.Start());
    EXPECT_TRUE(radio.Start());
    ASSERT_TRUE(port.Open(radio.PortPath(), platform::LineSettings{}));
    EXPECT_EQ(Exchange("PC"), "PC010;");
}

TEST_F(SimRadioPort, StopEndsALateAnswerWithoutWaitingItOut) {
    radio.SetReplyDelay(std::chrono::hours(1));
    radio.SetMode(SimRadio::Mode::Late);
    Send("FA;");
    // Waiting until FA is logged makes Stop come after the delayed reply is due to begin.
    ASSERT_TRUE(radio.WaitForCommand("FA", 10s));
    radio.Stop();  // would hang for an hour if the wait ignored it
    EXPECT_TRUE(radio.PortPath().empty());
}

}  // namespace
