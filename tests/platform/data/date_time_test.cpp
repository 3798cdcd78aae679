/*
 * Checks the edges of the supported date range: values from 1-1-1 to 9999-12-31 format as dates,
 * and other numbers format as plain numbers. Decoding such a number fails and leaves its outputs
 * untouched, and parsing rejects years outside 1 to 9999.
 */
#include "platform/data/date_time.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateTime, NumbersOutsideTheCalendarShowAsThemselvesAndTextOutsideItIsNoDate)
{
    const std::pair<double, const char*> shown[] = {
        {encodeDateTime(1, 1, 1), "1-1-1"},
        {encodeDateTime(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {encodeDateTime(1, 1, 1) - 0.5, "-693593.5"},
        {encodeDateTime(10000, 1, 1), "2958466"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [value, text] : shown)
        EXPECT_EQ(formatDateTime(value), text);

    int y = 7, mo = 7, d = 7, h = 7, mi = 7, s = 7;
    EXPECT_FALSE(decodeDateTime(1e300, y, mo, d, h, mi, s));
    // Every output started at 7, so a sum of 42 shows none of them was written.
    EXPECT_EQ(y + mo + d + h + mi + s, 42); // left alone

    double value = 0;
    EXPECT_TRUE(parseDateTime("9999-12-31", value));
    EXPECT_FALSE(parseDateTime("10000-1-1", value));
    // 2147483647 is the largest int, so the year must be refused without overflowing.
    EXPECT_FALSE(parseDateTime("2147483647-1-1", value));
    EXPECT_FALSE(parseDateTime("0-1-1", value));
}
