#pragma once
#include "platform/os/desktop.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Stands in for the desktop while it lives (DesktopSeam::install): records every program
// started, every file or address opened, every file choice, about box and beep, and answers the
// file choices from a script (without a scripted answer, the user cancels). Nothing reaches the
// real desktop.
//
// For tests of the real desktop, catchUrls(schemes) also stands in for the desktop's handlers of
// those URL schemes (QDesktopServices::setUrlHandler) until the recorder goes: what would have
// been opened is in urls.
class RecordingDesktop : public QObject, public DesktopSeam {
    Q_OBJECT
public:
    struct About {
        QString title;
        QString otherText;
        QIcon icon;
    };

    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    // The answers to the next file choices, in order: a full path, or an empty string for Cancel.
    void answerChoice(const QString& path) { answers_.push_back(path); }
    // Runs while a file dialog is "up", before it is answered.
    void whileChoosing(std::function<void(const FileChoice&)> action) { whileChoosing_ = std::move(action); }

    void catchUrls(const QStringList& schemes);

    QStringList started;
    QStringList opened;
    std::vector<FileChoice> choices;
    std::vector<About> abouts;
    int beeps = 0;
    QList<QUrl> urls;

    void startProgram(const QString& path) override;
    void open(const QString& target) override;
    QString chooseFile(const FileChoice& choice) override;
    void showAbout(const QString& title, const QString& otherText, const QIcon& icon) override;
    void beep() override;

public slots:
    // The URL handlers' slot (catchUrls).
    void openUrl(const QUrl& url);

private:
    DesktopSeam* previous_;
    std::deque<QString> answers_;
    std::function<void(const FileChoice&)> whileChoosing_;
    QStringList caughtSchemes_;
};

// Readable test output for recorded file choices.
void PrintTo(const FileChoice& choice, std::ostream* out);
