/*
 * Each launcher, help and link command hands one path or address to the desktop seam and returns.
 * Programs under files/ are started, the help file, home page and mail address are opened, and the
 * about box gets the application's title, author line and window icon.
 */
#include "contacts/main_window.h"

#include "contacts/installation_settings.h"

#include "platform/os/desktop.h"
#include "platform/ui/application.h"

#include <QApplication>

namespace tolvane {

namespace {

// Each command makes its one call and returns: no wait, no result looked at, no message.
void start(const QString& path)
{
    DesktopSeam::current().startProgram(path);
}

void open(const QString& target)
{
    DesktopSeam::current().open(target);
}

} // namespace

void MainWindow::startNotepad()
{
    start(QStringLiteral("files/Notepad"));
}

void MainWindow::startCalculator()
{
    start(QStringLiteral("files/calc"));
}

void MainWindow::startMinesweeper()
{
    start(QStringLiteral("files/winmine"));
}

void MainWindow::startSolitaire()
{
    start(QStringLiteral("files/sol"));
}

void MainWindow::startGomoku()
{
    start(QStringLiteral("files/tessen"));
}

void MainWindow::startFlowerElf()
{
    start(QStringLiteral("files/lirra"));
}

void MainWindow::startPet()
{
    start(QStringLiteral("files/pommet"));
}

void MainWindow::startFortuneTeller()
{
    start(QStringLiteral("files/augurel"));
}

// By its bare name, relative to the working directory.
void MainWindow::openHelp()
{
    open(QStringLiteral("tolvane.chm"));
}

void MainWindow::openHomePage()
{
    open(homePage());
}

void MainWindow::writeMail()
{
    // The mailto: scheme in front of the address makes the desktop open a mail message to it
    // rather than a file.
    open(QStringLiteral("mailto:") + mailAddress());
}

void MainWindow::showAbout()
{
    const QString title = Application::instance().title();
    // A carriage return leads the author line, and the whole string goes to the about box as its
    // extra text.
    const QString otherStuff = QStringLiteral("\r") + aboutAuthorLine();
    const QIcon icon = QApplication::windowIcon();
    DesktopSeam::current().showAbout(title, otherStuff, icon);
}

} // namespace tolvane
