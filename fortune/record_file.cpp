#include "fortune/record_file.h"

#include "platform/error.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace augurel {
namespace {

// How much one read takes in: large enough that a pass over a large file costs little more than
// the copying, small enough to stay in the processor's caches.
constexpr std::size_t kReadAheadBytes = 1 << 20;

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
    // Opened without blocking: a FIFO put in the file's place does not hang the game. A folder
    // opens for reading here, but neither it nor a FIFO or a device is a file of records.
    if (file_.error() != 0)
        failWithErrno(file_.error());
    if (!file_.isRegularFile())
        failWithErrno(EACCES);
}

bool RecordFile::atEnd()
{
    if (ahead_.size() - aheadUsed_ >= recordSize_)
        return false;
    catchUp(); // a part of a record read ahead: the file was cut meanwhile, so ask it again
    const off_t size = file_.currentSize();
    if (size < 0)
        failWithErrno(errno);
    wholeRecords_ = static_cast<long long>(size) / static_cast<long long>(recordSize_);
    return recordsRead_ >= wholeRecords_;
}

void RecordFile::read(void* record)
{
    if (aheadUsed_ == ahead_.size())
        readAhead();
    if (ahead_.size() - aheadUsed_ < recordSize_)
        fail("Read beyond end of file");
    std::memcpy(record, ahead_.data() + aheadUsed_, recordSize_);
    aheadUsed_ += recordSize_;
    ++recordsRead_;
}

void RecordFile::catchUp()
{
    ahead_.clear();
    aheadUsed_ = 0;
}

// The whole records that the size last taken promises, at most a block of them, and at least the
// next one. A file cut short meanwhile gives fewer bytes: its last record then reads beyond the
// end.
void RecordFile::readAhead()
{
    const long long perBlock = static_cast<long long>(std::max<std::size_t>(1, kReadAheadBytes / recordSize_));
    const long long records = std::clamp(wholeRecords_ - recordsRead_, 1LL, perBlock);
    ahead_.resize(static_cast<std::size_t>(records) * recordSize_);
    aheadUsed_ = 0;
    const ssize_t got = file_.readAt(ahead_.data(), ahead_.size(),
                                     static_cast<off_t>(recordsRead_ * static_cast<long long>(recordSize_)));
    if (got < 0) {
        const int error = errno;
        ahead_.clear();
        failWithErrno(error);
    }
    ahead_.resize(static_cast<std::size_t>(got));
}

} // namespace augurel
