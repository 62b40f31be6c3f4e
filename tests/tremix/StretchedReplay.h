// A schedule replayed at a larger time scale, in a child process of the test program: every time of
// the schedule and every wait of the library stretched (TREMIX_STRETCH), while the machine's
// lateness stays what it is. A bound missed at the usual scale and kept at the larger one was the
// machine's; a slip of the library grows with its waits and is missed again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace schedule {

class StretchedReplay {
public:
    // Large enough that what a fully loaded machine adds to a call is small beside the bounds: up to
    // several hundred ms where a thread yields or spins (each turn can cost it a whole time slice,
    // which a sleeper, woken first, does not show).
    static constexpr int kStretch = 16;
    static constexpr int kAttempts = 3;

    // Whether the faults of seed's schedule are cleared by a replay at kStretch times the time
    // scale (one of kAttempts). Only missed bounds are replayed, and not within a replay; a wrong
    // answer always counts. When every replay fails too, what the last reported is added to faults.
    bool clears(std::uint64_t seed, std::vector<std::string>* faults);
    // The schedules replayed.
    int count() const { return m_count; }

private:
    // Runs the current test for seed alone, stretched, within a limit: whether it passed.
    static bool replay(std::uint64_t seed, std::vector<std::string>* faults);

    int m_count = 0;
};

} // namespace schedule
