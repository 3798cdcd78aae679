#pragma once
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

// Runs sql straight on the database file at path, as another program would, and fails the test
// with the engine's message when it cannot. Tests that must not make the file pass
// SQLITE_OPEN_READWRITE alone, so a missing file fails at the open.
inline void execSql(const std::string& path, const std::string& sql,
                    int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, openFlags, nullptr), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}
