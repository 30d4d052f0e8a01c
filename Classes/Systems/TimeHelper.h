#pragma once

#include <cstdint>
#include <ctime>

// Time stamps and calendar-day comparisons in local time.
class TimeHelper {
public:
    static TimeHelper* getInstance();
    static void destroyInstance();

    // Now, in seconds since the epoch with microseconds as the fraction.
    double getTimeStamp() const;
    // Now, in whole seconds.
    int getSystemTime() const;

    // Local calendar breakdown of t; a negative t means now.
    std::tm getTimeStruct(std::int64_t t) const;
    int getYear(std::int64_t t) const;
    // 0 = January.
    int getMonth(std::int64_t t) const;
    int getDay(std::int64_t t) const;
    int getHour(std::int64_t t) const;
    // 0 = Sunday.
    int getWeekDay(std::int64_t t) const;

    bool isSameDay(std::int64_t a, std::int64_t b) const;
    // b after a and on another calendar day.
    bool isLaterDay(std::int64_t a, std::int64_t b) const;
    // A later day less than 48 hours on.
    bool isNextDay(std::int64_t a, std::int64_t b) const;
    // Some whole day strictly between a's day and b's day is the given weekday.
    bool includeSomeWeekDay(std::int64_t a, std::int64_t b, int weekDay) const;

private:
    TimeHelper() = default;
};
