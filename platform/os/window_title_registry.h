#pragma once
#include <QString>

// Stand-in for searching the desktop's top-level windows by title. A program "has a window"
// with its application title on its display while it holds that title's entry: a lock on a file
// named after the title's and the display's UTF-8 bytes in hex, in a private folder of the user
// (mode 0700, under $XDG_RUNTIME_DIR, else /run/user/<uid>, else ~/.cache). Holders take a
// shared lock, so two programs with the same title both count and the title lasts until the
// last of them ends; the kernel drops the lock when a holder dies, however it ends.
class WindowTitleEntry {
public:
    // Takes the entry; throws Error when the folder or the lock file cannot be used.
    explicit WindowTitleEntry(const QString& title);
    ~WindowTitleEntry();
    WindowTitleEntry(const WindowTitleEntry&) = delete;
    WindowTitleEntry& operator=(const WindowTitleEntry&) = delete;

    const QString& title() const { return title_; }

private:
    QString title_;
    int fd_ = -1;
};

class WindowTitleRegistry {
public:
    // True while some program holds the title's entry or, where an X display is reachable,
    // a managed top-level window has exactly this title (the whole title, not a prefix).
    static bool exists(const QString& title);

    // The entry part alone: true while some program on this display holds the title's entry;
    // false where the folder cannot be used (someone else's, not a folder).
    static bool isHeld(const QString& title);

    // The X part alone: false when no display is reachable.
    static bool hasX11Window(const QString& title);

    // The private folder of the entries, created (mode 0700) when missing; throws Error when it
    // is not a folder owned by the user.
    static QString folder();
    static QString entryPath(const QString& title);
};
