/*
 * Keeps one process-wide desktop seam. current() returns an installed seam first, then the real
 * desktop given to setReal, and otherwise the static SystemDesktop. install swaps the installed
 * seam and hands back the previous one, so a caller can put it back later. SystemDesktop starts
 * programs and opens targets through Qt, and throws for the three calls that need widgets.
 */
#include "platform/os/desktop.h"

#include "platform/error.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

namespace {

SystemDesktop systemDesktop;
DesktopSeam* realDesktop = nullptr;
DesktopSeam* installed = nullptr;

[[noreturn]] void needsWidgets(const char* what)
{
    throw Error(std::string(what) + " needs the program's application object, which is not made yet");
}

} // namespace

DesktopSeam& DesktopSeam::current()
{
    if (installed)
        return *installed;
    return realDesktop ? *realDesktop : systemDesktop;
}

DesktopSeam* DesktopSeam::install(DesktopSeam* seam)
{
    DesktopSeam* previous = installed;
    installed = seam;
    return previous;
}

void DesktopSeam::setReal(DesktopSeam* desktop)
{
    realDesktop = desktop;
}

void SystemDesktop::startProgram(const QString& path)
{
    QProcess::startDetached(path, {});
}

void SystemDesktop::open(const QString& target)
{
    const bool isAddress =
        target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || target.contains(QLatin1String("://"));
    // A target counts as an address when it starts with "mailto:" in any case or contains "://".
    // Anything else, such as "readme.txt", becomes a file URL resolved against the working
    // directory.
    const QUrl url = isAddress ? QUrl(target) : QUrl::fromLocalFile(QDir::current().absoluteFilePath(target));
    QDesktopServices::openUrl(url);
}

QString SystemDesktop::chooseFile(const FileChoice&)
{
    needsWidgets("Choosing a file");
}

void SystemDesktop::showAbout(const QString&, const QString&, const QIcon&)
{
    needsWidgets("The about box");
}

void SystemDesktop::beep()
{
    needsWidgets("The beep");
}
