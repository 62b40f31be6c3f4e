// The address ledger without windows: the orders of events the rule names, for the IP change's
// and the other-parameter run's changes alike, the MAC key, and the ledger used from several
// threads at once (the seeded random sequences are in AddressLedgerSequenceTest.cpp).
#include "AddressHold.h"
#include "AddressLedger.h"
#include "AddressProbeQueue.h"
#include "MacKey.h"
#include "net/DottedQuad.h"
#include "harness/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::vector<std::string> kPool = {"127.0.7.10", "127.0.7.11", "127.0.7.12", "127.0.7.13", "127.0.7.14"};

std::set<std::string> heldOf(const AddressLedger& ledger) {
    std::set<std::string> held;
    for (const std::string& address : kPool) {
        if (!ledger.mayHandOut(address))
            held.insert(address);
    }
    return held;
}

// One step of an order: op names the event; change/thread refer to the step that made it.
struct Step {
    // Sent: by the IP change; RunSent: picked and sent at once by the run's device thread;
    // RunPicked: picked by the run, sent later by its device thread (RunSend); GaveUp: that
    // thread stopped waiting for its camera; NotSent: the request never went out; NoAnswer: it
    // went out without a good answer; Applied: the camera answered that it applied it (taken:
    // not TakenMeanwhile); Restart: the program takes the camera at the address off the network;
    // Settled: the change can no longer take effect; Mark: a search begins; SeenSince: seen by
    // the search that began at step ref.
    enum Op {
        Restart,
        Settled,
        Mark,
        SeenSince,
        Sent,
        RunSent,
        RunPicked,
        RunSend,
        NotSent,
        NoAnswer,
        Applied,
        Refused,
        Seen,
        ReloginFailed,
        ReloginOk,
        SearchDone,
        GaveUp
    } op;
    std::string mac;
    std::string address;
    int ref = -1;      // the step whose change this event is about
    bool taken = true; // Sent, RunSent, RunPicked: whether the ledger takes the address;
                       // RunSend: whether it may be sent; Refused: whether the refusal counts
};

TEST(AddressLedger, EventOrdersFollowTheRule) {
    const std::string a = "02:00:00:00:00:0A", b = "02:00:00:00:00:0B";
    const std::string x = kPool[0], y = kPool[1];
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> held;
    };
    using S = Step;
    const std::vector<Case> cases = {
        {"sent: held", {{S::Sent, a, x}}, {x}},
        {"a failed relogin is no evidence", {{S::Sent, a, x}, {S::ReloginFailed, "", "", 0}}, {x}},
        {"a relogin that logged in frees nothing by itself",
         {{S::Sent, a, x}, {S::ReloginOk, "", "", 0}},
         {x}},
        {"refused", {{S::Sent, a, x}, {S::Refused, "", "", 0}}, {}},
        {"seen at the address", {{S::Sent, a, x}, {S::Seen, a, x}}, {}},
        {"seen at its old address", {{S::Sent, a, x}, {S::Seen, a, kPool[3]}}, {x}},
        {"another camera seen at the address", {{S::Sent, a, x}, {S::Seen, b, x}}, {x}},
        {"seen before the change", {{S::Seen, a, x}, {S::Sent, a, x}}, {x}},
        {"seen at a later address frees the earlier",
         {{S::Sent, a, x}, {S::Sent, a, y}, {S::Seen, a, y}},
         {}},
        {"seen at the earlier address keeps the later",
         {{S::Sent, a, x}, {S::Sent, a, y}, {S::Seen, a, x}},
         {y}},
        // The first change's relogin logs in at x: the second change's hold stays.
        {"one change's relogin frees no other's hold",
         {{S::Sent, a, x}, {S::Sent, a, y}, {S::ReloginOk, "", "", 0}, {S::Seen, a, x}},
         {y}},
        {"a refused later change is no evidence",
         {{S::Sent, a, x}, {S::Sent, a, y}, {S::Refused, "", "", 1}, {S::Seen, a, y}},
         {x}},
        {"a refusal frees its own change only",
         {{S::Sent, a, x}, {S::Sent, b, y}, {S::Refused, "", "", 0}},
         {y}},
        {"a search frees nothing by itself", {{S::Sent, a, x}, {S::SearchDone, "", ""}}, {x}},
        {"a held address is not sent to another camera",
         {{S::Sent, a, x}, {S::Sent, b, x, -1, false}, {S::RunSent, b, x, -1, false}},
         {x}},
        // A hold belongs to its camera: it may be sent its held address again.
        {"the same camera is sent its held address again",
         {{S::Sent, a, x}, {S::Sent, "02-00-00-00-00-0a", x}, {S::Sent, b, x, -1, false}},
         {x}},
        {"the second change's refusal keeps the first",
         {{S::Sent, a, x}, {S::Sent, a, x}, {S::Refused, "", "", 1}},
         {x}},
        {"freed, the address is sent again",
         {{S::Sent, a, x}, {S::Refused, "", "", 0}, {S::Sent, b, x}, {S::Seen, b, x}, {S::Sent, a, x}},
         {x}},
        // The run's changes are changes like the IP change's.
        {"a run's address outlives its thread", {{S::RunSent, a, x}, {S::GaveUp, "", "", 0}}, {x}},
        {"the IP change passes over the run's address",
         {{S::RunSent, a, x}, {S::GaveUp, "", "", 0}, {S::Sent, b, x, -1, false}},
         {x}},
        {"the run passes over the IP change's address",
         {{S::Sent, a, x}, {S::RunSent, b, x, -1, false}},
         {x}},
        {"a refused run change frees", {{S::RunSent, a, x}, {S::Refused, "", "", 0}, {S::Sent, b, x}}, {x}},
        {"seen at the run's address", {{S::RunSent, a, x}, {S::Seen, a, x}}, {}},
        {"seen at the run's later address frees the IP change's",
         {{S::Sent, a, x}, {S::ReloginFailed, "", "", 0}, {S::RunSent, a, y}, {S::Seen, a, y}},
         {}},
        {"seen at the IP change's later address frees the run's",
         {{S::RunSent, a, x}, {S::Sent, a, y}, {S::Seen, a, y}},
         {}},
        {"seen at the run's earlier address keeps the IP change's",
         {{S::RunSent, a, x}, {S::Sent, a, y}, {S::Seen, a, x}},
         {y}},
        {"another camera seen at the run's address", {{S::RunSent, a, x}, {S::Seen, b, x}}, {x}},
        // One camera however its MAC is spelled.
        {"seen with the MAC in lower case", {{S::Sent, a, x}, {S::Seen, "02:00:00:00:00:0a", x}}, {}},
        {"seen with dashes", {{S::RunSent, "02:00:00:00:00:0a", x}, {S::Seen, "02-00-00-00-00-0A", x}}, {}},
        {"seen without separators at a later address",
         {{S::Sent, a, x}, {S::RunSent, "02-00-00-00-00-0a", y}, {S::Seen, "02000000000A", y}},
         {}},
        {"a MAC of other digits is another camera",
         {{S::Sent, a, x}, {S::Seen, "02:00:00:00:00:0B", x}},
         {x}},
        // A hold counts from its send: the run picks x, the operator moves the camera to y, the
        // run's device thread sends x after its table.
        {"a sighting ends no address picked but not sent",
         {{S::RunPicked, a, x}, {S::Sent, a, y}, {S::Seen, a, y}},
         {x}},
        {"an IP change passes over a picked address whose camera was seen elsewhere",
         {{S::RunPicked, a, x}, {S::Sent, a, y}, {S::Seen, a, y}, {S::Sent, b, x, -1, false}},
         {x}},
        {"the late send counts after the IP change",
         {{S::RunPicked, a, x}, {S::Sent, a, y}, {S::RunSend, "", "", 0}, {S::Seen, a, y}},
         {x}},
        {"seen at the late send's address frees both",
         {{S::RunPicked, a, x}, {S::Sent, a, y}, {S::RunSend, "", "", 0}, {S::Seen, a, x}},
         {}},
        {"a hold that ended unsent is not sent",
         {{S::RunPicked, a, x}, {S::NotSent, "", "", 0}, {S::RunSend, "", "", 0, false}},
         {}},
        {"never sent after the pick", {{S::RunPicked, a, x}, {S::NotSent, "", "", 0}, {S::Sent, b, x}}, {x}},
        // A request that went out without a good answer may have reached the camera.
        {"sent without a good answer stays held",
         {{S::RunPicked, a, x},
          {S::RunSend, "", "", 0},
          {S::NoAnswer, "", "", 0},
          {S::Sent, b, x, -1, false}},
         {x}},
        {"no answer, then a refusal",
         {{S::RunSent, a, x}, {S::NoAnswer, "", "", 0}, {S::Refused, "", "", 0}},
         {}},
        {"no answer, then seen there", {{S::RunSent, a, x}, {S::NoAnswer, "", "", 0}, {S::Seen, a, x}}, {}},
        {"no answer and a failed relogin",
         {{S::Sent, a, x}, {S::NoAnswer, "", "", 0}, {S::ReloginFailed, "", "", 0}, {S::GaveUp, "", "", 0}},
         {x}},
        // A second answer to an applied change refuses it: the camera has moved all the same.
        {"a refusal after success frees nothing",
         {{S::Sent, a, x},
          {S::Applied, "", "", 0},
          {S::Refused, "", "", 0, false},
          {S::Sent, b, x, -1, false}},
         {x}},
        {"after a late refusal the sighting frees",
         {{S::Sent, a, x}, {S::Applied, "", "", 0}, {S::Refused, "", "", 0, false}, {S::Seen, a, x}},
         {}},
        // Answers in either order: a success after the refusal holds the address again.
        {"a success after a refusal holds again",
         {{S::Sent, a, x}, {S::Refused, "", "", 0}, {S::Applied, "", "", 0}, {S::Sent, b, x, -1, false}},
         {x}},
        {"a success after a refusal, the address taken meanwhile",
         {{S::Sent, a, x}, {S::Refused, "", "", 0}, {S::Sent, b, x}, {S::Applied, "", "", 0, false}},
         {x}},
        {"a success after a refusal, then seen there",
         {{S::Sent, a, x}, {S::Refused, "", "", 0}, {S::Applied, "", "", 0}, {S::Seen, a, x}},
         {}},
        {"a success after a refusal of a change already seen elsewhere",
         {{S::Sent, a, x},
          {S::Sent, a, y},
          {S::Seen, a, y},
          {S::Refused, "", "", 0},
          {S::Applied, "", "", 0}},
         {}},
        // A camera the program takes off the network keeps its address until it is seen again.
        {"a restarted camera keeps its address through a search",
         {{S::Restart, a, x}, {S::Mark, "", ""}, {S::SearchDone, "", ""}, {S::Sent, b, x, -1, false}},
         {x}},
        {"a restarted camera is sent its own address", {{S::Restart, a, x}, {S::Sent, a, x}}, {x}},
        {"a restarted camera seen again elsewhere", {{S::Restart, a, x}, {S::Seen, a, y}}, {}},
        {"a restarted camera seen by a search begun after the restart",
         {{S::Restart, a, x}, {S::Mark, "", ""}, {S::SeenSince, a, x, 1}},
         {}},
        {"a restarted camera seen by a search begun before the restart",
         {{S::Mark, "", ""}, {S::Restart, a, x}, {S::SeenSince, a, y, 0}},
         {x}},
        {"another camera seen does not end a restart", {{S::Restart, a, x}, {S::Seen, b, y}}, {x}},
        // Seen elsewhere after its request could no longer take effect: it has not taken it.
        {"settled, then seen by a later search at its old address",
         {{S::Sent, a, x}, {S::Settled, "", "", 0}, {S::Mark, "", ""}, {S::SeenSince, a, y, 2}},
         {}},
        {"seen elsewhere by a search begun before the change settled",
         {{S::Sent, a, x}, {S::Mark, "", ""}, {S::Settled, "", "", 0}, {S::SeenSince, a, y, 1}},
         {x}},
        {"seen elsewhere before the change settled",
         {{S::Sent, a, x}, {S::Seen, a, y}, {S::Settled, "", "", 0}},
         {x}},
        {"settled, seen elsewhere by a login",
         {{S::RunSent, a, x}, {S::Settled, "", "", 0}, {S::Seen, a, y}},
         {}},
        {"settled, another camera seen elsewhere",
         {{S::Sent, a, x}, {S::Settled, "", "", 0}, {S::Seen, b, y}},
         {x}},
        {"settled keeps a later change not settled",
         {{S::Sent, a, x}, {S::Settled, "", "", 0}, {S::Sent, a, y}, {S::Seen, a, kPool[3]}},
         {y}},
        {"success of another change keeps a refusal",
         {{S::Sent, a, x}, {S::Sent, b, y}, {S::Applied, "", "", 1}, {S::Refused, "", "", 0}},
         {y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddressLedger ledger;
        std::vector<std::uint64_t> ids(c.steps.size(), 0);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const std::uint64_t ref = s.ref >= 0 ? ids.at(static_cast<std::size_t>(s.ref)) : 0;
            switch (s.op) {
            case S::Sent:
            case S::RunSent:
                ids[i] = ledger.sent(s.mac, s.address);
                EXPECT_EQ(ids[i] != 0, s.taken) << "step " << i;
                break;
            case S::RunPicked:
                ids[i] = ledger.pick(s.mac, s.address);
                EXPECT_EQ(ids[i] != 0, s.taken) << "step " << i;
                break;
            case S::RunSend:
                EXPECT_EQ(ledger.send(ref), s.taken) << "step " << i;
                break;
            case S::NotSent:
                ledger.notSent(ref);
                break;
            case S::NoAnswer:
                ledger.noAnswer(ref);
                break;
            case S::Applied:
                EXPECT_EQ(ledger.applied(ref) != AddressLedger::Applied::TakenMeanwhile, s.taken)
                    << "step " << i;
                break;
            case S::Restart:
                ids[i] = ledger.restarting(s.mac, s.address);
                break;
            case S::Settled:
                ledger.settled(ref);
                break;
            case S::Mark:
                ids[i] = ledger.mark();
                break;
            case S::SeenSince:
                ledger.seenAt(s.mac, s.address, ref);
                break;
            case S::Refused:
                EXPECT_EQ(ledger.refused(ref), s.taken) << "step " << i;
                break;
            case S::Seen:
                ledger.seenAt(s.mac, s.address);
                break;
            case S::ReloginFailed:
            case S::ReloginOk:
                ledger.reloginEnded(ref, s.op == S::ReloginOk);
                break;
            case S::SearchDone:
                ledger.searchDone();
                break;
            case S::GaveUp:
                ledger.gaveUp(ref);
                break;
            }
        }
        EXPECT_EQ(heldOf(ledger), c.held);
    }
}

// An address whose camera never shows up stays held, and the log says so once.
TEST(AddressLedger, AnAddressWhoseCameraNeverShowsIsLoggedOnce) {
    harness::LogCapture log;
    AddressLedger ledger;
    const std::uint64_t change = ledger.sent("02:00:00:00:00:0A", kPool[0]);
    ledger.reloginEnded(change, false);
    ledger.searchDone();
    ledger.reloginEnded(change, false);
    ledger.gaveUp(change);
    ledger.searchDone();
    EXPECT_EQ(log.count("the address stays held"), 1);
    EXPECT_TRUE(log.contains("mac:02:00:00:00:00:0A,ip:127.0.7.10"));
    EXPECT_FALSE(ledger.mayHandOut(kPool[0]));
    // A run's device thread that gives up says so once as well; a freed change logs nothing.
    const std::uint64_t run = ledger.sent("02:00:00:00:00:0B", kPool[1]);
    ledger.gaveUp(run);
    ledger.gaveUp(run);
    ledger.searchDone();
    EXPECT_EQ(log.count("mac:02:00:00:00:00:0B,ip:127.0.7.11"), 1);
    ledger.refused(run);
    ledger.gaveUp(run);
    EXPECT_EQ(log.count("the address stays held"), 2);
    // A request without a good answer, and a refusal after success, are each logged once.
    const std::uint64_t lost = ledger.sent("02:00:00:00:00:0C", kPool[2]);
    ledger.noAnswer(lost);
    ledger.noAnswer(lost);
    EXPECT_EQ(log.count("change sent without a good answer, the address stays held, mac:02:00:00:00:00:0C,ip:"
                        "127.0.7.12"),
              1);
    ledger.applied(lost);
    EXPECT_FALSE(ledger.refused(lost));
    EXPECT_FALSE(ledger.refused(lost));
    EXPECT_EQ(log.count("refusal after the camera applied the change, ignored"), 1);
    EXPECT_FALSE(ledger.mayHandOut(kPool[2]));
}

TEST(MacKey, CaseAndSeparatorsDoNotMatter) {
    const std::string mac = "00:1A:2B:3C:4D:5E";
    EXPECT_EQ(mackey::key(mac), "001a2b3c4d5e");
    for (const char* same : {"00:1A:2B:3C:4D:5E", "00:1a:2b:3c:4d:5e", "00-1A-2B-3C-4D-5E", "001a2b3c4d5e",
                             "00.1a.2b.3c.4d.5e", " 00:1A:2B:3C:4D:5E"})
        EXPECT_EQ(mackey::key(mac), mackey::key(same)) << same;
    for (const char* other : {"00:1A:2B:3C:4D:5F", "00:1A:2B:3C:4D", "", "01:1A:2B:3C:4D:5E"})
        EXPECT_NE(mackey::key(mac), mackey::key(other)) << other;
    EXPECT_TRUE(mackey::key("").empty()) << "an empty text names no camera";
    // A text without letters or digits is its own key, never that of another text.
    EXPECT_EQ(mackey::key("::"), mackey::key("::"));
    EXPECT_NE(mackey::key("::"), mackey::key("--"));
    EXPECT_NE(mackey::key("::"), mackey::key(""));
}

// Both batches hold and free addresses at once while others ask: an address is never held for
// two at a time. Run under ThreadSanitizer too.
TEST(AddressLedger, ConcurrentClaimsNeverShareAnAddress) {
    AddressLedger ledger;
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    std::array<std::atomic<int>, 5> owners{};
    std::atomic<int> shared{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            const std::string mac = "02:00:00:00:00:0" + std::to_string(t);
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t slot = random() % kPool.size();
                const std::string& address = kPool[slot];
                const bool run = random() % 3 == 0;
                const std::uint64_t id = ledger.sent(mac, address);
                if (id == 0)
                    continue;
                if (owners[slot].fetch_add(1) != 0)
                    ++shared;
                std::this_thread::yield();
                owners[slot].fetch_sub(1);
                if (run)
                    ledger.gaveUp(id); // frees nothing: the sighting below does
                if (random() % 2 == 0)
                    ledger.refused(id);
                else
                    ledger.seenAt(mac, address);
            }
        });
    }
    std::thread asker([&] {
        while (!stop.load()) {
            for (const std::string& address : kPool)
                ledger.mayHandOut(address);
        }
    });
    for (auto& t : threads)
        t.join();
    stop = true;
    asker.join();
    EXPECT_EQ(shared.load(), 0) << "an address was held for two at once";
    EXPECT_EQ(heldOf(ledger), std::set<std::string>{}) << "every claim was freed";
}

} // namespace
