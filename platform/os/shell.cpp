/*
 * Starts programs detached and opens targets through the desktop's URL handler.
 */
#include "platform/os/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

void startProgram(const QString& path)
{
    QProcess::startDetached(path, {});
}

void shellOpen(const QString& target)
{
    // Example: "docs/a.pdf" has no "://", so it becomes a file URL under the working directory.
    const bool isAddress = target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)
        || target.contains(QLatin1String("://"));
    const QUrl url = isAddress ? QUrl(target) : QUrl::fromLocalFile(QDir::current().absoluteFilePath(target));
    QDesktopServices::openUrl(url);
}
