#include "contacts/main_window.h"

#include "platform/os/desktop.h"

#include <QCoreApplication>

namespace tolvane {

namespace {

// Sets the player's file name, opens and plays the song, and enables 停止音乐. A failed open
// goes to the error box (the menu runs every handler under it) and ends the command there, so
// 停止音乐 keeps its state.
void playFile(MainWindow& window, const QString& path)
{
    window.player.fileName = path.toStdString();
    window.player.open();
    window.player.play();
    window.stopMusicItem->setEnabled(true);
}

// The song dialog: one filter, no title, folder or default extension of its own; a typed
// name of a file that does not exist is accepted (the open then reports it).
const FileChoice songChoice{QString(), QStringLiteral("Mp3(*.mp3)"), QString(), false};

} // namespace

QString MainWindow::songFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/music/");
}

void MainWindow::playDefaultSong()
{
    playFile(*this, musicFolder + QStringLiteral("abaw.mp3"));
}

void MainWindow::stopMusic()
{
    player.stop();
    stopMusicItem->setEnabled(false);
}

void MainWindow::playNewSong()
{
    const QString fileName = DesktopSeam::current().chooseFile(songChoice);
    if (fileName.isEmpty())
        return;
    playFile(*this, fileName);
}

void MainWindow::playBelieveInYourself()
{
    playFile(*this, musicFolder + QStringLiteral("xxzj.mp3"));
}

void MainWindow::playLoveSoHeavy()
{
    playFile(*this, musicFolder + QStringLiteral("anmz.mp3"));
}

void MainWindow::playLoveWithoutRegret()
{
    playFile(*this, musicFolder + QStringLiteral("abhh.mp3"));
}

void MainWindow::playTrueLove()
{
    playFile(*this, musicFolder + QStringLiteral("zawd.mp3"));
}

} // namespace tolvane
