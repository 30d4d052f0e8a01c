/*
 * Checks calendar arithmetic on second counts, with the time zone held at UTC. Each case builds
 * its instants with the fixture's converter and passes them to the shared TimeHelper instance,
 * which is destroyed after each test so that the next one starts with a fresh instance.
 */
#include "Systems/TimeHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Calendar checks run in a fixed zone so the cases mean the same everywhere.
class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the TZ value just set, so that local-time conversions from
        // here on use UTC.
        tzset();
    }
    void TearDown() override { TimeHelper::destroyInstance(); }

    static std::int64_t at(int year, int month, int day, int hour)
    {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so January 2024 goes in as year 124,
        // month 0.
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        return static_cast<std::int64_t>(timegm(&t));
    }
    TimeHelper& time() { return *TimeHelper::getInstance(); }
};

TEST_F(TimeHelperTest, calendarFields)
{
    const std::int64_t t = at(2024, 1, 15, 13); // a Monday
    EXPECT_EQ(time().getYear(t), 2024);
    // Months come back zero-based, although at() takes January as 1.
    EXPECT_EQ(time().getMonth(t), 0);
    EXPECT_EQ(time().getDay(t), 15);
    EXPECT_EQ(time().getHour(t), 13);
    EXPECT_EQ(time().getWeekDay(t), 1);
}

TEST_F(TimeHelperTest, isNextDay)
{
    struct Case {
        std::int64_t a, b;
        bool next;
    };
    const Case cases[] = {
        {at(2024, 3, 4, 23), at(2024, 3, 5, 1), true},  // two hours, next calendar day
        {at(2024, 3, 4, 8), at(2024, 3, 6, 9), false},  // 49 hours
        {at(2024, 3, 4, 1), at(2024, 3, 4, 22), false}, // same day
        {at(2024, 3, 5, 1), at(2024, 3, 4, 23), false}, // b before a
        {at(2024, 12, 31, 20), at(2025, 1, 1, 8), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time().isNextDay(c.a, c.b), c.next) << c.a << " " << c.b;
    }
}

// The last day is left out of the search: Monday to Wednesday contains Tuesday (2) but not
// Wednesday (3), and Monday to Tuesday does not contain Tuesday. A reversed span contains nothing.
TEST_F(TimeHelperTest, includeSomeWeekDay)
{
    const std::int64_t monday = at(2024, 1, 15, 12);
    const std::int64_t tuesday = at(2024, 1, 16, 12);
    const std::int64_t wednesday = at(2024, 1, 17, 12);
    EXPECT_TRUE(time().includeSomeWeekDay(monday, wednesday, 2));
    EXPECT_FALSE(time().includeSomeWeekDay(monday, tuesday, 2));
    EXPECT_FALSE(time().includeSomeWeekDay(monday, wednesday, 3));
    EXPECT_FALSE(time().includeSomeWeekDay(wednesday, monday, 2));
}

} // namespace
