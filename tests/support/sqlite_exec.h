#pragma once
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// Work on a database file straight through the engine, as another program would: for tests and
// benchmarks. A failure throws std::runtime_error with the engine's message, which fails the test
// (or stops the benchmark) that ran into it.

// A blob's bytes, bound as a blob; a std::string is bound as text.
struct SqlBlob {
    std::string bytes;
};
// A value bound to a statement's ? (nullptr: NULL).
using SqlParam = std::variant<std::nullptr_t, std::string, SqlBlob, int64_t, double>;
// The rows a statement selects, each column as text ("<null>" for an absent value).
using SqlRows = std::vector<std::vector<std::string>>;

// One statement, prepared once and run as often as asked (a bulk insert reuses it).
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
            fail(sql);
        if (!st_)
            throw std::runtime_error("no statement in: " + sql);
    }
    ~SqlStatement() { sqlite3_finalize(st_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    sqlite3_stmt* get() const { return st_; }

    // Binds params to the ?s in order and steps through every row, handing each to onRow; the
    // statement is ready to run again afterwards.
    template <typename OnRow> void run(const std::vector<SqlParam>& params, OnRow&& onRow)
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        for (size_t i = 0; i < params.size(); ++i)
            bind(int(i + 1), params[i]);
        int rc;
        while ((rc = sqlite3_step(st_)) == SQLITE_ROW)
            onRow(st_);
        sqlite3_reset(st_);
        if (rc != SQLITE_DONE)
            fail(sqlite3_sql(st_));
    }
    void run(const std::vector<SqlParam>& params = {})
    {
        run(params, [](sqlite3_stmt*) {});
    }

private:
    void bind(int index, const SqlParam& param)
    {
        if (const auto* text = std::get_if<std::string>(&param))
            sqlite3_bind_text(st_, index, text->data(), int(text->size()), SQLITE_TRANSIENT);
        else if (const auto* blob = std::get_if<SqlBlob>(&param))
            sqlite3_bind_blob(st_, index, blob->bytes.data(), int(blob->bytes.size()), SQLITE_TRANSIENT);
        else if (const auto* integer = std::get_if<int64_t>(&param))
            sqlite3_bind_int64(st_, index, *integer);
        else if (const auto* real = std::get_if<double>(&param))
            sqlite3_bind_double(st_, index, *real);
        else
            sqlite3_bind_null(st_, index);
    }
    [[noreturn]] void fail(const std::string& sql) const
    {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " (in: " + sql + ")");
    }

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// A database file opened straight with the engine, closed when it goes. Tests that must not make
// the file pass SQLITE_OPEN_READWRITE alone, so a missing file fails at the open.
class SqliteFile {
public:
    explicit SqliteFile(const std::string& path, int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, openFlags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path + ": " + message);
        }
    }
    ~SqliteFile() { sqlite3_close(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs sql, which may be several statements separated by semicolons.
    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string message = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw std::runtime_error(message + " (in: " + sql + ")");
        }
    }
    // Runs one statement with params bound to its ?s in order.
    void run(const std::string& sql, const std::vector<SqlParam>& params) { SqlStatement(db_, sql).run(params); }
    SqlRows selectRows(const std::string& sql, const std::vector<SqlParam>& params = {})
    {
        SqlRows rows;
        SqlStatement(db_, sql).run(params, [&](sqlite3_stmt* st) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
        });
        return rows;
    }
    // The first column of the first row as bytes (a blob's too); none for NULL or no row.
    std::optional<std::string> selectValue(const std::string& sql, const std::vector<SqlParam>& params = {})
    {
        std::optional<std::string> value;
        SqlStatement(db_, sql).run(params, [&](sqlite3_stmt* st) {
            if (value || sqlite3_column_type(st, 0) == SQLITE_NULL)
                return;
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 0));
            value.emplace(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, 0)));
        });
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs sql straight on the database file at path (several statements may be separated by
// semicolons).
inline void execSql(const std::string& path, const std::string& sql,
                    int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    SqliteFile(path, openFlags).exec(sql);
}

// Runs one statement on the file at path, with params (a blob among them) bound to its ?s in order.
inline void execSql(const std::string& path, const std::string& sql, const std::vector<SqlParam>& params,
                    int openFlags = SQLITE_OPEN_READWRITE)
{
    SqliteFile(path, openFlags).run(sql, params);
}

// The rows that sql selects from the file at path, each column as text ("<null>" for an absent
// value); params are bound to the statement's ? in order.
inline SqlRows selectRows(const std::string& path, const std::string& sql, const std::vector<SqlParam>& params = {})
{
    return SqliteFile(path, SQLITE_OPEN_READONLY).selectRows(sql, params);
}

// The first column of the first row that sql selects from the file at path, as bytes; none for
// NULL or when no row matches.
inline std::optional<std::string> selectValue(const std::string& path, const std::string& sql,
                                              const std::vector<SqlParam>& params = {})
{
    return SqliteFile(path, SQLITE_OPEN_READONLY).selectValue(sql, params);
}

// The schema and every row of every table of the database at path, as one text: two files with
// the same text hold the same database, whatever their headers' counters say.
inline std::string databaseContents(const std::string& path)
{
    SqliteFile file(path, SQLITE_OPEN_READONLY);
    std::string text;
    for (const auto& table :
         file.selectRows("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name")) {
        text += table[1] + ";\n";
        if (table[1].starts_with("CREATE INDEX"))
            continue;
        SqlStatement(file.handle(), "SELECT * FROM \"" + table[0] + "\" ORDER BY rowid").run({}, [&](sqlite3_stmt* st) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                text += std::to_string(sqlite3_column_type(st, i)) + ":";
                text.append(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, i)));
                text += '|';
            }
            text += '\n';
        });
    }
    return text;
}
