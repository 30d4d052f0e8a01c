/*
 * Turns collected frame times into percentiles and report lines, reads this process's memory and
 * processor figures from Linux and glibc, and manages a scratch folder. Readings that cannot be
 * had come back as 0, "unknown" or 1 instead of as errors, so callers must treat those values as
 * no answer.
 */
#include "bench/BenchSupport.h"

#include <malloc.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace bench {

// Nearest rank, without interpolation; p must lie in 0 to 100. Ten samples at p 99 give rank 8.91,
// index 9, the largest; four at p 50 give 1.5, index 2, the upper middle one. Sorting a copy keeps
// the samples in recorded order.
double FrameTimes::percentile(double p) const
{
    if (_micros.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = _micros;
    std::sort(sorted.begin(), sorted.end());
    const double rank = p / 100.0 * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(rank + 0.5)];
}

double FrameTimes::mean() const
{
    return _micros.empty() ? 0.0 : std::accumulate(_micros.begin(), _micros.end(), 0.0) / static_cast<double>(_micros.size());
}

std::string FrameTimes::line(const std::string& name) const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-34s frames %6zu  median %8.1f us  p99 %8.1f us  %8.0f fps  budget %5.1f%% / %5.1f%%", name.c_str(),
                  count(), median(), percentile(99.0), fps(), 100.0 * budgetShare(median()),
                  100.0 * budgetShare(percentile(99.0)));
    return text;
}

namespace {

std::uint64_t statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        // The colon in the prefix stops a key from matching a longer one; strtoull then skips the
        // blanks and stops before "kB".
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
    // Blocks served by mmap are counted apart from the arenas, hence the sum.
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
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1u;
}

TempDir::TempDir(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the final name into pattern; on failure _path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        _path = pattern;
    }
}

TempDir::~TempDir()
{
    if (!_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

} // namespace bench
