/*
 * Tests decodeJpegBytes and decodeJpegFile: the decoded size and colours, grey and CMYK inputs,
 * and the Error class and message for empty, foreign, truncated, corrupt, oversized and unopenable
 * inputs. Inputs come from the fixtures, made either by Qt's writer or by libjpeg directly.
 * errorOf turns a thrown Error into a value to check, and stderrOf wraps decoding where nothing
 * may be printed. One test carries a decoded picture through bitmapFileBytes and readPhotoValue,
 * the path a stored photo takes.
 */
#include "fixtures.h"
#include "platform/error.h"
#include "platform/image/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error a call throws; fails the test when it throws none or something else.
template <typename Fn> Error errorOf(Fn&& fn)
{
    try {
        fn();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "no Error thrown";
    return Error("", "");
}

// Samples the centre of each quadrant, at a quarter and three quarters of each side, away from the
// edges JPEG blurs: a 48 x 32 picture is checked at (12,8), (36,8), (12,24) and (36,24).
void expectQuadrants(const QImage& picture, int width, int height)
{
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(width, height));
    EXPECT_TRUE(near(picture.pixelColor(width / 4, height / 4), QColor(255, 0, 0)));
    EXPECT_TRUE(near(picture.pixelColor(3 * width / 4, height / 4), QColor(0, 255, 0)));
    EXPECT_TRUE(near(picture.pixelColor(width / 4, 3 * height / 4), QColor(0, 0, 255)));
    EXPECT_TRUE(near(picture.pixelColor(3 * width / 4, 3 * height / 4), QColor(255, 255, 255)));
}

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG bytes serve as input that is a valid picture but not a JPEG.
    picture.save(&buffer, "PNG");
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(JpegDecode, ColourPictureFromBytesKeepsSizeAndColours)
{
    // The input comes through jpegOf, so either Qt's writer or the libjpeg fallback made it; the
    // decoder's output must be RGB888.
    const QImage picture = decodeJpegBytes(jpegOf(quadrantPicture(48, 32)));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    expectQuadrants(picture, 48, 32);
}

TEST(JpegDecode, FileWithChineseNameDecodes)
{
    QTemporaryDir dir;
    // The name holds non-ASCII characters and a space, so the path must reach the file system
    // intact.
    const QString path = dir.filePath(QStringLiteral("照片 1.jpg"));
    ASSERT_TRUE(writeFile(path, jpegOf(quadrantPicture(33, 21))));
    expectQuadrants(decodeJpegFile(path), 33, 21);
}

TEST(JpegDecode, GrayscaleComesOutGreyInRgb)
{
    JpegSpec spec;
    spec.width = 16;
    spec.height = 8;
    spec.components = 1;
    spec.inColorSpace = JCS_GRAYSCALE;
    spec.fileColorSpace = JCS_GRAYSCALE;
    // Every sample is 90, so any pixel should read about (90, 90, 90); a tolerance of 3 allows for
    // JPEG rounding.
    const QImage picture = decodeJpegBytes(compressWithLibjpeg(spec, std::vector<unsigned char>(16 * 8, 90)));
    ASSERT_EQ(picture.size(), QSize(16, 8));
    EXPECT_TRUE(near(picture.pixelColor(5, 5), QColor(90, 90, 90), 3));
}

TEST(JpegDecode, CmykAndYcckBecomeRgb)
{
    // Orange: no cyan, half magenta, full yellow, no black. Files with an Adobe marker hold
    // Adobe's inverted values (255 = no ink); a file without one holds plain values.
    struct Case {
        const char* name;
        int fileColorSpace;
        bool adobeMarker;
    };
    const Case cases[] = {
        {"CMYK, Adobe inverted", JCS_CMYK, true},
        {"CMYK, no Adobe marker", JCS_CMYK, false},
        {"YCCK, Adobe", JCS_YCCK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned char ink[4] = {0, 128, 255, 0};
        std::vector<unsigned char> pixels;
        for (int i = 0; i < 16 * 16; ++i)
            for (unsigned char v : ink)
                pixels.push_back(c.adobeMarker ? 255 - v : v);
        JpegSpec spec;
        spec.width = 16;
        spec.height = 16;
        spec.components = 4;
        spec.inColorSpace = JCS_CMYK;
        // The input space stays CMYK in every case; only the file's space changes, so in the YCCK
        // case libjpeg converts CMYK to YCCK while compressing.
        spec.fileColorSpace = c.fileColorSpace;
        spec.adobeMarker = c.adobeMarker;
        const QImage picture = decodeJpegBytes(compressWithLibjpeg(spec, pixels));
        ASSERT_EQ(picture.size(), QSize(16, 16));
        // With magenta at 128 of 255, green comes out near 127; a tolerance of 8 covers the JPEG
        // loss.
        EXPECT_TRUE(near(picture.pixelColor(8, 8), QColor(255, 127, 0), 8))
            << picture.pixelColor(8, 8).name().toStdString();
    }
}

TEST(JpegDecode, NotAJpegGivesTheDecodersMessage)
{
    const QByteArray png = pngOf(quadrantPicture(4, 4));
    Error e = errorOf([&] { decodeJpegBytes(png); });
    // The message names the first two bytes in hex: a PNG starts with 0x89 0x50, and the file
    // holding hello starts with h and e.
    EXPECT_STREQ(e.what(), "Not a JPEG file: starts with 0x89 0x50");
    EXPECT_EQ(e.className(), "EJPEG");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(writeFile(path, "hello"));
    e = errorOf([&] { decodeJpegFile(path); });
    EXPECT_STREQ(e.what(), "Not a JPEG file: starts with 0x68 0x65");
    EXPECT_EQ(e.className(), "EJPEG");
}

TEST(JpegDecode, EmptyInputIsAnError)
{
    // Empty bytes get their own message, not the premature-end one; for the empty file only the
    // class is checked.
    Error e = errorOf([] { decodeJpegBytes(QByteArray()); });
    EXPECT_STREQ(e.what(), "Empty input file");
    EXPECT_EQ(e.className(), "EJPEG");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.jpg"));
    ASSERT_TRUE(writeFile(path, QByteArray()));
    EXPECT_EQ(errorOf([&] { decodeJpegFile(path); }).className(), "EJPEG");
}

TEST(JpegDecode, FileThatCannotBeOpenedIsAnOpenError)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    Error e = errorOf([&] { decodeJpegFile(missing); });
    EXPECT_EQ(e.className(), "EFOpenError");
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing.toStdString() + "\". No such file or directory");

    // A folder fails with the same class; only the start of its message is checked.
    e = errorOf([&] { decodeJpegFile(dir.path()); }); // a folder
    EXPECT_EQ(e.className(), "EFOpenError");
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"", 0), 0u) << e.what();

    // A Qt resource path that does not exist is also an open error.
    e = errorOf([] { decodeJpegFile(QStringLiteral(":/no/such/resource.jpg")); });
    EXPECT_EQ(e.className(), "EFOpenError");
}

TEST(JpegDecode, TruncatedJpegIsAnError)
{
    const QByteArray jpeg = jpegOf(quadrantPicture(64, 64));
    // Half the bytes cut into the picture data, which gives libjpeg's premature-end message.
    const Error e = errorOf([&] { decodeJpegBytes(jpeg.left(jpeg.size() / 2)); });
    EXPECT_STREQ(e.what(), "Premature end of JPEG file");
    EXPECT_EQ(e.className(), "EJPEG");
}

TEST(JpegDecode, EveryCutOfAJpegIsAnErrorUnlessOnlyTheEndMarkerIsMissing)
{
    // Baseline and progressive, cut at every length: a cut into the headers or the picture
    // data throws EJPEG; a picture that lacks only (part of) its final end marker FF D9 still
    // decodes, and so does one with bytes after it. Nothing crashes, nothing is printed.
    JpegSpec spec;
    spec.width = 24;
    spec.height = 17;
    spec.inColorSpace = JCS_RGB;
    spec.fileColorSpace = JCS_YCbCr;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < spec.width * spec.height; ++i) {
        pixels.push_back(static_cast<unsigned char>(i * 7));
        pixels.push_back(static_cast<unsigned char>(i * 3));
        pixels.push_back(static_cast<unsigned char>(255 - i));
    }
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        spec.progressive = progressive;
        const QByteArray jpeg = compressWithLibjpeg(spec, pixels);
        ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
        const QByteArray printed = stderrOf([&] {
            // Cuts from 0 to size - 3 bytes lack more than the end marker and must throw; n = 0 is
            // empty input, whose message differs, so its text is not checked.
            for (qsizetype n = 0; n < jpeg.size() - 2; ++n) {
                try {
                    decodeJpegBytes(jpeg.left(n));
                    ADD_FAILURE() << "a cut to " << n << " of " << jpeg.size() << " bytes decoded";
                } catch (const Error& e) {
                    EXPECT_EQ(e.className(), "EJPEG") << n;
                    if (n > 0) {
                        EXPECT_STREQ(e.what(), "Premature end of JPEG file") << n;
                    }
                }
            }
            // Lengths size - 2, size - 1 and size lack both marker bytes, only D9, or nothing, and
            // all must decode at 24 x 17.
            for (qsizetype n = jpeg.size() - 2; n <= jpeg.size(); ++n)
                EXPECT_EQ(decodeJpegBytes(jpeg.left(n)).size(), QSize(24, 17)) << n;
            // Bytes after the end marker are ignored.
            EXPECT_EQ(decodeJpegBytes(jpeg + "trailing bytes").size(), QSize(24, 17));
        });
        // stderrOf captured the whole run, so any warning the decoder printed would make this
        // non-empty.
        EXPECT_EQ(printed, QByteArray());
    }
}

TEST(JpegDecode, CorruptDataDecodesWithoutPrintingWarnings)
{
    QByteArray jpeg = jpegOf(quadrantPicture(64, 64));
    // Overwrite the middle of the entropy-coded data with a marker-like pattern and noise.
    const qsizetype middle = jpeg.size() * 2 / 3;
    for (qsizetype i = 0; i < 40; ++i)
        jpeg[middle + i] = char(i % 2 ? 0xFF : 0xD3 + i % 3);
    QImage picture;
    // Either outcome is allowed, a decoded picture or an EJPEG error, but nothing may reach
    // stderr.
    const QByteArray printed = stderrOf([&] {
        try {
            picture = decodeJpegBytes(jpeg);
        } catch (const Error& e) {
            EXPECT_EQ(e.className(), "EJPEG");
        }
    });
    EXPECT_EQ(printed, QByteArray());
    // A picture that decodes despite the damage must still have its declared 64 x 64 size.
    if (!picture.isNull()) {
        EXPECT_EQ(picture.size(), QSize(64, 64));
    }
}

TEST(JpegDecode, HugeDeclaredSizeIsRefusedBeforeAllocating)
{
    QByteArray jpeg = jpegOf(quadrantPicture(8, 8));
    const qsizetype at = jpegFrameSizeOffset(jpeg);
    ASSERT_GT(at, 0);
    // JPEG stores the height and then the width, big-endian; the data still describes 8 x 8, so
    // only the frame header claims 65000 x 65000.
    qToBigEndian<quint16>(65000, jpeg.data() + at);     // height
    qToBigEndian<quint16>(65000, jpeg.data() + at + 2); // width
    const Error e = errorOf([&] { decodeJpegBytes(jpeg); });
    EXPECT_EQ(e.className(), "EOutOfMemory");
    EXPECT_STREQ(e.what(), "Out of memory: the picture is 65000 x 65000 pixels");
}

TEST(JpegDecode, PicturesAboveQtsAllocationLimitAreRefused)
{
    // The limit that also bounds reading the stored bitmap back (here lowered to 1 MB).
    struct LimitGuard {
        // The guard's destructor restores Qt's limit even when an assertion ends the test early.
        int saved = QImageReader::allocationLimit();
        ~LimitGuard() { QImageReader::setAllocationLimit(saved); }
    } guard;
    const QByteArray jpeg = jpegOf(quadrantPicture(600, 600)); // 1.44 MB at 32 bits a pixel
    // The limit is in megabytes: 600 x 600 x 4 = 1,440,000 bytes exceeds 1 MB (1,048,576) but fits
    // in 2 MB, so only the first call is refused.
    QImageReader::setAllocationLimit(1);
    const Error e = errorOf([&] { decodeJpegBytes(jpeg); });
    EXPECT_EQ(e.className(), "EOutOfMemory");
    QImageReader::setAllocationLimit(2);
    EXPECT_EQ(decodeJpegBytes(jpeg).size(), QSize(600, 600));
}

TEST(JpegDecode, DecodedPhotoIsStoredAsABitmapAtFullSize)
{
    // The photo picker's path: JPEG file -> picture -> bitmap value -> picture again.
    const QImage decoded = decodeJpegBytes(jpegOf(quadrantPicture(40, 30)));
    // The decoded picture is written as a bitmap value and read back; pixels sampled every 7 rows
    // and 9 columns must be identical, so storing adds no further loss.
    const QByteArray value = bitmapFileBytes(decoded);
    ASSERT_TRUE(value.startsWith("BM"));
    const QImage shown = readPhotoValue(value);
    ASSERT_EQ(shown.size(), QSize(40, 30));
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 9)
            EXPECT_EQ(shown.pixel(x, y), decoded.pixel(x, y)) << x << "," << y;
}

// A picked "picture" that is no regular file: the reader must neither wait for a writer nor read
// without end, and says what is wrong at once.
TEST(JpegDecode, FileThatIsNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("x.jpg"));
    // A FIFO that no process writes to, which would block a plain open for reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.jpg"));
    // A link to /dev/zero, which would yield zeros without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    for (const QString& path : {fifo, zero}) {
        // Decoding runs on its own thread, so a hang can be detected instead of stopping the whole
        // suite.
        auto decoding = std::async(std::launch::async, [&] { return errorOf([&] { decodeJpegFile(path); }); });
        // A std::async future waits for its task when destroyed, so after FAIL returns, the test
        // could end only once the reader is released.
        if (decoding.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let a reader stuck in open() go, so that the test ends.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            FAIL() << path.toStdString() << " hangs the reader";
        }
        const Error e = decoding.get();
        EXPECT_EQ(e.className(), "EFOpenError");
        // Both paths are refused with the same open error, whose message ends with the reason Not
        // a regular file.
        EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path.toStdString() + "\". Not a regular file");
    }
}

// A 3 GB file is refused before anything is read; one within the bound still decodes with
// bytes after the picture's end.
TEST(JpegDecode, FileLargerThanAJpegOfTheLargestPictureIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.jpg"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpegOf(quadrantPicture(8, 8)));
    ASSERT_TRUE(file.resize(qint64(3) * 1024 * 1024 * 1024)); // sparse: takes no disk
    file.close();
    // The file begins with a valid 8 x 8 JPEG, yet at 3 GB it is over the 256 MB bound named in
    // the message and must give EReadError.
    const Error e = errorOf([&] { decodeJpegFile(huge); });
    EXPECT_EQ(e.className(), "EReadError");
    EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + huge.toStdString() +
                                         "\". It is larger than a picture this program accepts (256 MB)");

    const QString padded = dir.filePath(QStringLiteral("padded.jpg"));
    // One megabyte of zeros after the picture keeps the file far below the bound, and the trailing
    // bytes do not stop decoding.
    ASSERT_TRUE(writeFile(padded, jpegOf(quadrantPicture(48, 32)) + QByteArray(1024 * 1024, '\0')));
    expectQuadrants(decodeJpegFile(padded), 48, 32);
}
