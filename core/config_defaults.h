#pragma once

#include <array>

namespace core {

// The rows a database gets when it holds no configuration yet. Texts are bound as statement
// parameters; a null pointer stands for SQL NULL.

struct DefaultPort {
    const char* portType;
    const char* baudRate;  // nullptr: the port has no baud rate (keying lines)
    const char* dataBits;
    const char* stopBits;
    const char* signalMode;
};

struct DefaultLicenseClass {
    const char* index;
    const char* name;
};

struct DefaultMode {
    const char* number;
    const char* modeName;
    const char* yMode;  // one radio mode code, or two for the combined SSB and CW buttons
    const char* show;
    const char* modeCode;
    const char* perm;  // "1": one of the radio's own modes, which cannot be deleted
};

// Guard distances in Hz kept from the lower and the upper edge of a band segment.
struct DefaultBandEdge {
    const char* modeNumber;
    const char* modeName;
    const char* lowerLimit;
    const char* upperLimit;
};

// One band segment; the limits are comma-grouped Hz, `modes` the mode codes allowed in it.
struct DefaultSegment {
    const char* license;
    const char* lowerLimit;
    const char* upperLimit;
    const char* modes;
    const char* band;
    const char* bandNo;  // nullptr for the 6 m segments
};

struct MorseLength {
    const char* character;
    const char* units;  // dot = 1, dash = 3, one unit between elements
};

extern const std::array<DefaultPort, 5> kDefaultPorts;
extern const std::array<DefaultLicenseClass, 4> kDefaultLicenseClasses;
extern const std::array<DefaultMode, 18> kDefaultModes;
extern const std::array<DefaultBandEdge, 15> kDefaultBandEdges;
extern const std::array<DefaultSegment, 61> kDefaultSegments;
extern const std::array<MorseLength, 37> kMorseLengths;

}  // namespace core
