// A TCP client socket.
#pragma once

#include "CBaseSocket.h"
#include "CResolver.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace tremix {

class CTcpClient : public CBaseSocket {
public:
    // Tries each address in turn by byNs at the latest, each with its share of the time left;
    // the index of the one connected (blocking mode), or -1. A set cancel flag ends the wait early.
    int Connect(const std::vector<CResolver::Address>& addresses, std::uint64_t byNs,
                const std::atomic<bool>* cancel = nullptr);

    // Connection attempts made by this process (tests count them).
    static int attempts();
    // A fault point for tests: the next n connects of this process wait ms real milliseconds
    // (ended early by the cancel flag, which fails them) before they connect.
    static void HoldNextConnects(int n, int ms);

private:
    // One address until byNs; true when connected.
    bool ConnectTo(const CResolver::Address& address, std::uint64_t byNs, const std::atomic<bool>* cancel);

    static std::atomic<int> s_attempts;
    static std::atomic<int> s_holdConnects;
    static std::atomic<int> s_holdMs;
};

} // namespace tremix
