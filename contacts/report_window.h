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

    SkinFrame* frame = nullptr;
    Report* report = nullptr;
    ReportBand* pageHeaderBand = nullptr;
    ReportBand* titleBand = nullptr;
    ReportBand* columnHeaderBand = nullptr;
    ReportBand* detailBand = nullptr;
    ReportBand* summaryBand = nullptr;
    ReportBand* pageFooterBand = nullptr;
    Query contactsQuery{"ADOQuery1"};
    DataSource contactsSource{&contactsQuery};
    ReportLabel* remarksCaption = nullptr;
    ReportLabel* headingLabel = nullptr;
    ReportSystemData* runDateTime = nullptr;
    ReportLabel* nameCaption = nullptr;
    ReportFieldText* nameText = nullptr;
    ReportLabel* genderCaption = nullptr;
    ReportFieldText* genderText = nullptr;
    ReportLabel* birthDateCaption = nullptr;
    ReportFieldText* birthDateText = nullptr;
    ReportFieldText* icqText = nullptr;
    ReportLabel* icqCaption = nullptr;
    ReportLabel* oicqCaption = nullptr;
    ReportFieldText* oicqText = nullptr;
    ReportFieldImage* photoImage = nullptr;
    ReportLabel* photoCaption = nullptr;
    ReportFieldText* homePhoneText = nullptr;
    ReportFieldText* workPhoneText = nullptr;
    ReportFieldText* emailText = nullptr;
    ReportFieldText* remarksText = nullptr;
    ReportFieldText* homePageText = nullptr;
    ReportFieldText* mobileText = nullptr;
    ReportFieldText* workAddressText = nullptr;
    ReportLabel* workAddressCaption = nullptr;
    ReportLabel* mobileCaption = nullptr;
    ReportLabel* homePageCaption = nullptr;
    ReportLabel* workPostcodeCaption = nullptr;
    ReportLabel* emailCaption = nullptr;
    ReportLabel* homePhoneCaption = nullptr;
    ReportLabel* workPhoneCaption = nullptr;
    ReportLabel* homePostcodeCaption = nullptr;
    ReportFieldText* homeAddressText = nullptr;
    ReportFieldText* homePostcodeText = nullptr;
    ReportLabel* homeAddressCaption = nullptr;
    ReportFieldText* workPostcodeText = nullptr;
    ReportLabel* columnRemarksCaption = nullptr;

private:
    ContactsData& data_; // the connection and the datasets this window shows
};

} // namespace tolvane
