#include "contacts/main_window.h"

#include "contacts/installation_settings.h"

#include "platform/os/shell.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QMessageBox>

namespace tolvane {

namespace {

// Each command makes its one call and returns: no wait, no result looked at, no message.
void start(Tmain& window, const QString& path)
{
    if (window.StartProgram)
        window.StartProgram(path);
    else
        startProgram(path);
}

void open(Tmain& window, const QString& target)
{
    if (window.ShellOpen)
        window.ShellOpen(target);
    else
        shellOpen(target);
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

void Tmain::N18Click()
{
    start(*this, QStringLiteral("files/Notepad"));
}

void Tmain::N19Click()
{
    start(*this, QStringLiteral("files/calc"));
}

void Tmain::N22Click()
{
    start(*this, QStringLiteral("files/winmine"));
}

void Tmain::N23Click()
{
    start(*this, QStringLiteral("files/sol"));
}

void Tmain::N24Click()
{
    start(*this, QStringLiteral("files/tessen"));
}

void Tmain::N25Click()
{
    start(*this, QStringLiteral("files/lirra"));
}

void Tmain::N26Click()
{
    start(*this, QStringLiteral("files/pommet"));
}

void Tmain::N44Click()
{
    start(*this, QStringLiteral("files/augurel"));
}

// By its bare name, relative to the working directory.
void Tmain::N37Click()
{
    open(*this, QStringLiteral("tolvane.chm"));
}

void Tmain::N39Click()
{
    open(*this, HomePage());
}

void Tmain::N40Click()
{
    open(*this, QStringLiteral("mailto:") + MailAddress());
}

void Tmain::N43Click()
{
    const QString title = Application::instance().title();
    const QString otherStuff = QStringLiteral("\r") + AboutAuthorLine();
    const QIcon icon = QApplication::windowIcon();
    if (ShellAbout)
        ShellAbout(title, otherStuff, icon);
    else
        showAboutBox(this, title, otherStuff, icon);
}

} // namespace tolvane
