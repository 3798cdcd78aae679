/*
 * Checks the DBImage control bound to the 照片 field of the contacts query. It decodes a plain
 * bitmap or one behind an 8-byte header, shows nothing for bad bytes, and stretches the picture
 * over its contents. It reads the value only when shown, and writes to the column only through a
 * post while a row is open. Photos are written and read straight through SQL, so stored bytes can
 * be compared with what the control shows. Each picture is a flat colour, so sampling the centre
 * pixel tells which one is on screen.
 */
#include "platform/data/data_fixture.h"
#include "platform/data/data_source.h"
#include "platform/image/picture.h"
#include "platform/ui/db_image.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace {

QImage flat(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Prepends eight little-endian bytes: a 16-bit 1, a 16-bit 0x0100, and the bitmap's 32-bit length.
// For a 1000-byte bitmap that gives 01 00 00 01 E8 03 00 00.
QByteArray headed(const QByteArray& bitmap)
{
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

// Two contacts, the first with a red 40 x 30 photo; the picture control shown on the contacts
// query behind a data source that starts no edit by itself.
class DBImageTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        addContacts({"甲", "乙"});
        // Stored before openSystem, so the query opens with the red 40 x 30 photo already on row
        // 1.
        storePhoto(1, bitmapFileBytes(flat(40, 30, Qt::red)));
        openSystem();
        source.autoEdit = false;
        image.resize(241, 233);
        image.setDataSource(&source);
        image.setDataField(QStringLiteral("照片"));
        image.show();
    }

    void storePhoto(int rowid, const QByteArray& bytes)
    {
        // Writes past the query, so the control sees the new bytes only after a refresh or a fresh
        // read of the row.
        execSql("lib/user.mdb", "UPDATE 数据库 SET 照片=? WHERE rowid=?",
                {SqlBlob{bytes.toStdString()}, int64_t(rowid)});
    }

    std::optional<QByteArray> storedPhoto(int rowid)
    {
        const auto value = selectValue("lib/user.mdb", "SELECT 照片 FROM 数据库 WHERE rowid=?", {int64_t(rowid)});
        // No value, as when the column is empty after a cut is posted, gives nullopt.
        if (!value)
            return std::nullopt;
        return QByteArray::fromStdString(*value);
    }

    // Samples the rendered widget, so the check covers what was painted, not just the stored
    // picture.
    QColor shownCentre() { return image.grab().toImage().pixelColor(image.width() / 2, image.height() / 2); }

    // Declared before image, so the control is destroyed first while its source still exists.
    DataSource source{&contacts};
    DBImage image;
};

} // namespace

TEST_F(DBImageTest, ShowsPlainAndHeadedBitmapsAndNothingForABadValue)
{
    const QByteArray bitmap = bitmapFileBytes(flat(20, 10, Qt::blue));
    // A 0 x 0 size counts as empty, so the failing cases take the branch that expects the
    // palette's Base colour at the centre.
    const QSize none(0, 0);
    const struct {
        const char* name;
        QByteArray value;
        QSize size;
    } cases[] = {
        {"plain bitmap", bitmap, {20, 10}},
        {"behind the 8-byte header", headed(bitmap), {20, 10}},
        {"not a picture", QByteArray("\x01\x02garbage bytes, no bitmap at all", 34), none},
        {"truncated bitmap", bitmap.left(bitmap.size() / 2), none},
        {"header with a wrong size", headed(bitmap).replace(4, 1, "\x07"), none},
        {"empty value", QByteArray(""), none},
    };
    for (const auto& c : cases) {
        // Every case is written to row 2, and the refresh makes the query read the new bytes
        // before the move to the last row.
        storePhoto(2, c.value);
        contacts.refresh();
        contacts.last();
        EXPECT_EQ(image.picture().size(), c.size) << c.name;
        if (!c.size.isEmpty())
            EXPECT_EQ(shownCentre(), QColor(Qt::blue)) << c.name;
        else
            EXPECT_EQ(shownCentre(), image.palette().color(QPalette::Base)) << c.name;
        // Going back to row 1 must bring the red 40 x 30 photo back, so a bad value on one row
        // does not linger.
        contacts.first();
        EXPECT_EQ(image.picture().size(), QSize(40, 30)) << c.name;
    }
}

TEST_F(DBImageTest, PictureIsStretchedOverTheWholeControl)
{
    const QImage shown = image.grab().toImage();
    const QRect inside = image.contentsRect();
    // Points one pixel inside opposite corners of the contents rectangle. A 40 x 30 picture drawn
    // unscaled in a 241 x 233 control would leave them uncovered.
    for (const QPoint p : {inside.topLeft() + QPoint(1, 1), inside.bottomRight() - QPoint(1, 1),
                           QPoint(inside.left() + 1, inside.bottom() - 1)})
        EXPECT_EQ(shown.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
}

TEST_F(DBImageTest, AHiddenControlReadsThePhotoOnlyWhenShown)
{
    image.hide();
    contacts.next();
    contacts.first();
    // Changed behind the query's back: a control that read at every move would show red.
    storePhoto(1, bitmapFileBytes(flat(8, 8, Qt::green)));
    // Both moves happened while hidden and no refresh followed, so green appears only if the
    // control reads the row when it is shown.
    image.show();
    EXPECT_EQ(shownCentre(), QColor(Qt::green));
}

TEST_F(DBImageTest, SetPictureThenPostStoresAFullSizeBitmap)
{
    contacts.edit();
    image.setPicture(flat(1000, 700, Qt::yellow));
    EXPECT_EQ(shownCentre(), QColor(Qt::yellow));
    contacts.post();
    const auto stored = storedPhoto(1);
    ASSERT_TRUE(stored);
    // The stored value begins with the BMP signature, so it is written as a plain bitmap, not
    // behind the 8-byte header.
    EXPECT_TRUE(stored->startsWith("BM"));
    const QImage back = readPhotoValue(*stored);
    EXPECT_EQ(back.size(), QSize(1000, 700));
    EXPECT_EQ(back.pixelColor(500, 350), QColor(Qt::yellow));
    EXPECT_EQ(image.picture().size(), QSize(1000, 700));
}

TEST_F(DBImageTest, APictureSetWithNoRowOpenIsShownButNeverStored)
{
    const QByteArray before = *storedPhoto(1);
    image.setPicture(flat(5, 5, Qt::yellow));
    EXPECT_EQ(shownCentre(), QColor(Qt::yellow));
    // With no row open, the picture is only displayed; opening the row replaces it with the stored
    // one.
    contacts.edit(); // opening the row shows the stored photo again
    EXPECT_EQ(image.picture().size(), QSize(40, 30));
    contacts.cancel();

    // Set again in browse, then left by moving away and back: the stored bytes must equal those
    // read before.
    image.setPicture(flat(5, 5, Qt::yellow));
    contacts.next();
    contacts.first();
    EXPECT_EQ(image.picture().size(), QSize(40, 30));
    EXPECT_EQ(*storedPhoto(1), before);
}

TEST_F(DBImageTest, EscShowsTheStoredPhotoAgainAndDropsTheChange)
{
    const QByteArray before = *storedPhoto(1);
    contacts.edit();
    image.setPicture(flat(5, 5, Qt::yellow));
    // Esc while editing restores the stored red picture, so the post that follows writes the same
    // bytes back.
    QTest::keyClick(&image, Qt::Key_Escape);
    EXPECT_EQ(image.picture().size(), QSize(40, 30));
    EXPECT_EQ(shownCentre(), QColor(Qt::red));
    contacts.post();
    EXPECT_EQ(*storedPhoto(1), before);
}

TEST_F(DBImageTest, ClipboardKeysChangeThePhotoOnlyWhileTheRowIsOpen)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setImage(flat(12, 6, Qt::cyan));

    // Browsing: copy works, paste and cut do nothing.
    QTest::keyClick(&image, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(image.picture().size(), QSize(40, 30));
    QTest::keyClick(&image, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(image.picture().size(), QSize(40, 30));
    // Copy works in browse and puts the 40 x 30 photo on the clipboard; that image is still there
    // after the cut below.
    QTest::keyClick(&image, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), QSize(40, 30));

    // With the row open, cut empties the control and the post clears the column.
    contacts.edit();
    QTest::keyClick(&image, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(image.picture().isNull());
    EXPECT_EQ(clipboard->image().size(), QSize(40, 30));
    // The move posts the open row, leaving the column with no value.
    contacts.next();
    EXPECT_FALSE(storedPhoto(1));

    // Paste into the second row, posted by the next move.
    clipboard->setImage(flat(12, 6, Qt::cyan));
    contacts.edit();
    QTest::keyClick(&image, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(image.picture().size(), QSize(12, 6));
    // Moving back to the first contact posts row 2, whose stored bytes must decode to the pasted
    // 12 x 6 picture.
    contacts.first();
    ASSERT_TRUE(storedPhoto(2));
    EXPECT_EQ(readPhotoValue(*storedPhoto(2)).size(), QSize(12, 6));
}
