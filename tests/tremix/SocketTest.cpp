// Socket behaviour on Linux: no SIGPIPE on a closed peer, time-outs, refused connects.
#include "CTcpClient.h"
#include "TestHooks.h"
#include "TremixTime.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

using tremix::CTcpClient;

namespace {

struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        ::listen(fd, 4);
        socklen_t len = sizeof sa;
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
    }
    ~Listener() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Looks host up and connects within waitMs, as the connection thread does: 1 connected, 0 not.
int connectTo(CTcpClient& client, const char* host, int port, int waitMs) {
    const std::uint64_t byNs = tremix::nowNs() + static_cast<std::uint64_t>(waitMs) * 1000000;
    tremix::CResolver resolver;
    return client.Connect(resolver.Resolve(host, port, byNs, nullptr), byNs) >= 0 ? 1 : 0;
}

} // namespace

TEST(TremixSocket, SendToClosedPeerFailsWithoutSignal) {
    // The default action of SIGPIPE would end this test process.
    ASSERT_EQ(signal(SIGPIPE, SIG_DFL), SIG_DFL);
    Listener listener;
    CTcpClient client;
    ASSERT_EQ(connectTo(client, "127.0.0.1", listener.port, 1000), 1);
    const int peer = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ::close(peer);
    const std::string data(1000, 'x');
    ssize_t last = 0;
    int error = 0;
    for (int i = 0; i < 50 && last >= 0; ++i) {
        last = client.SendNow(data.data(), data.size());
        error = errno;
        usleep(1000);
    }
    EXPECT_LT(last, 0);
    EXPECT_NE(error, EAGAIN) << "failed for the closed peer, not for a full buffer";
}

TEST(TremixSocket, ReceiveTimeoutAndRefusedConnect) {
    Listener listener;
    CTcpClient client;
    ASSERT_EQ(connectTo(client, "127.0.0.1", listener.port, 1000), 1);
    EXPECT_EQ(client.SetRecvTimeout(0), 1); // clamped: never "wait forever"
    char byte;
    errno = 0;
    EXPECT_LT(client.Recv(&byte, 1), 0);
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);

    const int port = listener.port;
    ::close(listener.fd);
    listener.fd = -1;
    CTcpClient refused;
    EXPECT_EQ(connectTo(refused, "127.0.0.1", port, 1000), 0);
    EXPECT_EQ(refused.Handle(), -1);
    // A name that resolves to nothing, told by the lookup hook (no name server is asked).
    tremix::TestHooks hooks;
    hooks.resolve = [](const char*, std::vector<std::string>* addresses, void*) {
        addresses->clear();
        return true;
    };
    tremix::setTestHooks(&hooks);
    EXPECT_EQ(connectTo(refused, "no-such-host.invalid", port, 200), 0);
    tremix::setTestHooks(nullptr);
}

// A name whose first address does not answer (its listener's queue is full, so a connect hangs),
// listed twice, and whose last address serves: the address is tried once, and the last one gets
// its share of the wait.
TEST(TremixSocket, AnAddressThatDoesNotAnswerIsTriedOnceAndLeavesTheNextItsShare) {
    const auto listenOn = [](const char* address, int port, int backlog) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, address, &sa.sin_addr);
        socklen_t len = sizeof sa;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0 || ::listen(fd, backlog) != 0) {
            ::close(fd);
            return std::make_pair(-1, 0);
        }
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
        return std::make_pair(fd, static_cast<int>(ntohs(sa.sin_port)));
    };
    const auto full = listenOn("127.0.0.1", 0, 0);
    ASSERT_GE(full.first, 0);
    const auto serving = listenOn("127.0.0.2", full.second, 4);
    ASSERT_GE(serving.first, 0);
    // The one connection the queue holds; the next ones hang.
    CTcpClient queued;
    ASSERT_EQ(connectTo(queued, "127.0.0.1", full.second, 1000), 1);
    tremix::TestHooks hooks;
    hooks.resolve = [](const char*, std::vector<std::string>* addresses, void*) {
        *addresses = {"127.0.0.1", "127.0.0.1", "127.0.0.2"};
        return true;
    };
    tremix::setTestHooks(&hooks);
    tremix::CResolver resolver;
    const std::vector<tremix::CResolver::Address> addresses =
        resolver.Resolve("two.test", full.second, tremix::nowNs() + 2000000000ull, nullptr);
    tremix::setTestHooks(nullptr);
    ASSERT_EQ(addresses.size(), 2u);
    CTcpClient client;
    EXPECT_EQ(client.Connect(addresses, tremix::nowNs() + 400000000ull), 1);
    ::close(serving.first);
    ::close(full.first);
}

TEST(TremixSocket, WaitTimeIsScaledAndClamped) {
    tremix::setTimeScale(0.01);
    EXPECT_EQ(tremix::socketWaitMs(5000), 50);
    EXPECT_EQ(tremix::socketWaitMs(0), static_cast<int>(tremix::kMinSocketWaitMs));
    EXPECT_EQ(tremix::socketWaitMs(-3), static_cast<int>(tremix::kMinSocketWaitMs));
    EXPECT_EQ(tremix::scaledMs(tremix::kSilenceLimitMs), 500u);
    tremix::setTimeScale(0);
    EXPECT_EQ(tremix::socketWaitMs(2000), 2000);
}
