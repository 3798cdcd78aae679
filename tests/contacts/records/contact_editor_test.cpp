/*
 * Drives the contacts editor window through its buttons, edits and picture dialog, then checks the
 * record set's state, the rows stored in the contacts table and the messages shown. Each test
 * begins with the fixture's start call, which seeds the table and opens the record windows;
 * ContactEditorTest seeds two contacts and brings the editor to the front. The edit and delete
 * buttons respond only after enableEdit or enableDelete, which stand in for the main window's
 * commands. Once choosePicture has been called, a RecordingDesktop answers the picture dialog. The
 * dialog tests call choosePhoto with the real QFileDialog and inspect it from a zero-delay timer
 * while choosePhoto is blocked.
 */
#include "record_windows_fixture.h"

#include "platform/error.h"
#include "platform/image/picture.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/skin_frame.h"
#include "support/recording_desktop.h"
#include "support/sqlite_exec.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <sys/stat.h>

using namespace tolvane;

namespace {

// The first contact's birth date. Its time of day differs from the picker's initial 11:09:10, so a
// kept value can be told apart from one rebuilt from the picker.
const double kJiaBirth = encodeDateTime(1975, 3, 4, 8, 30, 0);

// Two seeded contacts with the editor in front. The helpers look up the editor's controls by
// object name.
class ContactEditorTest : public RecordWindowsTest {
protected:
    void SetUp() override
    {
        // 甲 carries kJiaBirth and an e-mail address, and 乙 only a name. The record set stands on 甲
        // at first, as the start-up test reads its name.
        start({{"甲", kJiaBirth, std::nullopt, "jia@example.com"}, {"乙"}});
        contactEditor->bringToFront();
    }

    // A JPEG file of a flat picture in the working folder; the editor's picture dialog chooses it.
    QString jpegFile(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 200));
        // Every call writes the same photo.jpg, so a later call replaces the earlier picture.
        const QString path = dir.path() + QStringLiteral("/photo.jpg");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void
        // and this one returns the path.
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }

    // The next picture dialog answers path (empty: cancelled). From the first answer on, the
    // test's desktop stands in for the real one.
    void choosePicture(const QString& path)
    {
        // Created on first use only, so a test that never calls this gets the real file dialog.
        if (!desktop)
            desktop = std::make_unique<RecordingDesktop>();
        desktop->answerChoice(path);
    }

    // Null until the first choosePicture. Its choices record how each dialog was asked for and are
    // compared in the add test.
    std::unique_ptr<RecordingDesktop> desktop;

    // The fourteen single-line edits bound to contact fields. The birth-date picker and the
    // remarks memo are checked on their own.
    std::vector<DBEdit*> edits()
    {
        std::vector<DBEdit*> found;
        for (const char* name : {"nameEdit", "genderEdit", "bloodTypeEdit", "icqEdit", "oicqEdit", "homeAddressEdit",
                                 "homePostcodeEdit", "homePhoneEdit", "workAddressEdit", "workPostcodeEdit",
                                 "workPhoneEdit", "mobileEdit", "emailEdit", "homePageEdit"})
            found.push_back(control<DBEdit>(contactEditor, name));
        return found;
    }

    // The two checks are not opposites: with only one of the two buttons enabled, both return
    // false.
    bool confirmAndCancelEnabled()
    {
        return control<SkinButton>(contactEditor, "okButton")->isEnabled() &&
               control<SkinButton>(contactEditor, "cancelButton")->isEnabled();
    }
    bool confirmAndCancelDisabled()
    {
        return !control<SkinButton>(contactEditor, "okButton")->isEnabled() &&
               !control<SkinButton>(contactEditor, "cancelButton")->isEnabled();
    }
};

TEST_F(ContactEditorTest, StartsReadOnlyWithOnlyAddAndTheRecordButtonsEnabled)
{
    for (DBEdit* control : edits())
        EXPECT_TRUE(control->readOnly());
    EXPECT_TRUE(control<DBMemo>(contactEditor, "remarksMemo")->readOnly());
    // The picker starts at this fixed value, not at the current record's date, even though 甲 has
    // one.
    EXPECT_EQ(control<QDateTimeEdit>(contactEditor, "birthDatePicker")->dateTime(),
              QDateTime(QDate(2004, 2, 21), QTime(11, 9, 10), Qt::UTC));
    // Record navigation and 添 加 work from the start.
    for (SkinButton* on :
         {control<SkinButton>(contactEditor, "firstButton"), control<SkinButton>(contactEditor, "priorButton"),
          control<SkinButton>(contactEditor, "nextButton"), control<SkinButton>(contactEditor, "lastButton"),
          control<SkinButton>(contactEditor, "addButton")})
        EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
    // Browse, delete, change, confirm and cancel stay off until a command or 添 加 turns them on.
    for (SkinButton* off :
         {control<SkinButton>(contactEditor, "browseButton"), control<SkinButton>(contactEditor, "deleteButton"),
          control<SkinButton>(contactEditor, "editButton"), control<SkinButton>(contactEditor, "okButton"),
          control<SkinButton>(contactEditor, "cancelButton")})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_EQ(control<DBEdit>(contactEditor, "nameEdit")->text(), QStringLiteral("甲"));
}

TEST_F(ContactEditorTest, AddStoresTypedValuesPhotoAndPickedDate)
{
    // Opens an empty record. The set enters Insert, the edits become writable, and browse, confirm
    // and cancel come on.
    control<SkinButton>(contactEditor, "addButton")->click(); // 添 加
    EXPECT_EQ(records().state(), DataSetState::Insert);
    EXPECT_EQ(control<DBEdit>(contactEditor, "nameEdit")->text(), QString());
    for (DBEdit* control : edits())
        EXPECT_FALSE(control->isReadOnly());
    EXPECT_TRUE(control<SkinButton>(contactEditor, "browseButton")->isEnabled());
    EXPECT_TRUE(confirmAndCancelEnabled());

    type(control<DBEdit>(contactEditor, "nameEdit"), QStringLiteral("丁"));
    type(control<DBEdit>(contactEditor, "mobileEdit"), QStringLiteral("13900001111"));
    // Only the date changes. The picker keeps its time of 11:09:10, which is stored along with the
    // date below.
    control<QDateTimeEdit>(contactEditor, "birthDatePicker")->setDate(QDate(1980, 5, 6));
    // The answer is set before the click because the browse handler takes it while the click runs;
    // the photo view is read straight afterwards.
    choosePicture(jpegFile(64, 48));
    control<SkinButton>(contactEditor, "browseButton")->click(); // 浏览......
    EXPECT_EQ(control<DBImage>(contactEditor, "photoView")->picture().size(), QSize(64, 48));
    // How the editor asks for the dialog: an Open title, two filter strings (the second with a
    // double space, the one the real dialog displays) and two flags set.
    const FileChoice pictureChoice{QStringLiteral("Open"), QStringLiteral("All Image File (*.jpg)"),
                                   QStringLiteral("All Image File  (*.*)"), true, true};
    EXPECT_EQ(desktop->choices, std::vector<FileChoice>{pictureChoice});

    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(records().state(), DataSetState::Browse);
    // The two seeded contacts plus 丁.
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(storedText("丁", "手机"), "13900001111");
    // The picked day 1980-05-06 joined with the picker's own time 11:09:10.
    EXPECT_EQ(storedBirthDate("丁"), encodeDateTime(1980, 5, 6, 11, 9, 10));
    const std::optional<QByteArray> photo = storedPhoto("丁");
    ASSERT_TRUE(photo);
    // The stored value begins with the BM signature of a bitmap, not with JPEG bytes.
    EXPECT_TRUE(photo->startsWith("BM"));
    EXPECT_EQ(readPhotoValue(*photo).size(), QSize(64, 48)); // the decoded picture at full size
    EXPECT_TRUE(confirmAndCancelDisabled());
    // What 添 加 opened stays open for the next time.
    EXPECT_TRUE(control<SkinButton>(contactEditor, "browseButton")->isEnabled());
    for (DBEdit* control : edits())
        EXPECT_FALSE(control->readOnly());
    EXPECT_FALSE(control<DBMemo>(contactEditor, "remarksMemo")->readOnly());
    // ... while browsing, the edits still refuse typing.
    type(control<DBEdit>(contactEditor, "genderEdit"), QStringLiteral("x"));
    // Empty, because 丁 has no gender and the typing was refused.
    EXPECT_EQ(control<DBEdit>(contactEditor, "genderEdit")->text(), QString());

    // Added again straight away with nothing typed: a record of the picker's date only, the
    // same date as before.
    control<SkinButton>(contactEditor, "addButton")->click();
    control<SkinButton>(contactEditor, "okButton")->click();
    EXPECT_EQ(storedCount(), 4);
    // Nothing was typed, so this record's name is the empty string.
    EXPECT_EQ(storedBirthDate(""), encodeDateTime(1980, 5, 6, 11, 9, 10));
    // The picture chosen for 丁 does not carry over to the next new record.
    EXPECT_EQ(storedPhoto(""), std::nullopt);
}

TEST_F(ContactEditorTest, ChangeKeepsTheStoredBirthDateUnlessAnotherIsPicked)
{
    // Without this the 修 改 button stays disabled, as the start-up test shows.
    contactEditor->enableEdit(); // as the main window's 修改 command does
    standOn("甲");

    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改
    EXPECT_EQ(records().state(), DataSetState::Edit);
    // Opening the record loads 甲's stored date and time, 1975-03-04 08:30, into the picker.
    EXPECT_EQ(control<QDateTimeEdit>(contactEditor, "birthDatePicker")->dateTime(),
              QDateTime(QDate(1975, 3, 4), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(control<DBEdit>(contactEditor, "emailEdit")->text(), QStringLiteral("jia@example.com"));
    control<DBEdit>(contactEditor, "emailEdit")->selectAll();
    type(control<DBEdit>(contactEditor, "emailEdit"), QStringLiteral("jia@example.org"));
    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(storedText("甲", "E-MAIL"), "jia@example.org");
    // The date was not touched, so the exact stored number comes back rather than one rebuilt from
    // the picker.
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);

    // Another date picked: that date, with the time of day the record held.
    control<SkinButton>(contactEditor, "editButton")->click();
    control<QDateTimeEdit>(contactEditor, "birthDatePicker")->setDate(QDate(1976, 1, 2));
    control<SkinButton>(contactEditor, "okButton")->click();
    // The new day with 甲's own time of 08:30, not the picker's initial 11:09:10.
    EXPECT_EQ(storedBirthDate("甲"), encodeDateTime(1976, 1, 2, 8, 30, 0));

    // A record without a birth date leaves the picker as it stands.
    standOn("乙");
    control<SkinButton>(contactEditor, "editButton")->click();
    // 乙 has no date, so the picker still shows the day picked for 甲.
    EXPECT_EQ(control<QDateTimeEdit>(contactEditor, "birthDatePicker")->date(), QDate(1976, 1, 2));
    control<SkinButton>(contactEditor, "cancelButton")->click(); // 取 消
    // Cancelling writes nothing, so 乙 still has no birth date.
    EXPECT_EQ(storedBirthDate("乙"), std::nullopt);
    EXPECT_TRUE(confirmAndCancelDisabled());
}

TEST_F(ContactEditorTest, DeleteAsksFirstAndConfirmAfterwardsHasNothingToStore)
{
    contactEditor->enableDelete(); // as the main window's 删除 command does
    standOn("乙");

    // The canned answer has to be in place before the click that asks the question.
    messages.answer(MessageButton::Cancel);
    control<SkinButton>(contactEditor, "deleteButton")->click(); // 删 除, answered Cancel
    // The one question the delete asks: a dialog with a question icon and OK and Cancel buttons.
    const MessageRequest question{MessageKind::Dialog,
                                  QStringLiteral("Confirm"),
                                  QStringLiteral("Delete record?"),
                                  MessageIcon::Question,
                                  {MessageButton::Ok, MessageButton::Cancel}};
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{question});
    EXPECT_EQ(storedCount(), 2);
    // Even a refused delete turns confirm and cancel on.
    EXPECT_TRUE(confirmAndCancelEnabled());
    control<SkinButton>(contactEditor, "cancelButton")->click(); // 取 消 only disables both again
    EXPECT_TRUE(confirmAndCancelDisabled());
    EXPECT_EQ(storedCount(), 2);

    messages.clear();
    control<SkinButton>(contactEditor, "deleteButton")->click(); // answered OK
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{question});
    // The row is gone from the table, and the record set now stands on the remaining contact.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(storedText("乙", "姓名"), std::nullopt);
    EXPECT_EQ(currentName(), "甲");
    // Confirm and cancel stay on after the delete, which the next step relies on.
    EXPECT_TRUE(confirmAndCancelEnabled());

    messages.clear();
    // With the set in Browse, confirming surfaces the data set's own error as a system message.
    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定 with no record open
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("system: Dataset not in edit or insert mode.")});
    // Nothing was written, and 甲's date is unchanged.
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);
    EXPECT_TRUE(confirmAndCancelEnabled());
}

TEST_F(ContactEditorTest, RecordButtonsFinishAnOpenRecordWithoutThePickersDate)
{
    // Added and typed, then moved on from another window: posted, without a birth date.
    control<SkinButton>(contactEditor, "addButton")->click();
    type(control<DBEdit>(contactEditor, "nameEdit"), QStringLiteral("戊"));
    // Moving from another window posts the open record without running the editor's confirm, so
    // the picker's date is never written.
    control<SkinButton>(fieldView, "nextButton")->click(); // 下一条 of the field view
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(storedText("戊", "姓名"), "戊");
    EXPECT_EQ(storedBirthDate("戊"), std::nullopt);
    EXPECT_TRUE(confirmAndCancelEnabled());

    // Added with nothing typed: given up.
    control<SkinButton>(contactEditor, "addButton")->click();
    // An insert with nothing typed is cancelled rather than posted, so the count stays at three.
    control<SkinButton>(tableView, "firstButton")->click(); // 首 条 of the table view
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 3);

    // Changed, then moved by the editor's own button: posted, the stored birth date kept although
    // the picker shows another one.
    contactEditor->enableEdit();
    standOn("甲");
    control<SkinButton>(contactEditor, "editButton")->click();
    control<QDateTimeEdit>(contactEditor, "birthDatePicker")->setDate(QDate(1991, 1, 1));
    type(control<DBEdit>(contactEditor, "genderEdit"), QStringLiteral("女"));
    // The editor's own navigation posts the same way: the typed field is stored and the picked
    // 1991 date is not.
    control<SkinButton>(contactEditor, "lastButton")->click(); // 未 条
    EXPECT_EQ(storedText("甲", "性别"), "女");
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);

    // Changed, then 添 加: posted the same way, and a new empty record opens.
    standOn("甲");
    control<SkinButton>(contactEditor, "editButton")->click();
    control<QDateTimeEdit>(contactEditor, "birthDatePicker")->setDate(QDate(1992, 1, 1));
    control<DBEdit>(contactEditor, "bloodTypeEdit")->selectAll();
    type(control<DBEdit>(contactEditor, "bloodTypeEdit"), QStringLiteral("AB"));
    // 添 加 while editing first posts the change, then opens a new insert.
    control<SkinButton>(contactEditor, "addButton")->click();
    EXPECT_EQ(records().state(), DataSetState::Insert);
    EXPECT_EQ(control<DBEdit>(contactEditor, "nameEdit")->text(), QString());
    EXPECT_EQ(storedText("甲", "血型"), "AB");
    // The picked 1992 date is dropped here too.
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ContactEditorTest, ConfirmRefusedByTheDatabaseKeepsTheRecordOpen)
{
    contactEditor->enableEdit();
    standOn("乙");
    control<SkinButton>(contactEditor, "editButton")->click();
    type(control<DBEdit>(contactEditor, "genderEdit"), QStringLiteral("男"));
    // Removes the row directly in the database file while the editor holds it open in Edit.
    execSql("lib/user.mdb", "DELETE FROM 数据库 WHERE 姓名 = '乙'", SQLITE_OPEN_READWRITE);

    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定: the row is gone underneath
    // Exactly one message: the database's refusal, shown as a system message.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::System);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Row cannot be located for updating")));
    // The failed post leaves the record open with the typed value, so the user can still cancel.
    EXPECT_EQ(records().state(), DataSetState::Edit);
    EXPECT_EQ(control<DBEdit>(contactEditor, "genderEdit")->text(), QStringLiteral("男"));
    EXPECT_TRUE(confirmAndCancelEnabled());
    // Cancel is the way out, back to Browse with both buttons off.
    control<SkinButton>(contactEditor, "cancelButton")->click();
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_TRUE(confirmAndCancelDisabled());
}

TEST_F(ContactEditorTest, PhotoPickedWithNoRecordOpenIsShownButNotStored)
{
    control<SkinButton>(contactEditor, "addButton")->click();
    control<SkinButton>(contactEditor, "cancelButton")->click(); // 浏览...... stays enabled with nothing open
    choosePicture(jpegFile(64, 48));
    // The picture is loaded into the view even though no record is open.
    control<SkinButton>(contactEditor, "browseButton")->click();
    EXPECT_EQ(control<DBImage>(contactEditor, "photoView")->picture().size(), QSize(64, 48));

    contactEditor->enableEdit();
    // Opening the record reloads the photo view from 甲's stored photo field, and 甲 has none.
    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改 shows the stored photo (none) again
    EXPECT_TRUE(control<DBImage>(contactEditor, "photoView")->picture().isNull());
    control<SkinButton>(contactEditor, "okButton")->click();
    // So the picture shown earlier is never stored.
    EXPECT_EQ(storedPhoto("甲"), std::nullopt);
}

TEST_F(ContactEditorTest, PictureThatIsNoJpegShowsTheDecodersMessageAndChangesNothing)
{
    control<SkinButton>(contactEditor, "addButton")->click();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.path() + QStringLiteral("/not-a-photo.jpg");
    // PNG bytes under a .jpg name, so only the decoder can tell that it is not a JPEG.
    ASSERT_TRUE(picture.save(path, "PNG"));
    choosePicture(path);

    control<SkinButton>(contactEditor, "browseButton")->click();
    // The decoder's message quotes the file's first two bytes, and the photo view stays empty.
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("Not a JPEG file: starts with 0x89 0x50.")});
    EXPECT_TRUE(control<DBImage>(contactEditor, "photoView")->picture().isNull());

    // A cancelled dialog changes nothing and says nothing.
    messages.clear();
    // The empty string is the helper's way of saying cancelled.
    choosePicture(QString());
    control<SkinButton>(contactEditor, "browseButton")->click();
    EXPECT_TRUE(messages.shown().empty());

    control<SkinButton>(contactEditor, "okButton")->click();
    // The new record is stored without a photo.
    EXPECT_EQ(storedPhoto(""), std::nullopt);
}

TEST_F(ContactEditorTest, PictureDialogOffersAllImageFilesAndListsOnlyJpegFiles)
{
    // The files are empty; only the names matter to the dialog's filter. The last name has no dot
    // at all.
    for (const char* name : {"photo.jpg", "old.JPG", "scan.png", "notes.txt", "jpg"})
        QFile(dir.path() + u'/' + QString::fromUtf8(name)).open(QIODevice::WriteOnly);

    QString typeLine;
    QStringList listed;
    // The timer fires inside the dialog's modal loop, which choosePhoto below enters and does not
    // leave until the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog is up";
            return;
        }
        // Every way out of here closes the dialog, so a failure cannot leave the test waiting.
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        // If the combo is missing, typeLine stays empty and the check after choosePhoto fails.
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) // what the user reads
            typeLine = types->currentText();
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (!view) {
            ADD_FAILURE() << "the dialog has no list";
            return;
        }
        const auto shown = [&] {
            QStringList names;
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex item = model->index(row, 0, view->rootIndex());
                // QFileSystemModel's default nameFilterDisables shows filtered-out files disabled
                // rather than hiding them, so only enabled rows count as listed.
                if (model->flags(item) & Qt::ItemIsEnabled)
                    names << item.data().toString();
            }
            // Sorted so that the comparison does not depend on the model's order.
            names.sort();
            return names;
        };
        // The list fills in the background; the comparison below tells when it did not.
        static_cast<void>(QTest::qWaitFor([&] { return shown().size() >= 3; }));
        listed = shown();
    });
    contactEditor->choosePhoto(); // 浏览......, the window's own dialog
    EXPECT_EQ(typeLine, QStringLiteral("All Image File  (*.*)"));
    // Folders pass the filter, which matches .jpg in any letter case. The PNG, the text file and
    // the dotless name are left out.
    EXPECT_EQ(listed, QStringList({QStringLiteral("lib"), QStringLiteral("old.JPG"), QStringLiteral("photo.jpg")}));
    // The dialog was rejected, so no picture was taken.
    EXPECT_TRUE(control<DBImage>(contactEditor, "photoView")->picture().isNull());
}

TEST_F(ContactEditorTest, PictureDialogPreviewsTheSelectedPictureBesideTheList)
{
    // Left half red, right half blue: the preview keeps the picture's proportions and colours.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(picture.save(dir.path() + QStringLiteral("/wide.jpg"), "JPG"));
    // A .jpg name holding text, which cannot be decoded.
    QFile broken(dir.path() + QStringLiteral("/broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    // One entry per selection: the file name and what the preview label showed after it.
    struct Seen {
        QString name;
        QImage preview; // null: nothing shown
    };
    std::vector<Seen> seen;
    bool besideTheList = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT here returns only from the timer lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        const auto closing = qScopeGuard([&] { dialog->reject(); });
        // The dialog holds more than one item view; the visible one backed by a QFileSystemModel
        // is the file list, and the last match wins.
        QAbstractItemView* view = nullptr; // the list of files, in the dialog's view mode
        for (auto* shown : dialog->findChildren<QAbstractItemView*>())
            if (shown->isVisible() && qobject_cast<QFileSystemModel*>(shown->model()))
                view = shown;
        auto* files = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("picturePreview"));
        ASSERT_TRUE(files && preview);
        const auto item = [&](const QString& name) { return files->index(dir.path() + u'/' + name); };
        // Selecting by index only works once the folder's rows have loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 3; }));
        const QRect list(view->mapTo(dialog, QPoint()), view->size());
        const QRect pane(preview->mapTo(dialog, QPoint()), preview->size());
        // To the right of the list and overlapping it vertically.
        besideTheList = preview->isVisible() && pane.left() > list.right() && pane.top() < list.bottom() &&
                        pane.bottom() > list.top();
        // wide.jpg is selected again after the broken file, so the preview has to come back. lib
        // is a folder.
        for (const QString& name : {QStringLiteral("wide.jpg"), QStringLiteral("broken.jpg"),
                                    QStringLiteral("wide.jpg"), QStringLiteral("lib")}) {
            view->setCurrentIndex(item(name)); // as a click or the arrow keys do
            seen.push_back({name, preview->pixmap().toImage()});
        }
    });
    contactEditor->choosePhoto(); // 浏览......, the window's own dialog

    EXPECT_TRUE(besideTheList);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.name.toStdString());
        // The broken file and the folder must leave the preview empty, including right after a
        // picture was shown.
        if (s.name != QStringLiteral("wide.jpg")) {
            EXPECT_TRUE(s.preview.isNull());
            continue;
        }
        ASSERT_FALSE(s.preview.isNull());
        // Shrunk to fit the pane, twice as wide as high like the picture.
        EXPECT_LT(s.preview.width(), 400);
        // Within 2 pixels of the picture's 2:1 ratio, allowing for rounding when it is scaled.
        EXPECT_NEAR(s.preview.width(), 2 * s.preview.height(), 2);
        // A tolerance of 40 per channel allows for JPEG compression and smoothing when scaled.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                   std::abs(a.blue() - b.blue()) < 40;
        };
        // Samples the middle row at a quarter and three quarters of the width, one point inside
        // each coloured half.
        const int y = s.preview.height() / 2;
        EXPECT_TRUE(near(s.preview.pixelColor(s.preview.width() / 4, y), Qt::red));
        EXPECT_TRUE(near(s.preview.pixelColor(3 * s.preview.width() / 4, y), Qt::blue));
    }
    EXPECT_TRUE(control<DBImage>(contactEditor, "photoView")->picture().isNull()); // previewing picks nothing
}

TEST_F(ContactEditorTest, PictureThatIsAFifoIsRefusedAtOnceAndTheEditorGoesOn)
{
    contactEditor->enableEdit();
    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改 of 甲
    choosePicture(jpegFile(16, 16));
    control<SkinButton>(contactEditor, "browseButton")->click();
    ASSERT_EQ(control<DBImage>(contactEditor, "photoView")->picture().size(), QSize(16, 16));

    const QString fifo = dir.path() + QStringLiteral("/x.jpg");
    // A FIFO with no writer blocks a plain open for reading, so the click below returns only if
    // the editor refuses non-regular files before reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    choosePicture(fifo);
    control<SkinButton>(contactEditor, "browseButton")->click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("Cannot open file \"") + fifo +
                                                     QStringLiteral("\". Not a regular file.")});
    // The picture picked before stays.
    EXPECT_EQ(control<DBImage>(contactEditor, "photoView")->picture().size(), QSize(16, 16));

    type(control<DBEdit>(contactEditor, "mobileEdit"), QStringLiteral("13900002222"));
    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
    EXPECT_EQ(storedText("甲", "手机"), "13900002222");
    ASSERT_TRUE(storedPhoto("甲"));
    EXPECT_EQ(readPhotoValue(*storedPhoto("甲")).size(), QSize(16, 16));
}

// An empty contacts table, for what the buttons do with no record at all.
class EmptyContactsEditorTest : public RecordWindowsTest {
protected:
    void SetUp() override { start({}); }
    bool confirmAndCancelDisabled()
    {
        return !control<SkinButton>(contactEditor, "okButton")->isEnabled() &&
               !control<SkinButton>(contactEditor, "cancelButton")->isEnabled();
    }
};

TEST_F(EmptyContactsEditorTest, ChangeOpensANewRecordAndDeleteFails)
{
    contactEditor->enableDelete();
    contactEditor->enableEdit();

    control<SkinButton>(contactEditor, "deleteButton")->click(); // 删 除, answered OK
    // Two messages: the confirmation question, then the data set's error.
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1], QStringLiteral("system: Cannot perform this operation on an empty dataset."));
    EXPECT_TRUE(confirmAndCancelDisabled());

    // On an empty set, 修 改 opens a new record instead of editing one.
    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改
    EXPECT_EQ(records().state(), DataSetState::Insert);
    type(control<DBEdit>(contactEditor, "nameEdit"), QStringLiteral("己"));
    control<SkinButton>(contactEditor, "okButton")->click();
    // Stored with the picker's untouched initial value, date and time alike.
    EXPECT_EQ(storedBirthDate("己"), encodeDateTime(2004, 2, 21, 11, 9, 10));
}

TEST_F(ContactEditorTest, ShowsItsCaptionFixedFrameAndControlsInTheirPlaces)
{
    EXPECT_EQ(contactEditor->caption(), QStringLiteral("数据库添加系统！"));
    EXPECT_EQ(control<SkinFrame>(contactEditor, "frame")->caption(), QStringLiteral("数据库添加系统！"));
    EXPECT_EQ(contactEditor->size(), QSize(792, 545));
    EXPECT_EQ(contactEditor->maximumSize(), QSize(800, 572));
    EXPECT_EQ(contactEditor->minimumSize(), QSize(150, 50));
    EXPECT_FALSE(control<SkinFrame>(contactEditor, "frame")->resizable());
    EXPECT_EQ(control<SkinFrame>(contactEditor, "frame")->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(control<SkinFrame>(contactEditor, "frame")->titleBarButtons(),
              (std::vector<TitleButton>{TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize}));

    // A control's rectangle relative to the editor's top-left corner.
    const auto place = [this](QWidget* control) {
        return QRect(control->mapTo(contactEditor, QPoint()), control->size());
    };
    EXPECT_EQ(place(control<DBEdit>(contactEditor, "nameEdit")), QRect(75, 55, 91, 21));
    EXPECT_EQ(place(control<QDateTimeEdit>(contactEditor, "birthDatePicker")), QRect(322, 55, 95, 21));
    EXPECT_EQ(place(control<DBEdit>(contactEditor, "homePageEdit")), QRect(437, 251, 89, 21));
    EXPECT_EQ(place(control<DBMemo>(contactEditor, "remarksMemo")), QRect(72, 312, 449, 105));
    EXPECT_EQ(place(control<QFrame>(contactEditor, "photoFrame")), QRect(538, 128, 241, 233));
    EXPECT_EQ(place(control<SkinButton>(contactEditor, "browseButton")), QRect(544, 387, 80, 27));
    EXPECT_EQ(place(control<SkinButton>(contactEditor, "cancelButton")), QRect(667, 476, 80, 27));
    // The photo view fills the frame's contents exactly.
    EXPECT_EQ(control<DBImage>(contactEditor, "photoView")->geometry(),
              control<QFrame>(contactEditor, "photoFrame")->contentsRect());
    // The editor's navigator asks before deleting and works on the contacts data source.
    EXPECT_TRUE(contactEditor->navigator().confirmsDelete());
    EXPECT_EQ(contactEditor->navigator().dataSource(), &data->contactsSource);
}

} // namespace

// Another program may store any number as a birth date. One outside the calendar shows as the
// number itself, and 修 改 with 确 定 keeps it unless another date is picked.
TEST_F(RecordWindowsTest, BirthDatesOutsideTheCalendarShowAsStoredAndStayUnlessAnotherIsPicked)
{
    // Two numbers far outside any calendar, one positive and one negative.
    start({{"甲", 1e300}, {"乙", -1e300}});
    contactEditor->bringToFront();
    const int column = records().fieldByName("出生日期").index();
    // Shown as the plain number, not as a date.
    EXPECT_EQ(records().displayText(0, column), "1e+300");
    EXPECT_EQ(records().displayText(1, column), "-1e+300");

    contactEditor->enableEdit(); // as the main window's 修改 command does
    for (const auto& [name, stored] : {std::pair{"甲", 1e300}, std::pair{"乙", -1e300}}) {
        SCOPED_TRACE(name);
        standOn(name);
        // The value has no date to show, so opening the record must leave the picker exactly as it
        // was.
        const QDateTime before = control<QDateTimeEdit>(contactEditor, "birthDatePicker")->dateTime();
        control<SkinButton>(contactEditor, "editButton")->click(); // 修 改
        EXPECT_EQ(control<QDateTimeEdit>(contactEditor, "birthDatePicker")->dateTime(), before);
        control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
        EXPECT_TRUE(messages.shown().empty());
        // The exact stored number is written back.
        EXPECT_EQ(storedBirthDate(name), stored);
    }

    // Still on 乙 from the last pass of the loop.
    control<SkinButton>(contactEditor, "editButton")->click();
    control<QDateTimeEdit>(contactEditor, "birthDatePicker")->setDate(QDate(1990, 1, 2));
    control<SkinButton>(contactEditor, "okButton")->click();
    // The stored number has no time of day to lend, so the picked day takes the picker's time of
    // 11:09:10.
    EXPECT_EQ(storedBirthDate("乙"), encodeDateTime(1990, 1, 2, 11, 9, 10));
}

// Another program dropped 姓名: the editor never comes up with a name edit that takes no typing
// and stores contacts without a name. Binding fails naming the column (and so the start-up ends
// with that error).
TEST_F(RecordWindowsTest, AContactsTableWithoutTheNameColumnStopsTheEditorNamingIt)
{
    // Drops the name column in the database file before the windows open.
    execSql("lib/user.mdb", "ALTER TABLE 数据库 DROP COLUMN 姓名", SQLITE_OPEN_READWRITE);
    std::string message;
    // If no exception is thrown, message stays empty and the comparison fails.
    try {
        openWindows();
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "system: Field '姓名' not found");
}

// 修 改 takes the date from the record it opens: after a contact with a date, one whose stored
// date has no date to show (none, text, outside the calendar) keeps exactly what it stored.
TEST_F(RecordWindowsTest, ChangeAfterAnotherContactsDateKeepsWhatTheRecordStored)
{
    // 甲 has a real date, 空 none, 字 is given text below, and 大 a number outside the calendar.
    start({{"甲", encodeDateTime(1975, 3, 4, 8, 30, 0)}, {"空"}, {"字"}, {"大", 1e300}});
    // Text in the date column, which only SQL can write. The refresh makes the record set read it.
    execSql("lib/user.mdb", "UPDATE 数据库 SET 出生日期 = '不是日期' WHERE 姓名 = '字'", SQLITE_OPEN_READWRITE);
    records().refresh();
    contactEditor->bringToFront();
    contactEditor->enableEdit(); // as the main window's 修改 command does
    // Each contact's date as selectRows reads it back, in the order of names.
    const std::string storedBefore[] = {"<null>", "不是日期", "1.0e+300"};
    const char* const names[] = {"空", "字", "大"};
    // Starting from a real date and from an outside one, so the picker may hold either when the
    // next contact opens.
    for (const char* first : {"甲", "大"}) {
        for (size_t i = 0; i < std::size(names); ++i) {
            SCOPED_TRACE(std::string(first) + " then " + names[i]);
            standOn(first);
            // Opening and confirming the first contact leaves its date in the picker.
            control<SkinButton>(contactEditor, "editButton")->click(); // 修 改
            control<SkinButton>(contactEditor, "okButton")->click();   // 确 定
            standOn(names[i]);
            control<SkinButton>(contactEditor, "editButton")->click();
            control<DBEdit>(contactEditor, "mobileEdit")->selectAll();
            type(control<DBEdit>(contactEditor, "mobileEdit"), QStringLiteral("139"));
            control<SkinButton>(contactEditor, "okButton")->click();
            EXPECT_TRUE(messages.shown().empty());
            // Read with SQL, so text and null are compared as stored rather than through the date
            // conversion.
            EXPECT_EQ(selectRows("lib/user.mdb", "SELECT 出生日期 FROM 数据库 WHERE 姓名 = ?", {std::string(names[i])}),
                      (SqlRows{{storedBefore[i]}}));
            EXPECT_EQ(storedText(names[i], "手机"), "139");
        }
    }
    // The first contacts keep their own dates after being opened and confirmed repeatedly.
    EXPECT_EQ(storedBirthDate("甲"), encodeDateTime(1975, 3, 4, 8, 30, 0));
    EXPECT_EQ(storedBirthDate("大"), 1e300);
}
