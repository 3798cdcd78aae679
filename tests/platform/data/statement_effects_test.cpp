// What typed statements and other programs may do to the rows the datasets hold and write: every
// confirmed add and change reaches the contacts table, and every read shows the row it read.
#include "data_fixture.h"

namespace {

const char* const kContactsColumns =
    "(姓名 VARCHAR(20), 性别 VARCHAR(4), 出生日期 DATETIME, 血型 VARCHAR(4), ICQ VARCHAR(20), OICQ VARCHAR(20), "
    "家庭地址 VARCHAR(100), 家庭邮编 VARCHAR(10), 家庭电话 VARCHAR(30), 工作地址 VARCHAR(100), 工作邮编 VARCHAR(10), "
    "工作电话 VARCHAR(30), 手机 VARCHAR(30), \"E-MAIL\" VARCHAR(60), 主页 VARCHAR(100), 照片 BLOB, 备注 TEXT)";

struct StatementCase {
    const char* statement;
    const char* refusal;    // part of the error the statement gets; "" when it is carried out
    const char* addRefusal; // part of the error the add then gets; "" when it is stored
};

class TypedStatementThenWrites : public ContactsFixture, public ::testing::WithParamInterface<StatementCase> {};

} // namespace

// Whatever a typed statement did, an add and a change made afterwards through the contacts
// dataset are in the file, as a second connection reads it, or the post says why not.
TEST_P(TypedStatementThenWrites, AddAndChangeReachTheFileOrFailClearly)
{
    const StatementCase& c = GetParam();
    addContacts({"甲"});
    openSystem();
    Query sqlSearch("find4", &connection);
    sqlSearch.sql().add(c.statement);
    const std::string error = errorOf([&] { sqlSearch.open(); });
    if (*c.refusal)
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    else
        EXPECT_NE(error.find("CommandText does not return a result set"), std::string::npos) << error;

    contacts.insert();
    contacts.fieldByName("姓名").setAsString("新");
    const std::string addError = errorOf([&] { contacts.post(); });
    if (*c.addRefusal) {
        EXPECT_NE(addError.find(c.addRefusal), std::string::npos) << addError;
        EXPECT_EQ(contacts.state(), DataSetState::Insert);
        // Nothing of the refused add is in the file, so confirming again stores no second row.
        EXPECT_EQ(count(), 1);
        EXPECT_NE(errorOf([&] { contacts.post(); }).find(c.addRefusal), std::string::npos);
        contacts.cancel();
        EXPECT_EQ(count(), 1);
    } else {
        EXPECT_EQ(addError, "");
        EXPECT_EQ(count("姓名='新'"), 1);
    }
    contacts.last();
    ASSERT_EQ(name(), "甲");
    contacts.edit();
    contacts.fieldByName("手机").setAsString("139");
    contacts.post();
    EXPECT_EQ(count("姓名='甲' AND 手机='139'"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TypedStatementThenWrites,
    ::testing::Values(
        StatementCase{"create temp table 数据库 as select * from main.数据库", "Temporary tables", ""},
        StatementCase{"CREATE TEMPORARY VIEW 数据库 AS SELECT * FROM main.数据库", "Temporary tables", ""},
        StatementCase{"create table temp.数据库 (姓名, 手机)", "Temporary tables", ""},
        StatementCase{"create temp trigger 吞 after insert on 数据库 begin delete from 数据库 where rowid = new.rowid; "
                      "end",
                      "Temporary tables", ""},
        StatementCase{"create trigger 吞 after insert on 数据库 begin delete from 数据库 where rowid = new.rowid; end",
                      "", "The new row was not stored: the database dropped it"},
        StatementCase{"create trigger 改 after insert on 数据库 begin update 数据库 set 姓名 = '别人' where rowid = "
                      "new.rowid; end",
                      "", "The new row was not stored as written: the database changed it"},
        StatementCase{"vacuum", "VACUUM is not allowed", ""}));

// No temporary object of any kind: a table of another name, a virtual table.
TEST_F(ContactsFixture, TemporaryObjectsOfAnyKindAreRefused)
{
    for (const char* statement : {"create temp table 别表 (x)", "create virtual table temp.虚 using fts5(x)"}) {
        SCOPED_TRACE(statement);
        Query sqlSearch("find4", &connection);
        sqlSearch.sql().add(statement);
        const std::string error = errorOf([&] { sqlSearch.open(); });
        EXPECT_NE(error.find("Temporary tables"), std::string::npos) << error;
    }
    SqlRows temporary;
    SqlStatement(connection.handle(), "SELECT count(*) FROM temp.sqlite_master").run({}, [&](sqlite3_stmt* st) {
        temporary.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0))});
    });
    EXPECT_EQ(temporary, (SqlRows{{"0"}}));
}

// Should a temporary table ever stand in for the contacts table, the program's own writes still
// go to the stored one.
TEST_F(ContactsFixture, OwnWritesNameTheMainTable)
{
    addContacts({"甲"});
    openSystem();
    ASSERT_EQ(sqlite3_exec(connection.handle(), "CREATE TEMP TABLE 数据库 AS SELECT * FROM main.数据库", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    contacts.edit();
    contacts.fieldByName("手机").setAsString("139");
    contacts.post();
    contacts.insert();
    contacts.fieldByName("姓名").setAsString("新");
    contacts.post();
    EXPECT_EQ(count("姓名='甲' AND 手机='139'"), 1);
    EXPECT_EQ(count("姓名='新'"), 1);
}

// A change through the dataset that a trigger skips is told as skipped, as is a delete.
TEST_F(ContactsFixture, ChangeOrDeleteThatTheDatabaseSkipsIsToldAsSuch)
{
    addContacts({"甲"});
    openSystem();
    exec("CREATE TRIGGER 不改 BEFORE UPDATE ON 数据库 BEGIN SELECT RAISE(IGNORE); END;"
         "CREATE TRIGGER 不删 BEFORE DELETE ON 数据库 BEGIN SELECT RAISE(IGNORE); END");
    contacts.edit();
    contacts.fieldByName("手机").setAsString("139");
    EXPECT_EQ(errorOf([&] { contacts.post(); }), "The changed row was not stored: the database dropped the change");
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    contacts.cancel();
    EXPECT_EQ(errorOf([&] { contacts.remove(); }), "The row was not deleted: the database kept it");
    EXPECT_EQ(count(), 1);
    exec("DROP TRIGGER 不删; CREATE TRIGGER 留 AFTER DELETE ON 数据库 BEGIN INSERT INTO 数据库 (rowid, 姓名) VALUES "
         "(old.rowid, old.姓名); END");
    EXPECT_EQ(errorOf([&] { contacts.remove(); }), "The row was not deleted: the database kept it");
    EXPECT_EQ(contacts.recordCount(), 1);

    // A change that a trigger undoes afterwards is not stored either.
    exec("DROP TRIGGER 不改; CREATE TRIGGER 撤 AFTER UPDATE ON 数据库 BEGIN UPDATE 数据库 SET 手机 = '110' WHERE "
         "rowid = new.rowid; END");
    contacts.edit();
    contacts.fieldByName("手机").setAsString("139");
    EXPECT_EQ(errorOf([&] { contacts.post(); }), "The changed row was not stored as written: the database changed it");
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    EXPECT_EQ(count("手机 IS NULL"), 1) << "the refused change is undone whole, with what the trigger did";
    EXPECT_EQ(count(), 1);
}

// A remark or photo, read lazily and confirmed by its type and digest, that a trigger changes
// after the write to other bytes of the same length, or to the same bytes of another type, is
// told as changed and not stored.
TEST_F(ContactsFixture, ALazilyReadValueThatATriggerChangesIsToldAsChanged)
{
    const char* const triggers[] = {
        "UPDATE 数据库 SET 备注 = upper(new.备注) WHERE rowid = new.rowid",
        "UPDATE 数据库 SET 备注 = CAST(new.备注 AS BLOB) WHERE rowid = new.rowid",
        "UPDATE 数据库 SET 照片 = zeroblob(length(new.照片)) WHERE rowid = new.rowid",
    };
    exec("INSERT INTO 数据库 (姓名, 照片, 备注) VALUES ('甲', x'424d01', 'old')");
    openSystem();
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        exec(std::string("CREATE TRIGGER 改 AFTER UPDATE OF 备注, 照片 ON 数据库 BEGIN ") + trigger + "; END");
        contacts.edit();
        contacts.fieldByName("备注").setAsString("new");
        contacts.fieldByName("照片").setAsBytes("BM\2");
        EXPECT_EQ(errorOf([&] { contacts.post(); }),
                  "The changed row was not stored as written: the database changed it");
        contacts.cancel();
        EXPECT_EQ(count("备注 = 'old' AND 照片 = x'424d01'"), 1);
        exec("DROP TRIGGER 改");
    }
    contacts.edit();
    contacts.fieldByName("备注").setAsString("new");
    contacts.post();
    EXPECT_EQ(count("备注 = 'new'"), 1);
}

// Values stored through the dataset in other forms than text (a date, a photo) are confirmed as
// the engine compares them, so a date stored as a whole number of days still counts as written.
TEST_F(ContactsFixture, PostConfirmsDatesAndPhotosAsWritten)
{
    openSystem();
    contacts.insert();
    contacts.fieldByName("出生日期").setAsDateTime(38000);
    contacts.fieldByName("照片").setAsBytes(std::string("BM\0\1", 4));
    contacts.fieldByName("姓名").setAsString("甲");
    contacts.post();
    contacts.edit();
    contacts.fieldByName("出生日期").setAsDateTime(38000.5);
    contacts.post();
    EXPECT_EQ(count("出生日期 = 38000.5 AND 照片 = x'424d0001'"), 1);
}

// A table dropped and made again answers with its new rows, not with a snapshot of the old ones.
TEST_F(ContactsFixture, TableMadeAgainAnswersWithItsNewRows)
{
    addContacts({"甲", "乙"});
    openSystem();
    Query sqlSearch("find4", &connection);
    for (const std::string& statement :
         {std::string("drop table 数据库"), "create table 数据库 " + std::string(kContactsColumns)}) {
        sqlSearch.close();
        sqlSearch.sql().clear();
        sqlSearch.sql().add(statement);
        errorOf([&] { sqlSearch.open(); });
    }
    sqlSearch.close();
    sqlSearch.sql().clear();
    sqlSearch.sql().add("select  *  from 数据库 ");
    sqlSearch.open();
    EXPECT_EQ(sqlSearch.recordCount(), 0);
}

// A column that another program renamed or dropped is an error when read again, never its name as
// every row's value.
TEST_F(ContactsFixture, ColumnRenamedOrDroppedElsewhereIsAnError)
{
    for (const char* change :
         {"ALTER TABLE 数据库 RENAME COLUMN 姓名 TO 名字", "ALTER TABLE 数据库 DROP COLUMN 姓名"}) {
        SCOPED_TRACE(change);
        exec("DROP TABLE IF EXISTS 数据库; CREATE TABLE 数据库 " + std::string(kContactsColumns));
        exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('甲', x'424d')");
        contacts.close();
        openSystem();
        exec(change);
        EXPECT_NE(errorOf([&] { contacts.refresh(); }).find("no such column: 姓名"), std::string::npos);
        EXPECT_EQ(name(), "甲");
    }
}

// A photo and a long text read when asked for belong to the row the dataset read: a change that
// this connection made to another column of that row keeps them; a row deleted and its key reused
// shows none of the stranger's.
TEST_F(ContactsFixture, LazyValuesSurviveOwnChangesButNotAReusedKey)
{
    exec("INSERT INTO 数据库 (姓名, 照片, 备注) VALUES ('乙', x'424d02', '乙的'), ('甲', x'424d01', '甲的备注')");
    openSystem();
    Query report("ADOQuery1", &connection);
    report.sql().add("select * from 数据库");
    report.open();
    report.last();
    contacts.last();
    contacts.edit();
    contacts.fieldByName("手机").setAsString("139");
    contacts.post();
    Query sqlSearch("find4", &connection);
    sqlSearch.sql().add("update 数据库 set 血型 = 'AB'");
    errorOf([&] { sqlSearch.open(); });
    EXPECT_EQ(report.fieldByName("照片").asBytes(), std::string("BM\1"));
    EXPECT_EQ(report.fieldByName("备注").asString(), "甲的备注");
    EXPECT_EQ(report.displayText(1, report.fieldByName("备注").index()), "甲的备注");
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), std::string("BM\1"));

    // 甲 goes and a stranger takes its key, through this connection too.
    contacts.refresh();
    contacts.remove();
    contacts.insert();
    contacts.fieldByName("姓名").setAsString("丙");
    contacts.fieldByName("照片").setAsBytes("BM\3");
    contacts.fieldByName("备注").setAsString("丙的");
    contacts.post();
    ASSERT_EQ(selectRows("lib/user.mdb", "SELECT rowid FROM 数据库 WHERE 姓名='丙'").at(0).at(0), "2");
    EXPECT_EQ(report.fieldByName("照片").asBytes(), "");
    EXPECT_EQ(report.fieldByName("备注").asString(), "");
}

// Another program's change to the row keeps the strict rule: its photo shows only while every
// other value is as read.
TEST_F(ContactsFixture, LazyValuesAfterAnotherProgramsChangeKeepTheStrictRule)
{
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('甲', x'424d01')");
    openSystem();
    exec("UPDATE 数据库 SET 姓名 = '丙', 照片 = x'424d03'");
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), "");
}

// A result past the memory a result may hold stops with a clear error and shows nothing of it.
TEST_F(ContactsFixture, AResultWithoutEndStopsAtItsBound)
{
    Query sqlSearch("find4", &connection);
    sqlSearch.sql().add(
        "with recursive c(x) as (select 1 union all select x+1 from c) select x, zeroblob(100000) from c");
    EXPECT_NE(errorOf([&] { sqlSearch.open(); }).find("The result is larger than 512 MB"), std::string::npos);
    EXPECT_FALSE(sqlSearch.active());
    EXPECT_EQ(sqlSearch.recordCount(), 0);
}
