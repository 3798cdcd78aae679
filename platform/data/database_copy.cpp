#include "platform/data/database_copy.h"

#include "platform/data/database_file_lock.h"

#include "platform/error.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

// The check compares every index with its table, a lookup per row and index. Reading the pages
// through a memory map instead of a read each halves its time on a large book; the copy is
// ours and locked, so nobody shortens the file under the map.
const char* const kMemoryMap = "PRAGMA mmap_size=2147418112;";
const char* const kIntegrityCheck = "PRAGMA integrity_check(1)";

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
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

// The engine's text for its last failure on db, with the system's reason where an I/O call
// failed ("disk I/O error" alone does not say that the file-size limit or the disk stopped it).
std::string engineText(sqlite3* db)
{
    std::string text = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db);
    if (const int error = sqlite3_system_errno(db); error != 0 && (code == SQLITE_IOERR || code == SQLITE_FULL))
        text += " (" + reason(error) + ")";
    return text;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

private:
    int fd_;
};

// Removes the temporary file unless the rename has consumed it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::string path_;
};

// A connection of the copy's own, closed when it goes; a read transaction still open ends then.
class Database {
public:
    Database(const std::string& uri, int flags)
    {
        if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            problem_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3* get() const { return db_; }
    // "" when the connection is open and sql ran, else the engine's text.
    std::string run(const char* sql)
    {
        if (!db_)
            return problem_;
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK)
            return {};
        std::string text = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return text;
    }
    // The first column of the first row of sql, or the engine's text with ok false.
    std::string firstValue(const char* sql, bool& ok)
    {
        ok = false;
        if (!db_)
            return problem_;
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = value ? value : "";
            ok = true;
        } else {
            text = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
    std::string problem_;
};

// The path as a URI: the characters that a URI gives a meaning of its own are escaped.
std::string fileUri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '%' || ch == '?' || ch == '#' || byte < 0x20 || byte == 0x7f) {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        } else {
            uri += ch;
        }
    }
    return uri;
}

uint32_t bigEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The source file, opened without blocking (a pipe or a device in its place is refused, not
// waited on), for what its header tells.
class SourceFile {
public:
    SourceFile(const std::string& path, const std::string& copyOf)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        if (fd_.get() < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                fail(copyOf + "the file " + quoted(path) + " does not exist");
            fail(copyOf + "the file " + quoted(path) + " cannot be read: " + reason(errno));
        }
        struct stat st {};
        if (::fstat(fd_.get(), &st) != 0)
            fail(copyOf + "the file " + quoted(path) + " cannot be read: " + reason(errno));
        if (!S_ISREG(st.st_mode))
            fail(copyOf + quoted(path) + " is not a file");
        if (const std::string special = specialDatabaseFile(path); !special.empty())
            fail(copyOf + quoted(special) + " is not a file");
        mode_ = st.st_mode;
    }

    mode_t mode() const { return mode_; }

    // What is wrong with the file as its header tells, or "". The size is compared with the
    // page count only when withSize is set: while no writer can be half way through a commit.
    std::string problem(bool withSize) const
    {
        unsigned char header[100];
        struct stat st {};
        const ssize_t got = ::pread(fd_.get(), header, sizeof header, 0);
        if (got < 0 || ::fstat(fd_.get(), &st) != 0)
            return "it cannot be read: " + reason(errno);
        if (got < ssize_t(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
            return "it is not a database";
        uint32_t pageSize = bigEndian(header + 16, 2);
        if (pageSize == 1)
            pageSize = 65536;
        if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 || header[18] < 1 ||
            header[18] > 2 || header[19] < 1 || header[19] > 2)
            return "it is not a database";
        // The page count in the header holds while the counter beside it matches the change
        // counter. In write-ahead mode the log may hold pages beyond the file, so only a
        // rollback-journal database must be exactly its pages long.
        const bool rollbackJournal = header[18] == 1 && header[19] == 1;
        const uint32_t pageCount = bigEndian(header + 28, 4);
        const bool countHolds = pageCount != 0 && std::memcmp(header + 24, header + 92, 4) == 0;
        if (withSize && rollbackJournal && countHolds && uint64_t(st.st_size) != uint64_t(pageCount) * pageSize)
            return "its size does not match its page count";
        return {};
    }

private:
    FileDescriptor fd_;
    mode_t mode_ = 0;
};

mode_t currentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The name mkostemp gives a temporary copy of the file named name: "." + name + "." and six
// letters or digits.
bool isTemporaryCopyName(const char* entry, const std::string& name)
{
    const size_t prefix = name.size() + 2;
    if (std::strlen(entry) != prefix + 6 || entry[0] != '.' ||
        std::strncmp(entry + 1, name.c_str(), name.size()) != 0 || entry[prefix - 1] != '.')
        return false;
    for (const char* ch = entry + prefix; *ch; ++ch)
        if (!std::isalnum(static_cast<unsigned char>(*ch)))
            return false;
    return true;
}

// The journals beside target that exist now; one that is a folder stops the copy.
std::vector<std::string> staleJournals(const std::string& target)
{
    std::vector<std::string> stale;
    for (const char* suffix : kJournalSuffixes) {
        const std::string path = target + suffix;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            fail("Cannot remove the stale file " + quoted(path) + ": it is a folder");
        stale.push_back(path);
    }
    return stale;
}

} // namespace

void removeLeftoverCopies(const std::string& target)
{
    const std::string name = nameOf(target);
    DIR* dir = ::opendir(folderOf(target).c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryCopyName(entry->d_name, name))
            continue;
        const FileDescriptor leftover(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (leftover.get() < 0 || ::fstat(leftover.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || ::flock(leftover.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void copyDatabase(const std::string& source, const std::string& target,
                  const std::function<void(sqlite3* db)>& requireContents)
{
    const std::string copyOf = "Cannot copy " + quoted(source) + " to " + quoted(target) + ": ";
    const std::string cannotReplace = "Cannot replace " + quoted(target) + ": ";

    const SourceFile sourceFile(source, copyOf);
    if (const std::string problem = sourceFile.problem(false); !problem.empty())
        fail(copyOf + problem);

    const std::string folder = folderOf(target);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        fail(copyOf + "the folder " + quoted(folder) + " does not exist");
    struct stat targetStat {};
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    if (targetExists) {
        if (S_ISDIR(targetStat.st_mode))
            fail(cannotReplace + "it is a folder");
        // A file without write permission is read-only, also for a user who could still rename
        // over it: the copy must not take its place.
        if ((targetStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
            fail(cannotReplace + "the file is read-only");
    }
    const std::vector<std::string> stale = staleJournals(target);

    // One read transaction from the checks to the end of the copy: what was checked is what is
    // copied. Other programs' writes wait for it (the engine's busy wait).
    Database from(fileUri(source), SQLITE_OPEN_READONLY);
    if (from.get())
        sqlite3_busy_timeout(from.get(), 5000);
    if (const std::string problem = from.run("BEGIN; SELECT count(*) FROM sqlite_master;"); !problem.empty())
        fail(copyOf + problem);
    if (const std::string problem = sourceFile.problem(true); !problem.empty())
        fail(copyOf + problem);
    try {
        requireContents(from.get());
    } catch (const Error& error) {
        fail(copyOf + error.what());
    }

    removeLeftoverCopies(target);
    std::string pattern = folder + "/." + nameOf(target) + ".XXXXXX";
    const FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail(cannotReplace + "no new file can be written in the folder " + quoted(folder) + ": " + reason(errno));
    TemporaryFile temporary(pattern);
    // Marks the copy as in progress, so no other copy takes it for a leftover; once renamed, it
    // keeps a program that opens the database waiting until the stale journals are gone.
    ::flock(out.get(), LOCK_EX | LOCK_NB);

    {
        // A scratch file until it is checked: no journal, and one sync at the end.
        Database to(fileUri(temporary.path()), SQLITE_OPEN_READWRITE);
        if (const std::string problem = to.run("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"); !problem.empty())
            fail(copyOf + problem);
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup)
            fail(copyOf + engineText(to.get()));
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK)
            fail(copyOf + engineText(to.get()));
    }
    from.run("COMMIT;");

    // The backup takes the source's first page as it is, with its mark of write-ahead mode. The
    // copy has no log of its own: it is a rollback-journal database, as the programs keep theirs.
    unsigned char version[2] = {0, 0};
    if (::pread(out.get(), version, 2, 18) != 2)
        fail(copyOf + reason(errno));
    if ((version[0] != 1 || version[1] != 1) && ::pwrite(out.get(), "\1\1", 2, 18) != 2)
        fail(copyOf + reason(errno));

    {
        // Opened immutable: the copy is ours alone and must come out of the check unchanged.
        Database copy(fileUri(temporary.path()) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
        copy.run(kMemoryMap);
        bool ok = false;
        const std::string finding = copy.firstValue(kIntegrityCheck, ok);
        if (!ok)
            fail(copyOf + finding);
        if (finding != "ok")
            fail(copyOf + "the copy is damaged (" + finding + ")");
    }

    // The copy keeps the mode of the file it replaces; a new file gets the source's, as any copy.
    const mode_t mode = targetExists ? (targetStat.st_mode & 07777) : (sourceFile.mode() & 0777 & ~currentUmask());
    if (::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0)
        fail(copyOf + reason(errno));

    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        fail(cannotReplace + reason(errno));
    temporary.release();

    for (const std::string& path : stale)
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            fail("The copy of " + quoted(source) + " is in place, but the stale file " + quoted(path) +
                 " cannot be removed: " + reason(errno));

    // Make the rename itself durable. The target is already replaced by then, so a folder that
    // cannot be synced (some file systems refuse) is no reason to report a failure.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}
