#pragma once
#include <string>

// Dates are numbers of days since 1899-12-30 with the time of day as the fraction, as the
// database file stores them. Shown as "yyyy-M-d H:mm:ss"; the time is left out at midnight.
std::string FormatDateTime(double value);
bool ParseDateTime(const std::string& text, double& value);
double EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
void DecodeDateTime(double value, int& year, int& month, int& day, int& hour, int& minute, int& second);
