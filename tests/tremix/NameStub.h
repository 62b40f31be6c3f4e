// Names the library looks up through its lookup hook instead of the system's resolver: a name with
// two addresses, one re-pointed between reconnects, one whose lookup stalls (and then answers, or
// finds nothing, as when no name server answers). Process-wide, since a lookup the library gave up
// may still run after the test that started it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class NameStub {
public:
    // name resolves to addresses (numeric, in order), after a stall of stallNs.
    static void set(const std::string& name, std::vector<std::string> addresses, std::uint64_t stallNs = 0) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.lock);
        s.names[name] = {std::move(addresses), stallNs};
    }
    // Lookups of host so far, set or not.
    static int asked(const std::string& host) {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.lock);
        return s.asked[host];
    }
    // The lookup hook: names not set are left to the system.
    static bool resolve(const char* host, std::vector<std::string>* addresses, void*) {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.lock);
        ++s.asked[host];
        const auto it = s.names.find(host);
        if (it == s.names.end())
            return false;
        const Entry entry = it->second;
        if (entry.stallNs)
            s.never.wait_for(lock, std::chrono::nanoseconds(entry.stallNs));
        *addresses = entry.addresses;
        return true;
    }

private:
    struct Entry {
        std::vector<std::string> addresses;
        std::uint64_t stallNs = 0;
    };
    struct State {
        std::mutex lock;
        std::condition_variable never; // a stall's clock, never notified
        std::map<std::string, Entry> names;
        std::map<std::string, int> asked;
    };
    static State& state() {
        static State* s = new State; // outlives every lookup
        return *s;
    }
};
