/*
 * Tests the photo-value layer: bitmapFileBytes writes a picture as a BMP file, photoBitmapStart
 * finds where the bitmap begins inside a stored value, and readPhotoValue decodes a value to a
 * QImage or a null image. Round trips write with bitmapFileBytes and read back with
 * readPhotoValue, comparing every pixel. Hand-made bitmaps from handMadeBitmap cover depths and
 * compressions the writer does not produce. The rest feeds truncated, corrupted, oversized, random
 * and non-bitmap values, each of which must give a null picture without crashing.
 */
#include "fixtures.h"
#include "platform/image/picture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Each pixel gets its own colour; for the sizes used here, up to 7 x 5, every channel stays below
// 256, reaching at most 120, 120 and 100.
QImage patternPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 20, y * 30, (x + y) * 10));
    return picture;
}

void expectSamePixels(const QImage& actual, const QImage& expected)
{
    // A fatal assertion here returns only from this helper, so the first mismatch stops the
    // comparison and is reported with its coordinates.
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

// Reads a little-endian header field at a byte offset; the caller must make sure that at + 4 bytes
// (at + 2 for u16At) exist.
quint32 u32At(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16At(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

TEST(BitmapWrite, ColourPictureIsA24BitBmpFileThatReadsBackExactly)
{
    const QImage picture = patternPicture(7, 5); // odd width: rows are padded
    const QByteArray bytes = bitmapFileBytes(picture);
    ASSERT_TRUE(bytes.startsWith("BM"));
    // The size field must equal the whole byte count, which is 174 for this 7 x 5 picture.
    EXPECT_EQ(u32At(bytes, 2), quint32(bytes.size())); // bfSize
    EXPECT_EQ(u32At(bytes, 10), 54u);                  // bfOffBits: no colour table
    EXPECT_EQ(u32At(bytes, 14), 40u);                  // BITMAPINFOHEADER
    EXPECT_EQ(u16At(bytes, 28), 24);                   // bits per pixel
    EXPECT_EQ(bytes.size(), 54 + 5 * 24);              // 7 * 3 = 21 bytes, padded to 24
    // The read-back must match exactly, since 24 bits hold each RGB888 pixel without loss.
    expectSamePixels(readPhotoValue(bytes), picture);
}

TEST(BitmapWrite, IndexedMonoAndGreyPicturesRoundTrip)
{
    // Three palette entries are cycled along rows and columns; read-back compares colours, not
    // indices, because pixel() returns the palette colour.
    QImage indexed(9, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));

    // Width 13 is not a multiple of 8, so the last byte of each one-bit row is partly padding.
    QImage mono(13, 3, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x)
            mono.setPixel(x, y, uint((x * y) % 2));

    QImage grey(5, 5, QImage::Format_Grayscale8);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            grey.setPixel(x, y, qRgb(x * 50, x * 50, x * 50));

    // Each format goes through the writer and the reader and must come back with the same colour
    // at every pixel.
    for (const QImage& picture : {indexed, mono, grey}) {
        SCOPED_TRACE(picture.format());
        expectSamePixels(readPhotoValue(bitmapFileBytes(picture)), picture);
    }
}

TEST(BitmapWrite, TransparencyIsLaidOnWhite)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));     // fully transparent
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255)); // opaque red
    // Writing lays transparent pixels over white: the transparent black pixel reads back as white,
    // and the opaque red one comes back unchanged.
    const QImage read = readPhotoValue(bitmapFileBytes(picture));
    ASSERT_EQ(read.size(), QSize(2, 1));
    EXPECT_EQ(read.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(read.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(BitmapWrite, NullPictureGivesNoBytes)
{
    // A null QImage gives an empty byte array rather than a header with no pixels.
    EXPECT_TRUE(bitmapFileBytes(QImage()).isEmpty());
}

TEST(PhotoValue, EightByteHeaderRule)
{
    const QImage picture = patternPicture(3, 2);
    const QByteArray bmp = bitmapFileBytes(picture);
    // n is the bitmap's own length; a header is accepted only when its size field equals n
    // exactly.
    const quint32 n = quint32(bmp.size());
    struct Case {
        const char* name;
        QByteArray value;
        qsizetype start;
        bool decodes;
    };
    // photoBitmapStart gives 8 only for count 1, type 0x0100 and a size equal to the bytes after
    // the header, and 0 otherwise; at offset 0 a headed value does not start with BM and must not
    // decode. The header-only case still gives 8, since size 0 matches the nothing that follows,
    // yet nothing decodes.
    const Case cases[] = {
        {"plain bitmap, nothing before it", bmp, 0, true},
        {"header with all three fields right", photoHeader(1, 0x0100, n) + bmp, 8, true},
        {"count 0", photoHeader(0, 0x0100, n) + bmp, 0, false},
        {"count 2", photoHeader(2, 0x0100, n) + bmp, 0, false},
        {"type 0x0001 (bytes swapped)", photoHeader(1, 0x0001, n) + bmp, 0, false},
        {"type 0x0101", photoHeader(1, 0x0101, n) + bmp, 0, false},
        {"size one short", photoHeader(1, 0x0100, n - 1) + bmp, 0, false},
        {"size one over", photoHeader(1, 0x0100, n + 1) + bmp, 0, false},
        {"size counts the header too", photoHeader(1, 0x0100, n + 8) + bmp, 0, false},
        {"big-endian header", QByteArray("\x00\x01\x01\x00", 4) + QByteArray(4, '\0') + bmp, 0, false},
        {"header only, size 0", photoHeader(1, 0x0100, 0), 8, false},
        {"seven bytes", photoHeader(1, 0x0100, 0).left(7), 0, false},
        {"empty", QByteArray(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the offset and the decoding outcome are checked, and each case that decodes must
        // match the original picture pixel for pixel.
        EXPECT_EQ(photoBitmapStart(c.value), c.start);
        const QImage read = readPhotoValue(c.value);
        EXPECT_EQ(!read.isNull(), c.decodes);
        if (c.decodes) {
            expectSamePixels(read, picture);
        }
    }
}

TEST(PhotoValue, EveryDepthQImageReads)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    struct Case {
        const char* name;
        // BitmapSpec fields in order: information header size, width, height, bits, compression,
        // palette, masks, pixels.
        BitmapSpec spec;
    };
    // 2 x 2 pictures, bottom row first: bottom row red, blue; top row blue, red.
    const Case cases[] = {
        {"1 bit", {40, 2, 2, 1, 0, {red, blue}, {}, QByteArray("\x40\0\0\0\x80\0\0\0", 8)}},
        {"4 bit", {40, 2, 2, 4, 0, {red, blue}, {}, QByteArray("\x01\0\0\0\x10\0\0\0", 8)}},
        {"8 bit", {40, 2, 2, 8, 0, {red, blue}, {}, QByteArray("\x00\x01\0\0\x01\x00\0\0", 8)}},
        {"8 bit RLE",
         {40, 2, 2, 8, 1, {red, blue}, {}, QByteArray("\x01\x00\x01\x01\x00\x00\x01\x01\x01\x00\x00\x01", 12)}},
        {"4 bit RLE", {40, 2, 2, 4, 2, {red, blue}, {}, QByteArray("\x02\x01\x00\x00\x02\x10\x00\x01", 8)}},
        {"16 bit 5-5-5", {40, 2, 2, 16, 0, {}, {}, QByteArray("\x00\x7C\x1F\x00\x1F\x00\x00\x7C", 8)}},
        {"16 bit 5-6-5 bit fields",
         {40, 2, 2, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, QByteArray("\x00\xF8\x1F\x00\x1F\x00\x00\xF8", 8)}},
        {"24 bit",
         {40, 2, 2, 24, 0, {}, {}, QByteArray("\x00\x00\xFF\xFF\x00\x00\0\0\xFF\x00\x00\x00\x00\xFF\0\0", 16)}},
        {"32 bit",
         {40, 2, 2, 32, 0, {}, {}, QByteArray("\x00\x00\xFF\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\x00\x00\xFF\x00", 16)}},
        {"OS/2 core header, 1 bit", {12, 2, 2, 1, 0, {red, blue}, {}, QByteArray("\x40\0\0\0\x80\0\0\0", 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the QImage, row 1 is the bottom row, so (0,1) and (1,1) check the first row stored in
        // the data.
        const QImage read = readPhotoValue(handMadeBitmap(c.spec));
        ASSERT_EQ(read.size(), QSize(2, 2));
        // 5-bit channels may come back as 248 rather than 255, depending on the Qt version.
        EXPECT_TRUE(near(read.pixelColor(0, 1), red, 8));
        EXPECT_TRUE(near(read.pixelColor(1, 1), blue, 8));
        EXPECT_TRUE(near(read.pixelColor(0, 0), blue, 8));
        EXPECT_TRUE(near(read.pixelColor(1, 0), red, 8));
    }

    // A top-down bitmap (negative height): first row in the data is the top row.
    BitmapSpec topDown{40, 2,  -2, 24,
                       0,  {}, {}, QByteArray("\x00\x00\xFF\xFF\x00\x00\0\0\xFF\x00\x00\x00\x00\xFF\0\0", 16)};
    // These are the same pixel bytes as the 24-bit case, so the rows swap: (0,0) is red here,
    // where the bottom-up reading made it blue.
    const QImage read = readPhotoValue(handMadeBitmap(topDown));
    ASSERT_EQ(read.size(), QSize(2, 2));
    EXPECT_EQ(read.pixel(0, 0), red);
    EXPECT_EQ(read.pixel(0, 1), blue);
}

TEST(PhotoValue, EveryTruncationOfABitmapGivesNull)
{
    const QByteArray bmp = bitmapFileBytes(patternPicture(6, 4));
    // Every prefix, from 0 bytes up to one short of the full file, must give null; none may decode
    // as a partial picture.
    for (qsizetype n = 0; n < bmp.size(); ++n) {
        EXPECT_TRUE(readPhotoValue(bmp.left(n)).isNull()) << n;
        // The same cut behind a header that matches the shorter value.
        const QByteArray withHeader = photoHeader(1, 0x0100, quint32(n)) + bmp.left(n);
        // With the header matching the cut length, the header rule is met, so only the bitmap's
        // own completeness decides the outcome.
        EXPECT_TRUE(readPhotoValue(withHeader).isNull()) << n;
    }
    EXPECT_FALSE(readPhotoValue(bmp).isNull());

    // A run-length stream cut before its end code.
    BitmapSpec rle{40, 2,
                   2,  8,
                   1,  {qRgb(1, 1, 1), qRgb(2, 2, 2)},
                   {}, QByteArray("\x01\x00\x01\x01\x00\x00\x01\x01\x01\x00\x00\x01", 12)};
    const QByteArray rleBmp = handMadeBitmap(rle);
    EXPECT_FALSE(readPhotoValue(rleBmp).isNull());
    // Cutting 1 to 6 bytes from the end removes part or all of the trailing run-length codes, and
    // each such cut must give null.
    for (qsizetype cut = 1; cut <= 6; ++cut)
        EXPECT_TRUE(readPhotoValue(rleBmp.left(rleBmp.size() - cut)).isNull()) << cut;
}

TEST(PhotoValue, HugeDimensionsInATinyValueGiveNull)
{
    const QByteArray bmp = bitmapFileBytes(patternPicture(2, 2));
    // The 2 x 2 file keeps its few pixel bytes while the width and height at offsets 18 and 22
    // claim up to 0x7FFFFFFF, so the value is far too short for the claimed picture and must read
    // as null.
    for (qint32 side : {8000, 30000, 100000, 0x7FFFFFFF}) {
        SCOPED_TRACE(side);
        QByteArray value = bmp;
        qToLittleEndian<qint32>(side, value.data() + 18);
        qToLittleEndian<qint32>(side, value.data() + 22);
        EXPECT_TRUE(readPhotoValue(value).isNull());
    }
    // A run-length bitmap claiming a huge picture, ending at once: a few bytes cannot be
    // checked against the size, so Qt's default allocation limit refuses it.
    BitmapSpec rle{40, 16000, 16000, 8, 1, {qRgb(1, 1, 1)}, {}, QByteArray("\x00\x01", 2)};
    EXPECT_TRUE(readPhotoValue(handMadeBitmap(rle)).isNull());
}

TEST(PhotoValue, CorruptHeadersGiveNull)
{
    const QByteArray bmp = bitmapFileBytes(patternPicture(4, 4));
    struct Case {
        const char* name;
        qsizetype at;
        QByteArray bytes;
    };
    // The offsets are BMP header fields: 0 the signature, 10 the pixel offset, 14 the information
    // header size, 18 and 22 width and height, 26 planes, 28 bits per pixel, 30 compression.
    const Case cases[] = {
        {"pixel offset past the end", 10, QByteArray("\xFF\xFF\x00\x00", 4)},
        {"information header size past the end", 14, QByteArray("\xFF\xFF\xFF\x7F", 4)},
        {"zero width", 18, QByteArray("\0\0\0\0", 4)},
        {"negative width", 18, QByteArray("\xFC\xFF\xFF\xFF", 4)},
        {"zero height", 22, QByteArray("\0\0\0\0", 4)},
        {"height INT_MIN", 22, QByteArray("\x00\x00\x00\x80", 4)},
        {"two planes", 26, QByteArray("\x02\x00", 2)},
        {"7 bits per pixel", 28, QByteArray("\x07\x00", 2)},
        {"JPEG compression", 30, QByteArray("\x04\x00\x00\x00", 4)},
        {"not BM", 0, QByteArray("MB", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray value = bmp;
        // Each replacement is as long as the field it covers, so the value keeps the size of the 4
        // x 4 file.
        value.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_TRUE(readPhotoValue(value).isNull());
    }
}

TEST(PhotoValue, GarbageGivesNull)
{
    // A fixed seed makes the 300 rounds the same on every run.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        // QRandomGenerator's upper bound is exclusive, so lengths run from 0 to 399 bytes.
        QByteArray value(qsizetype(random.bounded(0, 400)), '\0');
        for (char& c : value)
            c = char(random.bounded(256));
        if (round % 3 == 0 && value.size() >= 2) // some of it looks like a bitmap at first
            value.replace(0, 2, "BM");
        if (round % 3 == 1 && value.size() >= 8) // some behind a matching header
            value.replace(0, 8, photoHeader(1, 0x0100, quint32(value.size() - 8)));
        const QImage read = readPhotoValue(value); // must not crash; BM + noise may decode
        // Only the pure-noise third must give null; the BM-headed and header-wrapped thirds only
        // have to not crash, since noise after BM may happen to decode.
        if (round % 3 == 2) {
            EXPECT_TRUE(read.isNull()) << round;
        }
    }
    // Plain text and 100 zero bytes must not be taken for pictures.
    EXPECT_TRUE(readPhotoValue(QByteArray("just some text, not a picture")).isNull());
    EXPECT_TRUE(readPhotoValue(QByteArray(100, '\0')).isNull());
}

TEST(PhotoValue, OtherPictureFormatsAreNotReadAsBitmaps)
{
    const QByteArray jpeg = jpegOf(patternPicture(4, 4));
    EXPECT_TRUE(readPhotoValue(jpeg).isNull());
    // A JPEG is refused both alone and behind a header whose size matches it, so the header only
    // locates a bitmap and does not make other formats readable.
    EXPECT_TRUE(readPhotoValue(photoHeader(1, 0x0100, quint32(jpeg.size())) + jpeg).isNull());
}
