#pragma once
#include <QIcon>
#include <QString>

// What the programs ask of the desktop: starting a program, opening a file or an address,
// choosing a file, the about box and the beep. It all goes through one process-wide seam, so a
// test can stand in for the desktop and see what would have happened.
//
// Arrangement: the seam and the half of the real desktop that needs no widgets (starting
// programs, opening files and addresses: SystemDesktop) live here, in platform/os, which links
// no Qt Widgets. The file dialog, the about box and the beep need widgets: platform/ui's
// WidgetDesktop completes SystemDesktop with them, and the application object makes it the
// real desktop when the application object is made. A test installs its fake over it.

// A file for the user to choose. An empty caption gives the dialog's own; the one filter
// ("Mp3(*.mp3)") decides which files are listed, and filterLabel, where set, is what the
// dialog's file-type list shows in its place.
struct FileChoice {
    QString caption;
    QString filter;
    QString filterLabel;
    // Only an existing file may be chosen; otherwise a typed name of any file is accepted.
    bool existingOnly = false;
    // A pane beside the list shows the selected file's JPEG picture.
    bool picturePreview = false;
    bool operator==(const FileChoice&) const = default;
};

class DesktopSeam {
public:
    virtual ~DesktopSeam() = default;

    // Starts a program by its path (relative to the working directory when it holds a folder,
    // else looked up on PATH), without arguments and without waiting; it inherits the working
    // directory and runs on after ours ends. Whether it could be started is not reported.
    virtual void startProgram(const QString& path) = 0;

    // Opens what the desktop associates with target: a web address ("http://..."), a mail
    // address ("mailto:..."), or a file by its name relative to the working directory. The
    // result is not reported.
    virtual void open(const QString& target) = 0;

    // Asks the user for a file, modal over the active window: the chosen file's full path, or
    // an empty string when the user cancels.
    virtual QString chooseFile(const FileChoice& choice) = 0;

    // The desktop's plain about box, modal, one OK button: "About " + title as caption, the
    // title, the other text below it (a carriage return there starts a new line) and the icon.
    virtual void showAbout(const QString& title, const QString& otherText, const QIcon& icon) = 0;

    // The desktop's default sound.
    virtual void beep() = 0;

    // The installed seam, else the real desktop.
    static DesktopSeam& current();
    // Puts seam in place (nullptr: the real desktop again) and returns the one it replaces.
    static DesktopSeam* install(DesktopSeam* seam);
    // Makes desktop the real one (the application object does, once).
    static void setReal(DesktopSeam* desktop);
};

// The real desktop as far as it needs no widgets. Until the application object has put the
// whole real desktop in place, choosing a file, the about box and the beep are errors.
class SystemDesktop : public DesktopSeam {
public:
    void startProgram(const QString& path) override;
    void open(const QString& target) override;
    QString chooseFile(const FileChoice& choice) override;
    void showAbout(const QString& title, const QString& otherText, const QIcon& icon) override;
    void beep() override;
};
