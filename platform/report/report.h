#pragma once
#include "platform/report/report_band.h"
#include "platform/report/report_printable.h"

#include <QFont>
#include <QPageLayout>
#include <QWidget>

#include <functional>
#include <vector>

class QPagedPaintDevice;

// A banded report laid out for one kind of page (A4 portrait with 10 mm margins unless set),
// measured in millimetres. Its bands (ReportBand, made with the report as their owner) run in the
// order of their kinds; the report has no record set of its own, so a run prints each band
// once:
//   - the first page begins with the page header when FirstPageHeader is set, a further page
//     always; a further page then prints the column header;
//   - the title, the detail and the summary follow one another; a band that does not fit above
//     the page footer goes to a further page;
//   - the page footer stands at the bottom of every page but the last, and of the last too
//     when LastPageFooter is set;
//   - last the page frame, when set, is drawn along the margins.
// Without printIfEmpty such a run has nothing to print and makes no page.
//
// The pages are built anew at every run: the moment of the run and every item's value (the
// current record of the data it shows) are taken when the run starts.
class Report : public QWidget {
    Q_OBJECT
public:
    enum Option { FirstPageHeader = 0x1, LastPageFooter = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit Report(QWidget* parent = nullptr);

    QPageLayout pageLayout() const { return pageLayout_; }
    void setPageLayout(const QPageLayout& layout) { pageLayout_ = layout; }
    Options options() const { return options_; }
    void setOptions(Options options) { options_ = options; }
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool printIfEmpty) { printIfEmpty_ = printIfEmpty; }
    // A black line along the four margins.
    bool frame() const { return frame_; }
    void setFrame(bool frame) { frame_ = frame; }
    // The font of every item that has none of its own.
    QFont reportFont() const { return reportFont_; }
    void setReportFont(const QFont& font) { reportFont_ = font; }

    // The bands in the order they were made.
    std::vector<ReportBand*> bands() const;

    // Runs the report onto device, after setting the device's page layout to the report's.
    // Returns the number of pages painted; 0 when the device could not be painted on. Errors
    // of the data layer leave before anything is painted.
    int renderTo(QPagedPaintDevice& device);

    // Shows the pages in the print-preview window, without modality: the program goes on
    // beside it, and the call returns when the window is closed (or the program ends).
    void preview();

    // Prints one copy on the default printer, without a dialog, with a progress window while
    // it prints. Without a printer nothing happens.
    void print();

private:
    struct PlacedBand {
        const ReportBand* band;
        double top; // millimetres from the top of the printable area
    };
    using Page = std::vector<PlacedBand>;

    ReportBand* band(BandType type) const;
    std::vector<Page> planPages(double printableHeight) const;
    void prepare();
    int paintPages(QPagedPaintDevice& device, const std::function<void(int page, int pages)>& pagePainted = {});

    QPageLayout pageLayout_;
    Options options_ = Options(FirstPageHeader | LastPageFooter);
    bool printIfEmpty_ = true;
    bool frame_ = false;
    QFont reportFont_;
    ReportRunContext run_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Report::Options)
