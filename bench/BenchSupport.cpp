/*
 * Supplies the clocks, statistics and machine facts that the benchmarks report. Timings taken with
 * threadCpuMicros collect in a FrameTimes, which works out its figures from the raw samples on
 * request. Hardware counts come from a perf event group whose leader switches both counters, and
 * memory and processor facts are read from /proc, the allocator and the scheduler. Where a reading
 * cannot be had, the code gives a fallback such as 0 or "unknown".
 */
#include "bench/BenchSupport.h"

#include <linux/perf_event.h>
#include <malloc.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace bench {

// Only the difference of two readings on the same thread means anything. 2 s and 500,000 ns give
// 2,000,500 us.
double threadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void FrameTimes::append(const FrameTimes& other)
{
    _cpu.insert(_cpu.end(), other._cpu.begin(), other._cpu.end());
    _wall.insert(_wall.end(), other._wall.begin(), other._wall.end());
}

// Takes the sample of nearest rank, without interpolation, from a sorted copy, so the frames stay
// in recorded order. With 4 samples the median has rank 1.5, which rounds to index 2, the upper
// middle one; with 100 samples p99 has rank 98.01 and gives index 98, the second largest. p must
// lie in 0 to 100, or the index leaves the vector.
double FrameTimes::percentile(double p, Clock clock) const
{
    const std::vector<double>& times = of(clock);
    if (times.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double rank = p / 100.0 * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(rank + 0.5)];
}

double FrameTimes::mean(Clock clock) const
{
    const std::vector<double>& times = of(clock);
    return times.empty() ? 0.0 : std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
}

std::string FrameTimes::line(const std::string& name) const
{
    char text[256];
    // snprintf cuts the text at 255 characters, so a long name costs the end of the line. The last
    // two figures are shares of 16,666.7 us: a median of 2,500 us prints as 15.0%.
    std::snprintf(text, sizeof text,
                  "%-34s frames %6zu  cpu median %8.1f us p99 %8.1f us  wall median %8.1f us p99 %8.1f us  "
                  "budget %5.1f%% / %5.1f%%",
                  name.c_str(), count(), median(), percentile(99.0), median(Clock::Wall),
                  percentile(99.0, Clock::Wall), 100.0 * budgetShare(median()), 100.0 * budgetShare(percentile(99.0)));
    return text;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0.0;
    double five = 0.0;
    double fifteen = 0.0;
    if (!(in >> one >> five >> fifteen)) {
        return "load average unknown";
    }
    char text[96];
    std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f", one, five, fifteen);
    return text;
}

namespace {

int openCounter(std::uint64_t config, int group)
{
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof attr;
    attr.config = config;
    // Only the leader starts disabled. The member is enabled from the outset but counts only while
    // its leader does, so switching the leader governs both.
    attr.disabled = group < 0 ? 1 : 0;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread on whichever processor it runs.
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, group, 0));
}

std::uint64_t readCounter(int fd)
{
    std::uint64_t value = 0;
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value) ? value : 0;
}

} // namespace

HardwareCounters::HardwareCounters()
{
    _instructions = openCounter(PERF_COUNT_HW_INSTRUCTIONS, -1);
    if (_instructions < 0) {
        _why = std::string("no hardware counters (perf_event_open: ") + std::strerror(errno) + ")";
        return;
    }
    _cycles = openCounter(PERF_COUNT_HW_CPU_CYCLES, _instructions);
    if (_cycles < 0) {
        _why = std::string("no cycle counter (perf_event_open: ") + std::strerror(errno) + ")";
        // Both counters or none: resetting the descriptor makes available() false and keeps the
        // destructor from closing it a second time. The reason is stored first, as close() may
        // change errno.
        close(_instructions);
        _instructions = -1;
    }
}

HardwareCounters::~HardwareCounters()
{
    for (const int fd : {_cycles, _instructions}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void HardwareCounters::start()
{
    if (available()) {
        // Each start zeroes the group, while stop() adds to the totals, so several start and stop
        // pairs accumulate.
        ioctl(_instructions, PERF_EVENT_IOC_RESET, PERF_IOC_FLAG_GROUP);
        ioctl(_instructions, PERF_EVENT_IOC_ENABLE, PERF_IOC_FLAG_GROUP);
    }
}

void HardwareCounters::stop()
{
    if (available()) {
        // Counting ends before the reads, so both values cover the same span and leave the reads
        // out.
        ioctl(_instructions, PERF_EVENT_IOC_DISABLE, PERF_IOC_FLAG_GROUP);
        _instructionCount += readCounter(_instructions);
        _cycleCount += readCounter(_cycles);
    }
}

namespace {

// The colon in the prefix makes the key match whole, and strtoull skips the blanks after it and
// stops before "kB". A missing key gives 0.
std::uint64_t statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::strtoull(line.c_str() + prefix.size(), nullptr, 10);
        }
    }
    return 0;
}

} // namespace

std::uint64_t residentKb() { return statusKb("VmRSS"); }
std::uint64_t peakResidentKb() { return statusKb("VmHWM"); }

std::uint64_t heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks the allocator maps directly are counted apart from those in its arenas, so both
    // figures are needed.
    return info.uordblks + info.hblkhd;
}

std::string cpuModel()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown";
}

unsigned processorCount()
{
    // What nproc says: the processors this process may run on.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    // The affinity call fails if the kernel's mask is larger than cpu_set_t; the count of online
    // processors then stands in, and never less than 1.
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1u;
}

TempDir::TempDir(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place. On failure _path stays empty, which
    // tells the destructor there is nothing to remove.
    if (mkdtemp(pattern.data()) != nullptr) {
        _path = pattern;
    }
}

TempDir::~TempDir()
{
    if (!_path.empty()) {
        std::error_code ignored;
        // The error_code overload reports file errors without throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(_path, ignored);
    }
}

} // namespace bench
