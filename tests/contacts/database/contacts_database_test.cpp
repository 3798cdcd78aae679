#include "contacts/database/contacts_columns.h"
#include "platform/data/data_fixture.h"
#include "support/folder_snapshot.h"

#include <QFile>

#include <set>
#include <span>
#include <sys/stat.h>

namespace {

// How the data layer reads a column of each declared kind.
FieldKind fieldKindOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text: return FieldKind::Text;
    case ColumnKind::DateTime: return FieldKind::DateTime;
    case ColumnKind::Blob: return FieldKind::Blob;
    case ColumnKind::Memo: return FieldKind::Memo;
    }
    return FieldKind::Number;
}

// What PRAGMA table_info reports as the declared type of a column.
std::string declaredTypeOf(const TableColumn& column)
{
    switch (column.kind) {
    case ColumnKind::Text: return "VARCHAR(" + std::to_string(column.size) + ")";
    case ColumnKind::DateTime: return "DATETIME";
    case ColumnKind::Blob: return "BLOB";
    case ColumnKind::Memo: return "TEXT";
    }
    return "";
}

// The two tables and their declared columns.
struct DeclaredTable {
    const char* name;
    std::span<const TableColumn> columns;
};
const DeclaredTable kTables[] = {
    {accounts_table::kTable, accounts_table::kColumns},
    {contacts_table::kTable, contacts_table::kColumns},
};

// Text of count characters of three bytes each, so a limit in bytes would show.
std::string characters(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "字";
    return text;
}

} // namespace

TEST(ContactsConnectionString, ParsesIntoNineteenPairsWithQuotedEmptyValues)
{
    const auto pairs = Connection::parseConnectionString(kContactsConnectionString);
    ASSERT_EQ(pairs.size(), 19u);
    EXPECT_EQ(pairs[0], std::make_pair(std::string("Provider"), std::string("Microsoft.Jet.OLEDB.4.0")));
    EXPECT_EQ(pairs[2], std::make_pair(std::string("Data Source"), std::string("lib\\user.mdb")));
    EXPECT_EQ(pairs[4], std::make_pair(std::string("Extended Properties"), std::string("")));
    EXPECT_EQ(pairs[16].first, "Jet OLEDB:Don't Copy Locale on Compact");
    EXPECT_EQ(pairs[18], std::make_pair(std::string("Jet OLEDB:SFP"), std::string("False")));
}

TEST(CreateContactsDatabase, RefusesToOverwriteAndStoresNoClearPassword)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "admin", "s3cret-word");
    EXPECT_THROW(createContactsDatabase("lib/user.mdb", "x", "y"), Error);
    QFile f(QStringLiteral("lib/user.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("s3cret-word"));
    EXPECT_TRUE(bytes.contains("$argon2id$"));

    // The data layer reads the declared columns back, in order, with the sizes that the
    // windows' edits take as their maximum lengths.
    ContactsBook book;
    Query& q = book.contacts;
    ASSERT_EQ(q.fieldCount(), int(contacts_table::kColumns.size()));
    for (int i = 0; i < q.fieldCount(); ++i) {
        const TableColumn& column = contacts_table::kColumns[size_t(i)];
        SCOPED_TRACE(column.name);
        EXPECT_EQ(q.fieldByIndex(i).fieldName(), column.name);
        EXPECT_EQ(q.fieldByIndex(i).size(), column.size);
        EXPECT_EQ(q.fieldByIndex(i).kind(), fieldKindOf(column.kind));
    }
}

// Each table holds exactly its declared columns, each of its declared type; a text column takes
// its size in characters and refuses one more, the other kinds take any length. The columns the
// find window searches by range each have an index.
TEST(CreateContactsDatabase, TablesHoldExactlyTheDeclaredColumns)
{
    WorkDir dir;
    createContactsDatabase("lib/user.mdb", "admin", "secret");
    SqliteFile file("lib/user.mdb", SQLITE_OPEN_READWRITE);
    for (const DeclaredTable& table : kTables) {
        SCOPED_TRACE(table.name);
        const std::string quoted = std::string("\"") + table.name + "\"";
        SqlRows expected;
        for (const TableColumn& column : table.columns)
            expected.push_back({column.name, declaredTypeOf(column)});
        EXPECT_EQ(file.selectRows("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table.name}), expected);

        for (const TableColumn& column : table.columns) {
            SCOPED_TRACE(column.name);
            const std::string insert = "INSERT INTO " + quoted + " (\"" + column.name + "\") VALUES (?)";
            file.exec("SAVEPOINT probe");
            if (column.kind == ColumnKind::Text) {
                EXPECT_NO_THROW(file.run(insert, {characters(column.size)}));
                try {
                    file.run(insert, {characters(column.size + 1)});
                    ADD_FAILURE() << "a value one character too long was stored";
                } catch (const std::runtime_error& error) {
                    const std::string limit =
                        std::string(column.name) + " takes at most " + std::to_string(column.size) + " characters";
                    EXPECT_NE(std::string(error.what()).find("CHECK constraint failed: " + limit), std::string::npos)
                        << error.what();
                }
            } else {
                EXPECT_NO_THROW(file.run(insert, {characters(100000)}));
            }
            file.exec("ROLLBACK TO probe; RELEASE probe");
        }
    }

    std::set<std::string> indexed;
    for (const auto& row : file.selectRows("SELECT info.name FROM pragma_index_list(?1) AS list, "
                                           "pragma_index_info(list.name) AS info",
                                           {contacts_table::kTable}))
        indexed.insert(row.at(0));
    std::set<std::string> searched;
    for (const TableColumn& column : contacts_table::kRangeSearchColumns)
        searched.insert(column.name);
    EXPECT_EQ(indexed, searched);
}

// A file that lacks any one of the declared columns is no contacts book: the backup and the
// restore refuse it, saying which.
TEST(RequireContactsBook, RefusesABookLackingAnyDeclaredColumn)
{
    WorkDir dir;
    createContactsDatabase("made.mdb", "admin", "secret");
    {
        SqliteFile book("made.mdb", SQLITE_OPEN_READWRITE);
        EXPECT_NO_THROW(requireContactsBook(book.handle()));
    }
    for (const DeclaredTable& table : kTables)
        for (const TableColumn& column : table.columns) {
            SCOPED_TRACE(column.name);
            QFile::remove(QStringLiteral("book.mdb"));
            ASSERT_TRUE(QFile::copy(QStringLiteral("made.mdb"), QStringLiteral("book.mdb")));
            SqliteFile book("book.mdb", SQLITE_OPEN_READWRITE);
            // Renamed rather than dropped: an indexed column cannot be dropped.
            book.exec(std::string("ALTER TABLE \"") + table.name + "\" RENAME COLUMN \"" + column.name + "\" TO \"" +
                      column.name + "_gone\"");
            EXPECT_EQ(errorOf([&] { requireContactsBook(book.handle()); }),
                      std::string("it is not a contacts book (the table ") + table.name + " has no column " +
                          column.name + ")");
        }
}

TEST(CreateContactsDatabase, FileAndTheFolderItMakesAreTheUsersAlone)
{
    WorkDir dir;
    const mode_t savedMask = umask(022);
    createContactsDatabase("lib/user.mdb", "admin", "secret");
    umask(savedMask);
    EXPECT_EQ(permissionsOf(QStringLiteral("lib")), 0700);
    EXPECT_EQ(permissionsOf(QStringLiteral("lib/user.mdb")), 0600);
}
