#pragma once
#include "platform/data/database_file_lock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
class Query;

// The one database connection of a program. It takes a connection string of key=value pairs
// and uses two of them: "Provider", which must name the one provider this layer stands in for,
// and "Data Source", the database file, relative to the working directory with '\' or '/' as
// separators. It opens that file with SQLite, never creating it; the other pairs are kept as given.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Splits "k=v;k=v"; a value may be quoted with double quotes ("" is an empty value).
    static Pairs parseConnectionString(const std::string& text);

    void setConnectionString(const std::string& text);
    const std::string& connectionString() const { return connectionString_; }
    // Value of a key of the connection string, matched without regard to case; "" when absent.
    std::string property(const std::string& key) const;

    void open();
    void close();
    bool connected() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    // The database file as opened (relative to the working directory, '/' separators).
    const std::string& databasePath() const { return path_; }

    // Queries register themselves so that closing the connection closes them first.
    void attach(Query* query);
    void detach(Query* query);

    // A query's statement may read and change rows and tables, never the connection itself.
    // While a guard lives the engine refuses transaction control, savepoints, ATTACH and
    // DETACH, VACUUM, setting pragmas, objects of the temporary schema (tables, views, triggers,
    // indexes) and fts3_tokenizer; Finish then rolls back a transaction the
    // statement still left open and says so. The program's own statements (a backup's read
    // transaction) run outside any guard.
    class StatementGuard {
    public:
        explicit StatementGuard(Connection& connection);
        ~StatementGuard();
        StatementGuard(const StatementGuard&) = delete;
        StatementGuard& operator=(const StatementGuard&) = delete;
        void finish();

    private:
        Connection& connection_;
        bool wasAutocommit_;
    };
    // While one lives the page cache holds only a few pages and reuses them. A read of a whole
    // table uses each page once: in the connection's large cache each page would take fresh
    // memory, and on a virtual machine the page faults of fresh memory cost several times the
    // reads (with large blobs a row fills a leaf page of its own). The large cache, which range
    // searches live on, is back when it goes.
    class ScanCache {
    public:
        explicit ScanCache(Connection& connection);
        ~ScanCache();
        ScanCache(const ScanCache&) = delete;
        ScanCache& operator=(const ScanCache&) = delete;

    private:
        Connection& connection_;
    };
    // The engine's message for the last failure, or why a guarded statement was refused.
    std::string errorText() const;

    // While one lives, a statement that runs long asks keepGoing every so often (about every
    // tenth of a second) and stops with an error as soon as it answers false. The caller may let
    // its windows repaint there; it must not run another statement on this connection.
    class ProgressCheck {
    public:
        ProgressCheck(Connection& connection, std::function<bool()> keepGoing);
        ~ProgressCheck();
        ProgressCheck(const ProgressCheck&) = delete;
        ProgressCheck& operator=(const ProgressCheck&) = delete;

    private:
        static int onProgress(void* self);
        Connection& connection_;
        std::function<bool()> keepGoing_;
        std::chrono::steady_clock::time_point lastAsked_;
        bool asking_ = false; // a statement that runs while keepGoing repaints is not asked again
    };

    // What a held row's identity depends on. Rows keep their key, and so stay the same contact,
    // through every change that this connection makes to their values; a key that this connection
    // gave up (a delete) or handed out (an insert), and keys moved by an update, are breaks. What
    // other programs committed and changes of the schema are told by fileState(), not here.
    struct FileState {
        int64_t dataVersion = -1;   // moves with every commit of another connection
        int64_t schemaVersion = -1; // moves with every change of the schema
        bool operator==(const FileState&) const = default;
    };
    FileState fileState() const;
    // Takes in a change of the schema that another program made: a statement prepared after it
    // describes the tables as they are, where one prepared before would give their former columns.
    void takeInSchemaChanges();
    // A serial of this connection's row changes, to be noted when rows are read.
    uint64_t rowChangeSerial() const { return rowChanges_; }
    // Whether the row of that key in a table of the stored database may have become another row
    // since the serial was noted, by a change of this connection.
    bool keyBrokenSince(const std::string& table, int64_t rowid, uint64_t serial) const;

private:
    void setCacheSize(const char* pragma);
    static int authorize(void* self, int action, const char* a, const char* b, const char* database,
                         const char* trigger);
    static void rowChanged(void* self, int operation, const char* database, const char* table, long long rowid);
    void noteKeysMoved();

    std::string connectionString_;
    Pairs pairs_;
    std::string path_;
    sqlite3* db_ = nullptr;
    // Held shared while the file is open, so a restore never replaces it under this connection.
    DatabaseFileLock fileLock_;
    std::vector<Query*> queries_;
    bool guarded_ = false;
    std::string refusal_;
    uint64_t rowChanges_ = 0;
    // The serial of the latest break of each key, and of the latest break of every key at once.
    std::map<std::pair<std::string, int64_t>, uint64_t> keyBreaks_;
    uint64_t allKeysBroken_ = 0;
};
