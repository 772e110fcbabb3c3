#pragma once

namespace platform {

// The socket library for as long as this object lives: Winsock 2.2 on Windows, started here and
// released by the destructor. Elsewhere sockets need no start, and this is nothing.
class SocketRuntime {
public:
    SocketRuntime();
    ~SocketRuntime();
    SocketRuntime(const SocketRuntime&) = delete;
    SocketRuntime& operator=(const SocketRuntime&) = delete;

    // False when the library could not be started; no socket works then.
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

#ifndef _WIN32
inline SocketRuntime::SocketRuntime() : started_(true) {}
inline SocketRuntime::~SocketRuntime() = default;
#endif

}  // namespace platform
