#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// What one timed call took, in microseconds: on the wall clock, and in this thread's own
// CPU time, which a shared machine's other work does not stretch (only preemption's cache
// misses remain in it).
struct Timing {
    double wall = 0.0;
    double cpu = 0.0;
};

double threadCpuMicros();

// Times one call.
template <typename Fn>
Timing timeCall(Fn&& fn)
{
    const double cpuStart = threadCpuMicros();
    const auto start = std::chrono::steady_clock::now();
    fn();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::micro>(end - start).count(), threadCpuMicros() - cpuStart};
}

enum class Clock { Cpu,
                   Wall };

// Per-frame times of one measured run. The figures are CPU time unless asked for the wall.
class FrameTimes {
public:
    void add(const Timing& t)
    {
        _cpu.push_back(t.cpu);
        _wall.push_back(t.wall);
    }
    void append(const FrameTimes& other);
    std::size_t count() const { return _cpu.size(); }
    double median(Clock clock = Clock::Cpu) const { return percentile(50.0, clock); }
    double percentile(double p, Clock clock = Clock::Cpu) const;
    double mean(Clock clock = Clock::Cpu) const;
    // Share of the 60 Hz frame budget taken.
    static double budgetShare(double micros) { return micros / kBudgetMicros; }
    // Median and p99 in CPU time, then on the wall, and the CPU budget shares.
    std::string line(const std::string& name) const;

    static constexpr double kBudgetMicros = 1e6 / 60.0;

private:
    const std::vector<double>& of(Clock clock) const { return clock == Clock::Cpu ? _cpu : _wall; }

    std::vector<double> _cpu;
    std::vector<double> _wall;
};

// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
std::string loadAverage();

// Instructions and cycles this thread ran between start() and stop(), from the processor's
// counters. Many virtual machines have none: then available() is false and why() says so.
class HardwareCounters {
public:
    HardwareCounters();
    ~HardwareCounters();
    HardwareCounters(const HardwareCounters&) = delete;
    HardwareCounters& operator=(const HardwareCounters&) = delete;

    bool available() const { return _instructions >= 0; }
    const std::string& why() const { return _why; }
    void start();
    void stop();
    std::uint64_t instructions() const { return _instructionCount; }
    std::uint64_t cycles() const { return _cycleCount; }

private:
    int _instructions = -1;
    int _cycles = -1;
    std::uint64_t _instructionCount = 0;
    std::uint64_t _cycleCount = 0;
    std::string _why;
};

// From /proc/self/status, in kB: the resident set now and its peak so far.
std::uint64_t residentKb();
std::uint64_t peakResidentKb();
// Bytes the allocator has handed out and not taken back.
std::uint64_t heapInUseBytes();

std::string cpuModel();
unsigned processorCount();

// A fresh folder under the temporary directory, removed by its destructor.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace bench
