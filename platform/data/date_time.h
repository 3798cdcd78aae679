#pragma once
#include <string>

// Dates are numbers of days since 1899-12-30 with the time of day as the fraction, as the
// database file stores them. Shown as "yyyy-M-d H:mm:ss"; the time is left out at midnight.
// The calendar runs from year 1 to year 9999; a stored number outside it (another program may
// write any number) is no date and shows as the number itself.
std::string formatDateTime(double value);
// A moment of the clock in the same form, "yyyy-M-d H:mm:ss", with its time even at midnight.
std::string formatDateAndTime(int year, int month, int day, int hour, int minute, int second);
bool parseDateTime(const std::string& text, double& value);
double encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// False, with the parts left alone, for a number outside the calendar.
bool decodeDateTime(double value, int& year, int& month, int& day, int& hour, int& minute, int& second);
