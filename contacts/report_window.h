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

class ContactsData;

// The report window: never shown, it carries the contacts report and the report's own query
// of the contacts table, opened on the main window's connection when the window is made and
// never moved, so the report shows the first contact.
//
// The page: the heading in the page header, the date and time of the run in the title, and
// under it the contact card of the current record: captions, values, the photo and the
// remarks. The card stands in the detail band at the places the column-header band gives it,
// since a one-page run prints no column header; the detail band's own caption "备注" labels
// the remarks there. The column header keeps its report label for a further page.
class ReportWindow : public Form {
    Q_OBJECT
public:
    explicit ReportWindow(ContactsData& contactsData, QWidget* parent = nullptr);
    ~ReportWindow() override = default;

    // The report that the main window previews and prints.
    Report* report() const { return report_; }

private:
    void createFrame();
    void openContactsQuery();
    void createReport();
    void createBands();
    void createPageHeader();
    void createTitle();
    void createColumnHeader();
    void createContactCard();

    SkinFrame* frame_ = nullptr;
    Report* report_ = nullptr;
    ReportBand* pageHeaderBand_ = nullptr;
    ReportBand* titleBand_ = nullptr;
    ReportBand* columnHeaderBand_ = nullptr;
    ReportBand* detailBand_ = nullptr;
    ReportBand* summaryBand_ = nullptr;
    ReportBand* pageFooterBand_ = nullptr;

    ReportLabel* headingLabel_ = nullptr;         // page header
    ReportSystemData* runDateTime_ = nullptr;     // title
    ReportLabel* columnRemarksCaption_ = nullptr; // column header

    // The contact card, in the detail band.
    ReportLabel* nameCaption_ = nullptr;
    ReportFieldText* nameText_ = nullptr;
    ReportLabel* genderCaption_ = nullptr;
    ReportFieldText* genderText_ = nullptr;
    ReportLabel* birthDateCaption_ = nullptr;
    ReportFieldText* birthDateText_ = nullptr;
    ReportLabel* icqCaption_ = nullptr;
    ReportFieldText* icqText_ = nullptr;
    ReportLabel* oicqCaption_ = nullptr;
    ReportFieldText* oicqText_ = nullptr;
    ReportLabel* photoCaption_ = nullptr;
    ReportFieldImage* photoImage_ = nullptr;
    ReportLabel* homeAddressCaption_ = nullptr;
    ReportFieldText* homeAddressText_ = nullptr;
    ReportLabel* homePostcodeCaption_ = nullptr;
    ReportFieldText* homePostcodeText_ = nullptr;
    ReportLabel* homePhoneCaption_ = nullptr;
    ReportFieldText* homePhoneText_ = nullptr;
    ReportLabel* workAddressCaption_ = nullptr;
    ReportFieldText* workAddressText_ = nullptr;
    ReportLabel* workPostcodeCaption_ = nullptr;
    ReportFieldText* workPostcodeText_ = nullptr;
    ReportLabel* workPhoneCaption_ = nullptr;
    ReportFieldText* workPhoneText_ = nullptr;
    ReportLabel* mobileCaption_ = nullptr;
    ReportFieldText* mobileText_ = nullptr;
    ReportLabel* emailCaption_ = nullptr;
    ReportFieldText* emailText_ = nullptr;
    ReportLabel* homePageCaption_ = nullptr;
    ReportFieldText* homePageText_ = nullptr;
    ReportFieldText* remarksText_ = nullptr;
    ReportLabel* remarksCaption_ = nullptr;

    // The report's own query of the contacts table.
    Query contactsQuery_{"ADOQuery1"};
    DataSource contactsSource_{&contactsQuery_};
    ContactsData& data_; // the connection and the datasets this window shows
};

} // namespace tolvane
