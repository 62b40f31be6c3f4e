#include "StretchedReplay.h"

#include "SchedulePlan.h"
#include "harness/Slowdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace schedule {

namespace {

// Far more than a stretched schedule takes, below the test's ctest limit.
const int kReplayLimitMs = static_cast<int>(30000 * harness::kSlowdown);

// This process's environment for the child: the seed and the stretch set, any shard left out.
std::vector<std::string> childEnvironment(std::uint64_t seed) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "TREMIX_SEED" && name != "TREMIX_STRETCH" && name != "TREMIX_SHARD" &&
            name != "TREMIX_SCHEDULES")
            env.push_back(entry);
    }
    env.push_back("TREMIX_SEED=" + std::to_string(seed));
    env.push_back("TREMIX_STRETCH=" + std::to_string(StretchedReplay::kStretch));
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& t : texts)
        list.push_back(t.data());
    list.push_back(nullptr);
    return list;
}

} // namespace

bool StretchedReplay::clears(std::uint64_t seed, std::vector<std::string>* faults) {
    const bool onlyTiming = std::all_of(faults->begin(), faults->end(), [](const std::string& f) {
        return f.find("past its bound") != std::string::npos || f.find("still blocked") != std::string::npos;
    });
    if (faults->empty() || !onlyTiming || stretch() != 1)
        return false;
    ++m_count;
    std::vector<std::string> replayed;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        replayed.clear();
        if (replay(seed, &replayed))
            return true;
    }
    faults->insert(faults->end(), replayed.begin(), replayed.end());
    return false;
}

bool StretchedReplay::replay(std::uint64_t seed, std::vector<std::string>* faults) {
    const std::string at = "at " + std::to_string(StretchedReplay::kStretch) + " times the time scale: ";
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (length <= 0 || !test) {
        faults->push_back(at + "the replay could not find its program");
        return false;
    }
    std::vector<std::string> args = {path, std::string("--gtest_filter=") + test->test_suite_name() + "." +
                                               test->name()};
    std::vector<std::string> env = childEnvironment(seed);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        faults->push_back(at + "the replay could not start");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path, &actions, nullptr, pointers(args).data(), pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // Its output until it ends, within the limit.
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplayLimitMs);
    bool ended = false;
    while (rc == 0 && !ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        pollfd pfd{out[0], POLLIN, 0};
        const int ready = left > 0 ? poll(&pfd, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[4096];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            ended = true;
        else
            output.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    while (rc == 0 && waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ended = false;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (rc == 0 && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    const std::size_t before = faults->size();
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  ", 0) == 0)
            faults->push_back(at + line.substr(2));
    if (faults->size() == before)
        faults->push_back(
            at + (rc != 0  ? std::string("the replay did not start")
                  : !ended ? "the replay did not end within " + std::to_string(kReplayLimitMs) + " ms"
                           : "the replay ended with status " + std::to_string(status)));
    return false;
}

} // namespace schedule
