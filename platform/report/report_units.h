#pragma once
#include <QRectF>

// The report kit measures in millimetres. Report layouts are drawn on a screen of 96 dots per
// inch, so their places and sizes come in those pixels and are converted here.
constexpr double kLayoutDotsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;

constexpr double mmFromLayoutPixels(double pixels)
{
    return pixels * kMillimetresPerInch / kLayoutDotsPerInch;
}

inline QRectF mmRectFromLayoutPixels(double left, double top, double width, double height)
{
    return {mmFromLayoutPixels(left), mmFromLayoutPixels(top), mmFromLayoutPixels(width), mmFromLayoutPixels(height)};
}

// Frame lines, of the page and of items, are one pixel of that screen wide.
constexpr double kFrameLineMm = mmFromLayoutPixels(1);
