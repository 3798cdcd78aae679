/*
 * Stands in for the desktop by installing itself over the previous DesktopSeam at construction and
 * putting that one back at destruction. Each overridden call only appends to its public record, so
 * a test reads what would have happened. File choices take scripted answers in order, and caught
 * URL schemes route to openUrl.
 */
#include "support/recording_desktop.h"

#include <QDesktopServices>

RecordingDesktop::RecordingDesktop() : previous_(DesktopSeam::install(this)) {}

RecordingDesktop::~RecordingDesktop()
{
    // Handlers go before the old seam returns, so QDesktopServices keeps no pointer to this object
    // once it is gone.
    for (const QString& scheme : caughtSchemes_)
        QDesktopServices::unsetUrlHandler(scheme);
    DesktopSeam::install(previous_);
}

void RecordingDesktop::catchUrls(const QStringList& schemes)
{
    for (const QString& scheme : schemes) {
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
        caughtSchemes_.append(scheme);
    }
}

void RecordingDesktop::startProgram(const QString& path)
{
    started.append(path);
}

void RecordingDesktop::open(const QString& target)
{
    opened.append(target);
}

QString RecordingDesktop::chooseFile(const FileChoice& choice)
{
    choices.push_back(choice);
    // The hook runs after recording and before answering.
    if (whileChoosing_)
        whileChoosing_(choice);
    if (answers_.empty())
        return QString();
    // Answers are served oldest first: with "a" and "b" scripted, a third choice gets an empty
    // string.
    const QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingDesktop::showAbout(const QString& title, const QString& otherText, const QIcon& icon)
{
    abouts.push_back({title, otherText, icon});
}

void RecordingDesktop::beep()
{
    ++beeps;
}

void RecordingDesktop::openUrl(const QUrl& url)
{
    urls.append(url);
}

// GoogleTest finds this overload by name, so failure messages show a FileChoice's fields.
void PrintTo(const FileChoice& choice, std::ostream* out)
{
    *out << "{\"" << choice.caption.toStdString() << "\", \"" << choice.filter.toStdString() << "\", \""
         << choice.filterLabel.toStdString() << "\", " << (choice.existingOnly ? "existing only" : "any name")
         << (choice.picturePreview ? ", picture preview" : "") << "}";
}

// Named here so the class's meta-object is built with this file.
#include "moc_recording_desktop.cpp"
