#include "platform/data/connection.h"

#include "platform/data/password.h"
#include "platform/data/query.h"
#include "platform/os/error.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

const char* const kProvider = "Microsoft.Jet.OLEDB.4.0";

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
        q->SetConnection(nullptr);
    Close();
}

Connection::Pairs Connection::ParseConnectionString(const std::string& text)
{
    Pairs pairs;
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
            const std::string junk = trim(text.substr(i, semi == std::string::npos ? std::string::npos : semi - i));
            if (!junk.empty())
                throw Error("Format of the initialization string is not valid",
                            "EOleException");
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
                throw Error("Format of the initialization string is not valid",
                            "EOleException");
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

void Connection::SetConnectionString(const std::string& text)
{
    if (Connected())
        throw Error("Operation is not allowed when the object is open", "EOleException");
    pairs_ = ParseConnectionString(text);
    connectionString_ = text;
}

std::string Connection::Property(const std::string& key) const
{
    const std::string k = lower(key);
    for (const auto& [name, value] : pairs_)
        if (lower(name) == k)
            return value;
    return {};
}

void Connection::Open()
{
    if (Connected())
        return;
    if (Property("Provider") != kProvider)
        throw Error("Provider cannot be found. It may not be properly installed", "EOleException");

    std::string path = Property("Data Source");
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty())
        throw Error("Could not find file ''", "EOleException");

    // Never create: a missing file is an error, not a new empty database.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw Error("Could not find file '" + path + "'", "EOleException");

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw Error(message + " ('" + path + "')", "EOleException");
    }
    // Reading the schema now makes a file that is not a database fail here, with the engine's text.
    // The journal stays DELETE so that between transactions the file alone is the whole database.
    char* err = nullptr;
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string message = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        sqlite3_close(db);
        throw Error(message, "EOleException");
    }
    // Other programs may hold the file for a moment (a backup copying it): wait instead of failing.
    sqlite3_busy_timeout(db, 5000);
    // A larger page cache keeps range searches over a large book in memory.
    sqlite3_exec(db, "PRAGMA cache_size=-65536;", nullptr, nullptr, nullptr);
    // Typed statements run as typed, so no statement may load code into the process.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    RegisterPasswordFunction(db);
    db_ = db;
    path_ = path;
}

void Connection::Close()
{
    if (!db_)
        return;
    for (Query* q : std::vector<Query*>(queries_))
        q->Close();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::Attach(Query* query)
{
    if (std::find(queries_.begin(), queries_.end(), query) == queries_.end())
        queries_.push_back(query);
}

void Connection::Detach(Query* query)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}
