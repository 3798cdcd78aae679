#include "fortune/record_file.h"

#include "platform/os/error.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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
    case ENOTDIR: fail("File not found");
    case EACCES:
    case EPERM:
    case EISDIR: fail("File access denied");
    default: fail(std::strerror(error));
    }
}

} // namespace

bool fileExists(const QString& fileName)
{
    return QFileInfo(fileName).isFile();
}

RecordFile::RecordFile(const QString& fileName, std::size_t recordSize) : file_(fileName), recordSize_(recordSize)
{
    // A pipe put in the file's place reads as an empty file; a folder opens for reading here,
    // but it is no file of records.
    if (file_.error() != 0)
        failWithErrno(file_.error());
    if (S_ISDIR(file_.status().st_mode))
        failWithErrno(EISDIR);
}

bool RecordFile::atEnd() const
{
    const off_t size = file_.currentSize();
    if (size < 0)
        failWithErrno(errno);
    const long long wholeRecords = static_cast<long long>(size) / static_cast<long long>(recordSize_);
    return recordsRead_ >= wholeRecords;
}

void RecordFile::read(void* record)
{
    const ssize_t got = file_.read(record, recordSize_);
    if (got < 0)
        failWithErrno(errno);
    if (static_cast<std::size_t>(got) < recordSize_)
        fail("Read beyond end of file");
    ++recordsRead_;
}

} // namespace augurel
