#include "record_windows_fixture.h"

#include "platform/image/picture.h"
#include "platform/os/error.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/skin_frame.h"
#include "support/sqlite_exec.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace tolvane;

namespace {

const double kJiaBirth = encodeDateTime(1975, 3, 4, 8, 30, 0);

class ContactEditorTest : public RecordWindowsTest {
protected:
    void SetUp() override
    {
        start({{"甲", kJiaBirth, std::nullopt, "jia@example.com"}, {"乙"}});
        editor->bringToFront();
    }

    // A JPEG file of a flat picture in the working folder; the editor's picture dialog chooses it.
    QString jpegFile(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 200));
        const QString path = dir.path() + "/photo.jpg";
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }

    void choosePicture(const QString& path)
    {
        editor->choosePictureFile = [path] { return path; };
    }

    std::vector<DBEdit*> edits()
    {
        return {editor->nameEdit, editor->genderEdit,  editor->bloodTypeEdit,  editor->icqEdit,  editor->oicqEdit,
                editor->homeAddressEdit, editor->homePostcodeEdit,  editor->homePhoneEdit,  editor->workAddressEdit,  editor->workPostcodeEdit,
                editor->workPhoneEdit, editor->mobileEdit, editor->emailEdit, editor->homePageEdit};
    }

    bool confirmAndCancelEnabled() { return editor->okButton->isEnabled() && editor->cancelButton->isEnabled(); }
    bool confirmAndCancelDisabled() { return !editor->okButton->isEnabled() && !editor->cancelButton->isEnabled(); }
};

TEST_F(ContactEditorTest, StartsReadOnlyWithOnlyAddAndTheRecordButtonsEnabled)
{
    for (DBEdit* control : edits())
        EXPECT_TRUE(control->readOnly());
    EXPECT_TRUE(editor->remarksMemo->readOnly());
    EXPECT_EQ(editor->birthDatePicker->dateTime(), QDateTime(QDate(2004, 2, 21), QTime(11, 9, 10), Qt::UTC));
    for (SkinButton* on : {editor->firstButton, editor->priorButton, editor->nextButton, editor->lastButton,
                          editor->addButton})
        EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
    for (SkinButton* off : {editor->browseButton, editor->deleteButton, editor->editButton, editor->okButton,
                           editor->cancelButton})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_EQ(editor->nameEdit->text(), "甲");
}

TEST_F(ContactEditorTest, AddStoresTypedValuesPhotoAndPickedDate)
{
    editor->addButton->click(); // 添 加
    EXPECT_EQ(records().state(), DataSetState::Insert);
    EXPECT_EQ(editor->nameEdit->text(), "");
    for (DBEdit* control : edits())
        EXPECT_FALSE(control->isReadOnly());
    EXPECT_TRUE(editor->browseButton->isEnabled());
    EXPECT_TRUE(confirmAndCancelEnabled());

    type(editor->nameEdit, "丁");
    type(editor->mobileEdit, "13900001111");
    editor->birthDatePicker->setDate(QDate(1980, 5, 6));
    choosePicture(jpegFile(64, 48));
    editor->browseButton->click(); // 浏览......
    EXPECT_EQ(editor->photoView->picture().size(), QSize(64, 48));

    editor->okButton->click(); // 确 定
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(storedText("丁", "手机"), "13900001111");
    EXPECT_EQ(storedBirthDate("丁"), encodeDateTime(1980, 5, 6, 11, 9, 10));
    const std::optional<QByteArray> photo = storedPhoto("丁");
    ASSERT_TRUE(photo);
    EXPECT_TRUE(photo->startsWith("BM"));
    EXPECT_EQ(readPhotoValue(*photo).size(), QSize(64, 48)); // the decoded picture at full size
    EXPECT_TRUE(confirmAndCancelDisabled());
    // What 添 加 opened stays open for the next time.
    EXPECT_TRUE(editor->browseButton->isEnabled());
    for (DBEdit* control : edits())
        EXPECT_FALSE(control->readOnly());
    EXPECT_FALSE(editor->remarksMemo->readOnly());
    // ... while browsing, the edits still refuse typing.
    type(editor->genderEdit, "x");
    EXPECT_EQ(editor->genderEdit->text(), "");

    // Added again straight away with nothing typed: a record of the picker's date only, the
    // same date as before.
    editor->addButton->click();
    editor->okButton->click();
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(storedBirthDate(""), encodeDateTime(1980, 5, 6, 11, 9, 10));
    EXPECT_EQ(storedPhoto(""), std::nullopt);
}

TEST_F(ContactEditorTest, ChangeKeepsTheStoredBirthDateUnlessAnotherIsPicked)
{
    editor->editButton->setEnabled(true); // as the main window's 修改 command does
    standOn("甲");

    editor->editButton->click(); // 修 改
    EXPECT_EQ(records().state(), DataSetState::Edit);
    EXPECT_EQ(editor->birthDatePicker->dateTime(), QDateTime(QDate(1975, 3, 4), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(editor->emailEdit->text(), "jia@example.com");
    editor->emailEdit->selectAll();
    type(editor->emailEdit, "jia@example.org");
    editor->okButton->click(); // 确 定
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(storedText("甲", "E-MAIL"), "jia@example.org");
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);

    // Another date picked: that date, with the time of day the record held.
    editor->editButton->click();
    editor->birthDatePicker->setDate(QDate(1976, 1, 2));
    editor->okButton->click();
    EXPECT_EQ(storedBirthDate("甲"), encodeDateTime(1976, 1, 2, 8, 30, 0));

    // A record without a birth date leaves the picker as it stands.
    standOn("乙");
    editor->editButton->click();
    EXPECT_EQ(editor->birthDatePicker->date(), QDate(1976, 1, 2));
    editor->cancelButton->click(); // 取 消
    EXPECT_EQ(storedBirthDate("乙"), std::nullopt);
    EXPECT_TRUE(confirmAndCancelDisabled());
}

TEST_F(ContactEditorTest, DeleteAsksFirstAndConfirmAfterwardsHasNothingToStore)
{
    editor->deleteButton->setEnabled(true); // as the main window's 删除 command does
    standOn("乙");

    messages.answer(mbCancel);
    editor->deleteButton->click(); // 删 除, answered Cancel
    const MessageRequest question{MessageKind::Dialog, QStringLiteral("Confirm"), QStringLiteral("Delete record?"),
                                  MessageIcon::Question, {mbOK, mbCancel}};
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{question});
    EXPECT_EQ(storedCount(), 2);
    EXPECT_TRUE(confirmAndCancelEnabled());
    editor->cancelButton->click(); // 取 消 only disables both again
    EXPECT_TRUE(confirmAndCancelDisabled());
    EXPECT_EQ(storedCount(), 2);

    messages.clear();
    editor->deleteButton->click(); // answered OK
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{question});
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(storedText("乙", "姓名"), std::nullopt);
    EXPECT_EQ(currentName(), "甲");
    EXPECT_TRUE(confirmAndCancelEnabled());

    messages.clear();
    editor->okButton->click(); // 确 定 with no record open
    EXPECT_EQ(messages.texts(), std::vector<QString>{"system: Dataset not in edit or insert mode."});
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);
    EXPECT_TRUE(confirmAndCancelEnabled());
}

TEST_F(ContactEditorTest, RecordButtonsFinishAnOpenRecordWithoutThePickersDate)
{
    // Added and typed, then moved on from another window: posted, without a birth date.
    editor->addButton->click();
    type(editor->nameEdit, "戊");
    fieldView->nextButton->click(); // 下一条 of the field view
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(storedText("戊", "姓名"), "戊");
    EXPECT_EQ(storedBirthDate("戊"), std::nullopt);
    EXPECT_TRUE(confirmAndCancelEnabled());

    // Added with nothing typed: given up.
    editor->addButton->click();
    tableView->firstButton->click(); // 首 条 of the table view
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 3);

    // Changed, then moved by the editor's own button: posted, the stored birth date kept although
    // the picker shows another one.
    editor->editButton->setEnabled(true);
    standOn("甲");
    editor->editButton->click();
    editor->birthDatePicker->setDate(QDate(1991, 1, 1));
    type(editor->genderEdit, "女");
    editor->lastButton->click(); // 未 条
    EXPECT_EQ(storedText("甲", "性别"), "女");
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);

    // Changed, then 添 加: posted the same way, and a new empty record opens.
    standOn("甲");
    editor->editButton->click();
    editor->birthDatePicker->setDate(QDate(1992, 1, 1));
    editor->bloodTypeEdit->selectAll();
    type(editor->bloodTypeEdit, "AB");
    editor->addButton->click();
    EXPECT_EQ(records().state(), DataSetState::Insert);
    EXPECT_EQ(editor->nameEdit->text(), "");
    EXPECT_EQ(storedText("甲", "血型"), "AB");
    EXPECT_EQ(storedBirthDate("甲"), kJiaBirth);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ContactEditorTest, ConfirmRefusedByTheDatabaseKeepsTheRecordOpen)
{
    editor->editButton->setEnabled(true);
    standOn("乙");
    editor->editButton->click();
    type(editor->genderEdit, "男");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("lib/user.mdb", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM 数据库 WHERE 姓名 = '乙'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    editor->okButton->click(); // 确 定: the row is gone underneath
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::System);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Row cannot be located for updating"));
    EXPECT_EQ(records().state(), DataSetState::Edit);
    EXPECT_EQ(editor->genderEdit->text(), "男");
    EXPECT_TRUE(confirmAndCancelEnabled());
    editor->cancelButton->click();
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_TRUE(confirmAndCancelDisabled());
}

TEST_F(ContactEditorTest, PhotoPickedWithNoRecordOpenIsShownButNotStored)
{
    editor->addButton->click();
    editor->cancelButton->click(); // 浏览...... stays enabled with nothing open
    choosePicture(jpegFile(64, 48));
    editor->browseButton->click();
    EXPECT_EQ(editor->photoView->picture().size(), QSize(64, 48));

    editor->editButton->setEnabled(true);
    editor->editButton->click(); // 修 改 shows the stored photo (none) again
    EXPECT_TRUE(editor->photoView->picture().isNull());
    editor->okButton->click();
    EXPECT_EQ(storedPhoto("甲"), std::nullopt);
}

TEST_F(ContactEditorTest, PictureThatIsNoJpegShowsTheDecodersMessageAndChangesNothing)
{
    editor->addButton->click();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.path() + "/not-a-photo.jpg";
    ASSERT_TRUE(picture.save(path, "PNG"));
    choosePicture(path);

    editor->browseButton->click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{"Not a JPEG file: starts with 0x89 0x50."});
    EXPECT_TRUE(editor->photoView->picture().isNull());

    // A cancelled dialog changes nothing and says nothing.
    messages.clear();
    choosePicture(QString());
    editor->browseButton->click();
    EXPECT_TRUE(messages.shown().empty());

    editor->okButton->click();
    EXPECT_EQ(storedPhoto(""), std::nullopt);
}

TEST_F(ContactEditorTest, PictureDialogOffersAllImageFilesAndListsOnlyJpegFiles)
{
    for (const char* name : {"photo.jpg", "old.JPG", "scan.png", "notes.txt", "jpg"})
        QFile(dir.path() + "/" + name).open(QIODevice::WriteOnly);

    QString typeLine;
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) // what the user reads
            typeLine = types->currentText();
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        const auto shown = [&] {
            QStringList names;
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex item = model->index(row, 0, view->rootIndex());
                if (model->flags(item) & Qt::ItemIsEnabled)
                    names << item.data().toString();
            }
            names.sort();
            return names;
        };
        QTest::qWaitFor([&] { return shown().size() >= 3; });
        listed = shown();
        dialog->reject();
    });
    editor->choosePhoto(); // 浏览......, the window's own dialog
    EXPECT_EQ(typeLine, "All Image File  (*.*)");
    EXPECT_EQ(listed, QStringList({"lib", "old.JPG", "photo.jpg"}));
    EXPECT_TRUE(editor->photoView->picture().isNull());
}

TEST_F(ContactEditorTest, PictureThatIsAFifoIsRefusedAtOnceAndTheEditorGoesOn)
{
    editor->editButton->setEnabled(true);
    editor->editButton->click(); // 修 改 of 甲
    choosePicture(jpegFile(16, 16));
    editor->browseButton->click();
    ASSERT_EQ(editor->photoView->picture().size(), QSize(16, 16));

    const QString fifo = dir.path() + "/x.jpg";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    choosePicture(fifo);
    editor->browseButton->click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{"Cannot open file \"" + fifo + "\". Not a regular file."});
    EXPECT_EQ(editor->photoView->picture().size(), QSize(16, 16)); // the picture picked before stays

    type(editor->mobileEdit, "13900002222");
    editor->okButton->click(); // 确 定
    EXPECT_EQ(storedText("甲", "手机"), "13900002222");
    ASSERT_TRUE(storedPhoto("甲"));
    EXPECT_EQ(readPhotoValue(*storedPhoto("甲")).size(), QSize(16, 16));
}

class EmptyContactsEditorTest : public RecordWindowsTest {
protected:
    void SetUp() override { start({}); }
    bool confirmAndCancelDisabled() { return !editor->okButton->isEnabled() && !editor->cancelButton->isEnabled(); }
};

TEST_F(EmptyContactsEditorTest, ChangeOpensANewRecordAndDeleteFails)
{
    editor->deleteButton->setEnabled(true);
    editor->editButton->setEnabled(true);

    editor->deleteButton->click(); // 删 除, answered OK
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[1], "system: Cannot perform this operation on an empty dataset.");
    EXPECT_TRUE(confirmAndCancelDisabled());

    editor->editButton->click(); // 修 改
    EXPECT_EQ(records().state(), DataSetState::Insert);
    type(editor->nameEdit, "己");
    editor->okButton->click();
    EXPECT_EQ(storedBirthDate("己"), encodeDateTime(2004, 2, 21, 11, 9, 10));
}

TEST_F(ContactEditorTest, ShowsItsCaptionFixedFrameAndControlsInTheirPlaces)
{
    EXPECT_EQ(editor->caption(), "数据库添加系统！");
    EXPECT_EQ(editor->frame->caption(), "数据库添加系统！");
    EXPECT_EQ(editor->size(), QSize(792, 545));
    EXPECT_EQ(editor->maximumSize(), QSize(800, 572));
    EXPECT_EQ(editor->minimumSize(), QSize(150, 50));
    EXPECT_FALSE(editor->frame->resizable());
    EXPECT_EQ(editor->frame->uiStyle(), UIStyle::WinXP);
    EXPECT_EQ(editor->frame->titleBarButtons(),
              (std::vector<TitleButton>{TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize}));

    const auto place = [this](QWidget* control) { return QRect(control->mapTo(editor.get(), QPoint()), control->size()); };
    EXPECT_EQ(place(editor->nameEdit), QRect(75, 55, 91, 21));
    EXPECT_EQ(place(editor->birthDatePicker), QRect(322, 55, 95, 21));
    EXPECT_EQ(place(editor->homePageEdit), QRect(437, 251, 89, 21));
    EXPECT_EQ(place(editor->remarksMemo), QRect(72, 312, 449, 105));
    EXPECT_EQ(place(editor->photoFrame), QRect(538, 128, 241, 233));
    EXPECT_EQ(place(editor->browseButton), QRect(544, 387, 80, 27));
    EXPECT_EQ(place(editor->cancelButton), QRect(667, 476, 80, 27));
    EXPECT_EQ(editor->photoView->geometry(), editor->photoFrame->contentsRect());
    EXPECT_FALSE(editor->navigator.visible);
    EXPECT_TRUE(editor->navigator.confirmDelete);
    EXPECT_EQ(editor->navigator.dataSource, &mainWindow->contactsSource);
}

} // namespace

// Another program may store any number as a birth date. One outside the calendar shows as the
// number itself, and 修 改 with 确 定 keeps it unless another date is picked.
TEST_F(RecordWindowsTest, BirthDatesOutsideTheCalendarShowAsStoredAndStayUnlessAnotherIsPicked)
{
    start({{"甲", 1e300}, {"乙", -1e300}});
    editor->bringToFront();
    const int column = records().fieldByName("出生日期").index();
    EXPECT_EQ(records().displayText(0, column), "1e+300");
    EXPECT_EQ(records().displayText(1, column), "-1e+300");

    editor->editButton->setEnabled(true); // as the main window's 修改 command does
    for (const auto& [name, stored] : {std::pair{"甲", 1e300}, std::pair{"乙", -1e300}}) {
        SCOPED_TRACE(name);
        standOn(name);
        const QDateTime before = editor->birthDatePicker->dateTime();
        editor->editButton->click();  // 修 改
        EXPECT_EQ(editor->birthDatePicker->dateTime(), before);
        editor->okButton->click(); // 确 定
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(storedBirthDate(name), stored);
    }

    editor->editButton->click();
    editor->birthDatePicker->setDate(QDate(1990, 1, 2));
    editor->okButton->click();
    EXPECT_EQ(storedBirthDate("乙"), encodeDateTime(1990, 1, 2, 11, 9, 10));
}

// Another program dropped 姓名: the editor never comes up with a name edit that takes no typing
// and stores contacts without a name. Binding fails naming the column (and so the start-up ends
// with that error).
TEST_F(RecordWindowsTest, AContactsTableWithoutTheNameColumnStopsTheEditorNamingIt)
{
    registerContactsPictures();
    createContactsDatabase("lib/user.mdb", "admin", "secret");
    execSql("lib/user.mdb", "ALTER TABLE 数据库 DROP COLUMN 姓名", SQLITE_OPEN_READWRITE);
    mainWindow = std::make_unique<tolvane::MainWindow>();
    std::string message;
    try {
        editor = std::make_unique<tolvane::ContactEditor>();
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "system: Field '姓名' not found");
    tolvane::contactEditor = nullptr; // the window that failed half way is gone
}
