/*
 * Shows the current row of the shared contacts source as a form: fourteen labelled edits in two
 * columns inside a group box, the photo beside them, and a row of buttons below. The constructor
 * builds the parts in a fixed order, because the edits and the photo are placed in detailsBox_
 * from createFrame, and the tab chain needs every control, including the record bar made in
 * createButtons. The edits, the photo and navigator_ all use data_.contactsSource, so moving the
 * navigator moves every bound control together. Of the buttons made here, only 刷 新, 查 找 and 以表格式显示
 * get handlers.
 */
#include "contacts/field_view.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/find_window.h"
#include "contacts/record_windows.h"
#include "contacts/table_view.h"
#include "contacts/window_frame.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_image.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QGroupBox>

namespace tolvane {

namespace {

const QString kCaption = QStringLiteral("数据库浏览系统!");

// Places inside detailsBox: seven rows of two labelled edits, the photo group at the right.
constexpr int kFirstRowTop = 28;
// Row r's edit sits at y = 28 + 50·r inside detailsBox_. The last row, 6, starts at 328 and with
// its 21-pixel height ends at 349, under the box's 396-pixel height.
constexpr int kRowSpacing = 50;
constexpr int kLeftEditLeft = 112;
// The left column spans x 112 to 233 and the right one 332 to 453, since each edit is 121 wide.
// Both stay clear of the photo box, which starts at 745 − 265 − 16 = 464.
constexpr int kRightEditLeft = 332;

} // namespace

FieldView::FieldView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(contactsData), windows_(windows)
{
    // The navigator works on the same source the edits and the photo are bound to, and the record
    // bar built later is given this navigator.
    navigator_.setDataSource(&data_.contactsSource);
    createFrame();
    createEdits();
    createPhoto();
    createButtons();
    createTabOrder();
}

void FieldView::createFrame()
{
    frame_ = makeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 612);
    // The window opens at its maximum size, 800 by 612.
    resize(800, 612);
    move(0, -1);

    detailsBox_ = new QGroupBox(frame_);
    detailsBox_->setObjectName(QStringLiteral("detailsBox"));
    // detailsBox_ covers y 36 to 432 of the frame, so the button row at y 452 sits below it.
    detailsBox_->setGeometry(27, 36, 745, 396);
}

DBEdit* FieldView::makeEdit(const QString& name, const QString& label, const TableColumn& column, int left, int row,
                            bool readOnly)
{
    // Each edit is 121 by 21 and bound to data_.contactsSource and the given column. readOnly is
    // passed through, so the caller decides which column takes typing.
    return makeContactEdit(detailsBox_, name, label, &data_.contactsSource, column,
                           QRect(left, kFirstRowTop + row * kRowSpacing, 121, 21), readOnly);
}

void FieldView::createEdits()
{
    // The left column, rows 0 to 6, is created read-only; the right column below is created
    // writable.
    nameEdit_ =
        makeEdit(QStringLiteral("nameEdit"), QStringLiteral("姓 名:"), contacts_table::kName, kLeftEditLeft, 0, true);
    birthDateEdit_ = makeEdit(QStringLiteral("birthDateEdit"), QStringLiteral("出生日期:"), contacts_table::kBirthDate,
                              kLeftEditLeft, 1, true);
    icqEdit_ =
        makeEdit(QStringLiteral("icqEdit"), QStringLiteral("I C Q:"), contacts_table::kIcq, kLeftEditLeft, 2, true);
    homeAddressEdit_ = makeEdit(QStringLiteral("homeAddressEdit"), QStringLiteral("家庭地址:"),
                                contacts_table::kHomeAddress, kLeftEditLeft, 3, true);
    homePhoneEdit_ = makeEdit(QStringLiteral("homePhoneEdit"), QStringLiteral("家庭电话:"), contacts_table::kHomePhone,
                              kLeftEditLeft, 4, true);
    workAddressEdit_ = makeEdit(QStringLiteral("workAddressEdit"), QStringLiteral("工作地址:"),
                                contacts_table::kWorkAddress, kLeftEditLeft, 5, true);
    mobileEdit_ = makeEdit(QStringLiteral("mobileEdit"), QStringLiteral("手  机:"), contacts_table::kMobile,
                           kLeftEditLeft, 6, true);
    genderEdit_ = makeEdit(QStringLiteral("genderEdit"), QStringLiteral("性 别:"), contacts_table::kGender,
                           kRightEditLeft, 0, false);
    bloodTypeEdit_ = makeEdit(QStringLiteral("bloodTypeEdit"), QStringLiteral("血 型:"), contacts_table::kBloodType,
                              kRightEditLeft, 1, false);
    oicqEdit_ = makeEdit(QStringLiteral("oicqEdit"), QStringLiteral("O I C Q:"), contacts_table::kOicq, kRightEditLeft,
                         2, false);
    homePostcodeEdit_ = makeEdit(QStringLiteral("homePostcodeEdit"), QStringLiteral("家庭邮编:"),
                                 contacts_table::kHomePostcode, kRightEditLeft, 3, false);
    workPhoneEdit_ = makeEdit(QStringLiteral("workPhoneEdit"), QStringLiteral("工作电话:"), contacts_table::kWorkPhone,
                              kRightEditLeft, 4, false);
    workPostcodeEdit_ = makeEdit(QStringLiteral("workPostcodeEdit"), QStringLiteral("工作邮编"),
                                 contacts_table::kWorkPostcode, kRightEditLeft, 5, false);
    emailEdit_ = makeEdit(QStringLiteral("emailEdit"), QStringLiteral("E-MAIL:"), contacts_table::kEmail,
                          kRightEditLeft, 6, false);
}

void FieldView::createPhoto()
{
    photoBox_ = new QGroupBox(QStringLiteral("图片信息"), detailsBox_);
    photoBox_->setObjectName(QStringLiteral("photoBox"));
    photoBox_->setGeometry(745 - 265 - 16, 24, 265, 339);
    photoView_ = new DBImage(photoBox_);
    photoView_->setObjectName(QStringLiteral("photoView"));
    photoView_->setGeometry(0, 16, 265, 295);
    photoView_->setDataSource(&data_.contactsSource);
    // The field name comes from the same column table the edits use, converted from UTF-8.
    photoView_->setDataField(QString::fromUtf8(contacts_table::kPhoto.name));
    // The picture fills the box from y 16 down to 311, and the button is placed at (92, 311),
    // directly under it.
    enlargeButton_ = makeButton(photoBox_, QStringLiteral("enlargeButton"), QStringLiteral("图像放大"),
                                QPoint((265 - 80) / 2, 16 + 295));
}

void FieldView::createButtons()
{
    constexpr int rowTop = 452;
    // The record bar takes the navigator and the contacts query, at the left end of the button
    // row.
    recordBar_ = new RecordBar(frame_, QPoint(27, rowTop), 90, navigator_, data_.contacts);
    // 刷 新 and 查 找 stand 90 pixels apart in one row; 打  印 sits 40 pixels below 以表格式显示.
    refreshButton_ = makeButton(frame_, QStringLiteral("refreshButton"), QStringLiteral("刷 新"), QPoint(387, rowTop));
    findButton_ = makeButton(frame_, QStringLiteral("findButton"), QStringLiteral("查 找"), QPoint(477, rowTop));
    tableViewButton_ =
        makeButton(frame_, QStringLiteral("tableViewButton"), QStringLiteral("以表格式显示"), QPoint(692, rowTop));
    printButton_ =
        makeButton(frame_, QStringLiteral("printButton"), QStringLiteral("打  印"), QPoint(692, rowTop + 40));

    onClick(tableViewButton_, this, &FieldView::showTableView);
    onClick(refreshButton_, this, &FieldView::refreshContacts);
    onClick(findButton_, this, &FieldView::openFindWindow);
}

void FieldView::createTabOrder()
{
    // recordBar_ must already exist, which is why the constructor calls this step last.
    const std::array<QWidget*, 4> record = recordBar_->tabOrder();
    // Tab goes down the first two left rows, then from mobile (row 6) up to ICQ (row 2), then down
    // the right column. It continues through the photo and its button, the table-view and print
    // buttons and the record bar's four controls, and ends at refresh and find.
    chainTabOrder({nameEdit_,         birthDateEdit_,   mobileEdit_,       workAddressEdit_, homePhoneEdit_,
                   homeAddressEdit_,  icqEdit_,         genderEdit_,       bloodTypeEdit_,   oicqEdit_,
                   homePostcodeEdit_, workPhoneEdit_,   workPostcodeEdit_, emailEdit_,       photoView_,
                   enlargeButton_,    tableViewButton_, printButton_,      record[0],        record[1],
                   record[2],         record[3],        refreshButton_,    findButton_});
}

// 以表格式显示: closing ends a modal show once this handler has returned; the table view
// then stays open without modality.
void FieldView::showTableView()
{
    close();
    // windows_ is held by reference, so the ContactsWindows passed to the constructor must outlive
    // this view.
    windows_.tableView->bringToFront();
}

void FieldView::refreshContacts()
{
    // This goes through navigator_, the one tied to data_.contactsSource that the bound controls
    // show.
    navigator_.refresh();
}

void FieldView::openFindWindow()
{
    windows_.findWindow->showModal();
}

} // namespace tolvane
