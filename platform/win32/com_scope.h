#pragma once

#include <objbase.h>

namespace platform::detail {

// COM on the calling thread for as long as this object lives, for the shell calls that may need
// it (a shell extension behind the "open" verb, the shell-link object). A thread where COM
// already runs keeps it as it is; each successful start is matched by its release.
class ComScope {
public:
    ComScope()
        : started_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComScope() {
        if (started_) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool started_;
};

}  // namespace platform::detail
