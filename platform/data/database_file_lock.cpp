#include "platform/data/database_file_lock.h"

#include "platform/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw Error("Cannot lock the database file \"" + path + "\": " + std::strerror(error), "EOSError");
}

} // namespace

std::string specialDatabaseFile(const std::string& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        struct stat found {};
        if (::stat(file.c_str(), &found) == 0 && !S_ISREG(found.st_mode))
            return file;
    }
    return {};
}

DatabaseFileLock::Outcome DatabaseFileLock::lockShared(const std::string& path, std::chrono::milliseconds wait)
{
    return lock(path, LOCK_SH, wait);
}

DatabaseFileLock::Outcome DatabaseFileLock::lockExclusive(const std::string& path)
{
    return lock(path, LOCK_EX, std::chrono::milliseconds(0));
}

void DatabaseFileLock::unlock()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// flock, not the engine's own record locks: closing any other descriptor of the file would drop
// those, and they last only for a transaction, where this lock lasts for the whole run.
DatabaseFileLock::Outcome DatabaseFileLock::lock(const std::string& path, int operation, std::chrono::milliseconds wait)
{
    using Clock = std::chrono::steady_clock;
    unlock();
    const auto deadline = Clock::now() + wait;
    for (;;) {
        // Without blocking: a FIFO in the database's place must not hang the program in open().
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT)
                return Outcome::Missing;
            fail(path, errno);
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            const int error = errno;
            ::close(fd);
            fail(path, error);
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(fd);
            throw Error("Cannot lock the database file \"" + path + "\": it is not a regular file", "EOSError");
        }
        while (::flock(fd, operation | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK) {
                ::close(fd);
                fail(path, error);
            }
            if (Clock::now() >= deadline) {
                ::close(fd);
                return Outcome::Busy;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Whoever held it may have renamed a new file into place meanwhile: a lock on the file
        // that path no longer names guards nothing, so take it again on the new one.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0) {
            const int error = errno;
            ::close(fd);
            fail(path, error);
        }
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            fd_ = fd;
            return Outcome::Locked;
        }
        ::close(fd);
    }
}
