#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace augurel {

// The game's data file, in the working directory.
inline constexpr char dataFileName[] = "lib.dat";

// One record of the data file: 36 bytes, two length-prefixed strings back to back. The file is
// a plain sequence of them, without header or count; the bytes past a length carry no meaning.
struct FortuneRecord {
    std::uint8_t codeLength;    // 0 to 4 for the codes a draw can produce
    char codeBytes[4];          // one byte a character
    std::uint8_t fortuneLength; // above 30 counts as 30
    char fortuneBytes[30];      // GBK text

    // Equal when the record's code has exactly code's length and bytes.
    bool hasCode(const QByteArray& code) const;
    QByteArray code() const;    // the characters that count (at most 4)
    QByteArray fortune() const; // the text bytes that count (at most 30)
};
static_assert(sizeof(FortuneRecord) == 36, "a record is 36 bytes, no gap");

// What a caller does for each record that matches.
using MatchSteps = std::function<void(const FortuneRecord&)>;

// Reads lib.dat from its start and runs onMatch for every whole record whose code equals
// code, in file order. code is read again at every comparison, so steps that change the
// caller's variable (given by reference) decide what the records after it match. The file is
// opened anew for every look-up and closed before it returns; a failure throws
// Error(..., "EInOutError") and stops the look-up there.
void lookUpFortune(const QByteArray& code, const MatchSteps& onMatch);

// "你抽的是:" + code + "------->" + the fortune text, decoded from GBK.
QString matchMessage(const FortuneRecord& record);

// The match message in an information box with OK; returns when the player has closed it.
void showMatchMessage(const FortuneRecord& record);

// The start-up check: true when lib.dat is a file in the working directory. Otherwise the
// player is told in an error box, and false means the program is to end without a window.
bool checkDataFile();

} // namespace augurel
