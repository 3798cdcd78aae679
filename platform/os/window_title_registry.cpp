#include "platform/os/window_title_registry.h"

#include "platform/error.h"
#include "platform/os/x11_window_titles.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

std::string systemText(int error)
{
    return std::system_category().message(error);
}

[[noreturn]] void fail(const std::string& text)
{
    throw Error(text, "EOSError");
}

// A folder that only the user can enter, so nobody else can plant or hold entries in it.
void checkPrivateFolder(const QByteArray& path, const struct stat& st)
{
    if (!S_ISDIR(st.st_mode))
        fail("The window title folder \"" + path.toStdString() + "\" is not a folder");
    if (st.st_uid != geteuid())
        fail("The window title folder \"" + path.toStdString() + "\" does not belong to this user");
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        fail("The window title folder \"" + path.toStdString() + "\" cannot be made private: " + systemText(errno));
}

bool ownFolder(const QByteArray& path)
{
    struct stat st {};
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// Where only the user can write: the session's runtime folder, else the user's own one under
// /run/user, else the cache folder in the user's home. Never a shared folder such as /tmp,
// where anybody could take the name first.
QByteArray folderPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + "/velmi-titles";
    const QByteArray userRuntime = "/run/user/" + QByteArray::number(static_cast<qulonglong>(geteuid()));
    if (ownFolder(userRuntime))
        return userRuntime + "/velmi-titles";
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        const passwd* user = getpwuid(geteuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray();
    }
    const QByteArray cache = home + "/.cache";
    if (ownFolder(home) && mkdir(cache.constData(), 0700) != 0 && errno != EEXIST)
        fail("The window title folder \"" + cache.toStdString() + "\" cannot be created: " + systemText(errno));
    return cache + "/velmi-titles";
}

// Windows are found by title on one desktop only: a program on another display does not count.
// The screen number does not make another desktop, and ":0" names the same server as "unix:0".
QByteArray displayName()
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.startsWith("unix:"))
        display.remove(0, 4);
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.lastIndexOf('.');
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    return display;
}

// The folder's status without creating it; false when it does not exist.
bool statFolder(const QByteArray& path, struct stat& st)
{
    if (lstat(path.constData(), &st) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    fail("The window title folder \"" + path.toStdString() + "\" cannot be read: " + systemText(errno));
}

// The title's UTF-8 bytes in hex, then the display's.
QByteArray entryName(const QString& title)
{
    const QByteArray display = displayName();
    const QByteArray name = title.toUtf8().toHex() + '.' + display.toHex();
    // File names are limited to 255 bytes; a longer one is named by its digest instead.
    if (name.size() <= 200)
        return name;
    return "sha256-" + QCryptographicHash::hash(title.toUtf8() + '\0' + display, QCryptographicHash::Sha256).toHex();
}

} // namespace

QString WindowTitleRegistry::folder()
{
    const QByteArray path = folderPath();
    struct stat st {};
    if (!statFolder(path, st)) {
        if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            fail("The window title folder \"" + path.toStdString() + "\" cannot be created: " + systemText(errno));
        if (lstat(path.constData(), &st) != 0)
            fail("The window title folder \"" + path.toStdString() + "\" cannot be read: " + systemText(errno));
    }
    checkPrivateFolder(path, st);
    return QFile::decodeName(path);
}

QString WindowTitleRegistry::entryPath(const QString& title)
{
    return folder() + u'/' + QString::fromLatin1(entryName(title));
}

bool WindowTitleRegistry::isHeld(const QString& title)
{
    // A registry that cannot be used holds nothing: no program can have taken an entry in it.
    // Looking does not create the folder: without it nobody holds any title either.
    QByteArray path;
    try {
        const QByteArray dir = folderPath();
        struct stat st {};
        if (!statFolder(dir, st))
            return false;
        checkPrivateFolder(dir, st);
        path = dir + '/' + entryName(title);
    } catch (const Error&) {
        return false;
    }
    const int fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An exclusive lock is refused while any holder's shared lock stands. This open file
    // description is our own, so even a holder in this same process counts.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd); // also drops our exclusive lock at once
    return held;
}

bool WindowTitleRegistry::hasX11Window(const QString& title)
{
    return x11ManagedWindowTitled(title.toUtf8());
}

bool WindowTitleRegistry::exists(const QString& title)
{
    return isHeld(title) || hasX11Window(title);
}

WindowTitleEntry::WindowTitleEntry(const QString& title) : title_(title)
{
    const QByteArray path = QFile::encodeName(WindowTitleRegistry::entryPath(title));
    // Close-on-exec: programs started from ours must not keep our title alive after we end.
    fd_ = open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        fail("The window title entry \"" + path.toStdString() + "\" cannot be created: " + systemText(errno));

    // A program that is looking holds an exclusive lock for an instant; wait that out.
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() > deadline) {
            close(fd_);
            fd_ = -1;
            fail("The window title entry \"" + path.toStdString() + "\" cannot be locked: " + systemText(error));
        }
        std::this_thread::sleep_for(2ms);
    }
}

WindowTitleEntry::~WindowTitleEntry()
{
    // The file stays: removing it could part a later holder and a looker onto two files.
    if (fd_ >= 0)
        close(fd_);
}
