/*
 * Checks that a statement typed into a Query yields exactly what SQLite returns for the same text,
 * and that the Query's read-only flag matches whether the statement can be edited. Both sides are
 * flattened into an Answer of column names and rows of optional byte strings, so results compare
 * by value and print in a short form when an expectation fails. engineAnswer reads the file
 * through its own read-only SQLite handle, while queryAnswer walks the opened Query from first to
 * eof. The second test writes through the Query and reads the file back through engineAnswer.
 */
#include "data_fixture.h"

#include <optional>

namespace {

// A result as names and rows of values (bytes, or none for NULL).
struct Answer {
    std::vector<std::string> names;
    std::vector<std::vector<std::optional<std::string>>> rows;
    bool operator==(const Answer&) const = default;
};

// Prints the names, then one line per row with each value cut to its first 12 bytes or shown as
// NULL, so gtest can show an Answer that failed to match.
std::ostream& operator<<(std::ostream& out, const Answer& a)
{
    for (const auto& n : a.names)
        out << n << " | ";
    for (const auto& row : a.rows) {
        out << "\n";
        for (const auto& v : row)
            out << (v ? v->substr(0, 12) : "NULL") << " | ";
    }
    return out;
}

// What the engine itself returns for the statement, read through a connection of its own.
Answer engineAnswer(const std::string& sql)
{
    Answer a;
    // Opened read-only, so the reference reading cannot change the file the Query works on.
    SqliteFile file("lib/user.mdb", SQLITE_OPEN_READONLY);
    SqlStatement statement(file.handle(), sql);
    // Names come from the prepared statement, so a statement that returns no rows still yields its
    // column list.
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i)
        a.names.emplace_back(sqlite3_column_name(statement.get(), i));
    statement.run({}, [&](sqlite3_stmt* st) {
        auto& row = a.rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // Every non-NULL value is taken as bytes, with its length from sqlite3_column_bytes so
            // embedded zeros survive; a zero-length blob gives a null pointer, hence the
            // empty-string fallback.
            const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
            row.emplace_back(std::string(b ? b : "", size_t(sqlite3_column_bytes(st, i))));
        }
    });
    return a;
}

Answer queryAnswer(Query& q)
{
    Answer a;
    for (int i = 0; i < q.fieldCount(); ++i)
        a.names.push_back(q.fieldByIndex(i).fieldName());
    // Reads the Query from its first record until eof and turns NULL fields into nullopt, so they
    // stay distinct from empty strings, as in engineAnswer.
    for (q.first(); !q.eof(); q.next()) {
        auto& row = a.rows.emplace_back();
        for (int i = 0; i < q.fieldCount(); ++i) {
            Field& f = q.fieldByIndex(i);
            row.push_back(f.isNull() ? std::nullopt : std::optional<std::string>(f.asBytes()));
        }
    }
    return a;
}

struct TypedCase {
    const char* statement;
    // The expected opposite of the Query's readOnly flag after open.
    bool writable;
};

} // namespace

// Whatever is typed, the result is the engine's answer to the statement as typed; the program
// adds its row key only where that cannot change the answer, and otherwise the result is read-only.
TEST_F(ContactsFixture, TypedSelectAllReturnsTheEnginesAnswer)
{
    // Four rows with distinct names; one has a NULL photo and one a NULL in the second column, so
    // NULL handling and blob ordering are both exercised.
    exec("INSERT INTO 数据库 (姓名, 性别, 手机, 照片) VALUES ('丙', '男', '1391', x'424d0102'), ('甲', '女', '1392', "
         "NULL),"
         "('乙', '男', '1381', x'424d0304'), ('丁', NULL, '1399', x'00')");
    // Adds a WITHOUT ROWID table, a table with its own columns named rowid and oid, and a view
    // over the first table; the cases below expect the first and the view to be read-only and the
    // second to be writable.
    exec("CREATE TABLE 键表 (a TEXT PRIMARY KEY, b TEXT) WITHOUT ROWID; INSERT INTO 键表 VALUES ('k', 'v');"
         "CREATE TABLE 自带 (rowid TEXT, oid TEXT, 值 TEXT); INSERT INTO 自带 VALUES ('r1', 'o1', 'x'), ('r2', 'o2', "
         "'y');"
         "CREATE VIEW 男士 AS SELECT * FROM 数据库 WHERE 性别='男'");
    // Every case whose outer ORDER BY names a column number, even written as (2) or +1, expects
    // read-only, as does every compound, grouped, view or WITHOUT ROWID case; the subquery case
    // orders by number only inside the subquery and stays writable.
    const TypedCase cases[] = {
        {"select * from 数据库 order by 1", false},
        {"select * from 数据库 order by 1 desc limit 2", false},
        {"select * from 数据库 where 手机 > '0' order by (2) desc, +1", false},
        {"select * from 数据库 where 性别='男' union select * from 数据库 where 姓名='甲'", false},
        {"select * from 数据库 where 1 union all select * from 数据库 order by 3", false},
        {"select * from 数据库 where 1 except select * from 数据库 where 性别='女'", false},
        {"select * from 数据库 where 1 group by 性别 order by 姓名", false},
        {"select * from 数据库 limit 2 offset 1", true},
        {"select * from 数据库 order by 姓名 desc limit 3", true},
        {"select * from 数据库 where 姓名 in (select 姓名 from 数据库 order by 1 limit 2) order by 手机", true},
        {"select * from 数据库 where (手机>='1390') and (手机<='1399')", true},
        {"SELECT * FROM \"数据库\" WHERE 照片 IS NOT NULL ORDER BY 照片", true},
        {"select * from 男士", false},
        {"select * from 键表", false},
        {"select * from 自带 order by 值 desc", true},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.statement);
        Query sqlSearch("find4", &connection);
        sqlSearch.sql().add(c.statement);
        sqlSearch.open();
        // Column names and every value must match in order, so an extra key column shown by the
        // Query or a reordered row would fail here.
        EXPECT_EQ(queryAnswer(sqlSearch), engineAnswer(c.statement));
        EXPECT_EQ(sqlSearch.readOnly(), !c.writable);
    }
}

// A table with its own columns named rowid and oid is still written by its real row key.
TEST_F(ContactsFixture, TableWithColumnsNamedLikeTheRowKeyIsWrittenByItsRealKey)
{
    // Insertion order puts column rowid '2' on real row key 1 and '1' on real key 2, so writing by
    // the column instead of the real key would change the other row.
    exec("CREATE TABLE 自带 (rowid TEXT, oid TEXT, 值 TEXT); INSERT INTO 自带 VALUES ('2', '2', 'x'), ('1', '1', 'y')");
    Query q("find4", &connection);
    q.sql().add("select * from 自带");
    q.open();
    // Edits the record the Query stands on after open; the check below expects it to be the first
    // inserted row.
    q.edit();
    q.fieldByName("值").setAsString("改");
    q.post();
    // _rowid_ is not shadowed by the table's columns, so this orders by the real key: a write
    // through the real key gives 改 then y, while one through the column named rowid would give x
    // then 改.
    EXPECT_EQ(engineAnswer("select 值 from 自带 order by _rowid_").rows,
              (std::vector<std::vector<std::optional<std::string>>>{{"改"}, {"y"}}));
}
