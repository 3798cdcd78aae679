#include "platform/os/whole_file_copy.h"

#include "platform/os/error.h"
#include "platform/os/input_file.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::string quoted(const QString& path)
{
    return "\"" + path.toStdString() + "\"";
}

[[noreturn]] void fail(const std::string& text)
{
    throw Error(text, "EInOutError");
}

std::string reason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return "the disk is full";
    return std::system_category().message(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the error, which for some file systems is the first sign of a full disk.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Removes the temporary file unless the rename has consumed it.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray path) : path_(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const QByteArray& path() const { return path_; }
    void release() { path_.clear(); }

private:
    QByteArray path_;
};

mode_t currentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The name mkostemp gives a temporary copy of the file named name: "." + name + "." and six
// letters or digits.
bool isTemporaryCopyName(const char* entry, const QByteArray& name)
{
    const size_t prefix = static_cast<size_t>(name.size()) + 2;
    if (std::strlen(entry) != prefix + 6 || entry[0] != '.' ||
        std::strncmp(entry + 1, name.constData(), name.size()) != 0 || entry[prefix - 1] != '.')
        return false;
    for (const char* ch = entry + prefix; *ch; ++ch)
        if (!std::isalnum(static_cast<unsigned char>(*ch)))
            return false;
    return true;
}

// Removes the temporary copies that an interrupted copy to name left in folder. A copy in progress
// holds its file locked, so only the files of copies that are gone are taken. Nothing else is
// touched, and a file that cannot be removed is left for a later copy.
void removeLeftoverCopies(const QByteArray& folder, const QByteArray& name)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryCopyName(entry->d_name, name))
            continue;
        FileDescriptor leftover(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (leftover.get() < 0 || ::fstat(leftover.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || ::flock(leftover.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

void copyWholeFile(const QString& source, const QString& target,
                   const std::function<void(const QString& copy)>& beforeReplace)
{
    const std::string copyOf = "Cannot copy " + quoted(source) + " to " + quoted(target) + ": ";

    // Opened without blocking, so a pipe put where the source should be is refused, not waited on.
    InputFile in(source);
    if (const int error = in.error()) {
        if (error == ENOENT || error == ENOTDIR)
            fail(copyOf + "the file " + quoted(source) + " does not exist");
        fail(copyOf + "the file " + quoted(source) + " cannot be read: " + reason(error));
    }
    if (!in.isRegularFile())
        fail(copyOf + quoted(source) + " is not a file");
    const struct stat& sourceStat = in.status();

    const QString folder = QFileInfo(target).path();
    const QByteArray folderName = QFile::encodeName(folder);
    struct stat folderStat {};
    if (::stat(folderName.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        fail(copyOf + "the folder " + quoted(folder) + " does not exist");

    const QByteArray targetName = QFile::encodeName(target);
    const std::string cannotReplace = "Cannot replace " + quoted(target) + ": ";
    struct stat targetStat {};
    const bool targetExists = ::stat(targetName.constData(), &targetStat) == 0;
    if (targetExists) {
        if (S_ISDIR(targetStat.st_mode))
            fail(cannotReplace + "it is a folder");
        // A file without write permission is read-only, also for a user who could still rename
        // over it: the copy must not take its place.
        if ((targetStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(targetName.constData(), W_OK) != 0)
            fail(cannotReplace + "the file is read-only");
    }

    const QByteArray baseName = QFile::encodeName(QFileInfo(target).fileName());
    removeLeftoverCopies(folderName, baseName);
    QByteArray pattern = folderName + "/." + baseName + ".XXXXXX";
    FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail(cannotReplace + "no new file can be written in the folder " + quoted(folder) + ": " + reason(errno));
    TemporaryFile temporary(pattern);
    // Marks the copy as in progress until the rename, so no other copy takes it for a leftover. The
    // second descriptor keeps the lock once the first is closed to learn of late write errors.
    ::flock(out.get(), LOCK_EX | LOCK_NB);
    const FileDescriptor inProgress(::fcntl(out.get(), F_DUPFD_CLOEXEC, 0));

    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            fail(copyOf + "the file " + quoted(source) + " cannot be read: " + reason(errno));
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer.data(), static_cast<size_t>(got)))
            fail(copyOf + reason(errno));
    }

    // The copy keeps the mode of the file it replaces; a new file gets the source's, as any copy.
    const mode_t mode = targetExists ? (targetStat.st_mode & 07777) : (sourceStat.st_mode & 0777 & ~currentUmask());
    if (::fchmod(out.get(), mode) != 0)
        fail(copyOf + reason(errno));
    if (::fsync(out.get()) != 0)
        fail(copyOf + reason(errno));
    if (const int error = out.close())
        fail(copyOf + reason(error));

    if (beforeReplace)
        beforeReplace(QFile::decodeName(temporary.path()));

    if (::rename(temporary.path().constData(), targetName.constData()) != 0)
        fail(cannotReplace + reason(errno));
    temporary.release();

    // Make the rename itself durable. The target is already replaced by then, so a folder that
    // cannot be synced (some file systems refuse) is no reason to report a failure.
    FileDescriptor dir(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}
