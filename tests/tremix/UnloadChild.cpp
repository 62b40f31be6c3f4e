// A process that loads libtremix.so, logs in by a name whose lookup stalls, logs out, cleans up and
// unloads the library while the lookup still runs, then outlives the lookup: exit 0 when it
// survives. Its own getaddrinfo (exported, so the library's lookup reaches it) stands in for a
// name server that does not answer: a name stalls for the milliseconds of argv[1].
//   tremix_unload_child STALL_MS
#include "tremix/Tremix.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <netdb.h>

namespace {
std::atomic<bool> g_looking{false};
int g_stallMs = 200;
} // namespace

extern "C" int getaddrinfo(const char*, const char*, const addrinfo* hints, addrinfo**) {
    if (hints && (hints->ai_flags & AI_NUMERICHOST))
        return EAI_NONAME;
    g_looking.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(g_stallMs));
    return EAI_AGAIN;
}

template <typename F> F symbol(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (!address) {
        std::fprintf(stderr, "no %s in the library\n", name);
        std::exit(2);
    }
    return reinterpret_cast<F>(address);
}

int main(int argc, char** argv) {
    if (argc > 1)
        g_stallMs = std::atoi(argv[1]);
    void* library = dlopen(TREMIX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    const auto startup = symbol<int32_t (*)()>(library, "PTQ_FT_Startup");
    const auto cleanup = symbol<void (*)()>(library, "PTQ_FT_Cleanup");
    const auto login = symbol<int32_t (*)(const FixtureLoginInfo*)>(library, "PTQ_FT_Login");
    const auto logout = symbol<int32_t (*)(int32_t)>(library, "PTQ_FT_Logout");
    if (startup() != 1)
        return 2;
    FixtureLoginInfo info;
    std::memset(&info, 0, sizeof info);
    std::snprintf(info.host, sizeof info.host, "fixture.unanswered.test");
    info.port = 6800;
    const int32_t handle = login(&info);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!g_looking.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (handle <= 0 || !g_looking.load() || logout(handle) != 1)
        return 2;
    cleanup();
    dlclose(library);
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * g_stallMs + 100));
    return 0;
}
