// A seeded random adversary against the real library and the fake fixture. Each schedule has two
// to four devices and one to four calling threads; the fixture answers each request at once,
// late (up to the silence limit after the give-up), never, or by a push, spells the MAC its own
// ways, pushes on its own, sends broken frames and garbage; the link is cycled at any moment (also
// from within a call, just before it is sent), and the session is logged out and in again. One
// schedule in six also attacks one device (Schedule::attack): its owed answer written the moment a
// new link is accepted, or in two pieces around its question's limit; a stream that never ends on a
// frame boundary; a fixture that stops reading while many threads ask; a logout and a login to
// another spelling of the fixture's address.
// Every call must read only its own answer or a push the rule admits, never another device's,
// and return within its bound, every logout within its own; no device may stay blocked past its
// bound after a give-up. A bound is judged against the machine: missed only beyond the lateness a
// sleeper beside the schedule shows meanwhile, and then again in a replay at a larger time scale.
//
// TREMIX_SCHEDULES=N runs N schedules over all shards (TREMIX_SHARD=k/n runs every n-th from k);
// TREMIX_SEED=S replays the one schedule S, TREMIX_STRETCH=K at K times the time scale. A failing
// schedule prints its seed.
#include "Schedule.h"

#include "NameStub.h"
#include "StretchedReplay.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace schedule {

thread_local Call* t_call = nullptr;

std::string Schedule::describe() const {
    static const char* const names[] = {
        "reconnect", "broken frame", "garbage",   "push",  "logout and login", "early answer", "stream",
        "stall",     "alias",        "late link", "names", "stalled lookup",   "signal storm", "fixtures",
        "lookups",   "unload"};
    std::ostringstream out;
    int calls = 0, disturbed = 0;
    for (const auto& t : m_plan.threads)
        for (const Action& a : t) {
            ++calls;
            disturbed += a.disturb ? 1 : 0;
        }
    out << m_plan.devices << " devices, " << m_plan.threads.size() << " threads, " << calls << " calls ("
        << disturbed << " disturbed)";
    for (const Event& e : m_plan.events)
        out << ", " << names[e.kind] << " at " << e.atNs / 1000000 << " ms";
    return out.str();
}

void Schedule::fault(const std::string& what) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_faults.push_back(what);
}

std::string Schedule::answerJson(int device, int spelling, const std::string& token, bool ok) const {
    const char* v = ok ? "OK" : "NG";
    return std::string("{\"cmd\":\"test_result\",\"mac\":\"") +
           m_spellings[static_cast<std::size_t>(device)][static_cast<std::size_t>(spelling)] +
           "\",\"uuid\":\"" + token + "\",\"audio\":\"" + v +
           "\",\"gpio\":[{\"name\":\"G1\",\"function\":\"LED\",\"status\":\"" + v + "\"}]}";
}

std::vector<FixtureSim::Answer> Schedule::respond(const FixtureSim::Request& request) {
    const bool devList = request.cmd == "device_list";
    const std::string key = devList ? kDevListKey : FixtureSim::deviceKey(request.mac);
    std::lock_guard<std::mutex> lock(m_lock);
    const int index = m_arrivals[{request.peerPort, key}]++;
    const auto known = m_deviceOf.find(key);
    const int device = devList || known == m_deviceOf.end() ? -1 : known->second;
    // The n-th request of a device gets the same plan in every replay of the seed.
    std::mt19937_64 rng(m_seed * 1000003 + static_cast<std::uint64_t>(device + 2) * 7919 +
                        static_cast<std::uint64_t>(index));
    const unsigned p = rng() % 100;
    FixtureSim::Answer a;
    const auto forced = m_force.find(key);
    if (device < 0 && !devList) {
        return {};
    } else if (forced != m_force.end()) {
        const int delay = forced->second;
        m_force.erase(forced);
        if (delay < 0) {
            Source& owed = m_owed[key];
            owed = Source();
            owed.device = device;
            owed.answer = true;
            owed.port = request.peerPort;
            owed.key = key;
            owed.index = index;
            return {};
        }
        a.delayMs = delay;
    } else if (p < 40)
        a.delayMs = static_cast<int>(uniform(rng, 0, 3 * kW / 10) / 1000000);
    else if (p < 55)
        a.delayMs = static_cast<int>(uniform(rng, 3 * kW / 10, 8 * kL / 10) / 1000000);
    else if (p < 67)
        a.delayMs = static_cast<int>((kW + uniform(rng, kL / 2, 9 * kL / 10)) / 1000000);
    else if (p < 82)
        return {};
    else {
        a.type = devList ? 1 : 2;
        a.delayMs = static_cast<int>(uniform(rng, 0, 12 * kW / 10) / 1000000);
    }
    const bool ok = rng() % 2 == 0;
    a.tag = "a" + std::to_string(m_nextToken++);
    if (devList)
        a.json = "{\"cmd\":\"device_list\",\"uuid\":\"" + a.tag +
                 "\",\"version\":\"1\",\"mode\":\"m\",\"port_num\":1}";
    else
        a.json = answerJson(device < 0 ? 0 : device, static_cast<int>(rng() % 5), a.tag, ok);
    Source& s = m_sources[a.tag];
    s.device = device;
    s.push = a.type == 2;
    s.answer = true;
    s.port = request.peerPort;
    s.key = key;
    s.index = index;
    s.ok = ok;
    return {a};
}

void Schedule::written(const std::string& tag, std::uint64_t startNs, std::uint64_t doneNs) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_sources.find(tag);
    if (it != m_sources.end() && it->second.doneNs == 0) {
        it->second.startNs = startNs;
        it->second.doneNs = doneNs;
    }
}

void Schedule::onBeforeSend(const std::string&, void* user) {
    auto* self = static_cast<Schedule*>(user);
    if (t_call && t_call->thread >= 0 && t_call->thread < static_cast<int>(self->m_plan.threads.size())) {
        const Action& a =
            self->m_plan
                .threads[static_cast<std::size_t>(t_call->thread)][static_cast<std::size_t>(t_call->result)];
        const std::uint64_t from = nowNs();
        self->disturb(a.disturb);
        t_call->hookNs += nowNs() - from;
    }
}

void Schedule::disturb(int how) {
    if (how == 1) {
        m_sim.closeClients();
    } else if (how == 2) {
        // A reconnect that completes just as the request starts.
        FixtureSim::waitFor([&] { return m_log.codes().empty() || m_log.codes().back() == 0; },
                            static_cast<int>(2 * kW / 1000000));
    }
}

Call Schedule::call(int thread, const Action& action, std::size_t index, bool keepUnsent) {
    Call c;
    c.thread = thread;
    c.device = action.devList ? -1 : action.device;
    const std::string& mac =
        m_spellings[static_cast<std::size_t>(action.device)][static_cast<std::size_t>(action.spelling)];
    c.key = action.devList ? kDevListKey : FixtureSim::deviceKey(mac);
    c.result = static_cast<int>(index); // the action, for the hook; the result below
    t_call = &c;
    c.startNs = nowNs();
    if (action.devList) {
        FixtureDevInfo d{};
        c.result = PTQ_FT_GetDevList(action.handle ? action.handle : m_handle.load(), &d);
        c.token = d.uuid;
    } else {
        FixtureTestResult r;
        std::memset(&r, 0, sizeof r);
        c.result = PTQ_FT_GetTestResult(action.handle ? action.handle : m_handle.load(), mac.c_str(), &r);
        c.token = r.uuid;
        c.mac = r.mac;
        c.verdict = r.audio;
    }
    c.endNs = nowNs();
    t_call = nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    if (keepUnsent || c.sentNs || c.waited || c.endNs - c.startNs > kW / 10)
        m_calls[static_cast<std::size_t>(thread)].push_back(c);
    return c;
}

void Schedule::adversary() {
    for (const Event& e : m_plan.events) {
        while (nowNs() < m_t0 + e.atNs && !m_callsDone.load())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (m_callsDone.load())
            return;
        switch (e.kind) {
        case Event::Reconnect:
            m_sim.closeClients();
            break;
        case Event::Broken: {
            // A header that announces 200 bytes, followed by 20.
            std::string bytes = FixtureSim::frame(2, std::string(200, 'x'));
            m_sim.sendRaw(bytes.substr(0, 28));
            break;
        }
        case Event::Garbage:
            m_sim.sendRaw(std::string("\x01\x02garbage\xF0\x07", 11));
            break;
        case Event::Push: {
            std::string tag;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                tag = "p" + std::to_string(m_nextToken++);
                Source& s = m_sources[tag];
                s.device = e.device;
                s.push = true;
                s.key = FixtureSim::deviceKey(m_spellings[static_cast<std::size_t>(e.device)][0]);
                s.ok = e.ok;
            }
            m_sim.sendFrame(2, answerJson(e.device, e.spelling, tag, e.ok), tag);
            break;
        }
        case Event::Relogin:
            relogin(m_info.host);
            break;
        default:
            attack(e);
            break;
        }
    }
}

Call Schedule::ask(int device, bool keepUnsent, int handle) {
    Action a;
    a.device = device;
    a.handle = handle;
    return call(static_cast<int>(m_plan.threads.size()), a, 0, keepUnsent);
}

void Schedule::force(int device, int delayMs) {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string key = FixtureSim::deviceKey(m_spellings[static_cast<std::size_t>(device)][0]);
    if (delayMs == -2)
        m_force.erase(key);
    else
        m_force[key] = delayMs;
}

bool Schedule::waitUp(std::uint64_t ns) {
    const std::size_t seen = m_log.codes().size();
    return FixtureSim::waitFor(
        [&] {
            const std::vector<int> codes = m_log.codes();
            return codes.size() > seen && codes.back() == 0;
        },
        static_cast<int>(ns / 1000000));
}

void Schedule::relogin(const char* host) {
    const std::string to = host;
    const std::uint64_t from = nowNs();
    const int handle = m_handle.load();
    const int out = PTQ_FT_Logout(handle);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_logouts.emplace_back(from, nowNs());
    }
    if (handle > 0 && out != 1)
        fault("logout at " + std::to_string((from - m_t0) / 1000000) + " ms of a live session failed");
    std::snprintf(m_info.host, sizeof m_info.host, "%s", to.c_str());
    m_handle.store(PTQ_FT_Login(&m_info));
}

std::string Schedule::owedAnswer(const std::string& key, bool ok) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_owed.find(key);
    if (it == m_owed.end())
        return std::string();
    const std::string tag = "e" + std::to_string(m_nextToken++);
    m_sources[tag] = it->second;
    m_sources[tag].ok = ok;
    m_owed.erase(it);
    return tag;
}

std::vector<std::string> Schedule::run(bool* excused) {
    *excused = false;
    if (!m_sim.start())
        return {"the fake fixture did not start"};
    m_sim.setResponder([this](const FixtureSim::Request& r) { return respond(r); });
    m_sim.setWrittenHook([this](const std::string& tag, std::uint16_t, std::uint64_t startNs,
                                std::uint64_t doneNs) { written(tag, startNs, doneNs); });
    // The fixture also on ::1, where a name with two addresses reaches it first.
    if (!m_sim.listenAlso("::1"))
        return {"the fake fixture did not listen on ::1"};
    NameStub::set(kTwoAddresses, {"::1", "127.0.0.1"});
    m_info = loginRecord(m_sim.port(), &m_log);
    m_handle.store(PTQ_FT_Login(&m_info));
    if (!m_log.waitCount(1, 5000) || !FixtureSim::waitFor([&] { return m_sim.clients() == 1; }, 5000))
        return {"no connection to the fake fixture"};
    tremix::TestHooks hooks;
    hooks.beforeSend = &Schedule::onBeforeSend;
    hooks.waiting = &Schedule::onWaiting;
    hooks.sent = &Schedule::onSent;
    hooks.gaveUp = &Schedule::onGaveUp;
    hooks.refused = &Schedule::onRefused;
    hooks.connected = &Schedule::onConnected;
    hooks.sendBuffer = &Schedule::onSendBuffer;
    hooks.resolve = &NameStub::resolve;
    hooks.user = this;
    tremix::setTestHooks(&hooks);
    m_calls.resize(m_plan.threads.size() + 1);
    m_t0 = nowNs();
    std::thread adversaryThread([this] { adversary(); });
    std::vector<std::thread> callers;
    for (std::size_t t = 0; t < m_plan.threads.size(); ++t) {
        callers.emplace_back([this, t] {
            for (std::size_t i = 0; i < m_plan.threads[t].size(); ++i) {
                const Action& a = m_plan.threads[t][i];
                std::this_thread::sleep_for(std::chrono::nanoseconds(a.pauseNs));
                call(static_cast<int>(t), a, i);
            }
        });
    }
    for (std::thread& t : callers)
        t.join();
    m_callsDone.store(true);
    adversaryThread.join();
    tremix::setTestHooks(nullptr);
    PTQ_FT_Logout(m_handle.load());
    m_sim.stop();
    return check(excused);
}

std::vector<std::string> Schedule::check(bool* excused) {
    std::vector<std::string> faults = m_faults;
    std::vector<const Call*> calls;
    for (const auto& list : m_calls)
        for (const Call& c : list)
            calls.push_back(&c);
    // The fixture hears a connection's requests for a device in the order they were sent: the
    // i-th it heard is the i-th sent (those lost with a link are the last ones sent on it).
    std::map<std::pair<std::uint16_t, std::string>, std::vector<const Call*>> sent;
    for (const Call* c : calls)
        if (c->sentNs)
            sent[{static_cast<std::uint16_t>(c->sentPort), c->key}].push_back(c);
    for (auto& entry : sent)
        std::sort(entry.second.begin(), entry.second.end(),
                  [](const Call* a, const Call* b) { return a->sentNs < b->sentNs; });
    const auto sender = [&](const Source& s) -> const Call* {
        const auto it = sent.find({s.port, s.key});
        return it != sent.end() && s.index < static_cast<int>(it->second.size())
                   ? it->second[static_cast<std::size_t>(s.index)]
                   : nullptr;
    };
    const auto ms = [](std::uint64_t ns) { return std::to_string(ns / 100000 / 10.0).substr(0, 6) + " ms"; };
    std::ostringstream out;
    for (const auto& entry : m_sources) {
        const Source& s = entry.second;
        const Call* asker = s.answer ? sender(s) : nullptr;
        // An answer whose first byte came after the limit may be taken by the next request.
        if (asker && asker->gaveUpNs && s.startNs > asker->gaveUpNs + kL)
            *excused = true;
    }
    // For a bound missed beyond the machine's lateness meanwhile, how late it was; else empty.
    const auto missed = [&](std::uint64_t from, std::uint64_t to, std::uint64_t spent, std::uint64_t bound) {
        return m_lateness.missed(from, to, spent, bound + kSlack)
                   ? " (machine " + ms(m_lateness.lateNs(from, to)) + " late)"
                   : std::string();
    };
    for (const auto& logout : m_logouts) {
        const std::string miss = missed(logout.first, logout.second, logout.second - logout.first, kW);
        if (!miss.empty())
            faults.push_back("logout at " + ms(logout.first - m_t0) + " took " +
                             ms(logout.second - logout.first) + ", past its bound of " + ms(kW) + miss);
    }
    for (const Call* c : calls) {
        std::ostringstream who;
        who << "thread " << c->thread << " at " << ms(c->startNs - m_t0) << ", "
            << (c->device < 0 ? std::string("device list") : "device " + std::to_string(c->device)) << ": ";
        const std::uint64_t spent = c->endNs - c->startNs - std::min(c->endNs - c->startNs, c->hookNs);
        const std::string miss = missed(c->startNs, c->endNs, spent, kCallBound);
        if (!miss.empty())
            faults.push_back(
                who.str() + "took " + ms(spent) + ", past its bound of " + ms(kCallBound) +
                (c->sentNs ? " (sent after " + ms(c->sentNs - c->startNs) + ")" : std::string(" (unsent)")) +
                miss);
        if (c->refused) {
            std::uint64_t lastGiveUp = 0;
            for (const Call* o : calls)
                if (o->key == c->key && o->gaveUpNs && o->gaveUpNs < c->endNs)
                    lastGiveUp = std::max(lastGiveUp, o->gaveUpNs);
            const std::string miss =
                lastGiveUp ? missed(lastGiveUp, c->endNs, c->endNs - lastGiveUp, kBlockBound) : "";
            if (!miss.empty())
                faults.push_back(who.str() + "still blocked " + ms(c->endNs - lastGiveUp) +
                                 " after its device's give-up" + miss);
        }
        if (c->result != 1)
            continue;
        const auto it = m_sources.find(c->token);
        if (it == m_sources.end()) {
            faults.push_back(who.str() + "read \"" + c->token + "\", which the fixture never sent");
            continue;
        }
        const Source& s = it->second;
        const std::string read = std::string("read ") + (s.ok ? "OK" : "NG") + " from " + it->first;
        if (s.key != c->key || (c->device >= 0 && FixtureSim::deviceKey(c->mac) != c->key)) {
            faults.push_back(who.str() + read + ", another device's result");
            continue;
        }
        if (!s.push) {
            const Call* asker = sender(s);
            if (asker != c)
                faults.push_back(who.str() + read + ", the answer to " +
                                 (asker ? "another request (thread " + std::to_string(asker->thread) +
                                              " at " + ms(asker->startNs - m_t0) + ")"
                                        : std::string("a request it did not send")));
            continue;
        }
        // Its bytes arrived between startNs and doneNs: surely before the request was sent when
        // doneNs comes first, surely after the call when startNs comes later.
        const bool before = !c->sentNs || s.doneNs < c->sentNs;
        if (before || !s.doneNs || s.startNs > c->endNs || c->waited)
            faults.push_back(who.str() + read + ", a push " +
                             (c->waited ? std::string("while its device's question had been open")
                              : before  ? "written " + ms(c->sentNs - std::min(c->sentNs, s.doneNs)) +
                                             " before the request was sent (stalled " +
                                             ms(m_lateness.lateNs(s.doneNs, c->sentNs)) + ")"
                                       : std::string("written after the call returned")));
    }
    if (!faults.empty() && std::getenv("TREMIX_TRACE")) {
        std::sort(calls.begin(), calls.end(),
                  [](const Call* a, const Call* b) { return a->startNs < b->startNs; });
        for (const Call* c : calls)
            std::printf("thread %d %s: %s..%s sent %s gave up %s%s%s -> %d %s %s\n", c->thread,
                        c->key.c_str(), ms(c->startNs - m_t0).c_str(), ms(c->endNs - m_t0).c_str(),
                        c->sentNs ? ms(c->sentNs - m_t0).c_str() : "-",
                        c->gaveUpNs ? ms(c->gaveUpNs - m_t0).c_str() : "-", c->waited ? " waited" : "",
                        c->refused ? " refused" : "", c->result, c->token.c_str(), c->verdict.c_str());
        for (const auto& entry : m_sources)
            std::printf("%s: device %d %s port %u #%d written %s\n", entry.first.c_str(), entry.second.device,
                        entry.second.push ? "push" : "reply", entry.second.port, entry.second.index,
                        entry.second.doneNs ? ms(entry.second.doneNs - m_t0).c_str() : "-");
    }
    return faults;
}
} // namespace schedule

namespace {

using namespace schedule;

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

} // namespace

TEST(TremixSchedules, NoScheduleGivesAnotherAnswerOrOutrunsItsBound) {
    tremix::setTimeScale(kScale);
    PTQ_FT_SetWaitTime(1, -1, 1);
    ASSERT_EQ(PTQ_FT_Startup(), 1);
#ifdef __SANITIZE_THREAD__
    const std::uint64_t defaultCount = 64;
#else
    const std::uint64_t defaultCount = 2000;
#endif
    std::vector<std::uint64_t> seeds;
    if (const std::uint64_t one = envNumber("TREMIX_SEED", 0)) {
        seeds.push_back(one);
    } else {
        const std::uint64_t count = envNumber("TREMIX_SCHEDULES", defaultCount);
        unsigned shard = 0, shards = 1;
        if (const char* text = std::getenv("TREMIX_SHARD"))
            std::sscanf(text, "%u/%u", &shard, &shards);
        for (std::uint64_t s = 1; s <= count; ++s)
            if (shards == 0 || s % shards == shard % std::max(shards, 1u))
                seeds.push_back(s);
    }
    int failed = 0, excusedCount = 0, machineLate = 0;
    StretchedReplay replays;
    for (std::uint64_t seed : seeds) {
        bool excused = false;
        std::unique_ptr<Schedule> schedule = std::make_unique<Schedule>(seed);
        std::vector<std::string> faults = schedule->run(&excused);
        machineLate += schedule->machineLate();
        if (faults.empty())
            continue;
        if (excused) {
            ++excusedCount;
            continue;
        }
        if (replays.clears(seed, &faults))
            continue;
        ++failed;
        std::string text;
        for (const std::string& f : faults)
            text += "\n  " + f;
        ADD_FAILURE() << "seed " << seed << " (replay: TREMIX_SEED=" << seed << "), " << schedule->describe()
                      << ":" << text;
        if (failed >= static_cast<int>(envNumber("TREMIX_MAX_FAILURES", 8)))
            break;
    }
    std::printf("%zu schedules, %d failed, %d outside the fixture's assumptions, %d bounds missed within the "
                "machine's lateness, %d replayed at %d times the time scale\n",
                seeds.size(), failed, excusedCount, machineLate, replays.count(), StretchedReplay::kStretch);
    PTQ_FT_Cleanup();
    PTQ_FT_SetWaitTime(5, -1, 10);
    tremix::setTimeScale(0);
}
