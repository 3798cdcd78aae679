/*
 * Checks that a report built from bands and items renders to a PDF with the expected pages, word
 * positions and painted pixels, reading the PDF back through PdfPages. The ReportRun fixture adds
 * bands to its report, and render writes report.pdf under the fixture's dir. Each render also
 * stores the page count that renderTo returned in pagesRendered. Positions are millimetres from
 * the page's top-left corner. Data-item tests bind items to the contacts query and read
 * preparedText after each render, so the order of move, render and check is what they test. Two
 * plain tests cover the date text and printing without a printer.
 */
#include "platform/data/data_fixture.h"
#include "platform/data/data_source.h"
#include "platform/image/picture.h"
#include "platform/report/pdf_pages.h"
#include "platform/report/report.h"
#include "platform/report/report_band.h"
#include "platform/report/report_field_image.h"
#include "platform/report/report_field_text.h"
#include "platform/report/report_label.h"
#include "platform/report/report_system_data.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPrinterInfo>

#include <map>
#include <optional>

namespace {

// Page margin in millimetres on every side, and the A4 page height that the footer position is
// measured against.
constexpr double kMargin = 10;
constexpr double kPageHeight = 297;

// A report with every kind of band, each holding one word that names it, 20 mm high unless
// the case says otherwise. Rendered to a PDF in a temporary folder.
class ReportRun : public ContactsFixture {
protected:
    // The label stands 5 mm below the band's top, which is why the position checks add 5 to each
    // band's top.
    ReportBand* addBand(BandType type, const QString& word, double height = 20)
    {
        auto* band = new ReportBand(&report, type, height);
        auto* label = new ReportLabel(band, word);
        label->setGeometry(QRectF(5, 5, 40, 8));
        return band;
    }

    // Only the title, column header and detail take a height, because those are the bands the
    // overflow case resizes; every other band stays 20 mm.
    void addEveryBand(double titleHeight = 20, double columnHeaderHeight = 20, double detailHeight = 20)
    {
        // Made out of page order on purpose: the kinds give the order.
        addBand(BandType::PageFooter, QStringLiteral("FOOTER"));
        addBand(BandType::Summary, QStringLiteral("SUMMARY"));
        addBand(BandType::Detail, QStringLiteral("DETAIL"), detailHeight);
        addBand(BandType::ColumnHeader, QStringLiteral("COLHEAD"), columnHeaderHeight);
        addBand(BandType::Title, QStringLiteral("TITLE"), titleHeight);
        addBand(BandType::PageHeader, QStringLiteral("HEADER"));
    }

    // Every call overwrites the same report.pdf, so only the PdfPages returned by the latest call
    // matches the file; pagesRendered is updated each time.
    PdfPages render()
    {
        const QString path = dir.path() + QStringLiteral("/report.pdf");
        QPdfWriter writer(path);
        pagesRendered = report.renderTo(writer);
        return PdfPages(path);
    }

    // Each band's word on a page, with the top of its word in millimetres from the page's top.
    std::map<QString, double> wordsOn(const PdfPages& pdf, int page)
    {
        // Keyed by text, so a word printed twice keeps only its last top; the bands' words all
        // differ, so each count is 0 or 1.
        std::map<QString, double> tops;
        for (const auto& w : pdf.words(page))
            tops[w.text] = w.mm.top();
        return tops;
    }

    Report report;
    int pagesRendered = -1;
};

TEST_F(ReportRun, OnePageRunPrintsEveryBandButTheColumnHeaderInPageOrder)
{
    addEveryBand();
    const PdfPages pdf = render();

    // Checks both what renderTo reports and what pdfinfo finds in the file.
    ASSERT_EQ(pagesRendered, 1);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QSizeF size = pdf.pageSizeMm();
    // A4 is 210 by 297 mm; pdfinfo gives points, which PdfPages turns into millimetres with
    // 25.4/72.
    EXPECT_NEAR(size.width(), 210, 0.5);
    EXPECT_NEAR(size.height(), 297, 0.5);

    const auto tops = wordsOn(pdf, 1);
    EXPECT_EQ(tops.count(QStringLiteral("COLHEAD")), 0u);
    // Words stand 5 mm into their bands: header, title, detail, summary one after the other
    // from the top margin, the footer at the bottom of the printable area.
    const std::map<QString, double> bandTops = {{QStringLiteral("HEADER"), kMargin},
                                                {QStringLiteral("TITLE"), kMargin + 20},
                                                {QStringLiteral("DETAIL"), kMargin + 40},
                                                {QStringLiteral("SUMMARY"), kMargin + 60},
                                                {QStringLiteral("FOOTER"), kPageHeight - kMargin - 20}};
    // For example, FOOTER is expected at 297 - 10 - 20 + 5 = 272 mm, give or take 2.5 mm.
    for (const auto& [word, top] : bandTops) {
        ASSERT_EQ(tops.count(word), 1u) << word.toStdString();
        EXPECT_NEAR(tops.at(word), top + 5, 2.5) << word.toStdString();
    }
}

TEST_F(ReportRun, OptionsDecideHeaderOnFirstAndFooterOnLastPage)
{
    // The run is one page, so header and footer say whether that page is treated as first and
    // last.
    struct Case {
        Report::Options options;
        bool header;
        bool footer;
    };
    const Case cases[] = {
        {Report::FirstPageHeader | Report::LastPageFooter, true, true},
        {Report::FirstPageHeader, true, false},
        {Report::LastPageFooter, false, true},
        {{}, false, false},
    };
    // The bands are added once; each pass only changes the options and renders again, overwriting
    // report.pdf.
    addEveryBand();
    for (const Case& c : cases) {
        report.setOptions(c.options);
        const auto tops = wordsOn(render(), 1);
        EXPECT_EQ(tops.count(QStringLiteral("HEADER")), c.header ? 1u : 0u) << int(c.options);
        EXPECT_EQ(tops.count(QStringLiteral("FOOTER")), c.footer ? 1u : 0u) << int(c.options);
        // The title prints whatever the options are.
        EXPECT_EQ(tops.count(QStringLiteral("TITLE")), 1u);
    }
}

TEST_F(ReportRun, BandThatDoesNotFitStartsFurtherPageWithHeaderAndColumnHeader)
{
    // Header, title and detail (20 + 60 + 200) run past the footer at 257 mm; on a further page
    // header, column header, detail and summary (20 + 10 + 200 + 20) fit.
    addEveryBand(60, 10, 200);
    const PdfPages pdf = render();

    ASSERT_EQ(pdf.pageCount(), 2);
    const auto first = wordsOn(pdf, 1);
    EXPECT_EQ(first.count(QStringLiteral("HEADER")), 1u);
    EXPECT_EQ(first.count(QStringLiteral("TITLE")), 1u);
    EXPECT_EQ(first.count(QStringLiteral("COLHEAD")), 0u);
    EXPECT_EQ(first.count(QStringLiteral("DETAIL")), 0u);
    // The column header is left off the first page even though the detail moves on.
    EXPECT_EQ(first.count(QStringLiteral("FOOTER")), 1u); // every page but the last has its footer

    const auto second = wordsOn(pdf, 2);
    ASSERT_EQ(second.count(QStringLiteral("HEADER")), 1u);
    ASSERT_EQ(second.count(QStringLiteral("COLHEAD")), 1u);
    ASSERT_EQ(second.count(QStringLiteral("DETAIL")), 1u);
    // On the second page the header sits at the margin, the 10 mm column header follows at 30, and
    // the detail at 40; the summary follows the 200 mm detail at 10 + 230, so its word is near 245
    // mm.
    EXPECT_NEAR(second.at(QStringLiteral("HEADER")), kMargin + 5, 2.5);
    ASSERT_EQ(second.count(QStringLiteral("SUMMARY")), 1u);
    EXPECT_NEAR(second.at(QStringLiteral("COLHEAD")), kMargin + 20 + 5, 2.5);
    EXPECT_NEAR(second.at(QStringLiteral("DETAIL")), kMargin + 30 + 5, 2.5);
    EXPECT_NEAR(second.at(QStringLiteral("SUMMARY")), kMargin + 230 + 5, 2.5);
    EXPECT_EQ(second.count(QStringLiteral("FOOTER")), 1u);
    // The title belongs only to the first page.
    EXPECT_EQ(second.count(QStringLiteral("TITLE")), 0u);
}

TEST_F(ReportRun, WithoutPrintIfEmptyTheRunMakesNoPage)
{
    addEveryBand();
    // No dataset is bound, and with printIfEmpty off the run renders no page at all.
    report.setPrintIfEmpty(false);
    render();
    EXPECT_EQ(pagesRendered, 0);
}

TEST_F(ReportRun, FrameLiesOnTheMargins)
{
    addEveryBand();
    report.setFrame(true);
    // 254 dots an inch is 10 a millimetre (254 / 25.4), so A4 paints as 2100 by 2970 dots; the
    // height may differ by one from rounding.
    const QImage page = render().picture(1, 254); // ten dots a millimetre
    ASSERT_EQ(page.width(), 2100);
    ASSERT_NEAR(page.height(), 2970, 1);

    // A dot counts as ink when its grey level is below half.
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // The line is one layout pixel (0.26 mm) wide, inside the printable area: its first two
    // dots lie on the margin, the dots just outside are paper.
    for (int y = 110; y < 2860; y += 25) {
        // The left margin at 10 mm is dot 100; the right edge of the printable area at 200 mm is
        // dot 2000, so the line lies inside it on 1998 and 1999.
        EXPECT_TRUE(dark(100, y) && dark(101, y)) << "left, y " << y;
        EXPECT_TRUE(dark(1998, y) && dark(1999, y)) << "right, y " << y;
        EXPECT_FALSE(dark(98, y) || dark(2001, y)) << "outside, y " << y;
    }
    // The loops stop short of the corners, so only the straight runs of the frame are probed.
    for (int x = 110; x < 1990; x += 25) {
        EXPECT_TRUE(dark(x, 100) && dark(x, 101)) << "top, x " << x;
        // The printable area ends 10 mm above the bottom, at 287 mm, which is dot 2870; the line
        // lies on 2868 and 2869.
        EXPECT_TRUE(dark(x, 2868) && dark(x, 2869)) << "bottom, x " << x;
        EXPECT_FALSE(dark(x, 98) || dark(x, 2871)) << "outside, x " << x;
    }
}

TEST_F(ReportRun, DataItemsShowTheCurrentRecordAtTheRun)
{
    // Only Alice gets a mobile number, so Bob's stays null.
    addContacts({"Alice", "Bob"});
    exec("UPDATE 数据库 SET 手机='13800000000' WHERE 姓名='Alice'");
    openSystem();
    DataSource source(&contacts);
    auto* band = new ReportBand(&report, BandType::Detail, 50);
    const auto dbText = [&](const QString& field, double left) {
        auto* t = new ReportFieldText(band);
        t->setGeometry(QRectF(left, 5, 40, 8));
        t->setDataSource(&source);
        t->setDataField(field);
        return t;
    };
    ReportFieldText* name = dbText(QStringLiteral("姓名"), 5);
    ReportFieldText* mobile = dbText(QStringLiteral("手机"), 50);
    // The data field is empty and the source is cleared, so this item is bound to nothing.
    ReportFieldText* unbound = dbText(QStringLiteral(""), 95);
    unbound->setDataSource(nullptr);

    // The first render reads the first record, Alice.
    render();
    EXPECT_EQ(name->preparedText(), QStringLiteral("Alice"));
    EXPECT_EQ(mobile->preparedText(), QStringLiteral("13800000000"));
    EXPECT_EQ(unbound->preparedText(), QStringLiteral(""));

    // The value is read when the report runs, from the record current then.
    contacts.next();
    const PdfPages pdf = render();
    EXPECT_EQ(name->preparedText(), QStringLiteral("Bob"));
    EXPECT_EQ(mobile->preparedText(), QStringLiteral("")); // null
    // find returns a word with empty text when the page lacks the text.
    EXPECT_FALSE(pdf.find(1, QStringLiteral("Bob")).text.isEmpty());
    EXPECT_TRUE(pdf.find(1, QStringLiteral("Alice")).text.isEmpty());

    // An empty or closed dataset shows nothing and does not fail.
    exec("DELETE FROM 数据库");
    // The refresh makes the dataset see the deleted rows.
    contacts.refresh();
    render();
    EXPECT_EQ(name->preparedText(), QStringLiteral(""));
    contacts.close();
    render();
    EXPECT_EQ(name->preparedText(), QStringLiteral(""));
    // A closed dataset still gives one page.
    EXPECT_EQ(pagesRendered, 1);
}

TEST_F(ReportRun, PhotoIsStretchedToItsItem)
{
    addContacts({"Alice"});
    // 40 by 10 pixels against an item 30 by 60 mm, so only stretching both ways fills it.
    QImage photo(40, 10, QImage::Format_RGB32); // another shape than its item
    photo.fill(Qt::red);
    const QByteArray bytes = bitmapFileBytes(photo);
    // The photo is stored as bitmap file bytes in the column the image item reads.
    execSql("lib/user.mdb", "UPDATE 数据库 SET 照片=?", {SqlBlob{bytes.toStdString()}});
    openSystem();
    DataSource source(&contacts);
    auto* band = new ReportBand(&report, BandType::Detail, 100);
    auto* image = new ReportFieldImage(band);
    image->setGeometry(QRectF(20, 10, 30, 60));
    image->setDataSource(&source);
    image->setDataField(QStringLiteral("照片"));

    const QImage page = render().picture(1, 254);
    const auto red = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // Item at (30, 20)-(60, 80) mm on the page: filled to its corners, nothing outside.
    EXPECT_TRUE(red(305, 205));
    EXPECT_TRUE(red(595, 795));
    EXPECT_TRUE(red(450, 500));
    EXPECT_FALSE(red(295, 500));
    EXPECT_FALSE(red(450, 805));
}

TEST(ReportSystemData, DateInTheProgramsOwnFormatThenTheTimeWhateverTheLocale)
{
    // Saves the default locale so it can be restored; German shows that the format ignores the
    // locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Month, day and hour have no leading zero, minutes and seconds have two digits, and
    // milliseconds are dropped rather than rounded.
    const struct {
        QDateTime moment;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 14), QTime(18, 22, 10)), "2026-12-14 18:22:10"},
        {QDateTime(QDate(2027, 1, 5), QTime(9, 5, 3)), "2027-1-5 9:05:03"},
        {QDateTime(QDate(2027, 1, 5), QTime(0, 0, 0)), "2027-1-5 0:00:00"}, // midnight keeps its time
        {QDateTime(QDate(2027, 1, 5), QTime(23, 59, 59, 999)), "2027-1-5 23:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportSystemData::dateTimeText(c.moment).toStdString(), c.text);
    QLocale::setDefault(before);
}

TEST_F(ReportRun, DateAndTimeAreThoseOfTheRun)
{
    auto* band = new ReportBand(&report, BandType::Title, 20);
    auto* stamp = new ReportSystemData(band);
    // Auto-sized near the right edge: it grows from its left but stays inside the band.
    stamp->setGeometry(QRectF(170, 5, 10, 5));
    stamp->setAutoSize(true);

    // The render's moment lies between before and after, so every second in that span is an
    // accepted stamp.
    const QDateTime before = QDateTime::currentDateTime();
    const PdfPages pdf = render();
    const QDateTime after = QDateTime::currentDateTime();

    QStringList candidates;
    // The loop compares whole seconds, so after's second is included even when its milliseconds
    // are below before's.
    for (QDateTime t = before; t.toSecsSinceEpoch() <= after.toSecsSinceEpoch(); t = t.addSecs(1))
        candidates << ReportSystemData::dateTimeText(t);
    EXPECT_TRUE(candidates.contains(stamp->preparedText())) << stamp->preparedText().toStdString();

    // simplified collapses the spacing that -layout puts between words.
    const QString line = pdf.text(1).simplified();
    EXPECT_TRUE(line.contains(stamp->preparedText())) << line.toStdString();
    double right = 0;
    for (const auto& w : pdf.words(1))
        right = std::max(right, w.mm.right());
    // The frame's right line starts at about 199.74 mm (200 mm less its 0.26 mm width); staying
    // above 190 shows the stamp is still near the right edge.
    EXPECT_LT(right, 199.7); // clear of the frame
    EXPECT_GT(right, 190.0);
}

TEST_F(ReportRun, PrintWithoutPrinterDoesNothing)
{
    // On a machine with a default printer, print would reach it, so the test only runs where there
    // is none.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    addEveryBand();
    // Counts visible top-level widgets, so any dialog that print opened would raise the count.
    const auto visibleWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    const int before = visibleWindows();
    report.print();
    // Lets a window that was only queued appear before counting.
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), before);
}

} // namespace
