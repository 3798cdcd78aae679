#include "contacts/main_qrct.h"

#include "contacts/main_window.h"
#include "platform/report/qr_band.h"
#include "platform/report/qr_db_image.h"
#include "platform/report/qr_db_text.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_sys_data.h"
#include "platform/report/report_units.h"
#include "platform/ui/sui_form.h"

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

QRLabel* label(QRBand* band, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QRLabel(band, caption);
    l->SetGeometry(mmRectFromDesignPixels(left, top, width, height));
    return l;
}

// A data edit of the window as the page shows it: the value in a thin box.
QRDBText* dataEdit(QRBand* band, DataSource* source, const QString& field, int left, int top, int width, int height)
{
    auto* e = new QRDBText(band);
    e->SetGeometry(mmRectFromDesignPixels(left, top, width, height));
    e->SetDataSource(source);
    e->SetDataField(field);
    e->SetFrame(true);
    e->SetFrameColor(Qt::gray);
    return e;
}

} // namespace

Tmain_qrct::Tmain_qrct(QWidget* parent) : Form(parent)
{
    main_qrct = this;

    setCaption(QStringLiteral("报表管理系统!"));
    setGeometry(0, -5, 796, 586);

    suiForm1 = new SuiForm(this);
    suiForm1->SetCaption(QStringLiteral("报表管理系统!"));
    suiForm1->SetTitleBarButtons({TitleButton::ControlBox, TitleButton::Close, TitleButton::Maximize,
                                  TitleButton::Minimize});
    setMinimumSize(150, 50);
    setMaximumSize(800, 586);

    // The report's own query: the first contact stays its current record for the whole run.
    ADOQuery1.SetConnection(&main->ADOConnection1);
    ADOQuery1.SQL().Add("select * from 数据库");
    ADOQuery1.Open();

    QuickRep1 = new QuickRep(suiForm1);
    QuickRep1->setGeometry(0, 24, 794, 1123);
    QuickRep1->SetPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QuickRep1->SetOptions(QuickRep::FirstPageHeader | QuickRep::LastPageFooter);
    QuickRep1->SetPrintIfEmpty(true);
    QuickRep1->SetFrame(true);
    QuickRep1->SetReportFont(reportFont(QStringLiteral("Arial"), 10));

    PageHeaderBand1 = new QRBand(QuickRep1, BandType::PageHeader, mmFromDesignPixels(40));
    TitleBand1 = new QRBand(QuickRep1, BandType::Title, mmFromDesignPixels(40));
    ColumnHeaderBand1 = new QRBand(QuickRep1, BandType::ColumnHeader, mmFromDesignPixels(273));
    DetailBand1 = new QRBand(QuickRep1, BandType::Detail, mmFromDesignPixels(364));
    SummaryBand1 = new QRBand(QuickRep1, BandType::Summary, mmFromDesignPixels(40));
    PageFooterBand1 = new QRBand(QuickRep1, BandType::PageFooter, mmFromDesignPixels(40));

    Label17 = label(PageHeaderBand1, QStringLiteral("Velmi通讯录打印报表系统"), 185, 9, 231, 25);
    Label17->SetFont(reportFont(QStringLiteral("Microsoft Sans Serif"), 16));

    QRSysData1 = new QRSysData(TitleBand1);
    QRSysData1->SetGeometry(mmRectFromDesignPixels(600, 16, 68, 17));
    QRSysData1->SetAutoSize(true);
    QRSysData1->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QRSysData1->SetColor(Qt::white);
    QRSysData1->SetTransparent(false);

    QRLabel1 = label(ColumnHeaderBand1, QStringLiteral("备注"), 272, 200, 33, 17);
    QRLabel1->SetAutoSize(true);
    QRLabel1->SetWordWrap(true);
    QRLabel1->SetColor(Qt::white);
    QRLabel1->SetTransparent(false);

    // The contact card, at its places in the column-header band's layout.
    QRBand* card = DetailBand1;
    DataSource* source = &DataSource1;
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
    DBImage1 = new QRDBImage(card);
    DBImage1->SetGeometry(mmRectFromDesignPixels(552, 32, 161, 177));
    DBImage1->SetDataSource(source);
    DBImage1->SetDataField(QStringLiteral("照片"));
    DBImage1->SetFrame(true);
    DBImage1->SetFrameColor(Qt::gray);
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
    DBMemo1 = dataEdit(card, source, QStringLiteral("备注"), 312, 192, 233, 33);
    DBMemo1->SetWordWrap(true);
    DBMemo1->SetAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label16 = label(DetailBand1, QStringLiteral("备注"), 271, 196, 32, 16);
}

Tmain_qrct::~Tmain_qrct()
{
    if (main_qrct == this)
        main_qrct = nullptr;
}

} // namespace tolvane
