// The addresses of one session's fixture. A numeric host is converted at once; a name is looked up
// on a helper thread that runs until the resolver answers or gives up, whatever the connect wait:
// a connect attempt waits for it until its own deadline, and the next attempt takes the result of
// that same lookup instead of starting another. A session has at most one lookup in flight, and
// sessions asking for the same name and port share it. Abandoning a lookup (a stop, a logout) costs
// its caller nothing: the helper thread owns what it uses and ends on its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace tremix {

class CResolver {
public:
    struct Address {
        sockaddr_storage storage{};
        socklen_t length = 0;
        std::string text; // numeric, for the traces
        int port = 0;
    };
    struct Lookup;

    CResolver();
    ~CResolver();
    CResolver(const CResolver&) = delete;
    CResolver& operator=(const CResolver&) = delete;

    // The stream addresses of host:port in the resolver's order, each once. For a name: the result
    // of this session's lookup in flight when it is for the same host and port, else of a new one,
    // waited for by byNs at the latest or until cancel is set; none when the lookup has not ended
    // by then (it goes on, for the next call) or found nothing (the next call looks up afresh).
    std::vector<Address> Resolve(const char* host, int port, std::uint64_t byNs,
                                 const std::atomic<bool>* cancel);

private:
    std::shared_ptr<Lookup> m_lookup; // in flight, or ended and not yet taken
    std::string m_host;
    int m_port = 0;
};

} // namespace tremix
