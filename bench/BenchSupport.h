#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Per-frame times of one measured run, in microseconds.
class FrameTimes {
public:
    void add(double micros) { _micros.push_back(micros); }
    void append(const FrameTimes& other) { _micros.insert(_micros.end(), other._micros.begin(), other._micros.end()); }
    std::size_t count() const { return _micros.size(); }
    double median() const { return percentile(50.0); }
    double percentile(double p) const;
    double mean() const;
    // Frames per second at the median cost.
    double fps() const { return median() > 0.0 ? 1e6 / median() : 0.0; }
    // Share of the 60 Hz frame budget taken at the median and at the 99th percentile.
    static double budgetShare(double micros) { return micros / kBudgetMicros; }
    std::string line(const std::string& name) const;

    static constexpr double kBudgetMicros = 1e6 / 60.0;

private:
    std::vector<double> _micros;
};

// Times one call in microseconds.
template <typename Fn>
double timeMicros(Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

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
