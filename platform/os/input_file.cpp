/*
 * Opens a file read-only and non-blocking, and records its fstat status once. The reads loop until
 * they have the full count or reach the end. release clears the non-blocking flag and gives up
 * ownership of the descriptor, so the destructor then closes nothing.
 */
#include "platform/os/input_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

InputFile::InputFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The open is retried while a signal interrupts it (EINTR).
    do
        fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // If fstat fails, the descriptor is closed and fd_ reset. error() then reports the failure,
    // and any read fails with EBADF.
    if (::fstat(fd_, &status_) != 0) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
    }
}

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int InputFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

off_t InputFile::currentSize() const
{
    struct stat now {};
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return ::fstat(fd_, &now) == 0 ? now.st_size : -1;
}

ssize_t InputFile::read(void* into, std::size_t size)
{
    return readFrom(into, size, -1);
}

ssize_t InputFile::readAt(void* into, std::size_t size, off_t offset)
{
    return readFrom(into, size, offset);
}

ssize_t InputFile::readFrom(void* into, std::size_t size, off_t offset)
{
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    auto* at = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < size) {
        // With an offset, pread moves on by the bytes already read, so a short read resumes where
        // it stopped. For example, 100 bytes asked at offset 10 after 40 were read continues at
        // offset 50.
        const ssize_t got = offset < 0 ? ::read(fd_, at + done, size - done)
                                       : ::pread(fd_, at + done, size - done, offset + off_t(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // A zero return is the end of the file, so the loop stops short: asking 100 bytes of a
        // 60-byte file returns 60.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}
