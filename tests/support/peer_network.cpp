#include "tests/support/peer_network.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "platform/tcp_client.h"
#include "tests/support/wait_until.h"
#include "tests/support/watched_program.h"

namespace testsupport {
namespace {

std::string FindIp() {
    for (const char* path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        if (access(path, X_OK) == 0) {
            return path;
        }
    }
    return "";
}

// Runs `work` on a thread of its own that has joined the namespace; a namespace is a thread's,
// so the rest of the process stays where it is. Sockets made there stay there, and programs
// started there run there. Empty when the thread could not join it.
template <typename Work>
auto Inside(int namespaceFd, Work work) -> std::optional<decltype(work())> {
    std::optional<decltype(work())> result;
    std::thread([&] {
        if (setns(namespaceFd, CLONE_NEWNET) == 0) {
            result.emplace(work());
        }
    }).join();
    return result;
}

}  // namespace

PeerNetwork::PeerNetwork() {
    ip_ = FindIp();
    if (ip_.empty()) {
        why_ = "no ip (iproute2) found";
        return;
    }
    int error = 0;
    std::thread([&] {
        if (unshare(CLONE_NEWNET) != 0) {
            error = errno;
            return;
        }
        namespaceFd_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        error = namespaceFd_ < 0 ? errno : 0;
    }).join();
    if (namespaceFd_ < 0) {
        why_ = std::string("cannot make a network namespace: ") + std::strerror(error);
        return;
    }
    // Names and a subnet of the benchmarking range (198.18.0.0/15) that another run's do not
    // meet.
    const std::string id = std::to_string(getpid());
    hostLink_ = "hyn" + id + "h";
    peerLink_ = "hyn" + id + "p";
    const std::string prefix = "198.18." + std::to_string(getpid() % 256) + ".";
    hostAddress_ = prefix + "1";
    peerAddress_ = prefix + "2";
    subnet_ = prefix + "0/30";
    const std::string namespacePath = "/proc/" + id + "/fd/" + std::to_string(namespaceFd_);
    linked_ = RunIp({"link", "add", hostLink_, "type", "veth", "peer", "name", peerLink_, "netns",
                     namespacePath});
    // With the link gone, what is sent to the peer must vanish here, not leave by a default
    // route.
    blackhole_ = linked_ && RunIp({"route", "add", "blackhole", subnet_, "metric", "4242"});
    if (blackhole_ && RunIp({"address", "add", hostAddress_ + "/30", "dev", hostLink_}) &&
        RunIp({"link", "set", hostLink_, "up"}) &&
        RunIp({"address", "add", peerAddress_ + "/30", "dev", peerLink_}, true)) {
        RunIp({"link", "set", peerLink_, "up"}, true);
    }
}

PeerNetwork::~PeerNetwork() {
    if (linked_) {
        Cut();
    }
    if (blackhole_) {
        RunIp({"route", "del", "blackhole", subnet_, "metric", "4242"});
    }
    if (namespaceFd_ >= 0) {
        close(namespaceFd_);
    }
}

platform::TcpSocket PeerNetwork::Connect(int port) {
    if (!Ready()) {
        return {};
    }
    auto socket = Inside(namespaceFd_, [&] {
        platform::TcpSocket connected;
        // The link may take a moment to carry.
        WaitUntil([&] {
            connected = platform::ConnectTcp(hostAddress_, port, 1000);
            return connected.IsOpen();
        });
        return connected;
    });
    return socket ? std::move(*socket) : platform::TcpSocket();
}

bool PeerNetwork::Cut() {
    // Deleting one end deletes both.
    linked_ = linked_ && !RunIp({"link", "delete", hostLink_});
    return !linked_;
}

bool PeerNetwork::RunIp(const std::vector<std::string>& args, bool inside) {
    auto run = [&] {
        WatchedProgram ip;
        if (!ip.Start(ip_, args)) {
            return std::string("cannot start ") + ip_;
        }
        const std::optional<int> code = ip.WaitForExit();
        if (code == 0) {
            return std::string();
        }
        std::string line = "ip";
        for (const std::string& arg : args) {
            line += " " + arg;
        }
        return line + ": " + ip.Stderr();
    };
    const std::string failure =
        inside ? Inside(namespaceFd_, run).value_or("cannot join the namespace") : run();
    if (!failure.empty() && why_.empty()) {
        why_ = failure;
    }
    return failure.empty();
}

}  // namespace testsupport
