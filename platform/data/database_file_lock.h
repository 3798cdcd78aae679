#pragma once
#include <chrono>
#include <string>

// An advisory lock on a database file itself, whatever path, working folder or environment the
// programs use to reach it. A program that has the database open holds it shared for as long as
// the file is open; a program that replaces the whole file holds it exclusively while it copies
// and renames. The kernel drops it when its holder ends, however it ends, and programs started
// by the holder do not inherit it.
// The database file at path or one of its journals (-journal, -wal, -shm) that exists and is not
// a regular file, or "" when there is none. The engine would wait for ever on a FIFO in any of
// these places (a journal is read at the first statement) or read a device as a database.
std::string specialDatabaseFile(const std::string& path);

class DatabaseFileLock {
public:
    enum class Outcome { Locked, Busy, Missing };

    DatabaseFileLock() = default;
    ~DatabaseFileLock() { unlock(); }
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Takes the shared lock on the file now at path, waiting up to `wait` while another holds it
    // exclusively. A file replaced meanwhile is followed to the new one, so the lock always
    // stands on the file that path names. Throws Error when the file cannot be opened or locked
    // for another reason than its absence.
    Outcome lockShared(const std::string& path, std::chrono::milliseconds wait);
    // The exclusive lock, without waiting: Busy while anyone holds the file, shared or not.
    Outcome lockExclusive(const std::string& path);

    void unlock();
    bool locked() const { return fd_ >= 0; }

private:
    Outcome lock(const std::string& path, int operation, std::chrono::milliseconds wait);

    int fd_ = -1;
};
