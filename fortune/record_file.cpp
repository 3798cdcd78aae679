#include "fortune/record_file.h"

#include "platform/os/error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace augurel {
namespace {

[[noreturn]] void fail(const std::string& text)
{
    throw Error(text, "EInOutError");
}

[[noreturn]] void failWithErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        fail("File not found");
    case EACCES:
    case EPERM:
    case EISDIR:
        fail("File access denied");
    default:
        fail(std::strerror(error));
    }
}

} // namespace

bool FileExists(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

RecordFile::RecordFile(const QString& fileName, std::size_t recordSize) : recordSize_(recordSize)
{
    const QByteArray path = QFile::encodeName(fileName);
    // Non-blocking, so that a pipe put in the file's place cannot hang the program; it then
    // reads as an empty file.
    do
        fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        failWithErrno(errno);
    struct stat status {};
    const int error = ::fstat(fd_, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
    if (error != 0) {
        // A folder opens for reading here, but it is no file of records.
        ::close(fd_);
        fd_ = -1;
        failWithErrno(error);
    }
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordFile::Eof() const
{
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        failWithErrno(errno);
    const long long wholeRecords = static_cast<long long>(status.st_size) / static_cast<long long>(recordSize_);
    return recordsRead_ >= wholeRecords;
}

void RecordFile::Read(void* record)
{
    auto* into = static_cast<char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
        const ssize_t got = ::read(fd_, into + done, recordSize_ - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno(errno);
        }
        if (got == 0)
            fail("Read beyond end of file");
        done += static_cast<std::size_t>(got);
    }
    ++recordsRead_;
}

} // namespace augurel
