#pragma once

#include <cstdint>
#include <string>

// The radio's two VFOs and the command that sets one's frequency, shared by the bar's tuning
// and the Set Frequency dialog.
namespace core {

enum class Vfo { A, B };

// "FA%09lld" or "FB%09lld".
std::string VfoFrequencyCommand(Vfo vfo, std::int64_t hz);

}  // namespace core
