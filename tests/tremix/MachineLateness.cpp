#include "MachineLateness.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr std::uint64_t kSliceNs = 1'000'000;

std::uint64_t now() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

MachineLateness::MachineLateness() : m_thread([this] { run(); }) {}

MachineLateness::~MachineLateness() {
    m_stop.store(true);
    m_thread.join();
}

void MachineLateness::run() {
    while (!m_stop.load()) {
        const std::uint64_t due = now() + kSliceNs;
        std::this_thread::sleep_for(std::chrono::nanoseconds(kSliceNs));
        const std::uint64_t woke = now();
        std::lock_guard<std::mutex> lock(m_lock);
        m_slices.push_back({due, std::max(due, woke)});
    }
}

std::uint64_t MachineLateness::lateNs(std::uint64_t fromNs, std::uint64_t toNs) const {
    std::lock_guard<std::mutex> lock(m_lock);
    // The slices are in order of waking; the first that may overlap is the first to wake after fromNs.
    auto it = std::upper_bound(m_slices.begin(), m_slices.end(), fromNs,
                               [](std::uint64_t at, const Slice& s) { return at < s.wokeNs; });
    std::uint64_t late = 0;
    for (; it != m_slices.end() && it->dueNs < toNs; ++it)
        late += std::min(it->wokeNs, toNs) - std::max(it->dueNs, fromNs);
    return late;
}

bool MachineLateness::missed(std::uint64_t fromNs, std::uint64_t toNs, std::uint64_t spentNs,
                             std::uint64_t boundNs) {
    if (spentNs <= boundNs)
        return false;
    if (spentNs - boundNs > lateNs(fromNs, toNs))
        return true;
    ++m_excused;
    return false;
}
