// The address ledger's rule written out independently, and seeded random sequences of both
// batches' events (picks, sends judged again, answers in either order, settled changes,
// restarts, searches, logins) checked against it.
#include "AddressHold.h"
#include "AddressLedger.h"
#include "AddressProbeQueue.h"
#include "MacKey.h"
#include "net/DottedQuad.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kPool = {"127.0.7.10", "127.0.7.11", "127.0.7.12", "127.0.7.13", "127.0.7.14"};

// The rule written out from its words, over the whole history. A change (of either batch)
// holds its address from its pick unless it was never sent (or its send-time check found
// another camera there), or it was refused (not after its camera applied it; a success after
// the refusal holds it again, as sent then, when no other camera holds the address or is listed
// there), or its camera was seen, after the change was sent, at its address or at the address of
// a later change of its own still holding then, or seen elsewhere by an observation that began
// after the change settled. A restart holds its camera's address until the camera is seen by an
// observation that began after it. An address is held for the cameras of these holds; it may be
// handed to a camera only when no other camera's hold is on it. Cameras are numbered: the model
// never sees how their MACs are spelled.
class RuleModel {
public:
    bool mayHandOut(const std::string& address) const { return holders(address).empty(); }
    bool mayHandOut(const std::string& address, int camera) const {
        const std::set<int> h = holders(address);
        return h.empty() || (h.size() == 1 && h.count(camera));
    }
    std::set<int> holders(const std::string& address) const {
        std::set<int> cameras;
        for (std::size_t i = 0; i < m_changes.size(); ++i) {
            if (m_changes[i].address == address && holds(i))
                cameras.insert(m_changes[i].camera);
        }
        for (const Restart& r : m_restarts) {
            if (r.address == address && restartHolds(r))
                cameras.insert(r.camera);
        }
        return cameras;
    }
    int camera(std::size_t change) const { return m_changes[change].camera; }
    const std::string& address(std::size_t change) const { return m_changes[change].address; }
    bool isSent(std::size_t change) const { return m_changes[change].sentAt >= 0; }
    bool holds(std::size_t i) const { return holdsAt(i, m_now + 1); }
    std::size_t picked(int camera, const std::string& address) {
        m_changes.push_back(Change{camera, address});
        m_changesOf[camera].push_back(m_changes.size() - 1);
        return m_changes.size() - 1;
    }
    void sent(std::size_t change) { m_changes[change].sentAt = ++m_now; }
    void notSent(std::size_t change) {
        m_changes[change].ended = true;
        ++m_now; // a new moment: what was remembered is stale
    }
    void settled(std::size_t change) {
        Change& c = m_changes[change];
        if (c.sentAt >= 0 && c.settledAt < 0 && holds(change))
            c.settledAt = ++m_now;
    }
    // Whether the success leaves the address held (false: another camera has it since).
    bool applied(std::size_t change, bool listedOther) {
        Change& c = m_changes[change];
        if (c.appliedAt < 0)
            c.appliedAt = ++m_now;
        if (!c.refusalFreed)
            return true;
        c.refusalFreed = false;
        std::set<int> others = holders(c.address);
        others.erase(c.camera);
        if (!others.empty() || listedOther)
            return false;
        c.refusedAt = -1;
        c.settledAt = -1;
        c.sentAt = ++m_now;
        return true;
    }
    // Whether the refusal counts.
    bool refused(std::size_t change) {
        Change& c = m_changes[change];
        if (c.appliedAt >= 0)
            return false;
        if (c.refusedAt < 0) {
            c.refusalFreed = holds(change);
            c.refusedAt = ++m_now;
        }
        return true;
    }
    void restart(int camera, const std::string& address) { m_restarts.push_back({camera, address, ++m_now}); }
    int mark() { return ++m_now; }
    // since: when the observation began; -1: the sighting's own moment.
    void seen(int camera, const std::string& address, int since = -1) {
        const int at = ++m_now;
        m_sightings.push_back({camera, address, at, since >= 0 ? since : at});
        m_sightingsOf[camera].push_back(m_sightings.size() - 1);
    }

private:
    struct Change {
        int camera;
        std::string address;
        int sentAt = -1;
        int refusedAt = -1;
        int appliedAt = -1;
        int settledAt = -1;
        bool ended = false;        // never sent
        bool refusalFreed = false; // a counted refusal ended a hold that a success may take again
    };
    struct Sighting {
        int camera;
        std::string address;
        int at;
        int began;
    };
    struct Restart {
        int camera;
        std::string address;
        int at;
    };
    bool restartHolds(const Restart& r) const {
        for (const Sighting& s : m_sightings) {
            if (s.camera == r.camera && s.began > r.at)
                return false;
        }
        return true;
    }
    // The change's hold as it stood just before moment t (remembered until the history grows).
    bool holdsAt(std::size_t i, int t) const {
        if (m_memoAt != m_now || m_memoSize != m_changes.size()) {
            m_memo.clear();
            m_memoAt = m_now;
            m_memoSize = m_changes.size();
        }
        const auto key = std::make_pair(i, t);
        const auto known = m_memo.find(key);
        if (known != m_memo.end())
            return known->second;
        const bool held = holdsAtUncached(i, t);
        m_memo[key] = held;
        return held;
    }
    bool holdsAtUncached(std::size_t i, int t) const {
        const Change& c = m_changes[i];
        if (c.ended || (c.refusedAt >= 0 && c.refusedAt < t))
            return false;
        if (c.sentAt < 0)
            return true;
        const auto sightings = m_sightingsOf.find(c.camera);
        if (sightings == m_sightingsOf.end())
            return true;
        for (std::size_t k : sightings->second) {
            const Sighting& s = m_sightings[k];
            if (s.at < c.sentAt || s.at >= t)
                continue;
            if (s.address == c.address)
                return false;
            if (c.settledAt >= 0 && s.began > c.settledAt)
                return false;
            for (std::size_t j : m_changesOf.at(c.camera)) {
                const Change& later = m_changes[j];
                if (j != i && later.address == s.address && later.sentAt > c.sentAt && later.sentAt < s.at &&
                    holdsAt(j, s.at))
                    return false;
            }
        }
        return true;
    }
    std::vector<Change> m_changes;
    std::vector<Sighting> m_sightings;
    std::vector<Restart> m_restarts;
    std::map<int, std::vector<std::size_t>> m_changesOf;   // per camera
    std::map<int, std::vector<std::size_t>> m_sightingsOf; // per camera
    int m_now = 0;
    mutable std::map<std::pair<std::size_t, int>, bool> m_memo;
    mutable int m_memoAt = -1;
    mutable std::size_t m_memoSize = 0;
};

// Replays one random sequence of both batches: the IP change picking and sending at once (from a
// start address, or Set IP Start Address's one address), the run picking and sending later (or
// never) after judging the address again (the device list, and a ping when late), answers that
// apply or refuse in either order, requests without a good answer, changes that settle, restarts
// of cameras, searches (each begun at a moment of its own) whose answers list a camera at an
// address and see it there, logins, relogin ends, device threads giving up, each camera's MAC
// spelled a different way each time. Picks go through the batches' candidate search (silent
// addresses, as for restarting cameras). False (with the failing step) when the ledger leaves
// the rule, one address is held for two cameras, or an address the device list shows for
// another camera is handed out or sent.
testing::AssertionResult replay(std::uint64_t seed, int events) {
    std::mt19937_64 random(seed);
    auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::array<std::array<std::string, 3>, 3> spellings = {{
        {"02:00:00:00:00:0A", "02:00:00:00:00:0a", "02-00-00-00-00-0A"},
        {"02:00:00:00:00:0B", "02-00-00-00-00-0b", "02000000000B"},
        {"02:00:00:00:00:AC", "02:00:00:00:00:ac", "02-00-00-00-00-Ac"},
    }};
    AddressLedger ledger;
    RuleModel model;
    std::map<int, std::string> listed;  // the device list: camera -> the address it shows
    std::vector<std::uint64_t> changes; // ledger ids in the model's order
    std::vector<AddressHold> holds;     // the run's, until sent or ended
    std::vector<std::string> batchOf;   // "ip" or "run", per change
    AddressLedger::Stamp searchSince = 0;
    int modelSince = -1;
    auto listedAt = [&](const std::string& address, int except) {
        for (const auto& entry : listed) {
            if (entry.first != except && entry.second == address)
                return entry.first;
        }
        return -1;
    };
    auto cameraOf = [&](const std::string& mac) {
        for (std::size_t k = 0; k < spellings.size(); ++k) {
            if (mackey::key(spellings[k][0]) == mackey::key(mac))
                return static_cast<int>(k);
        }
        return -1;
    };
    // The device list as the send-time check reads it.
    const AddressLedger::Listed deviceList = [&](const std::string& address, const std::string& except) {
        const int other = listedAt(address, cameraOf(except));
        return other >= 0 ? spellings[static_cast<std::size_t>(other)][0] : std::string();
    };
    // Sends change c after the send-time check: late with a ping that answers (1), does not (0)
    // or cannot judge (2).
    auto sendChecked = [&](std::size_t c, const std::string& what, bool late,
                           int answers) -> testing::AssertionResult {
        const int cam = model.camera(c);
        const std::string& address = model.address(c);
        AddressHold::Send expected = AddressHold::Send::Sent;
        const auto own = listed.find(cam);
        if (!model.holds(c) || !model.mayHandOut(address, cam))
            expected = AddressHold::Send::NotHeld;
        else if (listedAt(address, cam) >= 0)
            expected = AddressHold::Send::Listed;
        else if (late && answers != 0 && (own == listed.end() || own->second != address))
            expected = answers == 1 ? AddressHold::Send::Answers : AddressHold::Send::NoVerdict;
        AddressHold::SendCheck check;
        check.listed = deviceList;
        check.ping = [answers](const std::string&) {
            return answers == 1   ? newaddress::Verdict::Used
                   : answers == 2 ? newaddress::Verdict::NoVerdict
                                  : newaddress::Verdict::Free;
        };
        check.nowMs = late ? AddressHold::kLateMs : 0;
        check.ownAddress = own == listed.end() ? std::string() : own->second;
        const AddressHold::Send got = holds[c].send("replay", check);
        if (got != expected)
            return testing::AssertionFailure() << what << ": send verdict " << static_cast<int>(got)
                                               << ", rule " << static_cast<int>(expected);
        if (got != AddressHold::Send::Sent) {
            model.notSent(c);
            return testing::AssertionSuccess();
        }
        model.sent(c);
        const std::set<int> others = model.holders(address);
        if (others.size() > 1 || !others.count(cam))
            return testing::AssertionFailure() << what << ": sent to two cameras";
        if (listedAt(address, cam) >= 0)
            return testing::AssertionFailure() << what << ": sent where the list shows another camera";
        return testing::AssertionSuccess();
    };
    for (int step = 0; step < events; ++step) {
        const int camera = static_cast<int>(pick(spellings.size()));
        const std::string& mac = spellings[static_cast<std::size_t>(camera)][pick(3)];
        const std::string& address = kPool[pick(kPool.size())];
        const std::string at = "step " + std::to_string(step) + ": ";
        std::string what;
        // The changes sent, or those picked, still held and not sent yet.
        auto changesSent = [&](bool sent) {
            std::vector<std::size_t> out;
            for (std::size_t c = 0; c < changes.size(); ++c) {
                if (sent ? model.isSent(c) : !model.isSent(c) && model.holds(c))
                    out.push_back(c);
            }
            return out;
        };
        switch (pick(16)) {
        case 0:
        case 1:
        case 2: {
            // A batch picks from the start address up: passed over when held or listed.
            const std::string batch = pick(2) == 0 ? "ip" : "run";
            std::uint32_t start = 0;
            dottedquad::parse(address, &start);
            AddressProbeQueue candidates(
                start, 0xFFFFFFF0u, 1,
                [&](const std::string& a) { return !ledger.mayHandOut(a) || listedAt(a, -1) >= 0; },
                [](const std::string&) { return newaddress::Verdict::Free; });
            AddressHold hold;
            std::string candidate;
            const AddressHold::Pick found = AddressHold::next(
                ledger, candidates, mac, 1, "replay",
                [&](const std::string& a) {
                    return listedAt(a, -1) >= 0 ? std::string("listed") : std::string();
                },
                [] { return true; }, &hold, &candidate);
            what = batch + " picked " + mac + " from " + address + ": " +
                   (found == AddressHold::Pick::Held ? candidate : "none");
            for (const std::string& a : kPool) {
                if (a < address)
                    continue;
                if (a == candidate && hold)
                    break;
                if (model.mayHandOut(a) && listedAt(a, -1) < 0)
                    return testing::AssertionFailure() << at << what << " passed over " << a;
            }
            if (!hold)
                break;
            if (!model.mayHandOut(candidate) || listedAt(candidate, camera) >= 0)
                return testing::AssertionFailure() << at << what << " handed out";
            const std::size_t c = model.picked(camera, candidate);
            changes.push_back(hold.change());
            holds.push_back(std::move(hold));
            batchOf.push_back(batch);
            // The IP change sends at once; a run's device thread sends now or later.
            if (batch == "ip" || pick(2) == 0) {
                const testing::AssertionResult ok = sendChecked(c, at + what, false, 0);
                if (!ok)
                    return ok;
                if (batch == "ip")
                    holds[c].release(); // its answers come by the camera's MAC
            }
            break;
        }
        case 3: {
            const std::vector<std::size_t> unsent = changesSent(false);
            if (unsent.empty())
                break;
            const std::size_t c = unsent[pick(unsent.size())];
            if (pick(3) == 0) {
                holds[c].notSent();
                model.notSent(c);
                what = "not sent " + std::to_string(c);
            } else {
                const bool late = pick(2) == 0;
                const int answers = static_cast<int>(pick(3));
                what = "run sends " + std::to_string(c) + (late ? " late" : "") + ", ping " +
                       std::to_string(answers);
                const testing::AssertionResult ok = sendChecked(c, at + what, late, answers);
                if (!ok)
                    return ok;
            }
            break;
        }
        case 4:
        case 5: {
            const std::vector<std::size_t> sent = changesSent(true);
            if (sent.empty())
                break;
            const std::size_t c = sent[pick(sent.size())];
            switch (pick(4)) {
            case 0: {
                const bool counts = model.refused(c);
                if (ledger.refused(changes[c]) != counts)
                    return testing::AssertionFailure() << at << "refusal of " << c << " counts " << !counts;
                what = "refused " + batchOf[c] + " " + std::to_string(c);
                break;
            }
            case 1: {
                const bool listedOther = listedAt(model.address(c), model.camera(c)) >= 0;
                const bool kept = model.applied(c, listedOther);
                const AddressLedger::Applied got = ledger.applied(changes[c], deviceList);
                if ((got != AddressLedger::Applied::TakenMeanwhile) != kept)
                    return testing::AssertionFailure()
                           << at << "success of " << c << " taken meanwhile " << kept;
                what = "applied " + std::to_string(c);
                break;
            }
            case 2:
                ledger.settled(changes[c]);
                model.settled(c);
                what = "settled " + std::to_string(c);
                break;
            default:
                ledger.noAnswer(changes[c]);
                what = "no answer " + std::to_string(c);
                break;
            }
            break;
        }
        case 6:
        case 7:
            // A search answer: the device list shows the camera there, and it is seen there.
            listed[camera] = address;
            ledger.seenAt(mac, address, searchSince);
            model.seen(camera, address, searchSince != 0 ? modelSince : -1);
            what = "seen " + mac + " " + address;
            break;
        case 8:
            ledger.seenAt(mac, address); // a login
            model.seen(camera, address);
            what = "logged in " + mac + " " + address;
            break;
        case 9: {
            // Set IP Start Address: the one address for the camera, judged at once.
            AddressHold hold(ledger, mac, address);
            what = "set ip " + mac + " " + address;
            if (static_cast<bool>(hold) != model.mayHandOut(address, camera))
                return testing::AssertionFailure() << at << what << ": taken " << static_cast<bool>(hold);
            if (!hold)
                break;
            const std::size_t c = model.picked(camera, address);
            changes.push_back(hold.change());
            holds.push_back(std::move(hold));
            batchOf.push_back("ip");
            const testing::AssertionResult ok = sendChecked(c, at + what, false, 0);
            if (!ok)
                return ok;
            holds[c].release();
            break;
        }
        case 10: {
            // The program takes the camera off the network where the device list shows it.
            const auto shown = listed.find(camera);
            if (shown == listed.end())
                break; // the engine restarts a camera it has a search record of
            const std::string where = shown->second;
            ledger.restarting(mac, where);
            model.restart(camera, where);
            what = "restart " + mac + " " + where;
            break;
        }
        case 11:
            if (!changes.empty()) {
                const std::size_t c = pick(changes.size());
                ledger.gaveUp(changes[c]);
                what = "gave up " + std::to_string(c);
            }
            break;
        case 12:
            if (!changes.empty()) {
                const bool ok = pick(2) == 0;
                ledger.reloginEnded(changes[pick(changes.size())], ok);
                what = ok ? "relogin ok" : "relogin failed";
            }
            break;
        case 13:
            // A new search starts with an empty list; its answers are sightings from here on.
            listed.clear();
            ledger.searchDone();
            searchSince = ledger.mark();
            modelSince = model.mark();
            what = "search begins";
            break;
        default:
            listed.erase(camera);
            what = "not listed " + mac;
            break;
        }
        for (const std::string& a : kPool) {
            if (ledger.mayHandOut(a) != model.mayHandOut(a))
                return testing::AssertionFailure()
                       << "after step " << step << " (" << what << "): " << a << " may be handed out: ledger "
                       << ledger.mayHandOut(a) << ", rule " << model.mayHandOut(a);
            for (int k = 0; k < static_cast<int>(spellings.size()); ++k) {
                const std::string& spelled = spellings[static_cast<std::size_t>(k)][1];
                if (ledger.mayHandOut(a, spelled) != model.mayHandOut(a, k))
                    return testing::AssertionFailure()
                           << "after step " << step << " (" << what << "): " << a << " may be sent to camera "
                           << k << ": ledger " << ledger.mayHandOut(a, spelled) << ", rule "
                           << model.mayHandOut(a, k);
            }
        }
    }
    return testing::AssertionSuccess();
}

// LEDGER_SEED=N replays the one sequence of seed N.
TEST(AddressLedger, RandomEventSequencesKeepTheRule) {
    if (const char* fixed = std::getenv("LEDGER_SEED")) {
        const std::uint64_t seed = std::strtoull(fixed, nullptr, 10);
        EXPECT_TRUE(replay(seed, 200)) << "LEDGER_SEED=" << seed;
        return;
    }
    const std::uint64_t first = std::random_device()();
    for (std::uint64_t n = 0; n < 120; ++n) {
        const std::uint64_t seed = first + n;
        const testing::AssertionResult result = replay(seed, 200);
        if (!result) {
            ADD_FAILURE() << result.message() << "\nreplay with LEDGER_SEED=" << seed;
            return;
        }
    }
}

} // namespace
