#include "platform/data/connection.h"

#include "platform/data/database_copy.h"
#include "platform/data/password.h"
#include "platform/data/query.h"
#include "platform/data/value_digest.h"
#include "platform/error.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The provider that connection strings name; any other is refused as not installed.
const char* const kProvider = "Microsoft.Jet.OLEDB.4.0";

// A larger page cache keeps range searches over a large table in memory.
const char* const kPageCache = "PRAGMA cache_size=-65536;";
// Enough for the path from the root to a leaf and the pages around it.
const char* const kScanPageCache = "PRAGMA cache_size=64;";

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// Queries may outlive the connection: they let go of it here, so none is left pointing at it.
Connection::~Connection()
{
    for (Query* q : std::vector<Query*>(queries_))
        q->setConnection(nullptr);
    close();
}

Connection::Pairs Connection::parseConnectionString(const std::string& text)
{
    Pairs pairs;
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
            const std::string junk = trim(text.substr(i, semi == std::string::npos ? std::string::npos : semi - i));
            if (!junk.empty())
                throw Error("Format of the initialization string is not valid", "EOleException");
            if (semi == std::string::npos)
                break;
            i = semi + 1;
            continue;
        }
        std::string key = trim(text.substr(i, eq - i));
        size_t j = eq + 1;
        std::string value;
        if (j < text.size() && text[j] == '"') {
            const size_t close = text.find('"', j + 1);
            if (close == std::string::npos)
                throw Error("Format of the initialization string is not valid", "EOleException");
            value = text.substr(j + 1, close - j - 1);
            j = close + 1;
            const size_t next = text.find(';', j);
            i = next == std::string::npos ? text.size() : next + 1;
        } else {
            const size_t next = text.find(';', j);
            value = trim(text.substr(j, next == std::string::npos ? std::string::npos : next - j));
            i = next == std::string::npos ? text.size() : next + 1;
        }
        pairs.emplace_back(std::move(key), std::move(value));
    }
    return pairs;
}

void Connection::setConnectionString(const std::string& text)
{
    if (connected())
        throw Error("Operation is not allowed when the object is open", "EOleException");
    pairs_ = parseConnectionString(text);
    connectionString_ = text;
}

std::string Connection::property(const std::string& key) const
{
    const std::string k = lower(key);
    for (const auto& [name, value] : pairs_)
        if (lower(name) == k)
            return value;
    return {};
}

void Connection::open()
{
    if (connected())
        return;
    if (property("Provider") != kProvider)
        throw Error("Provider cannot be found. It may not be properly installed", "EOleException");

    std::string path = property("Data Source");
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty())
        throw Error("Could not find file ''", "EOleException");

    // Never create: a missing file is an error, not a new empty database.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw Error("Could not find file '" + path + "'", "EOleException");
    if (const std::string special = specialDatabaseFile(path); !special.empty())
        throw Error("Could not use '" + special + "'; it is not a regular file", "EOleException");

    // A restore replacing the file holds it for as long as it copies: wait for the restored file.
    switch (fileLock_.lockShared(path, std::chrono::seconds(30))) {
    case DatabaseFileLock::Outcome::Locked: break;
    case DatabaseFileLock::Outcome::Missing: throw Error("Could not find file '" + path + "'", "EOleException");
    case DatabaseFileLock::Outcome::Busy:
        throw Error("Could not use '" + path + "'; file already in use", "EOleException");
    }

    // This program writes in the database's folder from now on: the copies that a killed restore
    // left there go, as the next copy would remove them.
    removeLeftoverCopies(path);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        fileLock_.unlock();
        throw Error(message + " ('" + path + "')", "EOleException");
    }
    // Other programs may hold the file for a moment (a backup copying it, a commit): wait instead
    // of failing, from the first statement on.
    sqlite3_busy_timeout(db, 5000);
    // Reading the schema now makes a file that is not a database fail here, with the engine's text.
    // The journal stays DELETE so that between transactions the file alone is the whole database.
    char* err = nullptr;
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        sqlite3_close(db);
        fileLock_.unlock();
        throw Error(message, "EOleException");
    }
    sqlite3_exec(db, kPageCache, nullptr, nullptr, nullptr);
    // Typed statements run as typed, so no statement may load code into the process, nor
    // register a tokenizer by address or read one's address.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_set_authorizer(db, &Connection::authorize, this);
    sqlite3_update_hook(db, &Connection::rowChanged, this);
    registerPasswordFunction(db);
    registerDigestFunction(db);
    db_ = db;
    path_ = path;
}

void Connection::close()
{
    if (!db_)
        return;
    for (Query* q : std::vector<Query*>(queries_))
        q->close();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    fileLock_.unlock();
}

namespace {

const char* const kTemporaryRefusal =
    "Temporary tables, views, triggers and indexes are not allowed: they would stand in for the stored ones "
    "and vanish with what was written into them when the program ends";

// Pragmas that only report, also when given an argument (a table's name).
bool reportsOnly(const std::string& pragma)
{
    static const char* const names[] = {"table_info",        "table_xinfo",     "index_list",
                                        "index_info",        "index_xinfo",     "foreign_key_list",
                                        "foreign_key_check", "integrity_check", "quick_check"};
    return std::find(std::begin(names), std::end(names), pragma) != std::end(names);
}

// Whether the column named is the table's row key, under one of its own names or as the
// column that stands for it (an INTEGER PRIMARY KEY).
bool isRowKey(sqlite3* db, const char* database, const char* table, const char* column)
{
    const std::string name = lower(column ? column : "");
    if (name == "rowid" || name == "_rowid_" || name == "oid")
        return true;
    const char* declared = nullptr;
    int primaryKey = 0;
    if (!table || sqlite3_table_column_metadata(db, database, table, column, &declared, nullptr, nullptr, &primaryKey,
                                                nullptr) != SQLITE_OK)
        return true; // not known: taken as a key, which costs only a stricter reading
    return primaryKey && declared && lower(declared) == "integer";
}

// Whether a statement of the connection is running: an ATTACH asked for while one runs is the
// engine's own, made by VACUUM.
bool statementRunning(sqlite3* db)
{
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st))
            return true;
    return false;
}

} // namespace

// Every post must reach the file at once and a whole-file copy must be the whole database, so
// a guarded statement may not open a transaction, move the journal, attach other files or
// change how the connection reads and writes. Reading a pragma stays allowed. The temporary
// schema belongs to the connection too: a temporary table, view or trigger would take the place
// of a stored one for every later statement and vanish with the program, taking what was
// written into it along. Any statement that moves row keys is noted, guarded or not.
int Connection::authorize(void* self, int action, const char* first, const char* second, const char* database,
                          const char*)
{
    auto* connection = static_cast<Connection*>(self);
    if (action == SQLITE_UPDATE && isRowKey(connection->db_, database, first, second))
        connection->noteKeysMoved();
    if (!connection->guarded_)
        return SQLITE_OK;
    const bool inTemporarySchema = database && lower(database) == "temp";
    std::string refusal;
    switch (action) {
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW: refusal = kTemporaryRefusal; break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        if (inTemporarySchema)
            refusal = kTemporaryRefusal;
        break;
    case SQLITE_TRANSACTION:
        refusal = "BEGIN, COMMIT and ROLLBACK are not allowed: every change is stored at once";
        break;
    case SQLITE_SAVEPOINT:
        refusal = "SAVEPOINT, RELEASE and ROLLBACK TO are not allowed: every change is stored at once";
        break;
    case SQLITE_ATTACH:
        if (connection->db_ && statementRunning(connection->db_))
            refusal = "VACUUM is not allowed: it renumbers the rows that the open windows hold";
        else
            refusal = "ATTACH and DETACH are not allowed: statements work on the open database alone";
        break;
    case SQLITE_DETACH:
        refusal = "ATTACH and DETACH are not allowed: statements work on the open database alone";
        break;
    case SQLITE_PRAGMA: {
        const std::string pragma = lower(first ? first : "");
        if (second && !reportsOnly(pragma))
            refusal = "PRAGMA " + pragma + " cannot be set: the connection keeps its settings";
        break;
    }
    case SQLITE_FUNCTION:
        if (second && lower(second) == "fts3_tokenizer")
            refusal = "The function fts3_tokenizer is not allowed";
        break;
    default: break;
    }
    if (refusal.empty())
        return SQLITE_OK;
    if (connection->refusal_.empty())
        connection->refusal_ = std::move(refusal);
    return SQLITE_DENY;
}

Connection::StatementGuard::StatementGuard(Connection& connection)
    : connection_(connection), wasAutocommit_(connection.db_ && sqlite3_get_autocommit(connection.db_))
{
    connection_.guarded_ = true;
    connection_.refusal_.clear();
}

// A statement that failed half way may not leave a transaction behind either.
Connection::StatementGuard::~StatementGuard()
{
    if (!connection_.guarded_)
        return;
    connection_.guarded_ = false;
    connection_.refusal_.clear();
    if (wasAutocommit_ && connection_.db_ && !sqlite3_get_autocommit(connection_.db_))
        sqlite3_exec(connection_.db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

void Connection::StatementGuard::finish()
{
    connection_.guarded_ = false;
    connection_.refusal_.clear();
    if (!wasAutocommit_ || !connection_.db_ || sqlite3_get_autocommit(connection_.db_))
        return;
    sqlite3_exec(connection_.db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    throw Error("The statement left a transaction open; what it changed was rolled back", "EOleException");
}

Connection::ScanCache::ScanCache(Connection& connection) : connection_(connection)
{
    connection_.setCacheSize(kScanPageCache);
}

Connection::ScanCache::~ScanCache()
{
    connection_.setCacheSize(kPageCache);
}

// The program's own setting, also while a guarded statement runs: the guard holds back the
// statements it runs, not the connection.
void Connection::setCacheSize(const char* pragma)
{
    if (!db_)
        return;
    const bool guarded = guarded_;
    guarded_ = false;
    sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
    guarded_ = guarded;
}

namespace {

// Breaks noted one key at a time up to this many; past it, all keys count as broken at once.
const size_t kKeyBreaksHeld = 100000;

} // namespace

// Told by the engine of every row that a statement of this connection inserts, updates or
// deletes (the deletes of a table emptied whole, and of rows replaced on a conflict, are not
// told; the keys they free are told when a later insert or update takes them).
void Connection::rowChanged(void* self, int operation, const char* database, const char* table, long long rowid)
{
    auto* connection = static_cast<Connection*>(self);
    ++connection->rowChanges_;
    if (operation == SQLITE_UPDATE || !database || std::strcmp(database, "main") != 0 || !table)
        return;
    if (connection->keyBreaks_.size() >= kKeyBreaksHeld) {
        connection->noteKeysMoved();
        return;
    }
    connection->keyBreaks_[{table, int64_t(rowid)}] = connection->rowChanges_;
}

void Connection::noteKeysMoved()
{
    allKeysBroken_ = ++rowChanges_;
    keyBreaks_.clear();
}

bool Connection::keyBrokenSince(const std::string& table, int64_t rowid, uint64_t serial) const
{
    if (allKeysBroken_ > serial)
        return true;
    const auto found = keyBreaks_.find({table, rowid});
    return found != keyBreaks_.end() && found->second > serial;
}

// Running a statement that reads the database checks the schema's version and reads the schema
// again when it moved; LIMIT 0 returns no row.
void Connection::takeInSchemaChanges()
{
    if (!db_)
        return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM main.sqlite_master LIMIT 0", -1, &st, nullptr) == SQLITE_OK)
        sqlite3_step(st);
    sqlite3_finalize(st);
}

Connection::FileState Connection::fileState() const
{
    FileState state;
    if (!db_)
        return state;
    for (auto [pragma, value] : {std::pair{"PRAGMA main.data_version", &state.dataVersion},
                                 std::pair{"PRAGMA main.schema_version", &state.schemaVersion}}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            *value = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    return state;
}

namespace {

// Engine instructions between two looks at the clock, and the time between two questions.
const int kProgressSteps = 1000;
const auto kProgressInterval = std::chrono::milliseconds(100);

} // namespace

Connection::ProgressCheck::ProgressCheck(Connection& connection, std::function<bool()> keepGoing)
    : connection_(connection), keepGoing_(std::move(keepGoing)), lastAsked_(std::chrono::steady_clock::now())
{
    if (connection_.db_)
        sqlite3_progress_handler(connection_.db_, kProgressSteps, &ProgressCheck::onProgress, this);
}

Connection::ProgressCheck::~ProgressCheck()
{
    if (connection_.db_)
        sqlite3_progress_handler(connection_.db_, 0, nullptr, nullptr);
}

int Connection::ProgressCheck::onProgress(void* self)
{
    auto* check = static_cast<ProgressCheck*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (check->asking_ || now - check->lastAsked_ < kProgressInterval)
        return 0;
    check->asking_ = true;
    const bool keepGoing = check->keepGoing_();
    check->asking_ = false;
    check->lastAsked_ = std::chrono::steady_clock::now();
    return keepGoing ? 0 : 1;
}

std::string Connection::errorText() const
{
    if (guarded_ && !refusal_.empty())
        return refusal_;
    if (db_ && sqlite3_errcode(db_) == SQLITE_INTERRUPT)
        return "The statement was stopped before it ended";
    return db_ ? sqlite3_errmsg(db_) : "Missing Connection or ConnectionString";
}

void Connection::attach(Query* query)
{
    if (std::find(queries_.begin(), queries_.end(), query) == queries_.end())
        queries_.push_back(query);
}

void Connection::detach(Query* query)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}
