#pragma once

#include <string>
#include <vector>

#include "platform/tcp_socket.h"

namespace testsupport {

// A host of its own for a client: a second network namespace joined to this one by a veth
// link, so the client's network can vanish as a remote host's does (Wi-Fi gone, cable pulled):
// Cut() deletes the link and neither end hears of it. Needs root (a namespace and links to make)
// and `ip` from iproute2; Ready() says whether it could be made, Why() why not. The namespace
// goes with this object (and the last socket made in it), and the link with the namespace.
class PeerNetwork {
public:
    PeerNetwork();
    ~PeerNetwork();
    PeerNetwork(const PeerNetwork&) = delete;
    PeerNetwork& operator=(const PeerNetwork&) = delete;

    bool Ready() const { return namespaceFd_ >= 0 && why_.empty(); }
    const std::string& Why() const { return why_; }

    // This side's address on the link: a server listening on every interface answers there.
    const std::string& HostAddress() const { return hostAddress_; }
    // A connection from inside the other namespace to `port` at HostAddress(); closed when
    // none could be made in time.
    platform::TcpSocket Connect(int port);
    // Deletes the link. What this side sends the peer from then on vanishes unanswered.
    bool Cut();

private:
    // Runs `ip` with these arguments, here or inside the other namespace; false (and Why())
    // when it fails.
    bool RunIp(const std::vector<std::string>& args, bool inside = false);

    int namespaceFd_ = -1;
    std::string ip_;
    std::string hostLink_;
    std::string peerLink_;
    std::string hostAddress_;
    std::string peerAddress_;
    std::string subnet_;
    bool linked_ = false;
    bool blackhole_ = false;
    std::string why_;
};

}  // namespace testsupport
