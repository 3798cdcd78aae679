#include "platform/data/database_check.h"

#include "platform/os/error.h"

#include <sqlite3.h>

namespace {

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

// What is wrong with the database file at path, or "" when the quick check finds nothing.
std::string problemOf(const std::string& path)
{
    // Opened immutable: the copy is ours alone and must come out of the check unchanged, without
    // a journal rolled into it or beside it.
    const std::string uri = fileUri(path) + "?mode=ro&immutable=1";
    sqlite3* db = nullptr;
    std::string problem;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return problem;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        problem = sqlite3_errmsg(db);
    } else if (sqlite3_column_int64(statement, 0) == 0) {
        problem = "the file is empty";
    }
    sqlite3_finalize(statement);
    statement = nullptr;

    // The first finding is enough to say why; the check stops at the first hundred.
    if (problem.empty()) {
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(100)", -1, &statement, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
        } else {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                const std::string finding = text ? text : "";
                if (finding != "ok")
                    problem = finding;
            } else {
                problem = sqlite3_errmsg(db);
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return problem;
}

} // namespace

void requireSoundDatabaseCopy(const std::string& copy, const std::string& source, const std::string& target)
{
    const std::string problem = problemOf(copy);
    if (!problem.empty())
        throw Error("The copy of \"" + source + "\" is not a sound database (" + problem + "); \"" + target +
                        "\" is left as it was",
                    "EInOutError");
}
