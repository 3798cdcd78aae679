#include "contacts/report_window.h"

#include "contacts/contacts_data.h"
#include "contacts/database/contacts_columns.h"
#include "platform/report/report_band.h"
#include "platform/report/report_field_image.h"
#include "platform/report/report_field_text.h"
#include "platform/report/report_label.h"
#include "platform/report/report_system_data.h"
#include "platform/report/report_units.h"
#include "platform/ui/skin_frame.h"

namespace tolvane {

namespace {

// The family asked for first; the Chinese glyphs come from WenQuanYi Micro Hei.
QFont reportFont(const QString& family, int points)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(points);
    return font;
}

ReportLabel* label(ReportBand* band, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new ReportLabel(band, caption);
    l->setGeometry(mmRectFromLayoutPixels(left, top, width, height));
    return l;
}

// The name by which a report item is bound to a column.
QString fieldOf(const TableColumn& column)
{
    return QString::fromUtf8(column.name);
}

// A value of the current contact in a thin box, as the contact windows show their edits.
ReportFieldText* dataEdit(ReportBand* band, DataSource* source, const QString& field, int left, int top, int width,
                          int height)
{
    auto* e = new ReportFieldText(band);
    e->setGeometry(mmRectFromLayoutPixels(left, top, width, height));
    e->setDataSource(source);
    e->setDataField(field);
    e->setFrame(true);
    e->setFrameColor(Qt::gray);
    return e;
}

} // namespace

ReportWindow::ReportWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    setCaption(QStringLiteral("报表管理系统!"));
    setGeometry(0, -5, 796, 586);

    frame = new SkinFrame(this);
    frame->setCaption(QStringLiteral("报表管理系统!"));
    frame->setTitleBarButtons(
        {TitleButton::ControlBox, TitleButton::Close, TitleButton::Maximize, TitleButton::Minimize});
    setMinimumSize(150, 50);
    setMaximumSize(800, 586);

    // The report's own query: the first contact stays its current record for the whole run.
    contactsQuery.setConnection(&data_.connection);
    contactsQuery.sql().add(std::string("select * from ") + contacts_table::kTable);
    contactsQuery.open();

    report = new Report(frame);
    report->setGeometry(0, 24, 794, 1123);
    report->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    report->setOptions(Report::FirstPageHeader | Report::LastPageFooter);
    report->setPrintIfEmpty(true);
    report->setFrame(true);
    report->setReportFont(reportFont(QStringLiteral("Arial"), 10));

    pageHeaderBand = new ReportBand(report, BandType::PageHeader, mmFromLayoutPixels(40));
    titleBand = new ReportBand(report, BandType::Title, mmFromLayoutPixels(40));
    columnHeaderBand = new ReportBand(report, BandType::ColumnHeader, mmFromLayoutPixels(273));
    detailBand = new ReportBand(report, BandType::Detail, mmFromLayoutPixels(364));
    summaryBand = new ReportBand(report, BandType::Summary, mmFromLayoutPixels(40));
    pageFooterBand = new ReportBand(report, BandType::PageFooter, mmFromLayoutPixels(40));

    headingLabel = label(pageHeaderBand, QStringLiteral("Velmi通讯录打印报表系统"), 185, 9, 231, 25);
    headingLabel->setFont(reportFont(QStringLiteral("Microsoft Sans Serif"), 16));

    runDateTime = new ReportSystemData(titleBand);
    runDateTime->setGeometry(mmRectFromLayoutPixels(600, 16, 68, 17));
    runDateTime->setAutoSize(true);
    runDateTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    runDateTime->setColor(Qt::white);
    runDateTime->setTransparent(false);

    columnRemarksCaption = label(columnHeaderBand, QStringLiteral("备注"), 272, 200, 33, 17);
    columnRemarksCaption->setAutoSize(true);
    columnRemarksCaption->setWordWrap(true);
    columnRemarksCaption->setColor(Qt::white);
    columnRemarksCaption->setTransparent(false);

    // The contact card, at its places in the column-header band's layout.
    ReportBand* card = detailBand;
    DataSource* source = &contactsSource;
    nameCaption = label(card, QStringLiteral("姓名"), 13, 20, 32, 16);
    nameText = dataEdit(card, source, fieldOf(contacts_table::kName), 44, 17, 57, 24);
    genderCaption = label(card, QStringLiteral("性别"), 112, 20, 32, 16);
    genderText = dataEdit(card, source, fieldOf(contacts_table::kGender), 144, 16, 25, 24);
    birthDateCaption = label(card, QStringLiteral("出生日期"), 174, 20, 64, 16);
    birthDateText = dataEdit(card, nullptr, QString(), 239, 17, 74, 24);
    icqCaption = label(card, QStringLiteral("ICQ号:"), 314, 21, 42, 16);
    icqText = dataEdit(card, source, fieldOf(contacts_table::kIcq), 354, 17, 71, 24);
    oicqCaption = label(card, QStringLiteral("OICQ号"), 426, 20, 48, 16);
    oicqText = dataEdit(card, source, fieldOf(contacts_table::kOicq), 471, 17, 74, 24);
    photoCaption = label(card, QStringLiteral("照片:"), 552, 12, 36, 16);
    photoImage = new ReportFieldImage(card);
    photoImage->setGeometry(mmRectFromLayoutPixels(552, 32, 161, 177));
    photoImage->setDataSource(source);
    photoImage->setDataField(fieldOf(contacts_table::kPhoto));
    photoImage->setFrame(true);
    photoImage->setFrameColor(Qt::gray);
    homeAddressCaption = label(card, QStringLiteral("家庭地址"), 8, 59, 64, 16);
    homeAddressText = dataEdit(card, source, fieldOf(contacts_table::kHomeAddress), 71, 56, 146, 24);
    homePostcodeCaption = label(card, QStringLiteral("家庭邮编"), 226, 59, 64, 16);
    homePostcodeText = dataEdit(card, source, fieldOf(contacts_table::kHomePostcode), 293, 56, 57, 24);
    homePhoneCaption = label(card, QStringLiteral("家庭电话"), 358, 59, 64, 16);
    homePhoneText = dataEdit(card, source, fieldOf(contacts_table::kHomePhone), 424, 56, 121, 24);
    workAddressCaption = label(card, QStringLiteral("工作地址"), 3, 104, 64, 16);
    workAddressText = dataEdit(card, source, fieldOf(contacts_table::kWorkAddress), 71, 104, 145, 24);
    workPostcodeCaption = label(card, QStringLiteral("工作邮编"), 224, 105, 64, 16);
    workPostcodeText = dataEdit(card, source, fieldOf(contacts_table::kWorkPostcode), 292, 102, 57, 24);
    workPhoneCaption = label(card, QStringLiteral("工作电话"), 357, 105, 64, 16);
    workPhoneText = dataEdit(card, source, fieldOf(contacts_table::kWorkPhone), 424, 102, 121, 24);
    mobileCaption = label(card, QStringLiteral("手机/传呼"), 8, 157, 68, 16);
    mobileText = dataEdit(card, source, fieldOf(contacts_table::kMobile), 75, 152, 140, 24);
    emailCaption = label(card, QStringLiteral("E-MAIL"), 224, 152, 43, 16);
    emailText = dataEdit(card, source, fieldOf(contacts_table::kEmail), 288, 152, 257, 24);
    homePageCaption = label(card, QStringLiteral("主页:"), 8, 200, 36, 16);
    homePageText = dataEdit(card, source, fieldOf(contacts_table::kHomePage), 51, 195, 209, 24);
    remarksText = dataEdit(card, source, fieldOf(contacts_table::kRemarks), 312, 192, 233, 33);
    remarksText->setWordWrap(true);
    remarksText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    remarksCaption = label(detailBand, QStringLiteral("备注"), 271, 196, 32, 16);
}

} // namespace tolvane
