// Photos stored as BMP bitmaps: writing a picture as .bmp file bytes, and reading a stored
// photo value (with or without the 8-byte header) back to a picture.

#include "platform/image/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace {

constexpr qsizetype kPhotoHeaderSize = 8;
constexpr qsizetype kFileHeaderSize = 14;

quint16 u16At(const uchar* p, qsizetype at)
{
    return qFromLittleEndian<quint16>(p + at);
}
quint32 u32At(const uchar* p, qsizetype at)
{
    return qFromLittleEndian<quint32>(p + at);
}

// Whether a run-length encoded pixel stream is complete: it reaches its end-of-bitmap code, or
// as many end-of-line codes as the picture has rows, inside the bytes given. Qt stops quietly
// at the end of the data and keeps what it read, so a truncated stream is refused here.
bool rleStreamComplete(const uchar* data, qint64 size, qint64 height, bool fourBit)
{
    qint64 at = 0;
    qint64 row = 0;
    while (row < height) {
        if (at + 2 > size)
            return false;
        const uchar count = data[at];
        const uchar code = data[at + 1];
        at += 2;
        if (count != 0)
            continue;    // a run: count pixels of one value
        if (code == 0) { // end of line
            ++row;
        } else if (code == 1) { // end of bitmap
            return true;
        } else if (code == 2) { // delta: move right and down
            if (at + 2 > size)
                return false;
            row = std::min(row + data[at + 1], height - 1);
            at += 2;
        } else { // absolute mode: code pixels follow, padded to a 16-bit boundary
            qint64 bytes = fourBit ? (code + 1) / 2 : code;
            at += (bytes + 1) & ~qint64(1);
            if (at > size)
                return false;
        }
    }
    return true;
}

// Whether the bitmap's headers and pixel data are all inside the bytes, read the way Qt's
// BMP reader reads them. Qt accepts a bitmap whose pixel rows stop early and leaves the
// missing rows unset, which would show garbage; such a value is refused instead. Headers Qt
// rejects anyway may pass here, Qt then refuses them.
bool bitmapComplete(const uchar* p, qsizetype size)
{
    if (size < kFileHeaderSize + 12 || p[0] != 'B' || p[1] != 'M')
        return false;
    const qint64 dataOffset = u32At(p, 10);
    const qint64 infoSize = u32At(p, 14);
    const bool windowsHeader = infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124;
    if (kFileHeaderSize + infoSize > size)
        return false;

    qint64 width, height;
    int planes, bits;
    quint32 compression = 0, coloursUsed = 0;
    if (windowsHeader) {
        width = qint32(u32At(p, 18));
        height = qint32(u32At(p, 22));
        planes = u16At(p, 26);
        bits = u16At(p, 28);
        compression = u32At(p, 30);
        coloursUsed = u32At(p, 46);
    } else { // the old OS/2 core header: 16-bit sizes, no compression
        width = qint16(u16At(p, 18));
        height = qint16(u16At(p, 20));
        planes = u16At(p, 22);
        bits = u16At(p, 24);
    }
    if (width <= 0 || height == 0 || height == INT_MIN || planes != 1)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    height = height < 0 ? -height : height;

    qint64 tableEnd = kFileHeaderSize + infoSize;
    if (compression == 3 && infoSize < 108 && (bits == 16 || bits == 32))
        tableEnd += 12; // the three colour masks follow the information header
    if (bits <= 8) {
        const qint64 colours = coloursUsed ? coloursUsed : (qint64(1) << bits);
        if (colours > 256)
            return false;
        tableEnd += colours * (infoSize == 12 ? 3 : 4);
    }
    const qint64 pixelStart = std::max(tableEnd, dataOffset);
    if (pixelStart > size)
        return false;

    switch (compression) {
    case 0:   // uncompressed
    case 3: { // bit fields
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return rowBytes <= (size - pixelStart) / height; // rowBytes * height, without overflow
    }
    case 1: // RLE8
    case 2: // RLE4
        return rleStreamComplete(p + pixelStart, size - pixelStart, height, compression == 2);
    default: return false;
    }
}

} // namespace

QByteArray bitmapFileBytes(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        // The bitmap keeps no transparency; lay the picture on white rather than let the
        // colours hidden under transparent pixels (mostly black) show.
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!opaque.save(&buffer, "BMP"))
        return {};
    return bytes;
}

qsizetype photoBitmapStart(const QByteArray& value)
{
    if (value.size() < kPhotoHeaderSize)
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(value.constData());
    const bool header =
        u16At(p, 0) == 1 && u16At(p, 2) == 0x0100 && qint64(u32At(p, 4)) == qint64(value.size()) - kPhotoHeaderSize;
    return header ? kPhotoHeaderSize : 0;
}

QImage readPhotoValue(const QByteArray& value)
{
    const qsizetype start = photoBitmapStart(value);
    // A view of the bitmap; value outlives it.
    const QByteArray bitmap = QByteArray::fromRawData(value.constData() + start, value.size() - start);
    if (!bitmapComplete(reinterpret_cast<const uchar*>(bitmap.constData()), bitmap.size()))
        return {};

    QBuffer buffer;
    buffer.setData(bitmap);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false); // BMP only, whatever the bytes look like
    // Qt's program-wide allocation limit (QImageReader::allocationLimit, 128 MB unless the
    // program sets another) still applies: a run-length bitmap of a few bytes may claim a
    // huge picture. decodeJpegBytes refuses pictures above the same limit, so a photo picked
    // from a JPEG can always be read back.
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return picture;
}
