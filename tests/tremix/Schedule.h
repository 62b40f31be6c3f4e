// The schedule test's run of one seed (ScheduleTest.cpp): the calls, what the fixture sent, and the
// adversary's attacks (ScheduleAttacks.cpp).
#pragma once

#include "TremixTestSupport.h"

#include "MachineLateness.h"
#include "SchedulePlan.h"
#include "TestHooks.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace schedule {

// Names the attacks log in with (NameStub): a name with two addresses, ::1 first; one re-pointed
// between reconnects; one whose lookup stalls; one the sessions of the fixtures attack share; one
// whose lookup answers after several connect waits; one no name server answers for.
inline const char* const kTwoAddresses = "fixture-two.test";
inline const char* const kMoved = "fixture-moved.test";
inline const char* const kSlowName = "fixture-slow.test";
inline const char* const kShared = "fixture-shared.test";
inline const char* const kSlowAnswer = "fixture-slow-answer.test";
inline const char* const kUnanswered = "fixture-unanswered.test";

// One call as it went: what it asked, what the library reported of it, what it read.
struct Call {
    int thread = 0;
    int device = -1; // -1: the device list
    std::string key;
    std::uint64_t startNs = 0, endNs = 0;
    int result = 0;
    std::string token, mac, verdict;
    bool waited = false, refused = false;
    std::uint64_t sentNs = 0, gaveUpNs = 0;
    int sentPort = 0;
    std::uint64_t hookNs = 0; // spent in the adversary's disturbance, not the library's
};

// What the fixture sent: the answer to a request (by connection, device and order of arrival)
// or a push of its own.
struct Source {
    int device = -1;
    bool push = false;
    bool answer = false; // answers a request (else a push of the fixture's own)
    std::uint16_t port = 0;
    std::string key;
    int index = 0;
    bool ok = false;
    // Its bytes reached the library between these (0: never sent).
    std::uint64_t startNs = 0, doneNs = 0;
};

extern thread_local Call* t_call;

class Schedule {
public:
    Schedule(std::uint64_t seed) : m_seed(seed), m_plan(makePlan(seed)) {
        for (int d = 0; d < m_plan.devices; ++d) {
            m_spellings.push_back(spellings(seed, d));
            m_deviceOf[FixtureSim::deviceKey(m_spellings.back()[0])] = d;
        }
        // Devices the plan never asks, for the stall.
        for (int d = 0; d < kStallDevices; ++d)
            m_spellings.push_back(spellings(seed, 16 + d));
        // A device of the fixtures attack's own, answered like the plan's but never asked by it.
        m_spellings.push_back(spellings(seed, 8));
        m_deviceOf[FixtureSim::deviceKey(m_spellings.back()[0])] = quietDevice();
    }

    // Runs the schedule; the violations found, empty when none. *excused: the fixture broke an
    // assumption (an answer later than the silence limit after its give-up).
    std::vector<std::string> run(bool* excused);
    // The plan in a line: threads, calls and what the adversary does when.
    std::string describe() const;
    // Bounds missed within the machine's lateness (MachineLateness::missed).
    int machineLate() const { return m_lateness.excused(); }

private:
    std::vector<FixtureSim::Answer> respond(const FixtureSim::Request& request);
    void written(const std::string& tag, std::uint64_t startNs, std::uint64_t doneNs);
    // A call as the plan has it; one that went nowhere at once (unsent, not held, quick) is not
    // kept unless keepUnsent.
    Call call(int thread, const Action& action, std::size_t index, bool keepUnsent = true);
    void disturb(int how);
    void adversary();
    // The adversary's own call for device (of the plan, or beyond it: one never asked).
    Call ask(int device, bool keepUnsent = true, int handle = 0);
    // Of the next request for device: answered delayMs after it came, or (-1) never.
    void force(int device, int delayMs);
    void attack(const Event& e);
    // The attacks on the session (ScheduleAttacks.cpp): many threads asking devices never asked
    // before for spanNs while the fixture reads nothing; a second session whose link keeps reading
    // while this one's new link joins late; names and ports; a logout during a stalled lookup.
    void flood(std::uint64_t spanNs, std::uint64_t reloginAfterNs);
    void late(const Event& e, std::mt19937_64& rng);
    void names(const Event& e, std::mt19937_64& rng);
    void stalledLookup(std::mt19937_64& rng);
    // Sessions on the fixture under its two addresses and a name re-pointed between them: a
    // device's open question holds in every one of them.
    void fixtures(std::mt19937_64& rng);
    int quietDevice() const { return m_plan.devices + kStallDevices; }
    // Device d asked on handle, its answer coming late: the call, which gave up when it has gaveUpNs.
    Call openQuestion(int d, int handle, std::mt19937_64& rng);
    // Device d asked again on handle, its own answer never coming: it may read only the answer owed
    // to the earlier request, or nothing.
    void askAgain(int d, int handle = 0);
    // Lookups: one slower than the connect wait that answers, the threads and descriptors while
    // none answers, a numeric host (never looked up).
    void lookups();
    // The library unloaded after its cleanup while a lookup it abandoned runs (a child process).
    void unload();
    // A fault an attack found itself.
    void fault(const std::string& what);
    // The source of the answer owed to key's request left unanswered by force; its tag, empty
    // when there is none.
    std::string owedAnswer(const std::string& key, bool ok);
    void relogin(const char* host);
    // The link is up again (the last event the session reported is "connected").
    bool waitUp(std::uint64_t ns);
    std::vector<std::string> check(bool* excused);
    std::string answerJson(int device, int spelling, const std::string& token, bool ok) const;

    static void onBeforeSend(const std::string&, void* user);
    MachineLateness m_lateness;
    static void onWaiting(const std::string&, void*) {
        if (t_call)
            t_call->waited = true;
    }
    static void onSent(const std::string&, int port, std::uint64_t atNs, void*) {
        if (t_call) {
            t_call->sentNs = atNs;
            t_call->sentPort = port;
        }
    }
    static void onGaveUp(const std::string&, std::uint64_t atNs, void*) {
        if (t_call)
            t_call->gaveUpNs = atNs;
    }
    static void onRefused(const std::string&, void*) {
        if (t_call)
            t_call->refused = true;
    }
    // The connection thread stalls once between connect() and marking the link up (early).
    static void onConnected(void* user) {
        auto* self = static_cast<Schedule*>(user);
        if (const std::uint64_t ns = self->m_slowLinkUpNs.exchange(0))
            std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    }
    static int onSendBuffer(void* user) {
        return static_cast<Schedule*>(user)->m_smallBuffers.load() ? 1024 : 0;
    }

    static constexpr int kStallThreads = 48;
    static constexpr int kStallDevices = 128;

    std::uint64_t m_seed;
    Plan m_plan;
    std::vector<std::vector<std::string>> m_spellings;
    std::map<std::string, int> m_deviceOf;
    FixtureSim m_sim;
    EventLog m_log;
    EventLog m_otherLog; // a second session's (late)
    FixtureLoginInfo m_info{};
    std::atomic<int> m_handle{0};
    std::uint64_t m_t0 = 0;
    std::atomic<bool> m_callsDone{false};
    std::atomic<std::uint64_t> m_slowLinkUpNs{0};
    std::atomic<bool> m_smallBuffers{false};

    std::mutex m_lock; // guards what follows
    std::map<std::string, Source> m_sources;
    std::map<std::pair<std::uint16_t, std::string>, int> m_arrivals;
    int m_nextToken = 0;
    std::vector<std::vector<Call>> m_calls; // by thread; the adversary's own last
    std::map<std::string, int> m_force;     // device key -> delay of its next answer (-1: never)
    std::map<std::string, Source> m_owed;   // device key -> the request left unanswered by force
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_logouts; // start and end
    std::vector<std::string> m_faults;                              // found by the attacks
};

} // namespace schedule
