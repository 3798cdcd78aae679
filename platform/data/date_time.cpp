/*
 * Converts between calendar dates with times and the day numbers the database stores, and formats
 * and parses them as text. The two helpers in the anonymous namespace count days from 1970-01-01;
 * encodeDateTime and decodeDateTime shift that count by the distance to 1899-12-30 and carry the
 * time of day as the fraction. formatDateTime falls back to the bare number when decoding refuses
 * it. parseDateTime encodes what it read and then decodes it again, so a date that does not exist
 * is caught by comparing the two.
 */
#include "platform/data/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end.
    y -= m <= 2;
    // Floor division for negative years, so each 400-year era starts on a multiple of 400.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year: March 1 gives 0, and January 1 gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked for 1970-1-1: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097 +
    // 135080 = 719468, so the result is 0.
    return era * 146097 + (long long)doe - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Year of the era, correcting for the leap days that 4-, 100- and 400-year cycles add.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // March-based months 11 and 12 are January and February of the next calendar year.
    year = int(y + (month <= 2));
}

const long long kEpochOffset = 25569; // days from 1899-12-30 to 1970-01-01
const double kFirstDay = -693593;     // 0001-01-01
const double kPastLastDay = 2958466;  // 10000-01-01

} // namespace

double encodeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // Example: 1970-1-1 gives 0 + 25569 = 25569.
    const double days = double(daysFromCivil(year, unsigned(month), unsigned(day)) + kEpochOffset);
    // The time of day as a fraction of a day, so 12:00:00 adds 0.5.
    return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

bool decodeDateTime(double value, int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    // Checked before any conversion: casting a number beyond long long is undefined.
    if (!(value >= kFirstDay && value < kPastLastDay))
        return false;
    long long days = (long long)std::floor(value);
    // Rounded to the nearest second, so a fraction just below 1 can give 86400.
    long long secs = std::llround((value - double(days)) * 86400.0);
    // That rounding carries into the next day: 25569.9999999 reads as 1970-1-2 0:00:00.
    if (secs >= 86400) {
        ++days;
        secs -= 86400;
    }
    civilFromDays(days - kEpochOffset, year, month, day);
    hour = int(secs / 3600);
    minute = int(secs / 60 % 60);
    second = int(secs % 60);
    return true;
}

std::string formatDateTime(double value)
{
    int y, mo, d, h, mi, s;
    char buf[64];
    if (!decodeDateTime(value, y, mo, d, h, mi, s)) {
        const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        return std::string(buf, end);
    }
    std::string text = formatDateAndTime(y, mo, d, h, mi, s);
    // At midnight the text ends before the space that separates the date from the time.
    if (h == 0 && mi == 0 && s == 0)
        text.erase(text.find(' '));
    return text;
}

std::string formatDateAndTime(int year, int month, int day, int hour, int minute, int second)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool parseDateTime(const std::string& text, double& value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0;
    // The number of fields sscanf matched: 5 is a date alone, 7 adds hours and minutes, and 8 adds
    // seconds. A value of 6 is an hour without minutes, so it fails.
    int n = std::sscanf(text.c_str(), "%d%c%d%c%d %d:%d:%d", &y, &sep1, &mo, &sep2, &d, &h, &mi, &s);
    if (n != 5 && n != 7 && n != 8)
        return false;
    // %c accepts any character, so both separators must be the same '-' or '/'. For example,
    // "2005-2/3" is refused.
    if (sep1 != sep2 || (sep1 != '-' && sep1 != '/'))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    value = encodeDateTime(y, mo, d, h, mi, s);
    int cy, cm, cd, ch, cmi, cs;
    // Refuses 2005-2-30 and years outside the calendar.
    return decodeDateTime(value, cy, cm, cd, ch, cmi, cs) && cy == y && cm == mo && cd == d;
}
