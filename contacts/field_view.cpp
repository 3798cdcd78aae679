#include "contacts/field_view.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "contacts/find_window.h"
#include "contacts/record_windows.h"
#include "contacts/table_view.h"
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
constexpr int kRowSpacing = 50;
constexpr int kLeftEditLeft = 112;
constexpr int kRightEditLeft = 332;

} // namespace

FieldView::FieldView(ContactsData& data, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(data), windows_(windows)
{
    DataSource* records = &data_.contactsSource;
    navigator.setDataSource(records);

    frame = makeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 612);
    resize(800, 612);
    move(0, -1);

    detailsBox = new QGroupBox(frame);
    detailsBox->setGeometry(27, 36, 745, 396);

    const auto edit = [&](const QString& label, const TableColumn& column, int left, int row, bool readOnly) {
        auto* control = new DBEdit(detailsBox);
        control->setGeometry(left, kFirstRowTop + row * kRowSpacing, 121, 21);
        control->setDataSource(records);
        control->setDataField(QString::fromUtf8(column.name));
        control->setReadOnly(readOnly);
        labelLeftOf(control, label);
        return control;
    };
    nameEdit = edit(QStringLiteral("姓 名:"), contacts_table::kName, kLeftEditLeft, 0, true);
    birthDateEdit = edit(QStringLiteral("出生日期:"), contacts_table::kBirthDate, kLeftEditLeft, 1, true);
    icqEdit = edit(QStringLiteral("I C Q:"), contacts_table::kIcq, kLeftEditLeft, 2, true);
    homeAddressEdit = edit(QStringLiteral("家庭地址:"), contacts_table::kHomeAddress, kLeftEditLeft, 3, true);
    homePhoneEdit = edit(QStringLiteral("家庭电话:"), contacts_table::kHomePhone, kLeftEditLeft, 4, true);
    workAddressEdit = edit(QStringLiteral("工作地址:"), contacts_table::kWorkAddress, kLeftEditLeft, 5, true);
    mobileEdit = edit(QStringLiteral("手  机:"), contacts_table::kMobile, kLeftEditLeft, 6, true);
    genderEdit = edit(QStringLiteral("性 别:"), contacts_table::kGender, kRightEditLeft, 0, false);
    bloodTypeEdit = edit(QStringLiteral("血 型:"), contacts_table::kBloodType, kRightEditLeft, 1, false);
    oicqEdit = edit(QStringLiteral("O I C Q:"), contacts_table::kOicq, kRightEditLeft, 2, false);
    homePostcodeEdit = edit(QStringLiteral("家庭邮编:"), contacts_table::kHomePostcode, kRightEditLeft, 3, false);
    workPhoneEdit = edit(QStringLiteral("工作电话:"), contacts_table::kWorkPhone, kRightEditLeft, 4, false);
    workPostcodeEdit = edit(QStringLiteral("工作邮编"), contacts_table::kWorkPostcode, kRightEditLeft, 5, false);
    emailEdit = edit(QStringLiteral("E-MAIL:"), contacts_table::kEmail, kRightEditLeft, 6, false);

    photoBox = new QGroupBox(QStringLiteral("图片信息"), detailsBox);
    photoBox->setGeometry(745 - 265 - 16, 24, 265, 339);
    photoView = new DBImage(photoBox);
    photoView->setGeometry(0, 16, 265, 295);
    photoView->setDataSource(records);
    photoView->setDataField(QString::fromUtf8(contacts_table::kPhoto.name));

    const auto button = [&](QWidget* parentWidget, const QString& caption, int left, int top) {
        auto* control = new SkinButton(caption, parentWidget);
        control->setGeometry(left, top, 80, 27);
        return control;
    };
    enlargeButton = button(photoBox, QStringLiteral("图像放大"), (265 - 80) / 2, 16 + 295);

    constexpr int rowTop = 452;
    firstButton = button(frame, QStringLiteral("首 条"), 27, rowTop);
    priorButton = button(frame, QStringLiteral("上一条"), 117, rowTop);
    nextButton = button(frame, QStringLiteral("下一条"), 207, rowTop);
    lastButton = button(frame, QStringLiteral("未 条"), 297, rowTop);
    refreshButton = button(frame, QStringLiteral("刷 新"), 387, rowTop);
    findButton = button(frame, QStringLiteral("查 找"), 477, rowTop);
    findButton->setObjectName(QStringLiteral("findButton"));
    tableViewButton = button(frame, QStringLiteral("以表格式显示"), 692, rowTop);
    printButton = button(frame, QStringLiteral("打  印"), 692, rowTop + 40);

    onClick(tableViewButton, this, &FieldView::showTableView);
    onClick(firstButton, this, &FieldView::goToFirst);
    onClick(priorButton, this, &FieldView::goToPrior);
    onClick(nextButton, this, &FieldView::goToNext);
    onClick(lastButton, this, &FieldView::goToLast);
    onClick(refreshButton, this, &FieldView::refreshContacts);
    onClick(findButton, this, &FieldView::openFindWindow);

    QWidget* const tabOrder[] = {nameEdit,         birthDateEdit,   mobileEdit,       workAddressEdit, homePhoneEdit,
                                 homeAddressEdit,  icqEdit,         genderEdit,       bloodTypeEdit,   oicqEdit,
                                 homePostcodeEdit, workPhoneEdit,   workPostcodeEdit, emailEdit,       photoView,
                                 enlargeButton,    tableViewButton, printButton,      firstButton,     priorButton,
                                 nextButton,       lastButton,      refreshButton,    findButton};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// 以表格式显示: closing ends a modal show once this handler has returned; the table view
// then stays open without modality.
void FieldView::showTableView()
{
    close();
    windows_.tableView->bringToFront();
}

void FieldView::goToFirst()
{
    navigator.first();
}

void FieldView::goToPrior()
{
    priorWithWrap(navigator, data_.contacts);
}

void FieldView::goToNext()
{
    nextWithWrap(navigator, data_.contacts);
}

void FieldView::goToLast()
{
    navigator.last();
}

void FieldView::refreshContacts()
{
    navigator.refresh();
}

void FieldView::openFindWindow()
{
    windows_.findWindow->showModal();
}

} // namespace tolvane
