// How late the machine runs a thread that is ready, measured beside the code under test.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A sleeper thread that sleeps in slices of a millisecond and records each oversleep: the time the
// machine kept a thread that was ready to run from running (with the timer slack every thread of
// the process has). A time bound missed by no more than
// the machine's lateness over the same interval is the machine's miss, not the code's.
class MachineLateness {
public:
    MachineLateness();
    ~MachineLateness();
    MachineLateness(const MachineLateness&) = delete;
    MachineLateness& operator=(const MachineLateness&) = delete;

    // Of [fromNs, toNs], the time the sleeper was overdue (its oversleeps, clipped to the interval).
    std::uint64_t lateNs(std::uint64_t fromNs, std::uint64_t toNs) const;

    // The one rule for a time bound: a wait of [fromNs, toNs] that took spentNs of the code's own
    // time misses boundNs only by more than the machine's lateness meanwhile. A miss within that
    // lateness is not one; it is counted (excused).
    bool missed(std::uint64_t fromNs, std::uint64_t toNs, std::uint64_t spentNs, std::uint64_t boundNs);
    int excused() const { return m_excused; }

private:
    void run();

    struct Slice {
        std::uint64_t dueNs, wokeNs; // when the sleep should have ended, and when it did
    };
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock; // guards m_slices
    std::vector<Slice> m_slices;
    int m_excused = 0;
    std::thread m_thread;
};
