#include "contacts/contact_editor.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/record_windows.h"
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

ContactEditor::ContactEditor(ContactsData& data, QWidget* parent) : Form(parent), data_(data)
{
    DataSource* records = &data_.contactsSource;
    navigator.setDataSource(records);
    navigator.setConfirmDelete(true);

    // A single border: the size keeps within its limits, the edges do not resize.
    frame = makeRecordWindowFrame(this, kCaption);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setResizable(false);
    setMinimumSize(150, 50);
    setMaximumSize(800, 572);
    resize(792, 545);
    move(-3, -1);

    // Each edit takes its column's size as its maximum length from the field.
    const auto edit = [&](const QString& label, const TableColumn& column, int left, int top, int width) {
        auto* control = new DBEdit(frame);
        control->setGeometry(left, top, width, 21);
        control->setDataSource(records);
        control->setDataField(QString::fromUtf8(column.name));
        control->setReadOnly(true);
        labelLeftOf(control, label);
        return control;
    };
    nameEdit = edit(QStringLiteral("姓名:"), contacts_table::kName, 75, 55, 91);
    genderEdit = edit(QStringLiteral("性别:"), contacts_table::kGender, 207, 53, 49);

    birthDatePicker = new QDateTimeEdit(frame);
    birthDatePicker->setGeometry(322, 55, 95, 21);
    // Every date a stored birth date can hold; UTC, so no day lacks an hour to daylight saving.
    birthDatePicker->setTimeSpec(Qt::UTC);
    birthDatePicker->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                                      QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    birthDatePicker->setDisplayFormat(pickerDateFormat());
    birthDatePicker->setCalendarPopup(true);
    birthDatePicker->setDateTime(QDateTime(QDate(2004, 2, 21), QTime(11, 9, 10), Qt::UTC));
    labelLeftOf(birthDatePicker, QStringLiteral("出生日期:"));

    bloodTypeEdit = edit(QStringLiteral("血型:"), contacts_table::kBloodType, 455, 55, 73);
    icqEdit = edit(QStringLiteral("ICQ:"), contacts_table::kIcq, 572, 56, 73);
    oicqEdit = edit(QStringLiteral("OICQ:"), contacts_table::kOicq, 688, 55, 81);
    homeAddressEdit = edit(QStringLiteral("家庭住址:"), contacts_table::kHomeAddress, 75, 114, 121);
    homePostcodeEdit = edit(QStringLiteral("家庭邮编"), contacts_table::kHomePostcode, 272, 114, 102);
    homePhoneEdit = edit(QStringLiteral("家里电话:"), contacts_table::kHomePhone, 440, 114, 81);
    workAddressEdit = edit(QStringLiteral("工作地址:"), contacts_table::kWorkAddress, 72, 181, 121);
    workPostcodeEdit = edit(QStringLiteral("工作邮编:"), contacts_table::kWorkPostcode, 256, 180, 121);
    workPhoneEdit = edit(QStringLiteral("工作电话:"), contacts_table::kWorkPhone, 441, 180, 89);
    mobileEdit = edit(QStringLiteral("手机(传呼):"), contacts_table::kMobile, 72, 250, 121);
    emailEdit = edit(QStringLiteral("E-MAIL:"), contacts_table::kEmail, 248, 251, 121);
    homePageEdit = edit(QStringLiteral("主页地址:"), contacts_table::kHomePage, 437, 251, 89);

    remarksMemo = new DBMemo(frame);
    remarksMemo->setObjectName(QStringLiteral("remarksMemo"));
    remarksMemo->setGeometry(72, 312, 449, 105);
    remarksMemo->setDataSource(records);
    remarksMemo->setDataField(QString::fromUtf8(contacts_table::kRemarks.name));
    remarksMemo->setReadOnly(true);
    auto* memoLabel = new QLabel(QStringLiteral("备注:"), frame);
    memoLabel->adjustSize();
    memoLabel->move(72 - 4 - memoLabel->width(), 312 + 4);

    photoFrame = new QFrame(frame);
    photoFrame->setGeometry(538, 128, 241, 233);
    photoFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    photoView = new DBImage(photoFrame);
    photoView->setFrameStyle(QFrame::NoFrame);
    photoView->setDataSource(records);
    photoView->setDataField(QString::fromUtf8(contacts_table::kPhoto.name));
    // The picture fills the lowered frame inside its border.
    auto* photoLayout = new QVBoxLayout(photoFrame);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(photoView);
    auto* photoLabel = new QLabel(QStringLiteral("图片:"), frame);
    photoLabel->adjustSize();
    photoLabel->move(538, 128 - 4 - photoLabel->height());

    const auto button = [&](const QString& caption, int left, int top, bool enabled, void (ContactEditor::*handler)()) {
        auto* control = new SkinButton(caption, frame);
        control->setGeometry(left, top, 80, 27);
        control->setEnabled(enabled);
        onClick(control, this, handler);
        return control;
    };
    browseButton = button(QStringLiteral("浏览......"), 544, 387, false, &ContactEditor::choosePhoto);
    firstButton = button(QStringLiteral("首 条"), 27, 476, true, &ContactEditor::goToFirst);
    priorButton = button(QStringLiteral("上一条"), 107, 476, true, &ContactEditor::goToPrior);
    nextButton = button(QStringLiteral("下一条"), 187, 476, true, &ContactEditor::goToNext);
    lastButton = button(QStringLiteral("未 条"), 267, 476, true, &ContactEditor::goToLast);
    addButton = button(QStringLiteral("添 加"), 347, 476, true, &ContactEditor::addContact);
    deleteButton = button(QStringLiteral("删 除"), 427, 476, false, &ContactEditor::deleteContact);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    editButton = button(QStringLiteral("修 改"), 507, 476, false, &ContactEditor::editContact);
    editButton->setObjectName(QStringLiteral("editButton"));
    okButton = button(QStringLiteral("确 定"), 587, 476, false, &ContactEditor::saveContact);
    cancelButton = button(QStringLiteral("取 消"), 667, 476, false, &ContactEditor::cancelChanges);

    QWidget* const tabOrder[] = {
        nameEdit,         genderEdit,    birthDatePicker, bloodTypeEdit,    icqEdit,       oicqEdit,   homeAddressEdit,
        homePostcodeEdit, homePhoneEdit, workAddressEdit, workPostcodeEdit, workPhoneEdit, mobileEdit, emailEdit,
        homePageEdit,     browseButton,  firstButton,     priorButton,      nextButton,    lastButton, addButton,
        deleteButton,     editButton,    okButton,        cancelButton,     remarksMemo,   photoView};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

std::array<DBEdit*, 14> ContactEditor::edits() const
{
    return {nameEdit,        genderEdit,       bloodTypeEdit, icqEdit,         oicqEdit,
            homeAddressEdit, homePostcodeEdit, homePhoneEdit, workAddressEdit, workPostcodeEdit,
            workPhoneEdit,   mobileEdit,       emailEdit,     homePageEdit};
}

// From the first 添 加 or 修 改 on, the edits and the memo stay writable; they still take
// typing only while a record is open.
void ContactEditor::openForTyping()
{
    for (DBEdit* control : edits())
        control->setReadOnly(false);
    remarksMemo->setReadOnly(false);
    browseButton->setEnabled(true);
}

// 浏览......: a JPEG file's picture into the photo control; it is stored when the record is
// next posted.
void ContactEditor::choosePhoto()
{
    const QString fileName = DesktopSeam::current().chooseFile(pictureChoice);
    if (fileName.isEmpty())
        return;
    const QImage picture = decodeJpegFile(fileName);
    photoView->setPicture(picture);
}

void ContactEditor::goToFirst()
{
    navigator.first();
}

void ContactEditor::goToPrior()
{
    priorWithWrap(navigator, data_.contacts);
}

void ContactEditor::goToNext()
{
    nextWithWrap(navigator, data_.contacts);
}

void ContactEditor::goToLast()
{
    navigator.last();
}

// 添 加: a new, empty record; one still open is finished first. The picker keeps its date.
void ContactEditor::addContact()
{
    openForTyping();
    shownAtEdit_.reset();
    navigator.insert();
    okButton->setEnabled(true);
    cancelButton->setEnabled(true);
}

// 删 除: the navigator asks first; 确 定 and 取 消 are enabled whatever the answer.
void ContactEditor::deleteContact()
{
    navigator.remove();
    okButton->setEnabled(true);
    cancelButton->setEnabled(true);
}

// 修 改: the current record opens for edit. Its stored birth date goes into the picker first,
// since 确 定 writes the picker's value into the record.
void ContactEditor::editContact()
{
    openForTyping();
    takeBirthDateFromRecord();
    navigator.edit();
    okButton->setEnabled(true);
    cancelButton->setEnabled(true);
}

// 确 定: the picker's date into the record, then the record is stored. A record opened by 修 改
// whose date the user left as it came keeps its stored value; outside edit or insert state the
// assignment is made all the same, and refused as the dataset refuses it.
void ContactEditor::saveContact()
{
    Query& records = data_.contacts;
    const bool open = records.state() == DataSetState::Edit || records.state() == DataSetState::Insert;
    if (!open || !shownAtEdit_ || *shownAtEdit_ != birthDatePicker->dateTime())
        records.fieldByName(contacts_table::kBirthDate.name).setAsDateTime(pickedBirthDate());
    navigator.post();
    okButton->setEnabled(false);
    cancelButton->setEnabled(false);
}

void ContactEditor::cancelChanges()
{
    navigator.cancel();
    okButton->setEnabled(false);
    cancelButton->setEnabled(false);
}

double ContactEditor::pickedBirthDate() const
{
    const QDateTime picked = birthDatePicker->dateTime();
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
        birthDatePicker->setDateTime(shown);
    shownAtEdit_ = birthDatePicker->dateTime();
}

} // namespace tolvane
