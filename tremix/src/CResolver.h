// Name lookups that a stop or a deadline can abandon. Each lookup runs on a helper thread of its
// own that owns copies of what it needs; a result that comes after its caller has gone is dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace tremix {

class CResolver {
public:
    struct Address {
        sockaddr_storage storage{};
        socklen_t length = 0;
        std::string key; // numeric; an IPv4-mapped IPv6 address as its IPv4 address
        int port = 0;
    };
    // The stream addresses of host:port in the resolver's order, each once, by byNs at the latest
    // or until cancel is set; none when they cannot be had by then.
    static std::vector<Address> Resolve(const char* host, int port, std::uint64_t byNs,
                                        const std::atomic<bool>* cancel);
    // The numeric text of an address, an IPv4-mapped IPv6 address as its IPv4 address; empty for
    // another family.
    static std::string Key(const sockaddr* address);
};

} // namespace tremix
