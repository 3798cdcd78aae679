#include "contacts/main_window.h"

#include "platform/os/desktop.h"

#include <QCoreApplication>

namespace tolvane {

namespace {

// The song dialog: one filter, no title, folder or default extension of its own; a typed
// name of a file that does not exist is accepted (the open then reports it).
const FileChoice songChoice{QString(), QStringLiteral("Mp3(*.mp3)"), QString(), false};

} // namespace

// A failed open goes to the error box (the menu runs every handler under it) and ends the
// command there, so 停止音乐 keeps its state.
void MainWindow::playFile(const QString& path)
{
    player_.fileName = path.toStdString();
    player_.open();
    player_.play();
    stopMusicItem_->setEnabled(true);
}

QString MainWindow::songFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/music/");
}

void MainWindow::playDefaultSong()
{
    playFile(musicFolder_ + QStringLiteral("abaw.mp3"));
}

void MainWindow::stopMusic()
{
    player_.stop();
    stopMusicItem_->setEnabled(false);
}

void MainWindow::playNewSong()
{
    const QString fileName = DesktopSeam::current().chooseFile(songChoice);
    if (fileName.isEmpty())
        return;
    playFile(fileName);
}

void MainWindow::playBelieveInYourself()
{
    playFile(musicFolder_ + QStringLiteral("xxzj.mp3"));
}

void MainWindow::playLoveSoHeavy()
{
    playFile(musicFolder_ + QStringLiteral("anmz.mp3"));
}

void MainWindow::playLoveWithoutRegret()
{
    playFile(musicFolder_ + QStringLiteral("abhh.mp3"));
}

void MainWindow::playTrueLove()
{
    playFile(musicFolder_ + QStringLiteral("zawd.mp3"));
}

} // namespace tolvane
