/*
 * Builds a hidden window that holds the contacts report. It opens its own query of the contacts
 * table on the shared connection and creates the report under a skinned frame. It then adds six
 * bands and fills four of them: the page header, the title, the column header and the detail band,
 * which holds the contact card. The constructor calls these steps in a fixed order, because each
 * step puts its items on a parent made by an earlier step. Every item's place is given in layout
 * pixels and passed through the mm converters.
 */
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
    // The families are tried in list order: a glyph missing from the first family falls back to
    // the second.
    QFont font;
    font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(points);
    return font;
}

// Creates a caption on band; the band owns it through the parent passed to the constructor. The
// rectangle is turned from layout pixels into millimetres, so callers give the same numbers as the
// window layout.
ReportLabel* label(ReportBand* band, const QString& name, const QString& caption, int left, int top, int width,
                   int height)
{
    auto* l = new ReportLabel(band, caption);
    l->setObjectName(name);
    l->setGeometry(mmRectFromLayoutPixels(left, top, width, height));
    return l;
}

// The name by which a report item is bound to a column.
QString fieldOf(const TableColumn& column)
{
    // The column name is stored as UTF-8 bytes and is decoded here, so a non-ASCII name still
    // matches its field.
    return QString::fromUtf8(column.name);
}

// A value of the current contact in a thin box, as the contact windows show their edits.
ReportFieldText* dataEdit(ReportBand* band, const QString& name, DataSource* source, const QString& field, int left,
                          int top, int width, int height)
{
    // The grey frame gives each value the thin box the card draws around its values; the source
    // and field decide what is printed in it.
    auto* e = new ReportFieldText(band);
    e->setObjectName(name);
    e->setGeometry(mmRectFromLayoutPixels(left, top, width, height));
    e->setDataSource(source);
    e->setDataField(field);
    e->setFrame(true);
    e->setFrameColor(Qt::gray);
    return e;
}

} // namespace

// data_ is a reference, so the ContactsData passed in must outlive this window.
ReportWindow::ReportWindow(ContactsData& contactsData, QWidget* parent) : Form(parent), data_(contactsData)
{
    setCaption(QStringLiteral("报表管理系统!"));
    setGeometry(0, -5, 796, 586);

    // createReport parents the report to frame_, createBands needs report_, and every later step
    // needs the band it fills, so reordering these calls would hand null parents to the
    // constructors.
    createFrame();
    openContactsQuery();
    createReport();
    createBands();
    createPageHeader();
    createTitle();
    createColumnHeader();
    createContactCard();
}

void ReportWindow::createFrame()
{
    frame_ = new SkinFrame(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setCaption(QStringLiteral("报表管理系统!"));
    frame_->setTitleBarButtons(
        {TitleButton::ControlBox, TitleButton::Close, TitleButton::Maximize, TitleButton::Minimize});
    // These size limits apply to the window itself, not to the frame or the report page.
    setMinimumSize(150, 50);
    setMaximumSize(800, 586);
}

// The report's own query: the first contact stays its current record for the whole run.
void ReportWindow::openContactsQuery()
{
    // The query uses the connection held by data_ instead of opening one of its own.
    contactsQuery_.setConnection(&data_.connection);
    // select * returns every column, so any column the card binds to by name is present.
    contactsQuery_.sql().add(std::string("select * from ") + contacts_table::kTable);
    // Opening runs the select; nothing here moves the cursor afterwards.
    contactsQuery_.open();
}

void ReportWindow::createReport()
{
    // The report is a child of frame_, so it is laid out inside the skinned frame, below its title
    // bar at y 24.
    report_ = new Report(frame_);
    report_->setObjectName(QStringLiteral("report"));
    report_->setGeometry(0, 24, 794, 1123);
    report_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
    // With these options the page header is printed on the first page too and the page footer on
    // the last.
    report_->setOptions(Report::FirstPageHeader | Report::LastPageFooter);
    // With print-if-empty set, an empty contacts table still yields a page with the header, title
    // and captions.
    report_->setPrintIfEmpty(true);
    report_->setFrame(true);
    report_->setReportFont(reportFont(QStringLiteral("Arial"), 10));
}

void ReportWindow::createBands()
{
    // Heights are given in layout pixels and converted, as the items' rectangles are: for example
    // the detail band's 364 becomes mmFromLayoutPixels(364).
    const auto band = [this](const QString& name, BandType type, int height) {
        auto* b = new ReportBand(report_, type, mmFromLayoutPixels(height));
        b->setObjectName(name);
        return b;
    };
    pageHeaderBand_ = band(QStringLiteral("pageHeaderBand"), BandType::PageHeader, 40);
    titleBand_ = band(QStringLiteral("titleBand"), BandType::Title, 40);
    // The column header is 273 tall, which is enough for the card's rows (the lowest ends near
    // 225) when it is laid out at the same places.
    columnHeaderBand_ = band(QStringLiteral("columnHeaderBand"), BandType::ColumnHeader, 273);
    detailBand_ = band(QStringLiteral("detailBand"), BandType::Detail, 364);
    summaryBand_ = band(QStringLiteral("summaryBand"), BandType::Summary, 40);
    pageFooterBand_ = band(QStringLiteral("pageFooterBand"), BandType::PageFooter, 40);
}

void ReportWindow::createPageHeader()
{
    // The heading starts at x 185 with width 231 on a 794-wide page, which places it roughly in
    // the middle.
    headingLabel_ = label(pageHeaderBand_, QStringLiteral("headingLabel"), QStringLiteral("Velmi通讯录打印报表系统"),
                          185, 9, 231, 25);
    headingLabel_->setFont(reportFont(QStringLiteral("Microsoft Sans Serif"), 16));
}

// The date and time of the run.
void ReportWindow::createTitle()
{
    // The system-data item prints the run's date and time; auto size lets it grow beyond its
    // 68-pixel width, and with transparency off the white fill is drawn behind the text.
    runDateTime_ = new ReportSystemData(titleBand_);
    runDateTime_->setObjectName(QStringLiteral("runDateTime"));
    runDateTime_->setGeometry(mmRectFromLayoutPixels(600, 16, 68, 17));
    runDateTime_->setAutoSize(true);
    runDateTime_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    runDateTime_->setColor(Qt::white);
    runDateTime_->setTransparent(false);
}

void ReportWindow::createColumnHeader()
{
    // This caption sits at 272,200 in the column-header band, one pixel from where the card's
    // remarks caption is placed at 271,196.
    columnRemarksCaption_ =
        label(columnHeaderBand_, QStringLiteral("columnRemarksCaption"), QStringLiteral("备注"), 272, 200, 33, 17);
    columnRemarksCaption_->setAutoSize(true);
    columnRemarksCaption_->setWordWrap(true);
    columnRemarksCaption_->setColor(Qt::white);
    columnRemarksCaption_->setTransparent(false);
}

// The contact card, at its places in the column-header band's layout.
void ReportWindow::createContactCard()
{
    // Every caption and value of the card goes into the detail band, which prints once for each
    // record of the query.
    ReportBand* card = detailBand_;
    const auto caption = [card](const QString& name, const QString& text, int left, int top, int width, int height) {
        return label(card, name, text, left, top, width, height);
    };
    // Bound to contactsSource_, and so to the report's own query; the field name comes from the
    // column definition and is not typed out here.
    const auto value = [this, card](const QString& name, const TableColumn& column, int left, int top, int width,
                                    int height) {
        return dataEdit(card, name, &contactsSource_, fieldOf(column), left, top, width, height);
    };
    using namespace contacts_table;
    nameCaption_ = caption(QStringLiteral("nameCaption"), QStringLiteral("姓名"), 13, 20, 32, 16);
    nameText_ = value(QStringLiteral("nameText"), kName, 44, 17, 57, 24);
    genderCaption_ = caption(QStringLiteral("genderCaption"), QStringLiteral("性别"), 112, 20, 32, 16);
    genderText_ = value(QStringLiteral("genderText"), kGender, 144, 16, 25, 24);
    birthDateCaption_ = caption(QStringLiteral("birthDateCaption"), QStringLiteral("出生日期"), 174, 20, 64, 16);
    // Bound to no column: the stored date does not show.
    birthDateText_ = dataEdit(card, QStringLiteral("birthDateText"), nullptr, QString(), 239, 17, 74, 24);
    icqCaption_ = caption(QStringLiteral("icqCaption"), QStringLiteral("ICQ号:"), 314, 21, 42, 16);
    icqText_ = value(QStringLiteral("icqText"), kIcq, 354, 17, 71, 24);
    oicqCaption_ = caption(QStringLiteral("oicqCaption"), QStringLiteral("OICQ号"), 426, 20, 48, 16);
    oicqText_ = value(QStringLiteral("oicqText"), kOicq, 471, 17, 74, 24);
    photoCaption_ = caption(QStringLiteral("photoCaption"), QStringLiteral("照片:"), 552, 12, 36, 16);
    // The photo is built by hand because the value helper only makes text fields; it gets the same
    // source and grey frame as the other values.
    photoImage_ = new ReportFieldImage(card);
    photoImage_->setObjectName(QStringLiteral("photoImage"));
    photoImage_->setGeometry(mmRectFromLayoutPixels(552, 32, 161, 177));
    photoImage_->setDataSource(&contactsSource_);
    photoImage_->setDataField(fieldOf(kPhoto));
    photoImage_->setFrame(true);
    photoImage_->setFrameColor(Qt::gray);
    homeAddressCaption_ = caption(QStringLiteral("homeAddressCaption"), QStringLiteral("家庭地址"), 8, 59, 64, 16);
    homeAddressText_ = value(QStringLiteral("homeAddressText"), kHomeAddress, 71, 56, 146, 24);
    homePostcodeCaption_ = caption(QStringLiteral("homePostcodeCaption"), QStringLiteral("家庭邮编"), 226, 59, 64, 16);
    homePostcodeText_ = value(QStringLiteral("homePostcodeText"), kHomePostcode, 293, 56, 57, 24);
    homePhoneCaption_ = caption(QStringLiteral("homePhoneCaption"), QStringLiteral("家庭电话"), 358, 59, 64, 16);
    homePhoneText_ = value(QStringLiteral("homePhoneText"), kHomePhone, 424, 56, 121, 24);
    workAddressCaption_ = caption(QStringLiteral("workAddressCaption"), QStringLiteral("工作地址"), 3, 104, 64, 16);
    workAddressText_ = value(QStringLiteral("workAddressText"), kWorkAddress, 71, 104, 145, 24);
    workPostcodeCaption_ = caption(QStringLiteral("workPostcodeCaption"), QStringLiteral("工作邮编"), 224, 105, 64, 16);
    workPostcodeText_ = value(QStringLiteral("workPostcodeText"), kWorkPostcode, 292, 102, 57, 24);
    workPhoneCaption_ = caption(QStringLiteral("workPhoneCaption"), QStringLiteral("工作电话"), 357, 105, 64, 16);
    workPhoneText_ = value(QStringLiteral("workPhoneText"), kWorkPhone, 424, 102, 121, 24);
    mobileCaption_ = caption(QStringLiteral("mobileCaption"), QStringLiteral("手机/传呼"), 8, 157, 68, 16);
    mobileText_ = value(QStringLiteral("mobileText"), kMobile, 75, 152, 140, 24);
    emailCaption_ = caption(QStringLiteral("emailCaption"), QStringLiteral("E-MAIL"), 224, 152, 43, 16);
    emailText_ = value(QStringLiteral("emailText"), kEmail, 288, 152, 257, 24);
    homePageCaption_ = caption(QStringLiteral("homePageCaption"), QStringLiteral("主页:"), 8, 200, 36, 16);
    homePageText_ = value(QStringLiteral("homePageText"), kHomePage, 51, 195, 209, 24);
    // At 33 pixels, the remarks box is taller than the other values (24). Word wrap together with
    // top alignment lets long remarks run down from the first line rather than being centred.
    remarksText_ = value(QStringLiteral("remarksText"), kRemarks, 312, 192, 233, 33);
    remarksText_->setWordWrap(true);
    remarksText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The caption sits just left of the remarks box (271 + 32 = 303, before its left edge at 312).
    remarksCaption_ = caption(QStringLiteral("remarksCaption"), QStringLiteral("备注"), 271, 196, 32, 16);
}

} // namespace tolvane
