#include "contacts/main_add.h"

#include "contacts/main_window.h"
#include "contacts/record_windows.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/image/picture.h"
#include "platform/os/error.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace tolvane {

Tmain_add* main_add = nullptr;

namespace {

const QString kCaption = QStringLiteral("数据库添加系统！");
const char* const kBirthDateField = "出生日期";

// The picker shows the date in the system's short format; a two-digit year would leave the
// century to guesswork when typing, so the year always shows in full. A format with a month
// name does not fit the narrow picker and reads as numbers instead.
QString pickerDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (format.contains(QStringLiteral("MMM")))
        return QStringLiteral("yyyy-M-d");
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

// The picture dialog's one file type: it reads "All Image File  (*.*)" and lists only .jpg files.
// Qt takes a filter's patterns from its last parentheses and folds runs of blanks in its text, so
// the type line is given its own text after the filter is set; the patterns stay the filter's.
QString askForPicture(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("All Image File (*.jpg)"));
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setItemText(0, QStringLiteral("All Image File  (*.*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// An invalid date-time for a number outside the calendar.
QDateTime dateTimeOf(double value)
{
    int year, month, day, hour, minute, second;
    if (!decodeDateTime(value, year, month, day, hour, minute, second))
        return {};
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

Tmain_add::Tmain_add(QWidget* parent) : Form(parent)
{
    main_add = this;
    DataSource* records = mainWindow ? &mainWindow->contactsSource : nullptr;
    DBNavigator1.dataSource = records;
    DBNavigator1.confirmDelete = true;

    // A single border: the designed limits stand, the edges do not resize.
    suiForm1 = MakeRecordWindowFrame(this, kCaption);
    suiForm1->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);
    resize(792, 545);
    move(-3, -1);

    const auto edit = [&](const QString& label, const char* field, int left, int top, int width) {
        auto* control = new DBEdit(suiForm1);
        control->setGeometry(left, top, width, 21);
        control->setDataSource(records);
        control->setDataField(QString::fromUtf8(field));
        control->setReadOnly(true);
        LabelLeftOf(control, label);
        return control;
    };
    DBEdit1 = edit(QStringLiteral("姓名:"), "姓名", 75, 55, 91);
    DBEdit2 = edit(QStringLiteral("性别:"), "性别", 207, 53, 49);

    DateTimePicker1 = new QDateTimeEdit(suiForm1);
    DateTimePicker1->setGeometry(322, 55, 95, 21);
    // Every date a stored birth date can hold; UTC, so no day lacks an hour to daylight saving.
    DateTimePicker1->setTimeSpec(Qt::UTC);
    DateTimePicker1->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                                      QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    DateTimePicker1->setDisplayFormat(pickerDateFormat());
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDateTime(QDateTime(QDate(2004, 2, 21), QTime(11, 9, 10), Qt::UTC));
    LabelLeftOf(DateTimePicker1, QStringLiteral("出生日期:"));

    DBEdit3 = edit(QStringLiteral("血型:"), "血型", 455, 55, 73);
    DBEdit4 = edit(QStringLiteral("ICQ:"), "ICQ", 572, 56, 73);
    DBEdit5 = edit(QStringLiteral("OICQ:"), "OICQ", 688, 55, 81);
    DBEdit6 = edit(QStringLiteral("家庭住址:"), "家庭地址", 75, 114, 121);
    DBEdit7 = edit(QStringLiteral("家庭邮编"), "家庭邮编", 272, 114, 102);
    DBEdit8 = edit(QStringLiteral("家里电话:"), "家庭电话", 440, 114, 81);
    DBEdit9 = edit(QStringLiteral("工作地址:"), "工作地址", 72, 181, 121);
    DBEdit10 = edit(QStringLiteral("工作邮编:"), "工作邮编", 256, 180, 121);
    DBEdit11 = edit(QStringLiteral("工作电话:"), "工作电话", 441, 180, 89);
    DBEdit12 = edit(QStringLiteral("手机(传呼):"), "手机", 72, 250, 121);
    DBEdit13 = edit(QStringLiteral("E-MAIL:"), "E-MAIL", 248, 251, 121);
    DBEdit14 = edit(QStringLiteral("主页地址:"), "主页", 437, 251, 89);

    DBMemo1 = new DBMemo(suiForm1);
    DBMemo1->setGeometry(72, 312, 449, 105);
    DBMemo1->setDataSource(records);
    DBMemo1->setDataField(QStringLiteral("备注"));
    DBMemo1->setReadOnly(true);
    auto* memoLabel = new QLabel(QStringLiteral("备注:"), suiForm1);
    memoLabel->adjustSize();
    memoLabel->move(72 - 4 - memoLabel->width(), 312 + 4);

    Panel1 = new QFrame(suiForm1);
    Panel1->setGeometry(538, 128, 241, 233);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DBImage1 = new DBImage(Panel1);
    DBImage1->setFrameStyle(QFrame::NoFrame);
    DBImage1->setDataSource(records);
    DBImage1->setDataField(QStringLiteral("照片"));
    // The picture fills the lowered frame inside its border.
    auto* photoLayout = new QVBoxLayout(Panel1);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(DBImage1);
    auto* photoLabel = new QLabel(QStringLiteral("图片:"), suiForm1);
    photoLabel->adjustSize();
    photoLabel->move(538, 128 - 4 - photoLabel->height());

    const auto button = [&](const QString& caption, int left, int top, bool enabled,
                            void (Tmain_add::*handler)()) {
        auto* control = new SkinButton(caption, suiForm1);
        control->setGeometry(left, top, 80, 27);
        control->setEnabled(enabled);
        onClick(control, this, handler);
        return control;
    };
    suiButton1 = button(QStringLiteral("浏览......"), 544, 387, false, &Tmain_add::suiButton1Click);
    suiButton3 = button(QStringLiteral("首 条"), 27, 476, true, &Tmain_add::suiButton3Click);
    suiButton4 = button(QStringLiteral("上一条"), 107, 476, true, &Tmain_add::suiButton4Click);
    suiButton5 = button(QStringLiteral("下一条"), 187, 476, true, &Tmain_add::suiButton5Click);
    suiButton6 = button(QStringLiteral("未 条"), 267, 476, true, &Tmain_add::suiButton6Click);
    suiButton7 = button(QStringLiteral("添 加"), 347, 476, true, &Tmain_add::suiButton7Click);
    suiButton8 = button(QStringLiteral("删 除"), 427, 476, false, &Tmain_add::suiButton8Click);
    suiButton9 = button(QStringLiteral("修 改"), 507, 476, false, &Tmain_add::suiButton9Click);
    suiButton10 = button(QStringLiteral("确 定"), 587, 476, false, &Tmain_add::suiButton10Click);
    suiButton11 = button(QStringLiteral("取 消"), 667, 476, false, &Tmain_add::suiButton11Click);

    QWidget* const tabOrder[] = {DBEdit1,     DBEdit2,     DateTimePicker1, DBEdit3,     DBEdit4,
                                 DBEdit5,     DBEdit6,     DBEdit7,         DBEdit8,     DBEdit9,
                                 DBEdit10,    DBEdit11,    DBEdit12,        DBEdit13,    DBEdit14,
                                 suiButton1,  suiButton3,  suiButton4,      suiButton5,  suiButton6,
                                 suiButton7,  suiButton8,  suiButton9,      suiButton10, suiButton11,
                                 DBMemo1,     DBImage1};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    OpenPictureDialog1 = [this] { return askForPicture(this); };
}

Tmain_add::~Tmain_add()
{
    if (main_add == this)
        main_add = nullptr;
}

std::array<DBEdit*, 14> Tmain_add::edits() const
{
    return {DBEdit1, DBEdit2, DBEdit3,  DBEdit4,  DBEdit5,  DBEdit6,  DBEdit7,
            DBEdit8, DBEdit9, DBEdit10, DBEdit11, DBEdit12, DBEdit13, DBEdit14};
}

// From the first 添 加 or 修 改 on, the edits and the memo stay writable; they still take
// typing only while a record is open.
void Tmain_add::openForTyping()
{
    for (DBEdit* control : edits())
        control->setReadOnly(false);
    DBMemo1->setReadOnly(false);
    suiButton1->setEnabled(true);
}

// 浏览......: a JPEG file's picture into the photo control; it is stored when the record is
// next posted.
void Tmain_add::suiButton1Click()
{
    const QString fileName = OpenPictureDialog1 ? OpenPictureDialog1() : QString();
    if (fileName.isEmpty())
        return;
    const QImage picture = decodeJpegFile(fileName);
    DBImage1->setPicture(picture);
}

void Tmain_add::suiButton3Click()
{
    DBNavigator1.btnClick(nbFirst);
}

void Tmain_add::suiButton4Click()
{
    PriorWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_add::suiButton5Click()
{
    NextWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_add::suiButton6Click()
{
    DBNavigator1.btnClick(nbLast);
}

// 添 加: a new, empty record; one still open is finished first. The picker keeps its date.
void Tmain_add::suiButton7Click()
{
    openForTyping();
    birthDateFromRecord_.reset();
    DBNavigator1.btnClick(nbInsert);
    suiButton10->setEnabled(true);
    suiButton11->setEnabled(true);
}

// 删 除: the navigator asks first; 确 定 and 取 消 are enabled whatever the answer.
void Tmain_add::suiButton8Click()
{
    DBNavigator1.btnClick(nbDelete);
    suiButton10->setEnabled(true);
    suiButton11->setEnabled(true);
}

// 修 改: the current record opens for edit. Its stored birth date goes into the picker first,
// since 确 定 writes the picker's value into the record.
void Tmain_add::suiButton9Click()
{
    openForTyping();
    takeBirthDateFromRecord();
    DBNavigator1.btnClick(nbEdit);
    suiButton10->setEnabled(true);
    suiButton11->setEnabled(true);
}

// 确 定: the picker's date into the record, then the record is stored.
void Tmain_add::suiButton10Click()
{
    mainWindow->contacts.fieldByName(kBirthDateField).setAsDateTime(PickedBirthDate());
    DBNavigator1.btnClick(nbPost);
    suiButton10->setEnabled(false);
    suiButton11->setEnabled(false);
}

void Tmain_add::suiButton11Click()
{
    DBNavigator1.btnClick(nbCancel);
    suiButton10->setEnabled(false);
    suiButton11->setEnabled(false);
}

double Tmain_add::PickedBirthDate() const
{
    const QDateTime picked = DateTimePicker1->dateTime();
    if (birthDateFromRecord_ && birthDateFromRecord_->shown == picked)
        return birthDateFromRecord_->stored;
    const QDate date = picked.date();
    const QTime time = picked.time();
    return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// Only a record that is about to open for edit brings its date: a new record has none, and a
// record already open keeps what the user may have picked for it.
void Tmain_add::takeBirthDateFromRecord()
{
    Query& records = mainWindow->contacts;
    if (!records.active() || records.state() != DataSetState::Browse || records.isEmpty())
        return;
    Field* field = records.findField(kBirthDateField);
    if (!field || field->isNull())
        return;
    double stored = 0;
    try {
        stored = field->asDateTime();
    } catch (const Error&) {
        return; // not a date: nothing to show, the picker stays as it is
    }
    // A number outside the calendar has no date to show; the picker stays as it is, and the
    // stored number is kept unless another date is picked.
    if (const QDateTime shown = dateTimeOf(stored); shown.isValid())
        DateTimePicker1->setDateTime(shown);
    birthDateFromRecord_ = BirthDateFromRecord{stored, DateTimePicker1->dateTime()};
}

} // namespace tolvane
