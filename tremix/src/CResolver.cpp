#include "CResolver.h"

#include "TestHooks.h"
#include "TremixTime.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace tremix {

// What a lookup and the sessions waiting for it share; its thread keeps it alive after they have
// gone.
struct CResolver::Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::vector<CResolver::Address> addresses;
};

namespace {

// Longest wait between looks at the cancel flag.
constexpr std::uint64_t kSliceNs = 5'000'000;

using Key = std::pair<std::string, int>;

// The lookups in flight by host and port, shared by the sessions that ask for the same. Never
// destroyed: a lookup thread may end while the process does.
std::mutex& registryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::map<Key, std::weak_ptr<CResolver::Lookup>>& registry() {
    static auto* lookups = new std::map<Key, std::weak_ptr<CResolver::Lookup>>;
    return *lookups;
}

std::string textOf(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        address->sa_family == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    return inet_ntop(address->sa_family, raw, text, sizeof text) ? text : "";
}

void append(const addrinfo* list, std::vector<CResolver::Address>& out) {
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_socktype != SOCK_STREAM || a->ai_addrlen > sizeof(sockaddr_storage) ||
            (a->ai_family != AF_INET && a->ai_family != AF_INET6))
            continue;
        CResolver::Address address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        address.text = textOf(a->ai_addr);
        address.port =
            ntohs(a->ai_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_port
                                           : reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_port);
        const bool seen = std::any_of(out.begin(), out.end(), [&](const CResolver::Address& o) {
            return o.length == address.length && std::memcmp(&o.storage, &address.storage, o.length) == 0;
        });
        if (!seen)
            out.push_back(address);
    }
}

// The addresses of a numeric host (any spelling getaddrinfo takes without asking anyone); false
// for a name.
bool numeric(const std::string& host, const std::string& service, std::vector<CResolver::Address>& out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0)
        return false;
    append(list, out);
    freeaddrinfo(list);
    return true;
}

std::vector<CResolver::Address> lookUp(const std::string& host, const std::string& service,
                                       bool (*hook)(const char*, std::vector<std::string>*, void*),
                                       void* user) {
    std::vector<CResolver::Address> out;
    std::vector<std::string> texts;
    if (hook && hook(host.c_str(), &texts, user)) {
        // The hook's addresses in place of the name servers'.
        for (const std::string& text : texts)
            numeric(text, service, out);
        return out;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) == 0) {
        append(list, out);
        freeaddrinfo(list);
    }
    return out;
}

// The lookup in flight for host and service, or a new one; null when no thread could be had.
std::shared_ptr<CResolver::Lookup> start(const std::string& host, int port, const std::string& service) {
    const Key key(host, port);
    std::lock_guard<std::mutex> guard(registryLock());
    std::weak_ptr<CResolver::Lookup>& slot = registry()[key];
    if (std::shared_ptr<CResolver::Lookup> running = slot.lock())
        return running;
    auto lookup = std::make_shared<CResolver::Lookup>();
    const TestHooks* hooks = testHooks();
    try {
        std::thread([lookup, key, service, hook = hooks ? hooks->resolve : nullptr,
                     user = hooks ? hooks->user : nullptr] {
            std::vector<CResolver::Address> found = lookUp(key.first, service, hook, user);
            {
                // From now on a session starts a new lookup.
                std::lock_guard<std::mutex> guard(registryLock());
                const auto it = registry().find(key);
                if (it != registry().end() && it->second.lock() == lookup)
                    registry().erase(it);
            }
            std::lock_guard<std::mutex> guard(lookup->lock);
            lookup->addresses.swap(found);
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        registry().erase(key);
        return nullptr;
    }
    slot = lookup;
    return lookup;
}

} // namespace

CResolver::CResolver() = default;
CResolver::~CResolver() = default;

std::vector<CResolver::Address> CResolver::Resolve(const char* host, int port, std::uint64_t byNs,
                                                   const std::atomic<bool>* cancel) {
    if (!host || port < 1 || port > 65535)
        return {};
    char service[8];
    std::snprintf(service, sizeof service, "%d", port);
    std::vector<Address> out;
    if (numeric(host, service, out)) {
        m_lookup.reset();
        return out;
    }
    if (!m_lookup || m_host != host || m_port != port) {
        m_host = host;
        m_port = port;
        m_lookup = start(m_host, port, service);
        if (!m_lookup)
            return {};
    }
    std::unique_lock<std::mutex> guard(m_lookup->lock);
    for (;;) {
        if (m_lookup->finished) {
            // Taken once: the next connect looks up afresh (the name may have been re-pointed).
            out = m_lookup->addresses;
            guard.unlock();
            m_lookup.reset();
            return out;
        }
        const std::uint64_t now = nowNs();
        if ((cancel && cancel->load()) || now >= byNs)
            return {};
        m_lookup->done.wait_for(guard, std::chrono::nanoseconds(std::min(byNs - now, kSliceNs)));
    }
}

} // namespace tremix
