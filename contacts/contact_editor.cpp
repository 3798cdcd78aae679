#include "contacts/contact_editor.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/record_windows.h"
#include "contacts/window_frame.h"
#include "platform/data/date_time.h"
#include "platform/data/query.h"
#include "platform/error.h"
#include "platform/image/picture.h"
#include "platform/os/desktop.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const QString kCaption = QStringLiteral("数据库添加系统！");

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

// The picture dialog's one file type: it reads "All Image File  (*.*)" and lists only .jpg files;
// the selected one is previewed.
const FileChoice pictureChoice{QStringLiteral("Open"), QStringLiteral("All Image File (*.jpg)"),
                               QStringLiteral("All Image File  (*.*)"), true, true};

// An invalid date-time for a number outside the calendar.
QDateTime dateTimeOf(double value)
{
    int year, month, day, hour, minute, second;
    if (!decodeDateTime(value, year, month, day, hour, minute, second))
        return {};
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

ContactEditor::ContactEditor(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    navigator_.setDataSource(&data_.contactsSource);
    navigator_.setConfirmDelete(true);
    createFrame();
    createEdits();
    createRemarks();
    createPhoto();
    createButtons();
    createTabOrder();
}

void ContactEditor::createFrame()
{
    frame_ = makeRecordWindowFrame(this, kCaption);
    fixDialogBorder(this, frame_);
    resize(792, 545);
    move(-3, -1);
}

// Read-only until 添 加 or 修 改 opens the record for typing.
DBEdit* ContactEditor::makeEdit(const QString& name, const QString& label, const TableColumn& column, int left, int top,
                                int width)
{
    return makeContactEdit(frame_, name, label, &data_.contactsSource, column, QRect(left, top, width, 21), true);
}

void ContactEditor::createEdits()
{
    nameEdit_ = makeEdit(QStringLiteral("nameEdit"), QStringLiteral("姓名:"), contacts_table::kName, 75, 55, 91);
    genderEdit_ = makeEdit(QStringLiteral("genderEdit"), QStringLiteral("性别:"), contacts_table::kGender, 207, 53, 49);
    createBirthDatePicker();
    bloodTypeEdit_ =
        makeEdit(QStringLiteral("bloodTypeEdit"), QStringLiteral("血型:"), contacts_table::kBloodType, 455, 55, 73);
    icqEdit_ = makeEdit(QStringLiteral("icqEdit"), QStringLiteral("ICQ:"), contacts_table::kIcq, 572, 56, 73);
    oicqEdit_ = makeEdit(QStringLiteral("oicqEdit"), QStringLiteral("OICQ:"), contacts_table::kOicq, 688, 55, 81);
    homeAddressEdit_ = makeEdit(QStringLiteral("homeAddressEdit"), QStringLiteral("家庭住址:"),
                                contacts_table::kHomeAddress, 75, 114, 121);
    homePostcodeEdit_ = makeEdit(QStringLiteral("homePostcodeEdit"), QStringLiteral("家庭邮编"),
                                 contacts_table::kHomePostcode, 272, 114, 102);
    homePhoneEdit_ = makeEdit(QStringLiteral("homePhoneEdit"), QStringLiteral("家里电话:"), contacts_table::kHomePhone,
                              440, 114, 81);
    workAddressEdit_ = makeEdit(QStringLiteral("workAddressEdit"), QStringLiteral("工作地址:"),
                                contacts_table::kWorkAddress, 72, 181, 121);
    workPostcodeEdit_ = makeEdit(QStringLiteral("workPostcodeEdit"), QStringLiteral("工作邮编:"),
                                 contacts_table::kWorkPostcode, 256, 180, 121);
    workPhoneEdit_ = makeEdit(QStringLiteral("workPhoneEdit"), QStringLiteral("工作电话:"), contacts_table::kWorkPhone,
                              441, 180, 89);
    mobileEdit_ =
        makeEdit(QStringLiteral("mobileEdit"), QStringLiteral("手机(传呼):"), contacts_table::kMobile, 72, 250, 121);
    emailEdit_ =
        makeEdit(QStringLiteral("emailEdit"), QStringLiteral("E-MAIL:"), contacts_table::kEmail, 248, 251, 121);
    homePageEdit_ =
        makeEdit(QStringLiteral("homePageEdit"), QStringLiteral("主页地址:"), contacts_table::kHomePage, 437, 251, 89);
}

void ContactEditor::createBirthDatePicker()
{
    birthDatePicker_ = new QDateTimeEdit(frame_);
    birthDatePicker_->setObjectName(QStringLiteral("birthDatePicker"));
    birthDatePicker_->setGeometry(322, 55, 95, 21);
    // Every date a stored birth date can hold; UTC, so no day lacks an hour to daylight saving.
    birthDatePicker_->setTimeSpec(Qt::UTC);
    birthDatePicker_->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                                       QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    birthDatePicker_->setDisplayFormat(pickerDateFormat());
    birthDatePicker_->setCalendarPopup(true);
    birthDatePicker_->setDateTime(QDateTime(QDate(2004, 2, 21), QTime(11, 9, 10), Qt::UTC));
    labelLeftOf(birthDatePicker_, QStringLiteral("出生日期:"));
}

void ContactEditor::createRemarks()
{
    remarksMemo_ = new DBMemo(frame_);
    remarksMemo_->setObjectName(QStringLiteral("remarksMemo"));
    remarksMemo_->setGeometry(72, 312, 449, 105);
    remarksMemo_->setDataSource(&data_.contactsSource);
    remarksMemo_->setDataField(QString::fromUtf8(contacts_table::kRemarks.name));
    remarksMemo_->setReadOnly(true);
    auto* memoLabel = new QLabel(QStringLiteral("备注:"), frame_);
    memoLabel->adjustSize();
    memoLabel->move(72 - 4 - memoLabel->width(), 312 + 4);
}

void ContactEditor::createPhoto()
{
    photoFrame_ = new QFrame(frame_);
    photoFrame_->setObjectName(QStringLiteral("photoFrame"));
    photoFrame_->setGeometry(538, 128, 241, 233);
    photoFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    photoView_ = new DBImage(photoFrame_);
    photoView_->setObjectName(QStringLiteral("photoView"));
    photoView_->setFrameStyle(QFrame::NoFrame);
    photoView_->setDataSource(&data_.contactsSource);
    photoView_->setDataField(QString::fromUtf8(contacts_table::kPhoto.name));
    // The picture fills the lowered frame inside its border.
    auto* photoLayout = new QVBoxLayout(photoFrame_);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(photoView_);
    auto* photoLabel = new QLabel(QStringLiteral("图片:"), frame_);
    photoLabel->adjustSize();
    photoLabel->move(538, 128 - 4 - photoLabel->height());
}

void ContactEditor::createButtons()
{
    const auto button = [this](const QString& name, const QString& caption, int left, int top, bool enabled,
                               void (ContactEditor::*handler)()) {
        SkinButton* control = makeButton(frame_, name, caption, QPoint(left, top));
        control->setEnabled(enabled);
        onClick(control, this, handler);
        return control;
    };
    browseButton_ = button(QStringLiteral("browseButton"), QStringLiteral("浏览......"), 544, 387, false,
                           &ContactEditor::choosePhoto);
    recordBar_ = new RecordBar(frame_, QPoint(27, 476), 80, navigator_, data_.contacts);
    addButton_ =
        button(QStringLiteral("addButton"), QStringLiteral("添 加"), 347, 476, true, &ContactEditor::addContact);
    deleteButton_ =
        button(QStringLiteral("deleteButton"), QStringLiteral("删 除"), 427, 476, false, &ContactEditor::deleteContact);
    editButton_ =
        button(QStringLiteral("editButton"), QStringLiteral("修 改"), 507, 476, false, &ContactEditor::editContact);
    okButton_ =
        button(QStringLiteral("okButton"), QStringLiteral("确 定"), 587, 476, false, &ContactEditor::saveContact);
    cancelButton_ =
        button(QStringLiteral("cancelButton"), QStringLiteral("取 消"), 667, 476, false, &ContactEditor::cancelChanges);
}

void ContactEditor::createTabOrder()
{
    const std::array<QWidget*, 4> record = recordBar_->tabOrder();
    chainTabOrder({nameEdit_,         genderEdit_,      birthDatePicker_,  bloodTypeEdit_, icqEdit_,
                   oicqEdit_,         homeAddressEdit_, homePostcodeEdit_, homePhoneEdit_, workAddressEdit_,
                   workPostcodeEdit_, workPhoneEdit_,   mobileEdit_,       emailEdit_,     homePageEdit_,
                   browseButton_,     record[0],        record[1],         record[2],      record[3],
                   addButton_,        deleteButton_,    editButton_,       okButton_,      cancelButton_,
                   remarksMemo_,      photoView_});
}

void ContactEditor::enableDelete()
{
    deleteButton_->setEnabled(true);
}

void ContactEditor::enableEdit()
{
    editButton_->setEnabled(true);
}

std::array<DBEdit*, 14> ContactEditor::edits() const
{
    return {nameEdit_,        genderEdit_,       bloodTypeEdit_, icqEdit_,         oicqEdit_,
            homeAddressEdit_, homePostcodeEdit_, homePhoneEdit_, workAddressEdit_, workPostcodeEdit_,
            workPhoneEdit_,   mobileEdit_,       emailEdit_,     homePageEdit_};
}

// From the first 添 加 or 修 改 on, the edits and the memo stay writable; they still take
// typing only while a record is open.
void ContactEditor::openForTyping()
{
    for (DBEdit* control : edits())
        control->setReadOnly(false);
    remarksMemo_->setReadOnly(false);
    browseButton_->setEnabled(true);
}

// 浏览......: a JPEG file's picture into the photo control; it is stored when the record is
// next posted.
void ContactEditor::choosePhoto()
{
    const QString fileName = DesktopSeam::current().chooseFile(pictureChoice);
    if (fileName.isEmpty())
        return;
    const QImage picture = decodeJpegFile(fileName);
    photoView_->setPicture(picture);
}

// 添 加: a new, empty record; one still open is finished first. The picker keeps its date.
void ContactEditor::addContact()
{
    openForTyping();
    shownAtEdit_.reset();
    navigator_.insert();
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
}

// 删 除: the navigator asks first; 确 定 and 取 消 are enabled whatever the answer.
void ContactEditor::deleteContact()
{
    navigator_.remove();
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
}

// 修 改: the current record opens for edit. Its stored birth date goes into the picker first,
// since 确 定 writes the picker's value into the record.
void ContactEditor::editContact()
{
    openForTyping();
    takeBirthDateFromRecord();
    navigator_.edit();
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
}

// 确 定: the picker's date into the record, then the record is stored. A record opened by 修 改
// whose date the user left as it came keeps its stored value; outside edit or insert state the
// assignment is made all the same, and refused as the dataset refuses it.
void ContactEditor::saveContact()
{
    Query& records = data_.contacts;
    const bool open = records.state() == DataSetState::Edit || records.state() == DataSetState::Insert;
    if (!open || !shownAtEdit_ || *shownAtEdit_ != birthDatePicker_->dateTime())
        records.fieldByName(contacts_table::kBirthDate.name).setAsDateTime(pickedBirthDate());
    navigator_.post();
    okButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
}

void ContactEditor::cancelChanges()
{
    navigator_.cancel();
    okButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
}

double ContactEditor::pickedBirthDate() const
{
    const QDateTime picked = birthDatePicker_->dateTime();
    const QDate date = picked.date();
    const QTime time = picked.time();
    return encodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// Only a record that is about to open for edit brings its date: a new record has none, and a
// record already open keeps what the user may have picked for it.
void ContactEditor::takeBirthDateFromRecord()
{
    Query& records = data_.contacts;
    if (!records.active() || records.state() != DataSetState::Browse || records.isEmpty())
        return;
    // From here on the record about to open decides; an earlier contact's date counts no more.
    shownAtEdit_.reset();
    Field* field = records.findField(contacts_table::kBirthDate.name);
    if (!field)
        return;
    // None, text that is no date, or a number outside the calendar: nothing to show, the picker
    // stays as it is, and the stored value is kept unless another date is picked.
    QDateTime shown;
    if (!field->isNull()) {
        try {
            shown = dateTimeOf(field->asDateTime());
        } catch (const Error&) {
        }
    }
    if (shown.isValid())
        birthDatePicker_->setDateTime(shown);
    shownAtEdit_ = birthDatePicker_->dateTime();
}

} // namespace tolvane
