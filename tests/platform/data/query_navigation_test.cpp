/*
 * Tests how a Query moves through contact rows and what it returns, using ContactsFixture's
 * database, open connection and "system" query. PositionFlags runs table-driven move sequences and
 * checks the current name and the bof and eof flags after each step. The other tests cover a
 * search that matches nothing, named parameters bound as values, the login statement with
 * pass_matches, and how many page-cache bytes a whole-table read or a range search keeps.
 */
#include "data_fixture.h"

#include <cctype>

// Each step is a move and the expected row name and flags after it.
struct Step {
    char op; // F first, L last, N next, P prior, R refresh, O open
    const char* name;
    bool bof;
    bool eof;
};

struct FlagCase {
    const char* title;
    std::vector<std::string> rows;
    std::vector<Step> steps;
};

// Combines the fixture's database and connection with one FlagCase as the parameter.
class PositionFlags : public ContactsFixture, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PositionFlags, RowAndBofEofAfterEachMove)
{
    const FlagCase& c = GetParam();
    // Rows are inserted directly after SetUp, then the query is opened, so every case starts right
    // after open.
    addContacts(c.rows);
    openSystem();
    int i = 0;
    for (const Step& s : c.steps) {
        switch (s.op) {
        case 'F': contacts.first(); break;
        case 'L': contacts.last(); break;
        case 'N': contacts.next(); break;
        case 'P': contacts.prior(); break;
        case 'R': contacts.refresh(); break;
        // No move: the step checks the state that open left.
        case 'O': break;
        }
        // On an empty set name() must give an empty string, as the empty case expects.
        EXPECT_EQ(name(), s.name) << c.title << " step " << i;
        EXPECT_EQ(contacts.bof(), s.bof) << c.title << " step " << i;
        EXPECT_EQ(contacts.eof(), s.eof) << c.title << " step " << i;
        ++i;
    }
}

// The cases fix these rules: open and first set bof; next onto the last row keeps eof false until
// one more next; last sets eof at once; prior onto the first row keeps bof false until one more
// prior; refresh clears both flags; an empty set has both flags true after every move.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionFlags,
    ::testing::Values(
        FlagCase{"open sets BOF", {"甲", "乙", "丙"}, {{'O', "甲", true, false}, {'P', "甲", true, false}}},
        FlagCase{
            "next to the end then once more",
            {"甲", "乙", "丙"},
            {{'N', "乙", false, false}, {'N', "丙", false, false}, {'N', "丙", false, true}, {'N', "丙", false, true}}},
        FlagCase{"last sets EOF at once", {"甲", "乙", "丙"}, {{'L', "丙", false, true}, {'P', "乙", false, false}}},
        FlagCase{
            "prior back onto the first stays, then sets BOF",
            {"甲", "乙", "丙"},
            {{'N', "乙", false, false}, {'P', "甲", false, false}, {'P', "甲", true, false}, {'P', "甲", true, false}}},
        FlagCase{"refresh clears both flags",
                 {"甲", "乙"},
                 {{'F', "甲", true, false}, {'R', "甲", false, false}, {'P', "甲", true, false}}},
        FlagCase{"one row", {"甲"}, {{'F', "甲", true, false}, {'N', "甲", false, true}, {'N', "甲", false, true}}},
        FlagCase{"empty set: both flags everywhere",
                 {},
                 {{'O', "", true, true},
                  {'F', "", true, true},
                  {'L', "", true, true},
                  {'N', "", true, true},
                  {'P', "", true, true},
                  {'R', "", true, true}}}),
    [](const ::testing::TestParamInfo<FlagCase>& testInfo) {
        // The title in camel case: "open sets BOF" -> OpenSetsBOF.
        std::string name;
        // Each run of letters and digits becomes a word with its first letter upper-cased, and all
        // other characters are dropped, because gtest accepts only such characters in test names:
        // "next to the end then once more" gives NextToTheEndThenOnceMore.
        bool wordStarts = true;
        for (const char c : std::string(testInfo.param.title)) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                wordStarts = true;
                continue;
            }
            name += wordStarts ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStarts = false;
        }
        return name;
    });

// A range search with no match has both flags true right after open.
TEST_F(ContactsFixture, StatementThatMatchesNothingHasBothFlags)
{
    addContacts({"甲"});
    Query rangeSearch("find3", &connection);
    rangeSearch.sql().add("select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)");
    rangeSearch.paramByName("n1").setValue("1380");
    rangeSearch.paramByName("n2").setValue("1389");
    rangeSearch.open();
    EXPECT_TRUE(rangeSearch.bof());
    EXPECT_TRUE(rangeSearch.eof());
}

TEST_F(ContactsFixture, ParametersFollowTheTextAndValuesGoInAsText)
{
    exec("INSERT INTO 数据库 (姓名, OICQ) VALUES ('a', '1380'), ('b', '1389'), ('c', '138'), ('d', '13891'),"
         "('e', '1385'), ('f', '''; drop table 数据库;')");
    Query q("find3", &connection);
    q.sql().add("select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2) order by OICQ");
    // Both :n1 and :n2 are found from the statement text, so there are exactly two parameters, and
    // an unknown name throws.
    ASSERT_EQ(q.params().count(), 2);
    EXPECT_THROW(q.paramByName("b1"), Error);
    // Values are bound as text, so the comparison is between strings: '138' and '13891' fall
    // outside '1380' to '1389', while '1385' is inside.
    q.paramByName("n1").setValue("138" + std::string("0"));
    q.paramByName("n2").setValue("138" + std::string("9"));
    q.open();
    std::vector<std::string> found;
    for (; !q.eof(); q.next())
        found.push_back(q.fieldByName("OICQ").asString());
    EXPECT_EQ(found, (std::vector<std::string>{"1380", "1385", "1389"}));

    // A typed value never becomes statement text.
    q.close();
    q.sql().clear();
    q.sql().add("select * from 数据库 where OICQ=:v");
    EXPECT_FALSE(q.active());
    q.paramByName("v").setValue("'; drop table 数据库;");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    // Six rows remain, so the quoted drop statement was only compared as a value.
    EXPECT_EQ(count(), 6);
}

TEST_F(ContactsFixture, LoginStatementMatchesHashedAndOlderClearPasswords)
{
    // Two 'old' rows with the same clear password give a count of 2, and the empty password
    // belongs only to the user 'empty'.
    exec("INSERT INTO 系统库 (name, pass) VALUES ('old', 'plain ''pw'''), ('empty', ''), ('old', 'plain ''pw''')");
    Query mylibsys("mylibsys", &connection);
    auto login = [&](const std::string& user, const std::string& pass) {
        mylibsys.close();
        mylibsys.sql().clear();
        mylibsys.sql().add("select * from 系统库 where name=:uname and pass_matches(pass, :upass)");
        mylibsys.paramByName("uname").setValue(user);
        mylibsys.paramByName("upass").setValue(pass);
        mylibsys.open();
        return mylibsys.recordCount();
    };
    // The admin and secret account from SetUp matches exactly; a change of case or a trailing
    // space does not match.
    EXPECT_EQ(login("admin", "secret"), 1);
    EXPECT_EQ(login("admin", "Secret"), 0);
    EXPECT_EQ(login("admin", "secret "), 0);
    EXPECT_EQ(login("old", "plain 'pw'"), 2);
    EXPECT_EQ(login("empty", ""), 1);
    // An empty name matches no row, even with an empty password.
    EXPECT_EQ(login("", ""), 0);
}

// A read of the whole table passes each page once and keeps few of them, also when refreshed; a
// range search keeps what it read, and the connection's page cache and its refusal of pragmas
// set by a statement are as before.
TEST_F(ContactsFixture, WholeTableReadKeepsFewPagesAndRangeSearchesKeepTheirs)
{
    // A 3 KB photo fills most of a page: about 300 pages of rows.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO 数据库 (姓名, OICQ, 照片, 备注) SELECT 'c' || i, i, randomblob(3000), 'r' || i FROM n");
    // cacheBytes reads how much page cache the connection is using now; cacheSize reads the
    // cache_size setting, which no query here may change.
    sqlite3* db = connection.handle();
    const auto cacheBytes = [db] {
        int used = 0, highest = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used;
    };
    const auto cacheSize = [db] {
        int size = 0;
        SqlStatement(db, "PRAGMA cache_size").run({}, [&](sqlite3_stmt* st) { size = sqlite3_column_int(st, 0); });
        return size;
    };
    const int before = cacheSize();

    openSystem();
    EXPECT_EQ(contacts.recordCount(), 300);
    // Under 400 KB after reading all 300 rows shows that the whole-table read does not keep its
    // pages.
    EXPECT_LT(cacheBytes(), 400 * 1024); // the rows' pages are 1.2 MB
    contacts.refresh();
    EXPECT_EQ(contacts.recordCount(), 300);
    EXPECT_LT(cacheBytes(), 400 * 1024);
    EXPECT_EQ(cacheSize(), before);

    Query rangeSearch("find3", &connection);
    rangeSearch.sql().add("select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)");
    rangeSearch.paramByName("n1").setValue("1");
    rangeSearch.paramByName("n2").setValue("19");
    rangeSearch.open();
    // count reads through a separate connection and compares strings, as the bound text values do.
    const int found = count("OICQ >= '1' AND OICQ <= '19'");
    EXPECT_EQ(rangeSearch.recordCount(), found);
    // More than 4096 bytes per row found shows that the range search keeps the pages it read.
    EXPECT_GT(cacheBytes(), found * 4096);
    EXPECT_EQ(cacheSize(), before);

    Query typed("typed", &connection);
    typed.sql().add("pragma cache_size=10");
    EXPECT_THROW(typed.open(), Error);
    EXPECT_EQ(cacheSize(), before);
}
