// A signal to every other thread of the process every periodNs for durationNs, with a handler that
// does nothing and is installed without SA_RESTART, so that a blocking call may end with EINTR.
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

class SignalStorm {
public:
    SignalStorm(std::uint64_t periodNs, std::uint64_t durationNs)
        : m_periodNs(periodNs), m_durationNs(durationNs) {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(kSignal, &action, &m_previous);
        m_thread = std::thread([this] { run(); });
    }
    ~SignalStorm() {
        m_stop.store(true);
        m_thread.join();
        sigaction(kSignal, &m_previous, nullptr);
    }
    SignalStorm(const SignalStorm&) = delete;
    SignalStorm& operator=(const SignalStorm&) = delete;

private:
    static constexpr int kSignal = SIGURG;
    void run() {
        const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
        const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(m_durationNs);
        while (!m_stop.load() && std::chrono::steady_clock::now() < until) {
            if (DIR* tasks = opendir("/proc/self/task")) {
                while (const dirent* entry = readdir(tasks)) {
                    const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
                    if (tid > 0 && tid != self)
                        syscall(SYS_tgkill, getpid(), tid, kSignal);
                }
                closedir(tasks);
            }
            std::this_thread::sleep_for(std::chrono::nanoseconds(m_periodNs));
        }
    }
    std::uint64_t m_periodNs, m_durationNs;
    struct sigaction m_previous {};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
