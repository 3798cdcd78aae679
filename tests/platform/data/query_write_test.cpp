#include "data_fixture.h"

#include "platform/data/data_source.h"
#include "platform/data/date_time.h"
#include "platform/data/db_navigator.h"
#include "platform/data/value_digest.h"
#include "platform/error.h"

TEST_F(ContactsFixture, MovingPostsAChangedRowAndDropsAnUnchangedInsert)
{
    addContacts({"甲", "乙"});
    openSystem();
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("甲改");
    contacts.next();
    EXPECT_EQ(contacts.state(), DataSetState::Browse);
    EXPECT_EQ(count("姓名='甲改'"), 1);

    contacts.insert();
    contacts.first();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(contacts.recordCount(), 2);

    // Insert while a changed row is open posts that row first.
    contacts.edit();
    contacts.fieldByName("性别").setAsString("男");
    contacts.insert();
    EXPECT_EQ(count("性别='男'"), 1);
    EXPECT_EQ(contacts.state(), DataSetState::Insert);
    contacts.fieldByName("姓名").setAsString("丙");
    contacts.post();
    EXPECT_EQ(count("姓名='丙'"), 1);
    EXPECT_EQ(contacts.recordCount(), 3);
}

TEST_F(ContactsFixture, CancelRestoresAndInsertCancelReturnsToThePreviousRow)
{
    addContacts({"甲", "乙", "丙"});
    openSystem();
    contacts.next();
    contacts.insert();
    EXPECT_EQ(name(), "");
    contacts.cancel();
    EXPECT_EQ(name(), "乙");
    EXPECT_FALSE(contacts.bof());
    EXPECT_FALSE(contacts.eof());
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("x");
    contacts.cancel();
    EXPECT_EQ(name(), "乙");
    EXPECT_EQ(count("姓名='x'"), 0);
}

TEST_F(ContactsFixture, DeleteInInsertStateCancelsAndDeletesNothing)
{
    addContacts({"甲", "乙"});
    openSystem();
    contacts.insert();
    contacts.remove();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(contacts.recordCount(), 2);
    EXPECT_EQ(contacts.state(), DataSetState::Browse);
}

TEST_F(ContactsFixture, DeleteShowsTheNextRowOrThePreviousAfterTheLast)
{
    addContacts({"甲", "乙", "丙"});
    openSystem();
    contacts.next();
    contacts.remove();
    EXPECT_EQ(name(), "丙");
    contacts.remove();
    EXPECT_EQ(name(), "甲");
    contacts.remove();
    EXPECT_TRUE(contacts.isEmpty());
    EXPECT_TRUE(contacts.bof() && contacts.eof());
    EXPECT_EQ(errorOf([&] { contacts.remove(); }), "system: Cannot perform this operation on an empty dataset");
}

TEST_F(ContactsFixture, WritesChangeOnlyTheRowStoodOnEvenAmongIdenticalRows)
{
    addContacts({"同", "同", "同"});
    openSystem();
    contacts.next();
    contacts.edit();
    contacts.fieldByName("性别").setAsString("女");
    contacts.post();
    EXPECT_EQ(count("性别='女'"), 1);
    contacts.last();
    contacts.remove();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("性别='女'"), 1);
}

TEST_F(ContactsFixture, RowChangedOrDeletedElsewhereIsNotOverwritten)
{
    addContacts({"甲", "乙"});
    openSystem();
    exec("UPDATE 数据库 SET 性别='女' WHERE 姓名='甲'");
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("改");
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("Row cannot be located"), std::string::npos);
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    EXPECT_EQ(count("姓名='改'"), 0);
    contacts.cancel();

    contacts.next();
    exec("DELETE FROM 数据库 WHERE 姓名='乙'");
    EXPECT_NE(errorOf([&] { contacts.remove(); }).find("Row cannot be located"), std::string::npos);

    contacts.refresh();
    EXPECT_EQ(contacts.recordCount(), 1);
    EXPECT_EQ(contacts.fieldByName("性别").asString(), "女");
}

TEST_F(ContactsFixture, InsertThatTheDatabaseDropsIsAnErrorAndShowsNoOtherRow)
{
    // A trigger (typed in the find window, or another program's) can make the engine skip the
    // insert; the new row must stay pending, not turn into the last row stored before it.
    addContacts({"甲", "乙"});
    exec("CREATE TRIGGER drop_new BEFORE INSERT ON 数据库 BEGIN SELECT RAISE(IGNORE); END");
    openSystem();
    contacts.insert();
    contacts.fieldByName("姓名").setAsString("丙");
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("not stored"), std::string::npos);
    EXPECT_EQ(contacts.state(), DataSetState::Insert);
    EXPECT_EQ(name(), "丙");
    EXPECT_EQ(count(), 2);

    exec("DROP TRIGGER drop_new");
    contacts.post();
    EXPECT_EQ(count("姓名='丙'"), 1);
    EXPECT_EQ(contacts.recordCount(), 3);
}

TEST_F(ContactsFixture, ValueTooLongIsRefusedAndTheRowStaysPending)
{
    openSystem();
    contacts.insert();
    contacts.fieldByName("姓名").setAsString(std::string(21 * 3, '\0').replace(0, 63, std::string(21, 'a')));
    const std::string message = errorOf([&] { contacts.post(); });
    EXPECT_NE(message.find("CHECK constraint failed"), std::string::npos) << message;
    EXPECT_EQ(contacts.state(), DataSetState::Insert);
    EXPECT_NE(errorOf([&] { contacts.next(); }), "");
    EXPECT_EQ(contacts.state(), DataSetState::Insert);
    contacts.fieldByName("姓名").setAsString("二十个字以内");
    contacts.post();
    EXPECT_EQ(count(), 1);
}

TEST_F(ContactsFixture, FieldErrorsCarryTheDatasetName)
{
    addContacts({"甲"});
    openSystem();
    EXPECT_EQ(errorOf([&] { contacts.fieldByName("出生日期").setAsDateTime(1.0); }),
              "system: Dataset not in edit or insert mode");
    EXPECT_EQ(errorOf([&] { contacts.fieldByName("nope"); }), "system: Field 'nope' not found");
}

TEST_F(ContactsFixture, DatesArePostedAsDayNumbers)
{
    openSystem();
    contacts.insert();
    const double picked = encodeDateTime(2004, 2, 21, 11, 9, 10);
    contacts.fieldByName("出生日期").setAsDateTime(picked);
    contacts.post();
    EXPECT_DOUBLE_EQ(contacts.fieldByName("出生日期").asDateTime(), picked);
    EXPECT_EQ(contacts.fieldByName("出生日期").asString(), "2004-2-21 11:09:10");
    EXPECT_EQ(count("abs(出生日期 - 38038.4647) < 0.001"), 1);
}

TEST_F(ContactsFixture, PhotosAreReadWhenAskedFor)
{
    const std::string photo = std::string("BM\0\x01\x02", 5) + std::string(100000, '\x7f');
    openSystem();
    contacts.insert();
    contacts.fieldByName("姓名").setAsString("图");
    contacts.fieldByName("照片").setAsBytes(photo);
    contacts.post();
    contacts.close();
    openSystem();
    EXPECT_EQ(contacts.displayText(0, contacts.fieldByName("照片").index()), "(BLOB)");
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photo);
    // An edit that leaves the photo alone keeps it, and the row is still found.
    contacts.edit();
    contacts.fieldByName("性别").setAsString("男");
    contacts.post();
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photo);
    contacts.edit();
    contacts.fieldByName("照片").clear();
    contacts.post();
    EXPECT_TRUE(contacts.fieldByName("照片").isNull());
}

TEST_F(ContactsFixture, ResultsThatAreNotOneTablesRowsAreReadOnly)
{
    addContacts({"甲"});
    Query sqlSearch("find4", &connection);
    sqlSearch.sql().add("select 姓名, length(姓名) as n from 数据库");
    sqlSearch.open();
    EXPECT_EQ(sqlSearch.fieldByIndex(1).fieldName(), "n");
    EXPECT_EQ(errorOf([&] { sqlSearch.edit(); }), "find4: Cannot modify a read-only dataset");
    EXPECT_EQ(errorOf([&] { sqlSearch.remove(); }), "find4: Cannot modify a read-only dataset");
}

TEST_F(ContactsFixture, StatementWithoutResultIsCarriedOutThenReported)
{
    addContacts({"甲", "乙"});
    Query sqlSearch("find4", &connection);
    sqlSearch.sql().add("delete from 数据库 where 姓名='甲'");
    EXPECT_EQ(errorOf([&] { sqlSearch.open(); }), "find4: CommandText does not return a result set");
    EXPECT_FALSE(sqlSearch.active());
    EXPECT_EQ(count(), 1);

    sqlSearch.sql().clear();
    sqlSearch.sql().add("selec nonsense");
    EXPECT_NE(errorOf([&] { sqlSearch.open(); }).find("syntax error"), std::string::npos);
    EXPECT_FALSE(sqlSearch.active());

    sqlSearch.sql().clear();
    sqlSearch.sql().add("select * from [数据库] where [E-MAIL] is null");
    sqlSearch.open();
    EXPECT_EQ(sqlSearch.recordCount(), 1);
}

namespace {

// A control that holds typed text and writes it when the row is about to be posted.
struct TypedEdit : DataLink {
    DataSource& source;
    std::string field, typed;
    bool dirty = false;
    TypedEdit(DataSource& s, std::string f) : source(s), field(std::move(f)) { source.addLink(this); }
    ~TypedEdit() override { source.removeLink(this); }
    void type(const std::string& text)
    {
        if (source.edit()) {
            typed = text;
            dirty = true;
        }
    }
    void updateRecord() override
    {
        if (dirty)
            source.dataSet()->fieldByName(field).setAsString(typed);
        dirty = false;
    }
};

} // namespace

TEST_F(ContactsFixture, ControlsWriteTheirValuesBeforeAMovePostsTheRow)
{
    addContacts({"甲", "乙"});
    openSystem();
    DataSource D_system(&contacts);
    D_system.autoEdit = false;
    TypedEdit edit(D_system, "姓名");
    edit.type("refused");
    EXPECT_FALSE(edit.dirty); // browse state: no typing with AutoEdit off

    DBNavigator DBNavigator1(&D_system);
    DBNavigator1.edit();
    edit.type("甲二");
    DBNavigator1.next();
    EXPECT_EQ(count("姓名='甲二'"), 1);
    EXPECT_EQ(name(), "乙");
}

TEST_F(ContactsFixture, NavigatorConfirmsDeletesAndIgnoresClosedOrMissingDatasets)
{
    addContacts({"甲", "乙"});
    openSystem();
    DataSource D_system(&contacts);
    std::vector<std::string> asked;
    bool answer = false;
    DBNavigator::setConfirmation([&](const std::string& q) {
        asked.push_back(q);
        return answer;
    });
    DBNavigator nav(&D_system);
    nav.remove();
    EXPECT_EQ(asked, std::vector<std::string>{"Delete record?"});
    EXPECT_EQ(count(), 2);
    answer = true;
    nav.remove();
    EXPECT_EQ(count(), 1);

    nav.setConfirmDelete(false);
    nav.remove();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(asked.size(), 2u);

    addContacts({"丙"});
    contacts.close();
    using Action = void (DBNavigator::*)();
    for (Action action :
         {&DBNavigator::first, &DBNavigator::prior, &DBNavigator::next, &DBNavigator::last, &DBNavigator::insert,
          &DBNavigator::remove, &DBNavigator::edit, &DBNavigator::post, &DBNavigator::cancel, &DBNavigator::refresh})
        (nav.*action)();
    DBNavigator none;
    for (Action action :
         {&DBNavigator::first, &DBNavigator::insert, &DBNavigator::remove, &DBNavigator::post, &DBNavigator::refresh})
        (none.*action)();
    EXPECT_EQ(count(), 1);
    DBNavigator::setConfirmation(nullptr);
}

namespace {

std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex = "x'";
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex + "'";
}

std::string photoOf(char fill)
{
    return "BM" + std::string(5000, fill);
}

} // namespace

// A photo read after the snapshot belongs to the row the snapshot holds, or there is none: a
// deleted contact whose row key went to another contact never shows the stranger's photo.
TEST_F(ContactsFixture, PhotoReadLaterIsTheSnapshotRowsOrNone)
{
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('甲', " + hexOf(photoOf('a')) + ")");
    Query report("report", &connection);
    report.sql().add("select * from 数据库");
    report.open();
    openSystem();

    // Another program deletes the one contact and adds another, which takes the same row key.
    exec("DELETE FROM 数据库; INSERT INTO 数据库 (姓名, 照片) VALUES ('乙', " + hexOf(photoOf('b')) + ")");
    ASSERT_EQ(count("rowid=1 AND 姓名='乙'"), 1);
    EXPECT_EQ(report.fieldByName("姓名").asString(), "甲");
    EXPECT_EQ(report.fieldByName("照片").asBytes(), "");
    EXPECT_EQ(contacts.fieldByName("照片").asString(), "");
    // In edit state the photo is read for the same row.
    contacts.edit();
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), "");
    contacts.cancel();

    // Once re-read, the dataset holds the new contact and its photo.
    contacts.refresh();
    EXPECT_EQ(name(), "乙");
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photoOf('b'));
}

// Two contacts books change the same contact's photo to pictures of the same size: the second
// confirmation finds the row changed, as it does for a changed name.
TEST_F(ContactsFixture, PhotoChangedElsewhereToOneOfTheSameLengthIsNotOverwritten)
{
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('甲', " + hexOf(photoOf('a')) + ")");
    openSystem();
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photoOf('a')); // shown in the editor

    ContactsBook other;
    Query& otherContacts = other.contacts;
    otherContacts.edit();
    otherContacts.fieldByName("照片").setAsBytes(photoOf('b'));
    otherContacts.post();

    contacts.edit();
    contacts.fieldByName("照片").setAsBytes(photoOf('c'));
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("Row cannot be located"), std::string::npos);
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    EXPECT_EQ(count("照片=" + hexOf(photoOf('b'))), 1);
    contacts.cancel();
    // Read again, the same contact shows the other book's photo, but the row as first read is
    // gone: neither a change of another value nor a delete goes through.
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photoOf('b'));
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("改");
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("Row cannot be located"), std::string::npos);
    contacts.cancel();
    EXPECT_NE(errorOf([&] { contacts.remove(); }).find("Row cannot be located"), std::string::npos);

    // After a refresh the user sees the other book's photo and may replace it.
    contacts.refresh();
    EXPECT_EQ(contacts.fieldByName("照片").asBytes(), photoOf('b'));
    contacts.edit();
    contacts.fieldByName("照片").setAsBytes(photoOf('c'));
    contacts.post();
    EXPECT_EQ(count("照片=" + hexOf(photoOf('c'))), 1);
}

// The remark lies after the photo: the open reads only its type, the value is read when asked
// for under the photo's rule (the snapshot row's or none), and the columns keep their order.
TEST_F(ContactsFixture, RemarkAfterAPhotoIsReadWhenAskedForUnderThePhotosRule)
{
    exec("INSERT INTO 数据库 (姓名, 照片, 备注) VALUES ('甲', " + hexOf(photoOf('a')) +
         ", '第一行' || char(13,10) || '二')");
    exec("INSERT INTO 数据库 (姓名, 备注) VALUES ('乙', '无照片')");
    openSystem();
    EXPECT_EQ(contacts.fieldByIndex(15).fieldName(), "照片");
    EXPECT_EQ(contacts.fieldByIndex(16).fieldName(), "备注");
    const int remark = contacts.fieldByName("备注").index();

    // Changed elsewhere after the open: the first read finds the stored text, which the open
    // never took.
    exec("UPDATE 数据库 SET 备注='后来' || char(13,10) || '改的' WHERE 姓名='甲'");
    EXPECT_FALSE(contacts.fieldByName("备注").isNull());
    EXPECT_EQ(contacts.displayText(0, remark), "后来…");
    EXPECT_EQ(contacts.fieldByName("备注").asString(), "后来\r\n改的");
    EXPECT_EQ(contacts.displayText(1, remark), "无照片");

    // Once read it counts for writes: a remark changed elsewhere to one of the same length
    // stops the edit of another value.
    exec("UPDATE 数据库 SET 备注='以后' || char(13,10) || '改的' WHERE 姓名='甲'");
    contacts.edit();
    contacts.fieldByName("性别").setAsString("男");
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("Row cannot be located"), std::string::npos);
    contacts.cancel();

    // The row key taken by another contact: none.
    contacts.last();
    exec("DELETE FROM 数据库 WHERE 姓名='乙'; INSERT INTO 数据库 (rowid, 姓名, 备注) VALUES (2, '丙', '别人的')");
    EXPECT_EQ(contacts.fieldByName("备注").asString(), "");
    contacts.refresh();
    EXPECT_EQ(contacts.fieldByName("备注").asString(), "别人的");
}

// A lazily read value is known by its digest once read, and after a post by the digest of what
// the engine stored, so a control need not read it again; that digest still guards later writes
// against a remark changed elsewhere to one of the same length.
TEST_F(ContactsFixture, ALazilyReadRemarkIsKnownByTheDigestOfWhatWasReadOrStored)
{
    const auto digestOf = [](const std::string& text) { return valueDigest(text.data(), text.size()); };
    exec("INSERT INTO 数据库 (姓名, 照片, 备注) VALUES ('甲', " + hexOf(photoOf('a')) + ", '旧的')");
    openSystem();
    Field& remark = contacts.fieldByName("备注");
    EXPECT_EQ(remark.knownDigest(), std::nullopt); // not read yet
    EXPECT_EQ(remark.asString(), "旧的");
    EXPECT_EQ(remark.knownDigest(), digestOf("旧的"));
    contacts.edit();
    EXPECT_EQ(remark.knownDigest(), digestOf("旧的"));
    const std::string written = "新的\r\n备注";
    remark.setAsString(written);
    EXPECT_EQ(remark.knownDigest(), std::nullopt); // a value set is no lazily read one
    contacts.post();
    EXPECT_EQ(remark.knownDigest(), digestOf(written));
    EXPECT_EQ(remark.asString(), written);

    exec("UPDATE 数据库 SET 备注='新的' || char(13,10) || '备忘' WHERE 姓名='甲'");
    contacts.edit();
    contacts.fieldByName("性别").setAsString("男");
    EXPECT_NE(errorOf([&] { contacts.post(); }).find("Row cannot be located"), std::string::npos);
    contacts.cancel();
    contacts.refresh();
    EXPECT_EQ(contacts.fieldByName("备注").knownDigest(), std::nullopt);
    EXPECT_EQ(contacts.fieldByName("备注").asString(), "新的\r\n备忘");
}

// Counts the rows the engine hands to any statement of a connection.
class RowsRead {
public:
    explicit RowsRead(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &RowsRead::onRow, this); }
    int count = 0;

private:
    static int onRow(unsigned, void* self, void*, void*)
    {
        ++static_cast<RowsRead*>(self)->count;
        return 0;
    }
};

// The start-up opens the contacts table on three datasets (and the report on a fourth): over
// unchanged data they share one snapshot, read once. A dataset that changes its rows keeps its
// changes to itself, and data changed meanwhile is read again.
TEST_F(ContactsFixture, DatasetsOnTheSameStatementShareOneSnapshotWhileTheDataIsUnchanged)
{
    addContacts({"甲", "乙", "丙"});
    RowsRead rows(connection.handle());
    openSystem();
    const int firstRead = rows.count;
    EXPECT_GE(firstRead, 3);
    Query rangeSearch("find3", &connection), sqlSearch("find4", &connection), other("find1", &connection);
    rangeSearch.sql().add("select * from 数据库");
    rangeSearch.open();
    EXPECT_EQ(rows.count, firstRead + 2); // the data and schema versions' rows, no contact
    EXPECT_EQ(rangeSearch.recordCount(), 3);

    // A new row not yet posted, then an edit posted: rangeSearch keeps the snapshot as read.
    contacts.insert();
    contacts.cancel();
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("甲甲");
    contacts.post();
    EXPECT_EQ(name(), "甲甲");
    EXPECT_EQ(rangeSearch.fieldByName("姓名").asString(), "甲");
    sqlSearch.sql().add("select * from 数据库");
    sqlSearch.open();
    EXPECT_EQ(sqlSearch.fieldByName("姓名").asString(), "甲甲");

    // Another program's change is read; so is a statement with other parameter values.
    exec("INSERT INTO 数据库 (姓名) VALUES ('丁')");
    sqlSearch.close();
    sqlSearch.open();
    EXPECT_EQ(sqlSearch.recordCount(), 4);
    other.sql().add("select * from 数据库 where 姓名 >= :n");
    other.paramByName("n").setValue("乙");
    other.open();
    const int withB = other.recordCount();
    Query other2("other", &connection);
    other2.sql().add("select * from 数据库 where 姓名 >= :n");
    other2.paramByName("n").setValue("丁");
    other2.open();
    EXPECT_NE(other2.recordCount(), withB);
}
