#include "platform/os/desktop.h"
#include "platform/ui/application.h"
#include "platform/ui/widget_desktop.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs action on the modal dialog of type Dialog that show() brings up; action closes it. Any
// other modal window that comes up after it (a refusal the dialog shows) fails the test and is
// closed, so the test cannot hang.
template <typename Dialog>
void whileModal(const std::function<void()>& show, const std::function<void(Dialog*)>& action)
{
    QWidget* handled = nullptr;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled)
            return;
        if (auto* dialog = qobject_cast<Dialog*>(modal); dialog && !handled) {
            handled = dialog;
            action(dialog);
            return;
        }
        ADD_FAILURE() << "another window came up: " << modal->windowTitle().toStdString();
        if (auto* other = qobject_cast<QDialog*>(modal))
            other->reject();
    });
    poll.start();
    show();
    EXPECT_NE(handled, nullptr) << "no dialog came up";
}

TEST(WidgetDesktop, TheApplicationObjectMakesItTheRealDesktop)
{
    Application::instance();
    EXPECT_NE(dynamic_cast<WidgetDesktop*>(&DesktopSeam::current()), nullptr);
}

// The real file dialogs are driven by the contacts book's tests (the song and picture dialogs).
TEST(WidgetDesktop, AboutBoxShowsTheTitleAndTheOtherTextLineByLine)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    whileModal<QMessageBox>(
        [&] {
            WidgetDesktop().showAbout(QStringLiteral("Velmi通讯录"), QStringLiteral("\rfirst\r\nsecond"),
                                      QIcon(picture));
        },
        [](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("About Velmi通讯录"));
            EXPECT_EQ(box->text(), QStringLiteral("Velmi通讯录"));
            EXPECT_EQ(box->informativeText(), QStringLiteral("\nfirst\nsecond"));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_FALSE(box->iconPixmap().isNull());
            box->accept();
        });
}

TEST(WidgetDesktop, AboutBoxIsWideEnoughForItsWholeCaptionInATitleBar)
{
    // Title bars draw the caption in a bold face beside an icon and three buttons.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    for (const QString& name : {QStringLiteral("Velmi通讯录"), QStringLiteral("Velmi通讯录 with a name far longer "
                                                                              "than the text of the box needs")}) {
        whileModal<QMessageBox>(
            [&] { WidgetDesktop().showAbout(name, QStringLiteral("\rby"), QIcon()); },
            [&](QMessageBox* box) {
                EXPECT_GE(box->width(), title.horizontalAdvance(box->windowTitle()) + 4 * title.height())
                    << name.toStdString();
                box->accept();
            });
    }
}

} // namespace
