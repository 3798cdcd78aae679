#pragma once
#include <QByteArray>
#include <QtEndian>

#include <cmath>

// A mono 440 Hz tone of the given length as the bytes of a 16-bit WAV file: a song short enough
// to end within a test.
inline QByteArray toneWav(double seconds)
{
    const int rate = 22050;
    QByteArray data;
    for (int i = 0; i < int(rate * seconds); ++i) {
        const qint16 value = qToLittleEndian(static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / rate)));
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 4);
    };
    auto le16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 2);
    };
    const auto size = static_cast<quint32>(data.size());
    return "RIFF" + le32(36 + size) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate * 2) +
           le16(2) + le16(16) + "data" + le32(size) + data;
}
