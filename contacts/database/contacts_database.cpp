#include "contacts/database/contacts_database.h"

#include "contacts/database/contacts_columns.h"
#include "contacts/database/contacts_files.h"

#include "platform/data/password.h"
#include "platform/error.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

constexpr char kConnectionText[] =
    "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=lib\\user.mdb;Mode=ReadWrite;"
    "Extended Properties=\"\";Persist Security Info=False;Jet OLEDB:System database=\"\";"
    "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;"
    "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
    "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
    "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
    "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
    "Jet OLEDB:SFP=False";

// Whether the connection's Data Source names path, its backslashes read as slashes.
constexpr bool namesFile(std::string_view connection, std::string_view path)
{
    constexpr std::string_view key = "Data Source=";
    const size_t start = connection.find(key);
    if (start == std::string_view::npos)
        return false;
    std::string_view source = connection.substr(start + key.size());
    source = source.substr(0, source.find(';'));
    if (source.size() != path.size())
        return false;
    for (size_t i = 0; i < path.size(); ++i)
        if ((source[i] == '\\' ? '/' : source[i]) != path[i])
            return false;
    return true;
}

// The stored connection string and the file that the other programs use must name the same.
static_assert(namesFile(kConnectionText, kDatabaseFile));

} // namespace

const char* const kContactsConnectionString = kConnectionText;

namespace {

// Text columns carry their size; the CHECK makes the database refuse a longer value, and data
// controls take the size as their maximum length.
std::string text(const char* name, int size)
{
    const std::string n = std::string("\"") + name + "\"";
    return n + " VARCHAR(" + std::to_string(size) + ") CONSTRAINT \"" + name + " takes at most " +
           std::to_string(size) + " characters\" CHECK (length(" + n + ") <= " + std::to_string(size) + ")";
}

// A column's definition in CREATE TABLE.
std::string definition(const TableColumn& column)
{
    const std::string name = std::string("\"") + column.name + "\"";
    switch (column.kind) {
    case ColumnKind::Text: return text(column.name, column.size);
    case ColumnKind::DateTime: return name + " DATETIME";
    case ColumnKind::Blob: return name + " BLOB";
    case ColumnKind::Memo: return name + " TEXT";
    }
    return name;
}

template <size_t N> std::string createTable(const char* table, const std::array<TableColumn, N>& columns)
{
    std::string sql = std::string("CREATE TABLE \"") + table + "\" (";
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            sql += ", ";
        sql += definition(columns[i]);
    }
    return sql + ");\n";
}

std::string schema()
{
    std::string s = createTable(accounts_table::kTable, accounts_table::kColumns) +
                    createTable(contacts_table::kTable, contacts_table::kColumns);
    const std::string table = contacts_table::kTable;
    for (const TableColumn& column : contacts_table::kRangeSearchColumns)
        s += "CREATE INDEX \"" + table + "_" + column.name + "\" ON \"" + table + "\" (\"" + column.name + "\");\n";
    return s;
}

// Makes the missing folders on the path and notes each one made, first the outermost.
void makeParents(const std::string& path, std::vector<std::string>& made)
{
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        const std::string dir = path.substr(0, pos);
        // The contacts and the password hashes are the user's alone.
        if (::mkdir(dir.c_str(), 0700) == 0)
            made.push_back(dir);
        else if (errno != EEXIST)
            throw Error("Cannot create the folder " + dir + ": " + std::strerror(errno), "EInOutError");
    }
}

// Runs sql with the texts bound in order; true when it returns a row.
bool hasRow(sqlite3* db, const char* sql, std::initializer_list<const char*> texts)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(db), "EInOutError");
    int index = 0;
    for (const char* text : texts)
        sqlite3_bind_text(statement, ++index, text, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw Error(sqlite3_errmsg(db), "EInOutError");
    return rc == SQLITE_ROW;
}

// What the table lacks of what the windows bind, or "".
template <size_t N> std::string lackOf(sqlite3* db, const char* table, const std::array<TableColumn, N>& columns)
{
    if (!hasRow(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {table}))
        return std::string("the table ") + table + " is missing";
    for (const TableColumn& column : columns)
        if (!hasRow(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", {table, column.name}))
            return std::string("the table ") + table + " has no column " + column.name;
    return {};
}

} // namespace

void createContactsDatabase(const std::string& path, const std::string& firstUser, const std::string& firstPassword)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        throw Error("The database " + path + " already exists; it is left as it is", "EInOutError");
    // First, since it is what most likely fails (it needs much memory): before anything exists.
    const std::string hash = hashPassword(firstPassword);

    // Built under a temporary name and renamed at the end, so a failure leaves nothing behind:
    // neither the file nor its journal nor the folders made for it, also when something throws
    // on the way.
    const std::string temporary = path + ".new";
    const std::string journal = temporary + "-journal";
    sqlite3* db = nullptr;
    struct Leftovers {
        const std::string& temporary;
        const std::string& journal;
        sqlite3*& db;
        std::vector<std::string> folders;
        bool done = false;
        void remove()
        {
            sqlite3_close(db);
            db = nullptr;
            ::unlink(temporary.c_str());
            ::unlink(journal.c_str());
        }
        ~Leftovers()
        {
            if (done)
                return;
            remove();
            for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
                ::rmdir(folder->c_str());
        }
    } leftovers{temporary, journal, db, {}};
    makeParents(path, leftovers.folders);
    leftovers.remove(); // those of an earlier, interrupted run

    // Made here, for the user alone, before the engine writes anything into it; its journal takes
    // the same permissions.
    const int created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created < 0)
        throw Error("Cannot create " + path + ": " + std::strerror(errno), "EInOutError");
    ::close(created);
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw Error("Cannot create " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"), "EInOutError");
    auto failWith = [&](const std::string& message) {
        throw Error("Cannot create " + path + ": " + message, "EInOutError");
    };
    char* err = nullptr;
    const std::string sql = "PRAGMA journal_mode=DELETE; BEGIN;\n" + schema();
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "error";
        sqlite3_free(err);
        failWith(message);
    }
    sqlite3_stmt* insert = nullptr;
    const std::string insertAccount = std::string("INSERT INTO \"") + accounts_table::kTable + "\" (\"" +
                                      accounts_table::kName.name + "\", \"" + accounts_table::kPassword.name +
                                      "\") VALUES (?, ?)";
    sqlite3_prepare_v2(db, insertAccount.c_str(), -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, firstUser.data(), int(firstUser.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, hash.data(), int(hash.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert);
    sqlite3_finalize(insert);
    if (rc != SQLITE_DONE)
        failWith(sqlite3_errmsg(db));
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "error";
        sqlite3_free(err);
        failWith(message);
    }
    sqlite3_close(db);
    db = nullptr;
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        failWith(std::strerror(errno));
    leftovers.done = true;
}

void requireContactsBook(sqlite3* db)
{
    std::string lack = lackOf(db, accounts_table::kTable, accounts_table::kColumns);
    if (lack.empty())
        lack = lackOf(db, contacts_table::kTable, contacts_table::kColumns);
    const std::string accounts = accounts_table::kTable;
    if (lack.empty() && !hasRow(db, ("SELECT 1 FROM \"" + accounts + "\" LIMIT 1").c_str(), {}))
        lack = "the table " + accounts + " holds no account";
    if (!lack.empty())
        throw Error("it is not a contacts book (" + lack + ")", "EInOutError");
}
