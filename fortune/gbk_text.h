#pragma once
#include <QByteArray>
#include <QString>

namespace augurel {

// The game's data file holds text in GBK (code page 936); the program works in Unicode.
// Both directions go through iconv.

// The text of GBK bytes. A byte that does not start a valid GBK character (a stray byte, or
// the first half of a character cut off at the end) shows as U+FFFD.
QString fromGbk(const QByteArray& bytes);

// The number of bytes text takes in GBK: 1 for ASCII, 2 for a double-byte character. A
// character that GBK cannot encode counts 2, as the double-byte stand-in it would be given.
int gbkByteCount(const QString& text);

} // namespace augurel
