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
    system.edit();
    system.fieldByName("姓名").setAsString("甲改");
    system.next();
    EXPECT_EQ(system.state(), DataSetState::Browse);
    EXPECT_EQ(count("姓名='甲改'"), 1);

    system.insert();
    system.first();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(system.recordCount(), 2);

    // Insert while a changed row is open posts that row first.
    system.edit();
    system.fieldByName("性别").setAsString("男");
    system.insert();
    EXPECT_EQ(count("性别='男'"), 1);
    EXPECT_EQ(system.state(), DataSetState::Insert);
    system.fieldByName("姓名").setAsString("丙");
    system.post();
    EXPECT_EQ(count("姓名='丙'"), 1);
    EXPECT_EQ(system.recordCount(), 3);
}

TEST_F(ContactsFixture, CancelRestoresAndInsertCancelReturnsToThePreviousRow)
{
    addContacts({"甲", "乙", "丙"});
    openSystem();
    system.next();
    system.insert();
    EXPECT_EQ(name(), "");
    system.cancel();
    EXPECT_EQ(name(), "乙");
    EXPECT_FALSE(system.bof());
    EXPECT_FALSE(system.eof());
    system.edit();
    system.fieldByName("姓名").setAsString("x");
    system.cancel();
    EXPECT_EQ(name(), "乙");
    EXPECT_EQ(count("姓名='x'"), 0);
}

TEST_F(ContactsFixture, DeleteInInsertStateCancelsAndDeletesNothing)
{
    addContacts({"甲", "乙"});
    openSystem();
    system.insert();
    system.remove();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(system.recordCount(), 2);
    EXPECT_EQ(system.state(), DataSetState::Browse);
}

TEST_F(ContactsFixture, DeleteShowsTheNextRowOrThePreviousAfterTheLast)
{
    addContacts({"甲", "乙", "丙"});
    openSystem();
    system.next();
    system.remove();
    EXPECT_EQ(name(), "丙");
    system.remove();
    EXPECT_EQ(name(), "甲");
    system.remove();
    EXPECT_TRUE(system.isEmpty());
    EXPECT_TRUE(system.bof() && system.eof());
    EXPECT_EQ(errorOf([&] { system.remove(); }), "system: Cannot perform this operation on an empty dataset");
}

TEST_F(ContactsFixture, WritesChangeOnlyTheRowStoodOnEvenAmongIdenticalRows)
{
    addContacts({"同", "同", "同"});
    openSystem();
    system.next();
    system.edit();
    system.fieldByName("性别").setAsString("女");
    system.post();
    EXPECT_EQ(count("性别='女'"), 1);
    system.last();
    system.remove();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("性别='女'"), 1);
}

TEST_F(ContactsFixture, RowChangedOrDeletedElsewhereIsNotOverwritten)
{
    addContacts({"甲", "乙"});
    openSystem();
    exec("UPDATE 数据库 SET 性别='女' WHERE 姓名='甲'");
    system.edit();
    system.fieldByName("姓名").setAsString("改");
    EXPECT_NE(errorOf([&] { system.post(); }).find("Row cannot be located"), std::string::npos);
    EXPECT_EQ(system.state(), DataSetState::Edit);
    EXPECT_EQ(count("姓名='改'"), 0);
    system.cancel();

    system.next();
    exec("DELETE FROM 数据库 WHERE 姓名='乙'");
    EXPECT_NE(errorOf([&] { system.remove(); }).find("Row cannot be located"), std::string::npos);

    system.refresh();
    EXPECT_EQ(system.recordCount(), 1);
    EXPECT_EQ(system.fieldByName("性别").asString(), "女");
}

TEST_F(ContactsFixture, InsertThatTheDatabaseDropsIsAnErrorAndShowsNoOtherRow)
{
    // A trigger (typed in the find window, or another program's) can make the engine skip the
    // insert; the new row must stay pending, not turn into the last row stored before it.
    addContacts({"甲", "乙"});
    exec("CREATE TRIGGER drop_new BEFORE INSERT ON 数据库 BEGIN SELECT RAISE(IGNORE); END");
    openSystem();
    system.insert();
    system.fieldByName("姓名").setAsString("丙");
    EXPECT_NE(errorOf([&] { system.post(); }).find("not stored"), std::string::npos);
    EXPECT_EQ(system.state(), DataSetState::Insert);
    EXPECT_EQ(name(), "丙");
    EXPECT_EQ(count(), 2);

    exec("DROP TRIGGER drop_new");
    system.post();
    EXPECT_EQ(count("姓名='丙'"), 1);
    EXPECT_EQ(system.recordCount(), 3);
}

TEST_F(ContactsFixture, ValueTooLongIsRefusedAndTheRowStaysPending)
{
    openSystem();
    system.insert();
    system.fieldByName("姓名").setAsString(std::string(21 * 3, '\0').replace(0, 63, std::string(21, 'a')));
    const std::string message = errorOf([&] { system.post(); });
    EXPECT_NE(message.find("CHECK constraint failed"), std::string::npos) << message;
    EXPECT_EQ(system.state(), DataSetState::Insert);
    EXPECT_NE(errorOf([&] { system.next(); }), "");
    EXPECT_EQ(system.state(), DataSetState::Insert);
    system.fieldByName("姓名").setAsString("二十个字以内");
    system.post();
    EXPECT_EQ(count(), 1);
}

TEST_F(ContactsFixture, FieldErrorsCarryTheDatasetName)
{
    addContacts({"甲"});
    openSystem();
    EXPECT_EQ(errorOf([&] { system.fieldByName("出生日期").setAsDateTime(1.0); }),
              "system: Dataset not in edit or insert mode");
    EXPECT_EQ(errorOf([&] { system.fieldByName("nope"); }), "system: Field 'nope' not found");
}

TEST_F(ContactsFixture, DatesArePostedAsDayNumbers)
{
    openSystem();
    system.insert();
    const double picked = encodeDateTime(2004, 2, 21, 11, 9, 10);
    system.fieldByName("出生日期").setAsDateTime(picked);
    system.post();
    EXPECT_DOUBLE_EQ(system.fieldByName("出生日期").asDateTime(), picked);
    EXPECT_EQ(system.fieldByName("出生日期").asString(), "2004-2-21 11:09:10");
    EXPECT_EQ(count("abs(出生日期 - 38038.4647) < 0.001"), 1);
}

TEST_F(ContactsFixture, PhotosAreReadWhenAskedFor)
{
    const std::string photo = std::string("BM\0\x01\x02", 5) + std::string(100000, '\x7f');
    openSystem();
    system.insert();
    system.fieldByName("姓名").setAsString("图");
    system.fieldByName("照片").setAsBytes(photo);
    system.post();
    system.close();
    openSystem();
    EXPECT_EQ(system.displayText(0, system.fieldByName("照片").index()), "(BLOB)");
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photo);
    // An edit that leaves the photo alone keeps it, and the row is still found.
    system.edit();
    system.fieldByName("性别").setAsString("男");
    system.post();
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photo);
    system.edit();
    system.fieldByName("照片").clear();
    system.post();
    EXPECT_TRUE(system.fieldByName("照片").isNull());
}

TEST_F(ContactsFixture, ResultsThatAreNotOneTablesRowsAreReadOnly)
{
    addContacts({"甲"});
    Query find4("find4", &connection);
    find4.sql().add("select 姓名, length(姓名) as n from 数据库");
    find4.open();
    EXPECT_EQ(find4.fieldByIndex(1).fieldName(), "n");
    EXPECT_EQ(errorOf([&] { find4.edit(); }), "find4: Cannot modify a read-only dataset");
    EXPECT_EQ(errorOf([&] { find4.remove(); }), "find4: Cannot modify a read-only dataset");
}

TEST_F(ContactsFixture, StatementWithoutResultIsCarriedOutThenReported)
{
    addContacts({"甲", "乙"});
    Query find4("find4", &connection);
    find4.sql().add("delete from 数据库 where 姓名='甲'");
    EXPECT_EQ(errorOf([&] { find4.open(); }), "find4: CommandText does not return a result set");
    EXPECT_FALSE(find4.active());
    EXPECT_EQ(count(), 1);

    find4.sql().clear();
    find4.sql().add("selec nonsense");
    EXPECT_NE(errorOf([&] { find4.open(); }).find("syntax error"), std::string::npos);
    EXPECT_FALSE(find4.active());

    find4.sql().clear();
    find4.sql().add("select * from [数据库] where [E-MAIL] is null");
    find4.open();
    EXPECT_EQ(find4.recordCount(), 1);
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
    DataSource D_system(&system);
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
    DataSource D_system(&system);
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
    system.close();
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
    EXPECT_EQ(system.fieldByName("照片").asString(), "");
    // In edit state the photo is read for the same row.
    system.edit();
    EXPECT_EQ(system.fieldByName("照片").asBytes(), "");
    system.cancel();

    // Once re-read, the dataset holds the new contact and its photo.
    system.refresh();
    EXPECT_EQ(name(), "乙");
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photoOf('b'));
}

// Two contacts books change the same contact's photo to pictures of the same size: the second
// confirmation finds the row changed, as it does for a changed name.
TEST_F(ContactsFixture, PhotoChangedElsewhereToOneOfTheSameLengthIsNotOverwritten)
{
    exec("INSERT INTO 数据库 (姓名, 照片) VALUES ('甲', " + hexOf(photoOf('a')) + ")");
    openSystem();
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photoOf('a')); // shown in the editor

    ContactsBook other;
    Query& otherSystem = other.system;
    otherSystem.edit();
    otherSystem.fieldByName("照片").setAsBytes(photoOf('b'));
    otherSystem.post();

    system.edit();
    system.fieldByName("照片").setAsBytes(photoOf('c'));
    EXPECT_NE(errorOf([&] { system.post(); }).find("Row cannot be located"), std::string::npos);
    EXPECT_EQ(system.state(), DataSetState::Edit);
    EXPECT_EQ(count("照片=" + hexOf(photoOf('b'))), 1);
    system.cancel();
    // Read again, the same contact shows the other book's photo, but the row as first read is
    // gone: neither a change of another value nor a delete goes through.
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photoOf('b'));
    system.edit();
    system.fieldByName("姓名").setAsString("改");
    EXPECT_NE(errorOf([&] { system.post(); }).find("Row cannot be located"), std::string::npos);
    system.cancel();
    EXPECT_NE(errorOf([&] { system.remove(); }).find("Row cannot be located"), std::string::npos);

    // After a refresh the user sees the other book's photo and may replace it.
    system.refresh();
    EXPECT_EQ(system.fieldByName("照片").asBytes(), photoOf('b'));
    system.edit();
    system.fieldByName("照片").setAsBytes(photoOf('c'));
    system.post();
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
    EXPECT_EQ(system.fieldByIndex(15).fieldName(), "照片");
    EXPECT_EQ(system.fieldByIndex(16).fieldName(), "备注");
    const int remark = system.fieldByName("备注").index();

    // Changed elsewhere after the open: the first read finds the stored text, which the open
    // never took.
    exec("UPDATE 数据库 SET 备注='后来' || char(13,10) || '改的' WHERE 姓名='甲'");
    EXPECT_FALSE(system.fieldByName("备注").isNull());
    EXPECT_EQ(system.displayText(0, remark), "后来…");
    EXPECT_EQ(system.fieldByName("备注").asString(), "后来\r\n改的");
    EXPECT_EQ(system.displayText(1, remark), "无照片");

    // Once read it counts for writes: a remark changed elsewhere to one of the same length
    // stops the edit of another value.
    exec("UPDATE 数据库 SET 备注='以后' || char(13,10) || '改的' WHERE 姓名='甲'");
    system.edit();
    system.fieldByName("性别").setAsString("男");
    EXPECT_NE(errorOf([&] { system.post(); }).find("Row cannot be located"), std::string::npos);
    system.cancel();

    // The row key taken by another contact: none.
    system.last();
    exec("DELETE FROM 数据库 WHERE 姓名='乙'; INSERT INTO 数据库 (rowid, 姓名, 备注) VALUES (2, '丙', '别人的')");
    EXPECT_EQ(system.fieldByName("备注").asString(), "");
    system.refresh();
    EXPECT_EQ(system.fieldByName("备注").asString(), "别人的");
}

// A lazily read value is known by its digest once read, and after a post by the digest of what
// the engine stored, so a control need not read it again; that digest still guards later writes
// against a remark changed elsewhere to one of the same length.
TEST_F(ContactsFixture, ALazilyReadRemarkIsKnownByTheDigestOfWhatWasReadOrStored)
{
    const auto digestOf = [](const std::string& text) { return valueDigest(text.data(), text.size()); };
    exec("INSERT INTO 数据库 (姓名, 照片, 备注) VALUES ('甲', " + hexOf(photoOf('a')) + ", '旧的')");
    openSystem();
    Field& remark = system.fieldByName("备注");
    EXPECT_EQ(remark.knownDigest(), std::nullopt); // not read yet
    EXPECT_EQ(remark.asString(), "旧的");
    EXPECT_EQ(remark.knownDigest(), digestOf("旧的"));
    system.edit();
    EXPECT_EQ(remark.knownDigest(), digestOf("旧的"));
    const std::string written = "新的\r\n备注";
    remark.setAsString(written);
    EXPECT_EQ(remark.knownDigest(), std::nullopt); // a value set is no lazily read one
    system.post();
    EXPECT_EQ(remark.knownDigest(), digestOf(written));
    EXPECT_EQ(remark.asString(), written);

    exec("UPDATE 数据库 SET 备注='新的' || char(13,10) || '备忘' WHERE 姓名='甲'");
    system.edit();
    system.fieldByName("性别").setAsString("男");
    EXPECT_NE(errorOf([&] { system.post(); }).find("Row cannot be located"), std::string::npos);
    system.cancel();
    system.refresh();
    EXPECT_EQ(system.fieldByName("备注").knownDigest(), std::nullopt);
    EXPECT_EQ(system.fieldByName("备注").asString(), "新的\r\n备忘");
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
    Query find3("find3", &connection), find4("find4", &connection), other("find1", &connection);
    find3.sql().add("select * from 数据库");
    find3.open();
    EXPECT_EQ(rows.count, firstRead + 2); // the data and schema versions' rows, no contact
    EXPECT_EQ(find3.recordCount(), 3);

    // A new row not yet posted, then an edit posted: find3 keeps the snapshot as read.
    system.insert();
    system.cancel();
    system.edit();
    system.fieldByName("姓名").setAsString("甲甲");
    system.post();
    EXPECT_EQ(name(), "甲甲");
    EXPECT_EQ(find3.fieldByName("姓名").asString(), "甲");
    find4.sql().add("select * from 数据库");
    find4.open();
    EXPECT_EQ(find4.fieldByName("姓名").asString(), "甲甲");

    // Another program's change is read; so is a statement with other parameter values.
    exec("INSERT INTO 数据库 (姓名) VALUES ('丁')");
    find4.close();
    find4.open();
    EXPECT_EQ(find4.recordCount(), 4);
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
