#include "contacts/contacts_book_fixture.h"
#include "contacts/main_window.h"
#include "contacts/report_window.h"
#include "platform/image/picture.h"
#include "platform/report/pdf_pages.h"
#include "platform/ui/application.h"
#include "support/find_control.h"
#include "support/sqlite_exec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

constexpr double kMargin = 10;
constexpr double kBand = 40 * 25.4 / 96; // the page header and the title band, 10.6 mm each

// The contacts book's working folder; the windows are made (openWindows) after the contacts
// were stored.
class ContactsReport : public ContactsBookTest {
protected:
    // Runs sql on the database as another program would, a blob bound to its ? if given.
    static void exec(const std::string& sql, const QByteArray& blob = {})
    {
        execSql("lib/user.mdb", sql,
                blob.isNull() ? std::vector<SqlParam>{} : std::vector<SqlParam>{SqlBlob{blob.toStdString()}});
    }

    void addNumberedContacts(int count)
    {
        if (count == 0)
            return;
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
             ") INSERT INTO 数据库 (姓名, 手机) SELECT 'contact' || i, '139' || i FROM n");
    }

    PdfPages render()
    {
        const QString path = dir.path() + QStringLiteral("/contacts.pdf");
        QPdfWriter writer(path);
        pagesRendered = reportWindow->report()->renderTo(writer);
        return PdfPages(path);
    }

    int pagesRendered = -1;
};

TEST_F(ContactsReport, OnePageWhateverTheNumberOfContacts)
{
    for (int contacts : {0, 500}) {
        SCOPED_TRACE(contacts);
        exec("DELETE FROM 数据库");
        addNumberedContacts(contacts);
        openWindows();
        const PdfPages pdf = render();
        EXPECT_EQ(pagesRendered, 1);
        EXPECT_EQ(pdf.pageCount(), 1);
        const QString text = pdf.text(1);
        EXPECT_TRUE(text.contains(QStringLiteral("Velmi通讯录打印报表系统")));
        EXPECT_EQ(text.contains(QRegularExpression(QStringLiteral("\\bcontact1\\b"))), contacts > 0)
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("contact2")));
        closeWindows();
    }
}

TEST_F(ContactsReport, PageShowsHeadingDateAndTimeOfTheRunAndFirstContactsCard)
{
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    exec("INSERT INTO 数据库 (姓名, 性别, 出生日期, ICQ, OICQ, 家庭地址, 家庭邮编, 家庭电话, 工作地址, 工作邮编, "
         "工作电话, "
         "手机, \"E-MAIL\", 主页, 照片, 备注) VALUES ('张三', '男', 30000, '1234567', '7654321', '北京市海淀区', "
         "'100080', '010-62345678', '上海市浦东新区', '200120', '021-58765432', '13912345678', "
         "'zhang@example.com', 'www.example.com', ?, '高中同学')",
         bitmapFileBytes(photo));
    exec("INSERT INTO 数据库 (姓名) VALUES ('李四')");
    openWindows();

    // The run's moment, not the window's: wait for the clock to pass the second it was made in.
    const qint64 made = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == made)
        QThread::msleep(20);
    const QDateTime before = QDateTime::currentDateTime();
    const PdfPages pdf = render();
    const QDateTime after = QDateTime::currentDateTime();

    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.text(1);
    for (const char* shown : {"姓名",      "张三",
                              "性别",      "男",
                              "出生日期",  "ICQ号:",
                              "1234567",   "OICQ号",
                              "7654321",   "照片:",
                              "家庭地址",  "北京市海淀区",
                              "家庭邮编",  "100080",
                              "家庭电话",  "010-62345678",
                              "工作地址",  "上海市浦东新区",
                              "工作邮编",  "200120",
                              "工作电话",  "021-58765432",
                              "手机/传呼", "13912345678",
                              "E-MAIL",    "zhang@example.com",
                              "主页:",     "www.example.com",
                              "备注",      "高中同学"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("李四")));
    // The birth-date box is bound to no column: the stored date does not show.
    EXPECT_FALSE(text.contains(QStringLiteral("1982")));
    // The column header's own "备注" is not printed on a one-page run: the remarks have one caption.
    EXPECT_EQ(text.count(QStringLiteral("备注")), 1);

    // In the program's own date format, as the field view shows dates, then the time.
    QString stamp;
    for (QDateTime t = before; t.toSecsSinceEpoch() <= after.toSecsSinceEpoch(); t = t.addSecs(1))
        if (text.contains(t.toString(QStringLiteral("yyyy-M-d H:mm:ss"))))
            stamp = t.toString(QStringLiteral("yyyy-M-d H:mm:ss"));
    EXPECT_FALSE(stamp.isEmpty()) << text.toStdString();

    // Heading in the page header, date and time in the title band, the card under it.
    const auto heading = pdf.find(1, QStringLiteral("Velmi"));
    EXPECT_GT(heading.mm.top(), kMargin);
    EXPECT_LT(heading.mm.bottom(), kMargin + kBand);
    const auto stampWord = pdf.find(1, stamp.section(QLatin1Char(' '), 0, 0));
    EXPECT_GT(stampWord.mm.top(), kMargin + kBand);
    EXPECT_LT(stampWord.mm.bottom(), kMargin + 2 * kBand);
    EXPECT_LT(stampWord.mm.right(), 200.0);
    const auto name = pdf.find(1, QStringLiteral("张三"));
    EXPECT_GT(name.mm.top(), kMargin + 2 * kBand);

    // The photo fills its box, 552 + 161 / 2 px across the band and 32 + 177 / 2 px down the card.
    const QImage page = pdf.picture(1, 96);
    const QColor middle = page.pixelColor(38 + 632, 38 + 2 * 40 + 120);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    // The frame along the margins, in the middle of each side.
    for (const QPoint p : {QPoint(38, 561), QPoint(755, 561), QPoint(397, 38), QPoint(397, 1084)})
        EXPECT_LT(qGray(page.pixel(p)), 128) << p.x() << "," << p.y();
}

// The card shows the contact read at start-up with that contact's photo or none: never the photo
// of another contact that took its row key after another program deleted it.
TEST_F(ContactsReport, CardNeverShowsAnotherContactsPhoto)
{
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('张三', ?)", bitmapFileBytes(photo));
    openWindows();
    photo.fill(Qt::blue);
    exec("DELETE FROM 数据库");
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('李四', ?)", bitmapFileBytes(photo));

    const PdfPages pdf = render();
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("张三")));
    const QColor middle = pdf.picture(1, 96).pixelColor(38 + 632, 38 + 2 * 40 + 120);
    EXPECT_GT(middle.red(), 200) << "a blue photo shows";
}

// A change that the program itself makes to another column of the first contact leaves the card
// its photo and remarks.
TEST_F(ContactsReport, CardKeepsPhotoAndRemarksAfterTheProgramChangesAnotherColumn)
{
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    exec("INSERT INTO 数据库 (姓名, 手机, 照片, 备注) VALUES ('张三', '1234567', ?, '高中同学')",
         bitmapFileBytes(photo));
    openWindows();
    Query& contacts = data->contacts;
    contacts.edit();
    contacts.fieldByName("手机").setAsString("13900000000");
    contacts.post();

    const PdfPages pdf = render();
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("高中同学")));
    const QColor middle = pdf.picture(1, 96).pixelColor(38 + 632, 38 + 2 * 40 + 120);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

// 文件 > 打印预览: the preview window stands beside the other windows without blocking them;
// the command returns when it is closed.
TEST_F(ContactsReport, PreviewIsNotModalAndReturnsWhenClosed)
{
    exec("INSERT INTO 数据库 (姓名) VALUES ('张三')");
    openWindows();
    QPushButton otherWindow(QStringLiteral("other"));
    otherWindow.show();
    int otherClicks = 0;
    QObject::connect(&otherWindow, &QPushButton::clicked, [&] { ++otherClicks; });

    bool checked = false;
    QTimer::singleShot(0, [&] {
        QPrintPreviewDialog* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
                preview = d;
        ASSERT_NE(preview, nullptr);
        checked = true;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        QTest::mouseClick(&otherWindow, Qt::LeftButton);
        EXPECT_EQ(otherClicks, 1);
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 1);
        preview->close();
    });
    // Should the preview not close, this ends it rather than hang the test.
    QTimer::singleShot(10000, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w))
                w->close();
    });
    QElapsedTimer timer;
    timer.start();
    menuItem(mainWindow->mainMenu(), "previewItem")->click();
    EXPECT_TRUE(checked);
    EXPECT_LT(timer.elapsed(), 9000);
}

// Closing the main window while the preview is open ends the program: the preview's loop ends
// with the application's, and nothing hangs.
TEST_F(ContactsReport, ClosingMainWindowDuringPreviewEndsTheProgram)
{
    openWindows();
    // The main form, not shown: its first show would begin the login.

    bool previewReturned = false;
    bool previewSeen = false;
    QTimer::singleShot(0, [&] {
        reportWindow->report()->preview();
        previewReturned = true;
    });
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            previewSeen |= qobject_cast<QPrintPreviewDialog*>(w) && w->isVisible();
        mainWindow->close();
    });
    QTimer::singleShot(10000, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintPreviewDialog*>(w))
                w->close();
        QCoreApplication::exit(1);
    });
    const int code = QApplication::exec();
    Application::instance().setMainForm(nullptr);

    EXPECT_TRUE(previewSeen);
    EXPECT_TRUE(previewReturned);
    EXPECT_EQ(code, 0);
}

// 打　　印 on a machine without a printer: nothing happens and nothing is shown.
TEST_F(ContactsReport, PrintWithoutPrinterDoesNothing)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    exec("INSERT INTO 数据库 (姓名) VALUES ('张三')");
    openWindows();
    const auto visibleWindows = [] {
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << QString::fromLatin1(w->metaObject()->className());
        return shown;
    };
    const QStringList before = visibleWindows();
    menuItem(mainWindow->mainMenu(), "printItem")->click();
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), before);
}

} // namespace
