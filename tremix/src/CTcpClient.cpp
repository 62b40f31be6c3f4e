#include "CTcpClient.h"

#include "TremixTime.h"
#include "Trace.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tremix {

namespace {
// Longest wait between looks at the cancel flag.
constexpr std::uint64_t kSliceMs = 10;
} // namespace

std::atomic<int> CTcpClient::s_attempts{0};
std::atomic<int> CTcpClient::s_holdConnects{0};
std::atomic<int> CTcpClient::s_holdMs{0};

int CTcpClient::attempts() {
    return s_attempts.load();
}

void CTcpClient::HoldNextConnects(int n, int ms) {
    s_holdMs.store(ms);
    s_holdConnects.store(n);
}

int CTcpClient::Connect(const std::vector<CResolver::Address>& addresses, std::uint64_t byNs,
                        const std::atomic<bool>* cancel) {
    Close();
    s_attempts.fetch_add(1);
    int holding = s_holdConnects.load(std::memory_order_relaxed);
    while (holding > 0 && !s_holdConnects.compare_exchange_weak(holding, holding - 1)) {
    }
    if (holding > 0) {
        // Held before the connect, not within its wait.
        const std::uint64_t holdMs = static_cast<std::uint64_t>(s_holdMs.load());
        const std::uint64_t until = nowMs() + holdMs;
        while (nowMs() < until) {
            if (cancel && cancel->load())
                return -1;
            ::poll(nullptr, 0, 5);
        }
        byNs += holdMs * 1000000;
    }
    // Each address in turn, with an equal share of what is left: one that does not answer leaves
    // time for the next.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::uint64_t now = nowNs();
        if (now >= byNs || (cancel && cancel->load()))
            break;
        const std::uint64_t share = (byNs - now) / (addresses.size() - i);
        if (ConnectTo(addresses[i], now + share, cancel)) {
            SetNonBlocking(0);
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CTcpClient::ConnectTo(const CResolver::Address& address, std::uint64_t byNs,
                           const std::atomic<bool>* cancel) {
    const int family = reinterpret_cast<const sockaddr*>(&address.storage)->sa_family;
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        TREMIX_DEBUG_LINE("socket failed!\n");
        return false;
    }
    m_socket.store(fd);
    SetNonBlocking(1);
    // A non-blocking connect goes on in the background also when a signal interrupts the call.
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length);
    const int connectErrno = errno;
    if (rc < 0 && connectErrno != EINPROGRESS && connectErrno != EINTR) {
        TREMIX_DEBUG_LINE("connect() error:%d Socket:%d IP:%s Port:%d addrlen:%d\n", connectErrno, fd,
                          address.text.c_str(), address.port, static_cast<int>(address.length));
        Close();
        return false;
    }
    if (rc < 0) {
        // Waits for the outcome in short slices, each from the deadline, so that neither a stop
        // nor a signal costs more than a slice; the socket is looked at once more at the deadline,
        // so that a connect done while this thread was kept from running still counts.
        bool writable = false;
        for (;;) {
            if (cancel && cancel->load())
                break;
            const std::uint64_t now = nowNs();
            const std::uint64_t leftMs = now >= byNs ? 0 : (byNs - now + 999999) / 1000000;
            pollfd p{fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, static_cast<int>(std::min(leftMs, kSliceMs)));
            if (n < 0 && errno != EINTR)
                break;
            if (n > 0) {
                writable = true;
                break;
            }
            if (leftMs == 0)
                break;
        }
        int error = 0;
        socklen_t len = sizeof error;
        // A refused connect also reports the socket writable: the pending error tells them apart.
        if (!writable || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            trace("select timeout error!\n");
            TREMIX_DEBUG_LINE("connect() error:%d Socket:%d IP:%s Port:%d addrlen:%d\n", error, fd,
                              address.text.c_str(), address.port, static_cast<int>(address.length));
            Close();
            return false;
        }
    }
    return true;
}

} // namespace tremix
