#include "CResolver.h"

#include "TestHooks.h"
#include "TremixTime.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace tremix {

namespace {

// Longest wait between looks at the cancel flag.
constexpr std::uint64_t kSliceNs = 5'000'000;

// What a lookup and its caller share; the helper thread keeps it alive after the caller has gone.
struct Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::vector<CResolver::Address> addresses;
};

void append(const addrinfo* list, std::vector<CResolver::Address>& out) {
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_socktype != SOCK_STREAM || a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        CResolver::Address address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        address.key = CResolver::Key(a->ai_addr);
        address.port =
            ntohs(a->ai_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_port
                                           : reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_port);
        const bool seen = std::any_of(out.begin(), out.end(), [&](const CResolver::Address& o) {
            return o.length == address.length && std::memcmp(&o.storage, &address.storage, o.length) == 0;
        });
        if (!address.key.empty() && !seen)
            out.push_back(address);
    }
}

std::vector<CResolver::Address> lookUp(const std::string& host, const std::string& service,
                                       bool (*hook)(const char*, std::vector<std::string>*, void*),
                                       void* user) {
    std::vector<CResolver::Address> out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    std::vector<std::string> numeric;
    if (hook && hook(host.c_str(), &numeric, user)) {
        // Numeric only: no name server is asked.
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        for (const std::string& text : numeric) {
            addrinfo* list = nullptr;
            if (getaddrinfo(text.c_str(), service.c_str(), &hints, &list) == 0) {
                append(list, out);
                freeaddrinfo(list);
            }
        }
        return out;
    }
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) == 0) {
        append(list, out);
        freeaddrinfo(list);
    }
    return out;
}

} // namespace

std::string CResolver::Key(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET6) {
        const in6_addr& a6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a6))
            return inet_ntop(AF_INET, &a6.s6_addr[12], text, sizeof text) ? text : "";
        return inet_ntop(AF_INET6, &a6, text, sizeof text) ? text : "";
    }
    if (address->sa_family == AF_INET)
        return inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text)
                   ? text
                   : "";
    return std::string();
}

std::vector<CResolver::Address> CResolver::Resolve(const char* host, int port, std::uint64_t byNs,
                                                   const std::atomic<bool>* cancel) {
    if (!host || port < 1 || port > 65535)
        return {};
    char service[8];
    std::snprintf(service, sizeof service, "%d", port);
    const TestHooks* hooks = testHooks();
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, name = std::string(host), text = std::string(service),
                     hook = hooks ? hooks->resolve : nullptr, user = hooks ? hooks->user : nullptr] {
            std::vector<Address> found = lookUp(name, text, hook, user);
            std::lock_guard<std::mutex> guard(lookup->lock);
            lookup->addresses.swap(found);
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return {};
    }
    std::unique_lock<std::mutex> guard(lookup->lock);
    for (;;) {
        if (lookup->finished)
            return std::move(lookup->addresses);
        const std::uint64_t now = nowNs();
        if ((cancel && cancel->load()) || now >= byNs)
            return {};
        lookup->done.wait_for(guard, std::chrono::nanoseconds(std::min(byNs - now, kSliceNs)));
    }
}

} // namespace tremix
