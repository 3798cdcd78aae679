#pragma once
#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's handler of some URL schemes
// (QDesktopServices::setUrlHandler(scheme, &recorder, "open")), so a test sees what would
// have been opened and nothing is.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url);
};
