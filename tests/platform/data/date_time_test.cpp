#include "platform/data/date_time.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateTime, NumbersOutsideTheCalendarShowAsThemselvesAndTextOutsideItIsNoDate)
{
    const std::pair<double, const char*> shown[] = {
        {EncodeDateTime(1, 1, 1), "1-1-1"},
        {EncodeDateTime(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {EncodeDateTime(1, 1, 1) - 0.5, "-693593.5"},
        {EncodeDateTime(10000, 1, 1), "2958466"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [value, text] : shown)
        EXPECT_EQ(FormatDateTime(value), text);

    int y = 7, mo = 7, d = 7, h = 7, mi = 7, s = 7;
    EXPECT_FALSE(DecodeDateTime(1e300, y, mo, d, h, mi, s));
    EXPECT_EQ(y + mo + d + h + mi + s, 42); // left alone

    double value = 0;
    EXPECT_TRUE(ParseDateTime("9999-12-31", value));
    EXPECT_FALSE(ParseDateTime("10000-1-1", value));
    EXPECT_FALSE(ParseDateTime("2147483647-1-1", value));
    EXPECT_FALSE(ParseDateTime("0-1-1", value));
}
