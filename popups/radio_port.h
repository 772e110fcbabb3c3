#pragma once

#include <string>
#include <string_view>

namespace popups {

// What a popup's controller needs of the link to the radio server, on the UI thread: a query
// that waits for its answer frame (empty text on any failure), a send that waits for nothing,
// and the flag that pauses polling. The windows hand in the real link, the tests a stand-in
// that answers from a table and notes every exchange.
class RadioPort {
public:
    virtual ~RadioPort() = default;
    virtual std::string Query(std::string_view command) = 0;
    virtual void Send(std::string_view command) = 0;
    virtual void SetPollPaused(bool paused) = 0;
};

// Holds polling paused through a scope of sends and re-queries. A plain flag, not a count: the
// end of the scope ends any other pause as well.
class PortPause {
public:
    explicit PortPause(RadioPort& radio);
    ~PortPause();
    PortPause(const PortPause&) = delete;
    PortPause& operator=(const PortPause&) = delete;

private:
    RadioPort& radio;
};

}  // namespace popups
