#include "contacts/main_window.h"

#include <QCoreApplication>
#include <QFileDialog>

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
// name of a file that does not exist is accepted (the open then reports it). Qt's dialog leaves
// the working directory alone, which the launcher, help and backup paths rely on.
QString askForSong(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Mp3(*.mp3)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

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
    const QString fileName = chooseSongHook ? chooseSongHook() : askForSong(this);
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
