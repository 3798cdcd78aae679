/*
 * Lays a report's bands out on pages and paints them on a paged device, for renderTo, the preview
 * window and the default printer. Each run first prepares every band's items once, which fixes the
 * run's moment and every value. It then plans the pages in millimetres from the band heights alone
 * and paints each page with a scale taken from the device's resolution. A preview that repaints,
 * or a zoom, runs paintPages again on the same prepared values. The page frame, when set, is drawn
 * last on each page.
 */
#include "platform/report/report.h"

#include "platform/error.h"
#include "platform/report/report_units.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>

Report::Report(QWidget* parent)
    : QWidget(parent),
      pageLayout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    // Items without a font of their own print with this one, which each run copies into run_.
    reportFont_.setFamily(QStringLiteral("Arial"));
    reportFont_.setPointSize(10);
}

std::vector<ReportBand*> Report::bands() const
{
    // Children come in the order they were made, so this is also the order in which bands are
    // found.
    std::vector<ReportBand*> bands;
    for (QObject* child : children())
        if (auto* b = qobject_cast<ReportBand*>(child))
            bands.push_back(b);
    return bands;
}

ReportBand* Report::band(BandType type) const
{
    // Only the first band of a kind is used; a second band of the same kind is never placed.
    for (ReportBand* b : bands())
        if (b->type() == type)
            return b;
    return nullptr;
}

std::vector<Report::Page> Report::planPages(double printableHeight) const
{
    std::vector<Page> pages;
    // With printIfEmpty set there is always at least the first page, so an empty result means
    // nothing is to be printed.
    if (!printIfEmpty_)
        return pages;

    const ReportBand* header = band(BandType::PageHeader);
    const ReportBand* columnHeader = band(BandType::ColumnHeader);
    const ReportBand* footer = band(BandType::PageFooter);
    // Footers stand at footerTop, on the page's bottom edge; body bands break when they would
    // cross it. For example, a printable height of 277 mm and a footer of 15 mm give a footerTop
    // of 262.
    const double footerTop = printableHeight - (footer ? footer->height() : 0);

    double y = 0;
    bool bodyOnPage = false; // a title, detail or summary stands on the current page
    const auto place = [&](const ReportBand* b) {
        pages.back().push_back({b, y});
        y += b->height();
    };
    const auto startPage = [&](bool first) {
        pages.emplace_back();
        y = 0;
        bodyOnPage = false;
        if (header && (!first || options_.testFlag(FirstPageHeader)))
            place(header);
        if (columnHeader && !first)
            place(columnHeader);
    };

    // The first page takes the header only with FirstPageHeader set, and never the column header.
    startPage(true);
    for (BandType type : {BandType::Title, BandType::Detail, BandType::Summary}) {
        const ReportBand* b = band(type);
        if (!b)
            continue;
        // A band taller than a whole page is printed where it is rather than push on forever.
        if (y + b->height() > footerTop && bodyOnPage) {
            if (footer)
                pages.back().push_back({footer, footerTop});
            startPage(false);
        }
        place(b);
        bodyOnPage = true;
    }
    // Earlier pages got their footer when they were broken; the last page gets one only with
    // LastPageFooter set.
    if (footer && options_.testFlag(LastPageFooter))
        pages.back().push_back({footer, footerTop});
    return pages;
}

void Report::prepare()
{
    // Taken once per run, so every page and every repaint shows the same moment.
    run_.moment = QDateTime::currentDateTime();
    run_.reportFont = reportFont_;
    for (ReportBand* b : bands())
        b->prepare(run_);
}

int Report::paintPages(QPagedPaintDevice& device, const std::function<void(int page, int pages)>& pagePainted)
{
    // The whole sheet is the device's area and the margins are kept here, in exact millimetres:
    // a device that keeps margins itself rounds them to whole points.
    QPageLayout layout = pageLayout_;
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    const QRectF sheet = pageLayout_.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = pageLayout_.margins(QPageLayout::Millimeter);
    const QRectF printable = sheet.marginsRemoved(margins);
    // Planned in millimetres from the band heights only, before the device is touched.
    const std::vector<Page> pages = planPages(printable.height());
    if (pages.empty())
        return 0;

    // Dots per millimetre are the logical DPI over 25.4; for example, a 1200 dpi printer gives
    // about 47.24 dots per millimetre.
    const ReportDeviceScale scale{device.logicalDpiX() / kMillimetresPerInch,
                                  device.logicalDpiY() / kMillimetresPerInch};
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moving the origin to the printable area's corner lets band tops count from 0 there.
    painter.translate(scale.toDevice(printable).topLeft());
    const QRectF pageArea = scale.toDevice(QRectF(QPointF(0, 0), printable.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new page is started between pages only, never before the first.
        if (i > 0)
            device.newPage();
        for (const PlacedBand& placed : pages[i]) {
            // Each band spans the full printable width at its planned top.
            const QRectF area = scale.toDevice(QRectF(0, placed.top, printable.width(), placed.band->height()));
            placed.band->print(painter, area, scale, run_);
        }
        if (frame_) {
            // One layout pixel is 25.4/96, about 0.265 mm; at 47.24 dots per millimetre that is
            // about 12.5 dots.
            const double width = kFrameLineMm * scale.dotsPerMmX;
            QPen pen(Qt::black, width);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Inset by half the pen width so the whole stroke lies inside the page area.
            painter.drawRect(pageArea.adjusted(width / 2, width / 2, -width / 2, -width / 2));
        }
        // The page number passed on counts from 1, alongside the total.
        if (pagePainted)
            pagePainted(int(i) + 1, int(pages.size()));
    }
    painter.end();
    return int(pages.size());
}

int Report::renderTo(QPagedPaintDevice& device)
{
    // Values are taken before painting starts, so a data error leaves before any page is painted.
    prepare();
    return paintPages(device);
}

void Report::preview()
{
    prepare();

    // The printer carries the report's page layout; paintPages switches it to full-page mode each
    // time it paints.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout_);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowModality(Qt::NonModal);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // The window is 900 by 1000 pixels, shrunk to the screen's free room when that is smaller.
        dialog.resize(std::min(900, room.width()), std::min(1000, room.height()));
    }
    // The preview paints again when zoomed or set up anew; every time the same run.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { paintPages(*target); });

    // A loop of its own that leaves every other window usable, as the main loop would. It ends
    // when the window closes; when the program ends meanwhile, the application stops every
    // running loop, this one too.
    QEventLoop loop;
    connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    // The loop is entered only while the window shows, since the window's finished signal is what
    // ends it.
    if (dialog.isVisible())
        loop.exec();
}

void Report::print()
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    // With no default printer, the call returns before the report is prepared.
    if (defaultPrinter.isNull())
        return;

    prepare();

    // Fixed settings: one copy, single-sided, all pages, automatic paper source.
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPaperSource(QPrinter::Auto);

    // An empty cancel text leaves the dialog without a cancel button. The range 0..1 is replaced
    // by the page count once the first page is painted.
    QProgressDialog progress(QStringLiteral("Printing..."), QString(), 0, 1);
    progress.setWindowTitle(QStringLiteral("Printing"));
    progress.setWindowModality(Qt::ApplicationModal);
    // A minimum duration of 0 makes the window show at once, not after a delay.
    progress.setMinimumDuration(0);
    // Without this the dialog would close itself when the value reaches the maximum; it is closed
    // explicitly after painting.
    progress.setAutoClose(false);
    progress.setValue(0);
    const int pages = paintPages(printer, [&progress](int page, int count) {
        progress.setMaximum(count);
        progress.setLabelText(QStringLiteral("Printing page %1 of %2").arg(page).arg(count));
        progress.setValue(page);
    });
    progress.close();
    // Planning yields no pages only without printIfEmpty, so zero pages here with it set means
    // painting on the printer failed.
    if (pages == 0 && printIfEmpty_)
        throw Error("The report could not be sent to the printer " + defaultPrinter.printerName().toStdString(),
                    "EPrinterError");
}
