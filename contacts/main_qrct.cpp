/*
 * Builds the contacts report in code: a report widget on an A4 portrait page with 10 mm margins,
 * six bands, and the captions, data fields and photo of one contact card. Positions and band
 * heights are given in the window's design pixels and converted to millimetres by the report unit
 * helpers. When the window is constructed, the report's own query reads the contacts table on the
 * main window's connection, so the main window and its connection must already exist. The data
 * source ties the card's fields to that query.
 */
#include "contacts/main_qrct.h"

#include "contacts/main_window.h"
#include "platform/report/report_band.h"
#include "platform/report/report_field_image.h"
#include "platform/report/report_field_text.h"
#include "platform/report/report_label.h"
#include "platform/report/report_system_data.h"
#include "platform/report/report_units.h"
#include "platform/ui/skin_frame.h"

namespace tolvane {

Tmain_qrct* main_qrct = nullptr;

namespace {

// The designed fonts first; the Chinese glyphs come from WenQuanYi Micro Hei.
QFont reportFont(const QString& family, int points)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(points);
    return font;
}

// Every caption goes through here, so its design-pixel rectangle is converted the same way as the
// fields'.
ReportLabel* label(ReportBand* band, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new ReportLabel(band, caption);
    l->setGeometry(mmRectFromDesignPixels(left, top, width, height));
    return l;
}

// A data edit of the window as the page shows it: the value in a thin box.
ReportFieldText* dataEdit(ReportBand* band, DataSource* source, const QString& field, int left, int top, int width, int height)
{
    auto* e = new ReportFieldText(band);
    e->setGeometry(mmRectFromDesignPixels(left, top, width, height));
    e->setDataSource(source);
    e->setDataField(field);
    e->setFrame(true);
    e->setFrameColor(Qt::gray);
    return e;
}

} // namespace

Tmain_qrct::Tmain_qrct(QWidget* parent) : Form(parent)
{
    main_qrct = this;

    setCaption(QStringLiteral("报表管理系统!"));
    setGeometry(0, -5, 796, 586);

    suiForm1 = new SkinFrame(this);
    suiForm1->setCaption(QStringLiteral("报表管理系统!"));
    suiForm1->setTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Maximize,
                                  TitleButton::Minimize});
    setMinimumSize(150, 50);
    setMaximumSize(800, 586);

    // The report's own query: the first contact stays its current record for the whole run.
    ADOQuery1.setConnection(&mainWindow->connection);
    ADOQuery1.sql().add("select * from 数据库");
    // Opened once here and never re-run, so rows added later do not reach the report.
    ADOQuery1.open();

    QuickRep1 = new Report(suiForm1);
    // 794 by 1123 matches the A4 page at 96 pixels per inch: 210 mm × 96 / 25.4 ≈ 794 and 297 mm ×
    // 96 / 25.4 ≈ 1123.
    QuickRep1->setGeometry(0, 24, 794, 1123);
    QuickRep1->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // Turns on the page header for the first page and the page footer for the last page.
    QuickRep1->setOptions(Report::FirstPageHeader | Report::LastPageFooter);
    // An empty contacts table still yields a page rather than no output.
    QuickRep1->setPrintIfEmpty(true);
    QuickRep1->setFrame(true);
    QuickRep1->setReportFont(reportFont(QStringLiteral("Arial"), 10));

    // Band heights are in design pixels too. The 364-pixel detail band holds the card, whose
    // lowest item, the photo, ends at 32 + 177 = 209.
    PageHeaderBand1 = new ReportBand(QuickRep1, BandType::PageHeader, mmFromDesignPixels(40));
    TitleBand1 = new ReportBand(QuickRep1, BandType::Title, mmFromDesignPixels(40));
    ColumnHeaderBand1 = new ReportBand(QuickRep1, BandType::ColumnHeader, mmFromDesignPixels(273));
    DetailBand1 = new ReportBand(QuickRep1, BandType::Detail, mmFromDesignPixels(364));
    SummaryBand1 = new ReportBand(QuickRep1, BandType::Summary, mmFromDesignPixels(40));
    PageFooterBand1 = new ReportBand(QuickRep1, BandType::PageFooter, mmFromDesignPixels(40));

    Label17 = label(PageHeaderBand1, QStringLiteral("Velmi通讯录打印报表系统"), 185, 9, 231, 25);
    Label17->setFont(reportFont(QStringLiteral("Microsoft Sans Serif"), 16));

    QRSysData1 = new ReportSystemData(TitleBand1);
    QRSysData1->setGeometry(mmRectFromDesignPixels(600, 16, 68, 17));
    QRSysData1->setAutoSize(true);
    QRSysData1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Gives the date and time an opaque white background. With auto-size on, the box grows from
    // its left edge to fit the text.
    QRSysData1->setColor(Qt::white);
    QRSysData1->setTransparent(false);

    // Auto-size together with word wrap lets the caption box grow to fit its text.
    QRLabel1 = label(ColumnHeaderBand1, QStringLiteral("备注"), 272, 200, 33, 17);
    QRLabel1->setAutoSize(true);
    QRLabel1->setWordWrap(true);
    QRLabel1->setColor(Qt::white);
    QRLabel1->setTransparent(false);

    // The contact card, at its places in the column-header band's layout.
    ReportBand* card = DetailBand1;
    DataSource* source = &DataSource1;
    // Each caption stands just left of its value on the same row. The name row sits at a top of
    // about 17, the home address row at 56, the work row at about 104, mobile and e-mail at 152,
    // and the home page at 195.
    Label1 = label(card, QStringLiteral("姓名"), 13, 20, 32, 16);
    DBEdit1 = dataEdit(card, source, QStringLiteral("姓名"), 44, 17, 57, 24);
    Label2 = label(card, QStringLiteral("性别"), 112, 20, 32, 16);
    DBEdit2 = dataEdit(card, source, QStringLiteral("性别"), 144, 16, 25, 24);
    Label3 = label(card, QStringLiteral("出生日期"), 174, 20, 64, 16);
    DBEdit3 = dataEdit(card, nullptr, QString(), 239, 17, 74, 24);
    Label4 = label(card, QStringLiteral("ICQ号:"), 314, 21, 42, 16);
    DBEdit4 = dataEdit(card, source, QStringLiteral("ICQ"), 354, 17, 71, 24);
    Label5 = label(card, QStringLiteral("OICQ号"), 426, 20, 48, 16);
    DBEdit5 = dataEdit(card, source, QStringLiteral("OICQ"), 471, 17, 74, 24);
    Label6 = label(card, QStringLiteral("照片:"), 552, 12, 36, 16);
    // The photo comes from the 照片 field. Its 161 by 177 box starts at 552, right of every text
    // value, whose right edges end at 545.
    DBImage1 = new ReportFieldImage(card);
    DBImage1->setGeometry(mmRectFromDesignPixels(552, 32, 161, 177));
    DBImage1->setDataSource(source);
    DBImage1->setDataField(QStringLiteral("照片"));
    DBImage1->setFrame(true);
    DBImage1->setFrameColor(Qt::gray);
    Label7 = label(card, QStringLiteral("家庭地址"), 8, 59, 64, 16);
    DBEdit6 = dataEdit(card, source, QStringLiteral("家庭地址"), 71, 56, 146, 24);
    Label8 = label(card, QStringLiteral("家庭邮编"), 226, 59, 64, 16);
    DBEdit7 = dataEdit(card, source, QStringLiteral("家庭邮编"), 293, 56, 57, 24);
    Label9 = label(card, QStringLiteral("家庭电话"), 358, 59, 64, 16);
    DBEdit8 = dataEdit(card, source, QStringLiteral("家庭电话"), 424, 56, 121, 24);
    Label10 = label(card, QStringLiteral("工作地址"), 3, 104, 64, 16);
    DBEdit9 = dataEdit(card, source, QStringLiteral("工作地址"), 71, 104, 145, 24);
    Label11 = label(card, QStringLiteral("工作邮编"), 224, 105, 64, 16);
    DBEdit10 = dataEdit(card, source, QStringLiteral("工作邮编"), 292, 102, 57, 24);
    Label12 = label(card, QStringLiteral("工作电话"), 357, 105, 64, 16);
    DBEdit11 = dataEdit(card, source, QStringLiteral("工作电话"), 424, 102, 121, 24);
    Label13 = label(card, QStringLiteral("手机/传呼"), 8, 157, 68, 16);
    DBEdit12 = dataEdit(card, source, QStringLiteral("手机"), 75, 152, 140, 24);
    Label14 = label(card, QStringLiteral("E-MAIL"), 224, 152, 43, 16);
    DBEdit13 = dataEdit(card, source, QStringLiteral("E-MAIL"), 288, 152, 257, 24);
    Label15 = label(card, QStringLiteral("主页:"), 8, 200, 36, 16);
    DBEdit14 = dataEdit(card, source, QStringLiteral("主页"), 51, 195, 209, 24);
    // Remarks can run to several lines, so the value wraps and starts at the top left of its 233
    // by 33 box.
    DBMemo1 = dataEdit(card, source, QStringLiteral("备注"), 312, 192, 233, 33);
    DBMemo1->setWordWrap(true);
    DBMemo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label16 = label(DetailBand1, QStringLiteral("备注"), 271, 196, 32, 16);
}

Tmain_qrct::~Tmain_qrct()
{
    // Clears the global only if it still points to this window.
    if (main_qrct == this)
        main_qrct = nullptr;
}

} // namespace tolvane
