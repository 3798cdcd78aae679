#include "contacts/main_window.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace tolvane {

namespace {

// Sets the player's file name, opens and plays the song, and enables 停止音乐. A failed open
// goes to the error box (the menu runs every handler under it) and ends the command there, so
// 停止音乐 keeps its state.
void playFile(Tmain& window, const QString& path)
{
    window.MediaPlayer1.fileName = path.toStdString();
    window.MediaPlayer1.open();
    window.MediaPlayer1.play();
    window.N29->setEnabled(true);
}

// The designed dialog: one filter, no title, folder or default extension of its own; a typed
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

QString Tmain::songFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/music/");
}

void Tmain::N28Click()
{
    playFile(*this, MusicFolder + QStringLiteral("abaw.mp3"));
}

void Tmain::N29Click()
{
    MediaPlayer1.stop();
    N29->setEnabled(false);
}

void Tmain::N30Click()
{
    const QString fileName = OpenDialog1 ? OpenDialog1() : askForSong(this);
    if (fileName.isEmpty())
        return;
    playFile(*this, fileName);
}

void Tmain::N33Click()
{
    playFile(*this, MusicFolder + QStringLiteral("xxzj.mp3"));
}

void Tmain::N34Click()
{
    playFile(*this, MusicFolder + QStringLiteral("anmz.mp3"));
}

void Tmain::N35Click()
{
    playFile(*this, MusicFolder + QStringLiteral("abhh.mp3"));
}

void Tmain::N36Click()
{
    playFile(*this, MusicFolder + QStringLiteral("zawd.mp3"));
}

} // namespace tolvane
