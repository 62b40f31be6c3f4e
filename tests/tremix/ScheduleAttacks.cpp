// The adversary's attacks on one device or on the session (see Schedule::attack).
#include "Schedule.h"

#include "NameStub.h"
#include "SignalStorm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace schedule {

namespace {

void sleepUntil(std::uint64_t at) {
    const std::uint64_t now = nowNs();
    if (at > now)
        std::this_thread::sleep_for(std::chrono::nanoseconds(at - now));
}

// The session of log is up: the last event it reported since seen events is "connected".
bool upSince(EventLog& log, std::size_t seen, std::uint64_t ns) {
    return FixtureSim::waitFor(
        [&] {
            const std::vector<int> codes = log.codes();
            return codes.size() > seen && codes.back() == 0;
        },
        static_cast<int>(ns / 1000000));
}

// Entries of a /proc/self directory: the process's threads or descriptors.
int entries(const char* path) {
    int n = 0;
    if (DIR* dir = opendir(path)) {
        while (const dirent* entry = readdir(dir))
            n += entry->d_name[0] != '.' ? 1 : 0;
        closedir(dir);
    }
    return n;
}

// The connect and socket wait in seconds as the schedule sets it, and one of n request waits (a
// request wait is 10 s of the library's time).
constexpr int kWaitSeconds = 1;
constexpr int waitSecondsFor(int n) {
    return 10 * n;
}

} // namespace

void Schedule::flood(std::uint64_t spanNs, std::uint64_t reloginAfterNs) {
    // A new link to a fixture that reads nothing; many threads ask devices never asked before. Its
    // socket waits are longer than a call's bound: no send may block for them.
    PTQ_FT_SetWaitTime(waitSecondsFor(4), -1, 1);
    m_smallBuffers.store(true);
    m_sim.setStalled(true);
    m_sim.closeClients();
    waitUp(3 * kW);
    std::vector<std::thread> askers;
    std::atomic<int> next{0};
    const std::uint64_t until = nowNs() + spanNs;
    for (int t = 0; t < kStallThreads; ++t)
        askers.emplace_back([&] {
            while (nowNs() < until)
                if (!ask(m_plan.devices + next.fetch_add(1) % kStallDevices, false).sentNs)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
        });
    if (reloginAfterNs) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(reloginAfterNs));
        relogin(m_info.host);
    }
    for (std::thread& t : askers)
        t.join();
    m_sim.setStalled(false);
    m_smallBuffers.store(false);
    PTQ_FT_SetWaitTime(kWaitSeconds, -1, 1);
    // What it never read goes with the links.
    m_sim.closeClients();
}

void Schedule::late(const Event& e, std::mt19937_64& rng) {
    // A second session on the fixture, under another spelling, whose link is up and read while
    // this session's new link joins late: the owed answer may wait unread on either.
    FixtureLoginInfo info =
        loginRecord(m_sim.port(), &m_otherLog, std::strcmp(m_info.host, "127.1") ? "127.1" : "127.0.0.1");
    const int second = PTQ_FT_Login(&info);
    const auto end = [&] {
        if (second > 0 && PTQ_FT_Logout(second) != 1)
            fault("the logout of the second session failed");
    };
    const int d = e.device;
    const std::string key = FixtureSim::deviceKey(m_spellings[static_cast<std::size_t>(d)][0]);
    force(d, -1);
    const Call first = upSince(m_otherLog, 0, 3 * kW) ? ask(d) : Call();
    const std::string tag = first.gaveUpNs ? owedAnswer(key, e.ok) : std::string();
    if (tag.empty()) {
        force(d, -2);
        end();
        return;
    }
    // Written before the question's limit; the link it is written on stalls past it.
    const std::uint64_t early = uniform(rng, kW / 2, kW);
    sleepUntil(first.gaveUpNs + kL - early);
    m_slowLinkUpNs.store(early + kW / 2);
    m_sim.sendOnAccept(FixtureSim::frame(1, answerJson(d, e.spelling, tag, e.ok)), tag);
    m_sim.closeClientOn(static_cast<std::uint16_t>(first.sentPort));
    // Asked on the second session, again and again until a request goes out, left unanswered: it
    // may read only the owed answer, or nothing.
    force(d, -1);
    std::uint64_t until = nowNs() + 3 * kW;
    while (nowNs() < until && !ask(d, false, second).sentNs)
        std::this_thread::yield();
    // The logout of this session leaves the second session's request alone: on a link that stays
    // up, it waits for its answer until its give-up.
    const int other = (d + 1) % m_plan.devices;
    upSince(m_otherLog, 0, 3 * kW);
    const std::size_t events = m_otherLog.size();
    force(other, static_cast<int>(kW / 2 / 1000000));
    Call theirs;
    std::thread asker([&] { theirs = ask(other, true, second); });
    std::this_thread::sleep_for(std::chrono::nanoseconds(kW / 4));
    relogin(m_info.host);
    asker.join();
    if (theirs.sentNs && theirs.result != 1 && m_otherLog.size() == events &&
        theirs.endNs + kW / 4 < theirs.sentNs + kW)
        fault("the second session's request failed " +
              std::to_string((theirs.endNs - theirs.sentNs) / 1000000) +
              " ms after it was sent, its link up, when the first session logged out");
    end();
}

void Schedule::names(const Event& e, std::mt19937_64& rng) {
    const std::string home = m_info.host;
    // A port beyond 16 bits names no port: the login is refused.
    FixtureLoginInfo wide = loginRecord(m_sim.port() + 65536, nullptr, home.c_str());
    if (const int handle = PTQ_FT_Login(&wide); handle > 0) {
        fault("a login to port " + std::to_string(wide.port) + " was accepted");
        PTQ_FT_Logout(handle);
    }
    // A name whose first address serves nothing: the next one is tried.
    m_sim.listenAlso("");
    std::size_t seen = m_log.size();
    relogin(kTwoAddresses);
    if (!upSince(m_log, seen, 50 * kW))
        fault("a login to a name whose second address serves never connected");
    m_sim.listenAlso("::1");
    // A name re-pointed between reconnects: the session's open questions go with it.
    const bool v6First = rng() % 2 == 0;
    NameStub::set(kMoved, {v6First ? "::1" : "127.0.0.1"});
    seen = m_log.size();
    relogin(kMoved);
    const int d = e.device;
    force(d, static_cast<int>((kW + uniform(rng, kW / 2, 9 * kW / 10)) / 1000000));
    const Call first = upSince(m_log, seen, 2 * kW) ? ask(d) : Call();
    if (first.gaveUpNs) {
        NameStub::set(kMoved, {v6First ? "127.0.0.1" : "::1"});
        seen = m_log.size();
        m_sim.closeClients();
        if (upSince(m_log, seen, 2 * kW))
            ask(d);
    } else {
        force(d, -2);
    }
    seen = m_log.size();
    relogin(home.c_str());
    upSince(m_log, seen, 2 * kW);
}

void Schedule::stalledLookup(std::mt19937_64& rng) {
    // A logout while the session's name lookup stalls keeps its bound (relogin checks it), also
    // when the connect wait is much longer than the bound.
    const std::string home = m_info.host;
    PTQ_FT_SetWaitTime(waitSecondsFor(10), -1, 1);
    NameStub::set(kSlowName, {"127.0.0.1"}, 6 * kW);
    relogin(kSlowName);
    // Calls meanwhile, which fail at once and take the library's lock again and again: the logout
    // waits for it.
    std::atomic<bool> done{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&, t] {
            while (!done.load())
                ask(t % m_plan.devices, false);
        });
    std::this_thread::sleep_for(std::chrono::nanoseconds(uniform(rng, kW / 10, kW / 2)));
    const std::size_t seen = m_log.size();
    relogin(home.c_str());
    PTQ_FT_SetWaitTime(kWaitSeconds, -1, 1);
    done.store(true);
    for (std::thread& t : callers)
        t.join();
    upSince(m_log, seen, 2 * kW);
}

Call Schedule::openQuestion(int d, int handle, std::mt19937_64& rng) {
    // Late enough for the logouts, logins and reconnects between, well within the silence limit.
    force(d, static_cast<int>((kW + uniform(rng, kW, 2 * kW)) / 1000000));
    const Call first = ask(d, true, handle);
    if (!first.gaveUpNs)
        force(d, -2);
    return first;
}

void Schedule::askAgain(int d, int handle) {
    force(d, -1);
    ask(d, true, handle);
    force(d, -2);
}

void Schedule::fixtures(std::mt19937_64& rng) {
    // The fixture on its two addresses; a second session under one of them (m_otherLog), this one
    // under the other or a name. Each time the late answer owed to the first request comes on the
    // link connected last, where the second request must not take it.
    const std::string home = m_info.host;
    const bool v6 = rng() % 2 == 0;
    const char* a1 = v6 ? "::1" : "127.0.0.1";
    const char* a2 = v6 ? "127.0.0.1" : "::1";
    const int d = quietDevice();
    int second = 0;
    const auto secondLogin = [&](const char* host) {
        FixtureLoginInfo info = loginRecord(m_sim.port(), &m_otherLog, host);
        const std::size_t seen = m_otherLog.size();
        second = PTQ_FT_Login(&info);
        upSince(m_otherLog, seen, 3 * kW);
    };
    const auto secondLogout = [&] {
        if (second > 0 && PTQ_FT_Logout(second) != 1)
            fault("the logout of the second session failed");
        second = 0;
    };
    const auto reloginUp = [&](const char* host) {
        const std::size_t seen = m_log.size();
        relogin(host);
        upSince(m_log, seen, 3 * kW);
    };
    const auto reconnectUp = [&] {
        const std::size_t seen = m_log.size();
        m_sim.closeClients();
        upSince(m_log, seen, 3 * kW);
    };
    switch (rng() % 4) {
    case 0:
        // A name re-pointed between a logout and a new login by the same name.
        NameStub::set(kShared, {a1});
        reloginUp(kShared);
        if (openQuestion(d, 0, rng).gaveUpNs) {
            NameStub::set(kShared, {a2});
            reloginUp(kShared);
            askAgain(d);
        }
        break;
    case 1:
        // Two sessions by number on the two addresses, then a login by a name that has both.
        secondLogin(a1);
        reloginUp(a2);
        if (openQuestion(d, 0, rng).gaveUpNs) {
            NameStub::set(kShared, {a1, a2});
            reloginUp(kShared);
            askAgain(d);
        }
        break;
    case 2:
        // The question opened by number on one address; a session by a name re-pointed onto that
        // address reconnects there.
        NameStub::set(kShared, {a1});
        reloginUp(kShared);
        secondLogin(a2);
        if (openQuestion(d, second, rng).gaveUpNs) {
            secondLogout();
            NameStub::set(kShared, {a2});
            reconnectUp();
            askAgain(d);
        }
        break;
    default:
        // The roles turned: the question opened by the name, which is re-pointed onto the address a
        // session by number used before; that session logs in again.
        secondLogin(a2);
        secondLogout();
        NameStub::set(kShared, {a1});
        reloginUp(kShared);
        if (openQuestion(d, 0, rng).gaveUpNs) {
            NameStub::set(kShared, {a2});
            reconnectUp();
            secondLogin(a2);
            askAgain(d, second);
        }
        break;
    }
    secondLogout();
    reloginUp(home.c_str());
}

void Schedule::lookups() {
    const std::string home = m_info.host;
    const int connectMs = tremix::socketWaitMs(kWaitSeconds * 1000);
    const auto up = [&](const char* host, std::uint64_t withinNs) {
        const std::size_t seen = m_log.size();
        relogin(host);
        return upSince(m_log, seen, withinNs);
    };
    // A lookup that answers after one and a half connect waits, between two attempts: the next
    // attempt takes its result.
    const std::uint64_t stallNs = 3 * static_cast<std::uint64_t>(connectMs) * 1000000 / 2;
    const double intervalSeconds = 2.0 * connectMs / (1000 * tremix::timeScale());
    PTQ_FT_SetWaitTime(kWaitSeconds, -1, static_cast<int>(intervalSeconds) + 1);
    NameStub::set(kSlowAnswer, {"127.0.0.1"}, stallNs);
    // (Within a wait a loaded machine keeps too: only never connecting is the fault.)
    if (!up(kSlowAnswer, 10 * stallNs + 50 * kW))
        fault("a login by a name whose lookup answers after one and a half connect waits never connected");
    PTQ_FT_SetWaitTime(kWaitSeconds, -1, 1);
    // No name server answers: the reconnects, and logouts and logins by the name, add no threads or
    // descriptors.
    NameStub::set(kUnanswered, {}, 40 * kW);
    relogin(kUnanswered);
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * kW));
    const int threads = entries("/proc/self/task"), descriptors = entries("/proc/self/fd");
    std::this_thread::sleep_for(std::chrono::nanoseconds(6 * kW));
    for (int i = 0; i < 3; ++i)
        relogin(kUnanswered);
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * kW));
    const int moreThreads = entries("/proc/self/task") - threads;
    const int moreDescriptors = entries("/proc/self/fd") - descriptors;
    if (moreThreads > 1 || moreDescriptors > 2)
        fault("reconnects, logouts and logins while no name server answers added " +
              std::to_string(moreThreads) + " threads and " + std::to_string(moreDescriptors) +
              " descriptors");
    // A name re-pointed while its old address serves nothing: the reconnect looks it up again.
    NameStub::set(kMoved, {"::1"});
    if (up(kMoved, 3 * kW)) {
        NameStub::set(kMoved, {"127.0.0.1"});
        m_sim.listenAlso("");
        const std::size_t seen = m_log.size();
        m_sim.closeClients();
        if (!upSince(m_log, seen, 50 * kW))
            fault("a session by a name re-pointed from an address that serves nothing did not reconnect");
        m_sim.listenAlso("::1");
    }
    // A numeric host is never looked up, neither at the login nor at a reconnect.
    const int asked = NameStub::asked("127.0.0.1");
    up("127.0.0.1", 3 * kW);
    const std::size_t seen = m_log.size();
    m_sim.closeClients();
    upSince(m_log, seen, 3 * kW);
    if (NameStub::asked("127.0.0.1") != asked)
        fault("the numeric host 127.0.0.1 was looked up");
    up(home.c_str(), 3 * kW);
}

void Schedule::unload() {
    const std::string stallMs = std::to_string(std::max<std::uint64_t>(100, 5 * kW / 1000000));
    char* const argv[] = {const_cast<char*>(TREMIX_UNLOAD_CHILD), const_cast<char*>(stallMs.c_str()),
                          nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, TREMIX_UNLOAD_CHILD, nullptr, nullptr, argv, environ) != 0) {
        fault("the unload child did not start");
        return;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        fault("the process that unloaded the library after its cleanup died of signal " +
              std::to_string(WTERMSIG(status)));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fault("the unload child failed (" + std::to_string(status) + ")");
}

void Schedule::attack(const Event& e) {
    std::mt19937_64 rng(m_seed * 7 + static_cast<std::uint64_t>(e.kind));
    switch (e.kind) {
    case Event::Stall:
        // The session is logged out meanwhile: every call and the logout keep their bounds.
        flood(4 * kW, uniform(rng, 2 * kW, 3 * kW));
        return;
    case Event::Storm: {
        // Every wait interrupted every 1 to 5 ms, for longer than a call's bound: no call, send or
        // read, takes longer for it.
        SignalStorm storm(uniform(rng, 1000000, 5000000), 8 * kW);
        flood(4 * kW, 0);
        return;
    }
    case Event::Late:
        late(e, rng);
        return;
    case Event::Names:
        names(e, rng);
        return;
    case Event::Resolver:
        stalledLookup(rng);
        return;
    case Event::Fixtures:
        fixtures(rng);
        return;
    case Event::Lookups:
        lookups();
        return;
    case Event::Unload:
        unload();
        return;
    default:
        break;
    }
    const int d = e.device;
    const std::string key = FixtureSim::deviceKey(m_spellings[static_cast<std::size_t>(d)][0]);
    // Late, within the request wait of a request sent just after a logout and login.
    const int lateMs = static_cast<int>((kW + uniform(rng, kW / 2, 9 * kW / 10)) / 1000000);
    force(d, e.kind == Event::Alias ? lateMs : -1);
    const Call first = ask(d);
    if (!first.gaveUpNs) {
        force(d, -2);
        return;
    }
    if (e.kind == Event::Alias) {
        // The same fixture under another name: its questions are the same. The unspecified
        // addresses reach the local fixture too.
        static const char* const names[] = {"127.0.0.1",   "127.1",   "localhost", "::ffff:127.0.0.1",
                                            kTwoAddresses, "0.0.0.0", "0",         "::ffff:0.0.0.0",
                                            "::"};
        std::vector<const char*> others;
        for (const char* name : names)
            if (std::strcmp(name, m_info.host) != 0)
                others.push_back(name);
        const char* next = others[rng() % others.size()];
        relogin(next);
        waitUp(2 * kW);
        ask(d);
    } else if (e.kind == Event::Stream && rng() % 2 == 0) {
        // The owed answer in two pieces, the first just before the question's limit, the second
        // just after it, while the device is asked again.
        const std::string tag = owedAnswer(key, e.ok);
        if (tag.empty())
            return;
        const std::string bytes = FixtureSim::frame(1, answerJson(d, e.spelling, tag, e.ok));
        const std::size_t cut = 1 + rng() % (bytes.size() - 1);
        const std::uint64_t firstAt = first.gaveUpNs + kL - uniform(rng, 0, kW / 4);
        const std::uint64_t restAt = first.gaveUpNs + kL + uniform(rng, kW / 4, kW / 2);
        // Another device's request, left unanswered, reads the socket meanwhile.
        const int other = (d + 1) % m_plan.devices;
        force(other, -1);
        sleepUntil(first.gaveUpNs + kL - kW / 2);
        std::thread reader([&] { ask(other); });
        sleepUntil(firstAt);
        m_sim.sendSplit(bytes, cut, static_cast<int>((restAt - firstAt) / 1000000), tag);
        sleepUntil(first.gaveUpNs + kL + kW / 20);
        // Left unanswered: it can read only the owed answer, or nothing.
        force(d, -1);
        std::thread asker([&] { ask(d); });
        asker.join();
        reader.join();
    } else if (e.kind == Event::Stream) {
        // Heartbeat replies in pieces that always end inside the next frame, past the question's
        // limit; asked again well after that limit.
        const std::string beat = FixtureSim::frame(1, "{\"cmd\":\"heart_beat\"}");
        const std::uint64_t until = first.gaveUpNs + kL + 6 * kW;
        m_sim.stream(beat, 1 + rng() % (beat.size() - 1), 1, static_cast<int>((until - nowNs()) / 1000000));
        sleepUntil(first.gaveUpNs + kL + 4 * kW);
        ask(d);
        sleepUntil(until + 2000000);
    } else if (rng() % 2 == 0) {
        // The owed answer in two pieces, the first written the moment the fixture accepts a new
        // session's link, the rest once the library has marked it up, well before the question's
        // limit: it closes the question, and the device is asked again at once.
        const std::string tag = owedAnswer(key, e.ok);
        if (tag.empty())
            return;
        const std::string bytes = FixtureSim::frame(1, answerJson(d, e.spelling, tag, e.ok));
        const std::size_t cut = 1 + rng() % (bytes.size() - 1);
        sleepUntil(first.gaveUpNs + kW);
        m_slowLinkUpNs.store(kW / 5);
        m_sim.sendOnAccept(bytes, tag, cut, static_cast<int>((kW / 5 + kW / 10) / 1000000));
        const std::size_t seen = m_log.size();
        relogin(m_info.host);
        const std::uint64_t rest = nowNs();
        if (!upSince(m_log, seen, 3 * kW))
            return;
        std::this_thread::sleep_for(std::chrono::nanoseconds(kW / 2));
        if (!ask(d).refused)
            return;
        // Unless the answer came later than a request wait after the login (the library may drop
        // a frame held that long incomplete), or another request for it went out since (its
        // question may be open again).
        std::lock_guard<std::mutex> lock(m_lock);
        const std::uint64_t loginAt = m_logouts.back().second;
        if (m_sources[tag].doneNs == 0 || m_sources[tag].doneNs > loginAt + kW / 2)
            return;
        for (const auto& calls : m_calls)
            for (const Call& c : calls)
                if (c.key == key && c.sentNs >= rest)
                    return;
        m_faults.push_back("device " + std::to_string(d) + " refused, its owed answer " + tag +
                           " read in full");
    } else {
        // The owed answer, written the moment the fixture accepts a new link, just before the
        // question's limit; the library marks the link up a little later.
        const std::string tag = owedAnswer(key, e.ok);
        if (tag.empty())
            return;
        sleepUntil(first.gaveUpNs + kL - uniform(rng, 0, kW));
        m_slowLinkUpNs.store(2 * kW / 5);
        m_sim.sendOnAccept(FixtureSim::frame(1, answerJson(d, e.spelling, tag, e.ok)), tag);
        m_sim.closeClients();
        // Asked again and again, until a request goes out.
        const std::uint64_t until = nowNs() + 3 * kW;
        while (nowNs() < until && !ask(d, false).sentNs)
            std::this_thread::yield();
    }
}

} // namespace schedule
