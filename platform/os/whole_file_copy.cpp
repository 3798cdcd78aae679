#include "platform/os/whole_file_copy.h"

#include "platform/os/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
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

} // namespace

void copyWholeFile(const QString& source, const QString& target, const std::function<void()>& beforeReplace)
{
    const std::string copyOf = "Cannot copy " + quoted(source) + " to " + quoted(target) + ": ";

    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            fail(copyOf + "the file " + quoted(source) + " does not exist");
        fail(copyOf + "the file " + quoted(source) + " cannot be read: " + reason(error));
    }
    struct stat sourceStat {};
    if (::fstat(in.get(), &sourceStat) != 0)
        fail(copyOf + "the file " + quoted(source) + " cannot be read: " + reason(errno));
    if (!S_ISREG(sourceStat.st_mode))
        fail(copyOf + quoted(source) + " is not a file");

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

    QByteArray pattern = folderName + "/." + QFile::encodeName(QFileInfo(target).fileName()) + ".XXXXXX";
    FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail(cannotReplace + "no new file can be written in the folder " + quoted(folder) + ": " + reason(errno));
    TemporaryFile temporary(pattern);

    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(copyOf + "the file " + quoted(source) + " cannot be read: " + reason(errno));
        }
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
        beforeReplace();

    if (::rename(temporary.path().constData(), targetName.constData()) != 0)
        fail(cannotReplace + reason(errno));
    temporary.release();

    // Make the rename itself durable. The target is already replaced by then, so a folder that
    // cannot be synced (some file systems refuse) is no reason to report a failure.
    FileDescriptor dir(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}
