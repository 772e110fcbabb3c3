#pragma once

namespace testsupport {

// A TCP port that nothing listened on at the moment of the call; 0 when none was found. It may
// be taken again before the caller uses it.
int FreePort();

}  // namespace testsupport
