#pragma once
// Small pictures made at run time for the picture layer's tests.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Colour distance allowing for JPEG's loss: every channel within tolerance.
inline bool near(QColor actual, QColor expected, int tolerance = 16)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A picture with four flat quadrants: red, green / blue, white (easy to check after JPEG).
QImage quadrantPicture(int width, int height);

// JPEG bytes of a picture: through Qt's "jpg" writer when the plugin is present, otherwise
// through libjpeg's compressor.
QByteArray jpegOf(const QImage& picture, int quality = 95);

// libjpeg's compressor, for what Qt's writer cannot make (CMYK, YCCK, no Adobe marker,
// progressive). pixels: rows of width * components bytes. Fails the test on a libjpeg error.
struct JpegSpec {
    int width = 0;
    int height = 0;
    int components = 3;
    int inColorSpace = 0;   // J_COLOR_SPACE of the pixels
    int fileColorSpace = 0; // J_COLOR_SPACE stored in the file
    bool adobeMarker = true;
    bool progressive = false;
    int quality = 95;
};
QByteArray compressWithLibjpeg(const JpegSpec& spec, const std::vector<unsigned char>& pixels);

// Offset of the height field of the first frame header (SOFn) of JPEG bytes, or -1.
qsizetype jpegFrameSizeOffset(const QByteArray& jpeg);

// The 8-byte photo header: count, type, size (little-endian).
QByteArray photoHeader(quint16 count, quint16 type, quint32 size);

// A bitmap file made by hand: file header, information header (Windows 40 bytes, or the
// old 12-byte core header), colour table and pixel bytes as given.
struct BitmapSpec {
    int infoSize = 40;
    int width = 0;
    int height = 0;
    int bits = 24;
    int compression = 0;
    std::vector<QRgb> palette;  // written as BGR0 (BGR for the core header)
    std::vector<quint32> masks; // bit-field masks after the information header
    QByteArray pixels;
};
QByteArray handMadeBitmap(const BitmapSpec& spec);

// Everything written to stderr while fn runs.
template <typename Fn> QByteArray stderrOf(Fn&& fn);
QByteArray finishStderrCapture(int savedFd, std::FILE* file);
int startStderrCapture(std::FILE** file);

template <typename Fn> QByteArray stderrOf(Fn&& fn)
{
    std::FILE* file = nullptr;
    const int saved = startStderrCapture(&file);
    try {
        fn();
    } catch (...) {
        finishStderrCapture(saved, file);
        throw;
    }
    return finishStderrCapture(saved, file);
}
