/*
 * Checks that PicturePreview scales a large JPEG down into its pane while keeping the aspect
 * ratio, shows a small one at its own size, and leaves the preview empty, without blocking, for
 * anything it cannot read. Each test writes its files into a temporary directory that the fixture
 * owns.
 */
#include "platform/ui/picture_preview.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PicturePreviewTest : public ::testing::Test {
protected:
    QString jpegFile(const QString& name, int width, int height)
    {
        // The picture is one solid green, so its centre pixel can be checked after scaling; JPEG
        // is lossy, which is why the check below allows a tolerance of 20.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(30, 160, 60));
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }

    // A null pixmap converts to a null image, and the second test uses that as its sign that
    // nothing is shown.
    QImage shown() const { return preview.pixmap().toImage(); }

    QTemporaryDir dir;
    PicturePreview preview;
};

TEST_F(PicturePreviewTest, LargePictureIsShrunkToFitWithItsProportionsAndSmallOneKeepsItsSize)
{
    const QSize pane = preview.contentsRect().size();
    // For a 300 x 900 picture the height is the limit: the shown height equals the pane height h,
    // and the width is h / 3, within one pixel for rounding.
    preview.showFile(jpegFile(QStringLiteral("tall.jpg"), 300, 900));
    EXPECT_EQ(shown().height(), pane.height());
    EXPECT_NEAR(shown().width(), pane.height() / 3, 1);
    EXPECT_NEAR(qGreen(shown().pixel(shown().width() / 2, shown().height() / 2)), 160, 20);

    preview.showFile(jpegFile(QStringLiteral("small.jpg"), 40, 30));
    EXPECT_EQ(shown().size(), QSize(40, 30));
}

TEST_F(PicturePreviewTest, ShowsNothingForWhatItCannotReadAndReturnsAtOnce)
{
    QFile text(dir.path() + QStringLiteral("/notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QString fifo = dir.path() + QStringLiteral("/fifo.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Larger than any picture the program accepts; sparse, so it takes no room on the disk.
    QFile huge(dir.path() + QStringLiteral("/huge.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 3 << 30 bytes is 3 GiB.
    ASSERT_TRUE(huge.resize(qint64(3) << 30));
    huge.close();

    // The FIFO has no writer and /dev/zero never ends, so a preview that waited on them or read
    // them to the end would hang the test.
    for (const QString& path : {dir.path() + QStringLiteral("/notes.jpg"), fifo, QStringLiteral("/dev/zero"),
                                huge.fileName(), dir.path(), dir.path() + QStringLiteral("/missing.jpg"), QString()}) {
        // A good picture is shown first each time, so a null image afterwards proves the bad path
        // cleared the preview rather than that nothing was ever shown.
        preview.showFile(jpegFile(QStringLiteral("photo.jpg"), 20, 20));
        ASSERT_FALSE(shown().isNull());
        preview.showFile(path);
        EXPECT_TRUE(shown().isNull()) << path.toStdString();
    }
}

} // namespace
