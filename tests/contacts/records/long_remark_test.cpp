#include "record_windows_fixture.h"

#include "platform/ui/db_memo.h"
#include "support/sqlite_exec.h"

#include <QTest>

using namespace tolvane;

namespace {

// The remark as the memo holds it goes back to the file exactly as it was read, plus what the
// user typed: line ends of every kind, characters the text layout treats specially, and lines far
// longer than the memo lays out at once.
TEST_F(RecordWindowsTest, ARemarkIsStoredByteForBytePlusTheUsersEdit)
{
    const std::string longLine = [] {
        std::string line;
        for (int i = 0; line.size() < 300000; ++i)
            line += i % 7 == 0 ? "长" : i % 11 == 0 ? "😀" : "word ";
        return line;
    }();
    const std::pair<const char*, std::string> cases[] = {
        {"one long line", longLine},
        {"Windows line ends", "first\r\nsecond\r\n"},
        {"old Mac line ends", "first\rsecond"},
        {"paragraph and line separators", "first\u2029second\u2028third"},
        {"no-break space", "a\u00a0b"},
        {"long lines between line ends", "start\r\n" + longLine + "\n" + longLine + "\r\nend"},
    };
    storeContacts({{"甲"}, {"乙"}});
    for (const auto& [name, remark] : cases) {
        SCOPED_TRACE(name);
        execSql("lib/user.mdb", "UPDATE 数据库 SET 备注 = ? WHERE 姓名 = '乙'", {remark});
        closeWindows();
        openWindows();
        contactEditor->bringToFront();
        control<SkinButton>(contactEditor, "nextButton")->click();
        ASSERT_EQ(currentName(), "乙");
        EXPECT_EQ(control<DBMemo>(contactEditor, "remarksMemo")->text().toStdString(), remark);

        contactEditor->editContact();
        QTest::keyClick(control<DBMemo>(contactEditor, "remarksMemo"), Qt::Key_End, Qt::ControlModifier);
        type(control<DBMemo>(contactEditor, "remarksMemo"), QStringLiteral("尾"));
        contactEditor->saveContact();
        EXPECT_EQ(storedText("乙", "备注"), remark + "尾");
    }
}

// The memo knows a long remark it shows by its digest and does not read it again while that
// holds; what the user typed and gave up, and a remark changed elsewhere, are still shown as
// stored.
TEST_F(RecordWindowsTest, ALongRemarkShowsAsStoredAfterCancelSaveAndAChangeElsewhere)
{
    const std::string remark = std::string(20000, 'a') + "\r\n" + std::string(9000, 'b');
    const std::string elsewhere = std::string(20000, 'c') + "\r\n" + std::string(9000, 'd');
    storeContacts({{"甲"}, {"乙"}});
    execSql("lib/user.mdb", "UPDATE 数据库 SET 备注 = ? WHERE 姓名 = '乙'", {remark});
    closeWindows();
    openWindows();
    contactEditor->bringToFront();
    control<SkinButton>(contactEditor, "nextButton")->click();
    DBMemo* memo = control<DBMemo>(contactEditor, "remarksMemo");
    ASSERT_EQ(memo->text().toStdString(), remark);

    contactEditor->editContact();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    type(memo, QStringLiteral("尾"));
    contactEditor->cancelChanges();
    EXPECT_EQ(memo->text().toStdString(), remark);

    contactEditor->editContact();
    EXPECT_EQ(memo->text().toStdString(), remark);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    type(memo, QStringLiteral("尾"));
    contactEditor->saveContact();
    EXPECT_EQ(memo->text().toStdString(), remark + "尾");
    EXPECT_EQ(storedText("乙", "备注"), remark + "尾");

    execSql("lib/user.mdb", "UPDATE 数据库 SET 备注 = ? WHERE 姓名 = '乙'", {elsewhere + "尾"});
    control<SkinButton>(contactEditor, "priorButton")->click();
    control<SkinButton>(contactEditor, "nextButton")->click();
    EXPECT_EQ(memo->text().toStdString(), elsewhere + "尾");
}

} // namespace
