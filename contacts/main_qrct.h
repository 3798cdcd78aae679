#pragma once
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/report/quick_rep.h"
#include "platform/ui/form.h"

class QRBand;
class QRDBImage;
class QRDBText;
class QRLabel;
class QRSysData;
class SuiForm;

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

    SuiForm* suiForm1 = nullptr;
    QuickRep* QuickRep1 = nullptr;
    QRBand* PageHeaderBand1 = nullptr;
    QRBand* TitleBand1 = nullptr;
    QRBand* ColumnHeaderBand1 = nullptr;
    QRBand* DetailBand1 = nullptr;
    QRBand* SummaryBand1 = nullptr;
    QRBand* PageFooterBand1 = nullptr;
    Query ADOQuery1{"ADOQuery1"};
    DataSource DataSource1{&ADOQuery1};
    QRLabel* Label16 = nullptr;
    QRLabel* Label17 = nullptr;
    QRSysData* QRSysData1 = nullptr;
    QRLabel* Label1 = nullptr;
    QRDBText* DBEdit1 = nullptr;
    QRLabel* Label2 = nullptr;
    QRDBText* DBEdit2 = nullptr;
    QRLabel* Label3 = nullptr;
    QRDBText* DBEdit3 = nullptr;
    QRDBText* DBEdit4 = nullptr;
    QRLabel* Label4 = nullptr;
    QRLabel* Label5 = nullptr;
    QRDBText* DBEdit5 = nullptr;
    QRDBImage* DBImage1 = nullptr;
    QRLabel* Label6 = nullptr;
    QRDBText* DBEdit8 = nullptr;
    QRDBText* DBEdit11 = nullptr;
    QRDBText* DBEdit13 = nullptr;
    QRDBText* DBMemo1 = nullptr;
    QRDBText* DBEdit14 = nullptr;
    QRDBText* DBEdit12 = nullptr;
    QRDBText* DBEdit9 = nullptr;
    QRLabel* Label10 = nullptr;
    QRLabel* Label13 = nullptr;
    QRLabel* Label15 = nullptr;
    QRLabel* Label11 = nullptr;
    QRLabel* Label14 = nullptr;
    QRLabel* Label9 = nullptr;
    QRLabel* Label12 = nullptr;
    QRLabel* Label8 = nullptr;
    QRDBText* DBEdit6 = nullptr;
    QRDBText* DBEdit7 = nullptr;
    QRLabel* Label7 = nullptr;
    QRDBText* DBEdit10 = nullptr;
    QRLabel* QRLabel1 = nullptr;
};

extern Tmain_qrct* main_qrct;

} // namespace tolvane
