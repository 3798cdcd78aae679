#include "contacts/main_window.h"

#include "contacts/installation_settings.h"

#include "platform/os/desktop.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QMessageBox>

namespace tolvane {

namespace {

// Each command makes its one call and returns: no wait, no result looked at, no message.
void start(MainWindow& window, const QString& path)
{
    if (window.startProgramHook)
        window.startProgramHook(path);
    else
        DesktopSeam::current().startProgram(path);
}

void open(MainWindow& window, const QString& target)
{
    if (window.shellOpenHook)
        window.shellOpenHook(target);
    else
        DesktopSeam::current().open(target);
}

// The desktop's plain about box: "About" and the program's title as caption, the title, the
// other text below it (a carriage return there starts a new line) and the program's icon;
// modal, one OK button.
void showAboutBox(QWidget* owner, const QString& title, const QString& otherStuff, const QIcon& icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("About ") + title);
    box.setTextFormat(Qt::PlainText);
    box.setText(title);
    box.setInformativeText(QString(otherStuff).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(32, 32));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace

void MainWindow::startNotepad()
{
    start(*this, QStringLiteral("files/Notepad"));
}

void MainWindow::startCalculator()
{
    start(*this, QStringLiteral("files/calc"));
}

void MainWindow::startMinesweeper()
{
    start(*this, QStringLiteral("files/winmine"));
}

void MainWindow::startSolitaire()
{
    start(*this, QStringLiteral("files/sol"));
}

void MainWindow::startGomoku()
{
    start(*this, QStringLiteral("files/tessen"));
}

void MainWindow::startFlowerElf()
{
    start(*this, QStringLiteral("files/lirra"));
}

void MainWindow::startPet()
{
    start(*this, QStringLiteral("files/pommet"));
}

void MainWindow::startFortuneTeller()
{
    start(*this, QStringLiteral("files/augurel"));
}

// By its bare name, relative to the working directory.
void MainWindow::openHelp()
{
    open(*this, QStringLiteral("tolvane.chm"));
}

void MainWindow::openHomePage()
{
    open(*this, homePage());
}

void MainWindow::writeMail()
{
    open(*this, QStringLiteral("mailto:") + mailAddress());
}

void MainWindow::showAbout()
{
    const QString title = Application::instance().title();
    const QString otherStuff = QStringLiteral("\r") + aboutAuthorLine();
    const QIcon icon = QApplication::windowIcon();
    if (aboutBoxHook)
        aboutBoxHook(title, otherStuff, icon);
    else
        showAboutBox(this, title, otherStuff, icon);
}

} // namespace tolvane
