#pragma once
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/report/report.h"
#include "platform/ui/form.h"

class ReportBand;
class ReportFieldImage;
class ReportFieldText;
class ReportLabel;
class ReportSystemData;
class SkinFrame;

namespace tolvane {

// The report window: never shown, it carries the contacts report and the report's own query
// of the contacts table, opened on the main window's connection when the window is made and
// never moved, so the report shows the first contact.
//
// The page: the heading in the page header, the date and time of the run in the title, and
// under it the contact card of the current record: captions, values, the photo and the
// remarks. The card stands in the detail band at the places the column-header band gives it,
// since a one-page run prints no column header; the detail band's own caption "备注" labels
// the remarks there. The column header keeps its report label for a further page.
class Tmain_qrct : public Form {
    Q_OBJECT
public:
    explicit Tmain_qrct(QWidget* parent = nullptr);
    ~Tmain_qrct() override;

    SkinFrame* suiForm1 = nullptr;
    Report* QuickRep1 = nullptr;
    ReportBand* PageHeaderBand1 = nullptr;
    ReportBand* TitleBand1 = nullptr;
    ReportBand* ColumnHeaderBand1 = nullptr;
    ReportBand* DetailBand1 = nullptr;
    ReportBand* SummaryBand1 = nullptr;
    ReportBand* PageFooterBand1 = nullptr;
    Query ADOQuery1{"ADOQuery1"};
    DataSource DataSource1{&ADOQuery1};
    ReportLabel* Label16 = nullptr;
    ReportLabel* Label17 = nullptr;
    ReportSystemData* QRSysData1 = nullptr;
    ReportLabel* Label1 = nullptr;
    ReportFieldText* DBEdit1 = nullptr;
    ReportLabel* Label2 = nullptr;
    ReportFieldText* DBEdit2 = nullptr;
    ReportLabel* Label3 = nullptr;
    ReportFieldText* DBEdit3 = nullptr;
    ReportFieldText* DBEdit4 = nullptr;
    ReportLabel* Label4 = nullptr;
    ReportLabel* Label5 = nullptr;
    ReportFieldText* DBEdit5 = nullptr;
    ReportFieldImage* DBImage1 = nullptr;
    ReportLabel* Label6 = nullptr;
    ReportFieldText* DBEdit8 = nullptr;
    ReportFieldText* DBEdit11 = nullptr;
    ReportFieldText* DBEdit13 = nullptr;
    ReportFieldText* DBMemo1 = nullptr;
    ReportFieldText* DBEdit14 = nullptr;
    ReportFieldText* DBEdit12 = nullptr;
    ReportFieldText* DBEdit9 = nullptr;
    ReportLabel* Label10 = nullptr;
    ReportLabel* Label13 = nullptr;
    ReportLabel* Label15 = nullptr;
    ReportLabel* Label11 = nullptr;
    ReportLabel* Label14 = nullptr;
    ReportLabel* Label9 = nullptr;
    ReportLabel* Label12 = nullptr;
    ReportLabel* Label8 = nullptr;
    ReportFieldText* DBEdit6 = nullptr;
    ReportFieldText* DBEdit7 = nullptr;
    ReportLabel* Label7 = nullptr;
    ReportFieldText* DBEdit10 = nullptr;
    ReportLabel* QRLabel1 = nullptr;
};

extern Tmain_qrct* main_qrct;

} // namespace tolvane
