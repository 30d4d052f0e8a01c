/*
 * Answers calendar questions about time stamps in seconds, using the device's local time zone. The
 * day comparisons and the field getters all go through getTimeStruct, so they share its rule for
 * negative input. The object holds no data that these methods use; it is made on first use.
 */
#include "Systems/TimeHelper.h"

#include <chrono>

namespace {

TimeHelper* s_instance = nullptr;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kTwoDays = 172800;

} // namespace

TimeHelper* TimeHelper::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new TimeHelper();
    }
    return s_instance;
}

void TimeHelper::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

double TimeHelper::getTimeStamp() const
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Counted in microseconds first, so the seconds returned keep their fraction.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<double>(micros) / 1e6;
}

int TimeHelper::getSystemTime() const { return static_cast<int>(std::time(nullptr)); }

std::tm TimeHelper::getTimeStruct(std::int64_t t) const
{
    // A negative stamp stands for the present moment, so isSameDay(t, -1) compares `t` with today.
    const std::time_t when = t < 0 ? std::time(nullptr) : static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&when, &out);
    return out;
}

int TimeHelper::getYear(std::int64_t t) const { return getTimeStruct(t).tm_year + 1900; }

// Counts from 0, so January is 0, while getYear returns the full year.
int TimeHelper::getMonth(std::int64_t t) const { return getTimeStruct(t).tm_mon; }

int TimeHelper::getDay(std::int64_t t) const { return getTimeStruct(t).tm_mday; }

int TimeHelper::getHour(std::int64_t t) const { return getTimeStruct(t).tm_hour; }

int TimeHelper::getWeekDay(std::int64_t t) const { return getTimeStruct(t).tm_wday; }

bool TimeHelper::isSameDay(std::int64_t a, std::int64_t b) const
{
    const std::tm x = getTimeStruct(a);
    const std::tm y = getTimeStruct(b);
    // Year and month are needed too, as the same day number comes back each month.
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

bool TimeHelper::isLaterDay(std::int64_t a, std::int64_t b) const { return b > a && !isSameDay(a, b); }

bool TimeHelper::isNextDay(std::int64_t a, std::int64_t b) const
{
    if (!isLaterDay(a, b)) {
        return false;
    }
    // The difference is taken on the low 32 bits, as the stored time stamps are 32-bit.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t d = low < 0 ? -static_cast<std::int64_t>(low) : low;
    return d < kTwoDays;
}

bool TimeHelper::includeSomeWeekDay(std::int64_t a, std::int64_t b, int weekDay) const
{
    if (b <= a) {
        return false;
    }
    // Looks only at the days between the two ends. From Monday noon to Thursday noon it tests
    // Tuesday and Wednesday, then stops on Thursday without testing it.
    for (std::int64_t t = a + kDay;; t += kDay) {
        if (isSameDay(t, b) || isLaterDay(b, t)) {
            return false;
        }
        if (getWeekDay(t) == weekDay) {
            return true;
        }
    }
}
