#pragma once
#include <QString>

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

// A file opened for reading only, without blocking: a FIFO or a device put where a file is
// expected can neither hang the open nor a later read (a read then finds nothing or fails with
// EAGAIN). Opening never throws: error() tells what went wrong, and the caller words it. The
// descriptor is closed when the object goes.
class InputFile {
public:
    explicit InputFile(const QString& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0 when the file is open, else the errno of the failed open or fstat.
    int error() const { return error_; }
    // What fstat said right after opening.
    const struct stat& status() const { return status_; }
    bool isRegularFile() const { return error_ == 0 && S_ISREG(status_.st_mode); }
    // The size now, or -1 with errno set.
    off_t currentSize() const;

    // Reads up to size bytes, going on after interruptions and short reads until size bytes
    // or the end of the file; returns how many were read, or -1 with errno set.
    ssize_t read(void* into, std::size_t size);
    // The same from the given offset, leaving the file's position alone.
    ssize_t readAt(void* into, std::size_t size, off_t offset);

    // Hands the descriptor, set to block again, to a caller that reads the file with plain
    // calls (a regular file never blocks), and closes nothing when the object goes; -1 when the
    // file is not open.
    int release();

private:
    // offset < 0: from the file's position, which moves on.
    ssize_t readFrom(void* into, std::size_t size, off_t offset);

    int fd_ = -1;
    int error_ = 0;
    struct stat status_ {};
};
