/*
 * Drives the find window through its controls on a contacts book seeded with five contacts, and
 * checks what the window shows, the statement and rows of the data module's queries behind it, and
 * the recorded messages. SetUp inserts the rows straight into the file before openWindows, so the
 * queries opened with the windows already hold them, then looks up each control by its object
 * name. rangeSearch and typedStatement fill a page and click its button; the tests then read
 * data->rangeSearch or data->sqlSearch. The later tests check that no typed statement leaves the
 * connection in a transaction or changes its settings, and that an endless statement can be
 * stopped.
 */
#include "contacts/contacts_book_fixture.h"
#include "contacts/find_window.h"
#include "contacts/main_window.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "support/find_control.h"
#include "support/sqlite_exec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace tolvane;

class FindWindowTest : public ContactsBookTest {
protected:
    void SetUp() override
    {
        // 赵五 has no phone numbers, so a search on any of the three phone columns never finds it.
        // The OICQ values share the prefix 138 at different lengths, so the range bounds are
        // tested on both ends.
        execSql("lib/user.mdb", "INSERT INTO 数据库 (姓名, OICQ, 家庭电话, 工作电话, 手机) VALUES "
                                "('张一', '1380', '5550', '7770', '13912345678'),"
                                "('张二', '1389', '5559', '7779', '13800000000'),"
                                "('李三', '138', '555', '777', '139'),"
                                "('王四', '13891', '55591', '77791', '1389'),"
                                "('赵五', '1385', NULL, NULL, NULL)");
        openWindows();
        pages = control<QTabWidget>(findWindow, "pages");
        rangePage = control<QWidget>(findWindow, "rangePage");
        statementPage = control<QWidget>(findWindow, "statementPage");
        nameEdit = control<SkinEdit>(findWindow, "nameEdit");
        nameResultsGrid = control<DBGrid>(findWindow, "nameResultsGrid");
        columnBox = control<SkinComboBox>(findWindow, "columnBox");
        valueEdit = control<SkinEdit>(findWindow, "valueEdit");
        rangeSearchButton = control<SkinButton>(findWindow, "rangeSearchButton");
        rangeResultsGrid = control<DBGrid>(findWindow, "rangeResultsGrid");
        statementMemo = control<SkinMemo>(findWindow, "statementMemo");
        runStatementButton = control<SkinButton>(findWindow, "runStatementButton");
        statementResultsGrid = control<DBGrid>(findWindow, "statementResultsGrid");
    }

    // Rows come in the query's own order. A closed query gives an empty list, so a search that
    // never opened compares as finding no one. Only queries whose result has a 姓名 column can be
    // read this way.
    std::vector<std::string> names(Query& q)
    {
        std::vector<std::string> out;
        if (!q.active())
            return out;
        for (int row = 0; row < q.recordCount(); ++row)
            out.push_back(q.displayText(row, q.fieldByName("姓名").index()));
        return out;
    }

    void rangeSearch(const std::string& item, const std::string& value)
    {
        // The combo's edit text is set rather than an index chosen, so a text that is not one of
        // the items, such as "qq", can be tried.
        columnBox->setEditText(QString::fromStdString(item));
        valueEdit->setText(QString::fromStdString(value));
        QTest::mouseClick(rangeSearchButton, Qt::LeftButton);
    }

    void typedStatement(const std::string& text)
    {
        // Setting plain text keeps any line break in the statement, which the two-line case relies
        // on.
        statementMemo->setPlainText(QString::fromStdString(text));
        QTest::mouseClick(runStatementButton, Qt::LeftButton);
    }

    // The find window's controls, found by their names.
    QTabWidget* pages = nullptr;
    QWidget* rangePage = nullptr;
    QWidget* statementPage = nullptr;
    SkinEdit* nameEdit = nullptr;
    DBGrid* nameResultsGrid = nullptr;
    SkinComboBox* columnBox = nullptr;
    SkinEdit* valueEdit = nullptr;
    SkinButton* rangeSearchButton = nullptr;
    DBGrid* rangeResultsGrid = nullptr;
    SkinMemo* statementMemo = nullptr;
    SkinButton* runStatementButton = nullptr;
    DBGrid* statementResultsGrid = nullptr;
};

TEST_F(FindWindowTest, StartsOnTheStatementTabWithBothResultGridsListingEveryContact)
{
    // The window opens on the third page, the typed-statement one. The range and statement queries
    // are already open on all five contacts, while the name query stays closed and its grid empty.
    EXPECT_EQ(pages->currentWidget(), statementPage);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("一般查询"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("自定义查询"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("SQL语言查询"));
    EXPECT_EQ(columnBox->currentText(), QStringLiteral("QQ"));
    EXPECT_EQ(data->rangeSearch.recordCount(), 5);
    EXPECT_EQ(data->sqlSearch.recordCount(), 5);
    EXPECT_FALSE(data->nameSearch.active());
    EXPECT_EQ(nameResultsGrid->model()->rowCount(), 0);
    EXPECT_EQ(valueEdit->maxLength(), 20);
    EXPECT_EQ(nameEdit->maxLength(), 8);
}

TEST_F(FindWindowTest, RangeSearchesListTheTypedPrefixInTextOrder)
{
    struct Case {
        std::string item, value;
        std::vector<std::string> expected;
        std::string statement;
    };
    // For QQ and 138 the found rows are 1380, 1389 and 1385: 138 sorts below 1380, and 13891 sorts
    // above 1389 as text. These results match bounds made of the typed value followed by 0 and by
    // 9, compared as text. Each column binds its own pair of parameter names in the statement.
    const Case cases[] = {
        {"QQ", "138", {"张一", "张二", "赵五"}, "select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)"},
        {"家庭电话", "555", {"张一", "张二"}, "select * from 数据库 where (家庭电话>=:b1) and (家庭电话<=:b2)"},
        {"工作电话", "777", {"张一", "张二"}, "select * from 数据库 where (工作电话>=:c1) and (工作电话<=:c2)"},
        // 13800000000 and 1389, not 139
        {"手机", "138", {"张二", "王四"}, "select * from 数据库 where (手机>=:d1) and (手机<=:d2)"},
        // bounds "0" and "9"
        {"手机", "", {"张一", "张二", "李三", "王四"}, "select * from 数据库 where (手机>=:d1) and (手机<=:d2)"},
    };
    // Both lists are sorted before they are compared, so this checks which contacts are found, not
    // their order. The value edit is emptied after every search.
    for (const Case& c : cases) {
        rangeSearch(c.item, c.value);
        EXPECT_EQ(data->rangeSearch.sql().text(), c.statement);
        auto found = names(data->rangeSearch);
        std::sort(found.begin(), found.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.item << " " << c.value;
        EXPECT_TRUE(valueEdit->text().isEmpty());
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FindWindowTest, AnUnknownItemRunsNothingButEmptiesTheValue)
{
    // Item names match case by case, so "qq" names no column: the three rows of the last search
    // stay, no message appears, and the value edit is still emptied.
    rangeSearch("QQ", "138");
    ASSERT_EQ(data->rangeSearch.recordCount(), 3);
    rangeSearch("qq", "555");
    EXPECT_EQ(data->rangeSearch.recordCount(), 3);
    EXPECT_TRUE(valueEdit->text().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FindWindowTest, TypedStatementsRunAsTyped)
{
    // Only the two selected columns come back, and the memo is emptied after a run that succeeds.
    typedStatement("select 姓名, 手机 from 数据库 where 姓名 like '张%'");
    EXPECT_EQ(names(data->sqlSearch), (std::vector<std::string>{"张一", "张二"}));
    EXPECT_EQ(data->sqlSearch.fieldCount(), 2);
    EXPECT_TRUE(statementMemo->toPlainText().isEmpty());
    // The statement runs on sqlSearch alone, so the current record of the contacts query stays
    // where it was.
    EXPECT_EQ(data->contacts.recNo(), 1); // the contacts the other windows show did not move

    // A statement over two lines keeps its line break.
    typedStatement("select [E-MAIL], 姓名\nfrom 数据库 where 姓名='李三'");
    EXPECT_EQ(names(data->sqlSearch), (std::vector<std::string>{"李三"}));
}

TEST_F(FindWindowTest, TypedStatementFailuresKeepTheMemo)
{
    struct Case {
        std::string memo;
        std::string message;
        MessageKind kind;
    };
    // An empty memo gets the window's own dialog. A memo of blanks still reaches the database and
    // gets the system message prefixed by the query's name find4. Database errors are shown with
    // their text and a final full stop. In every case the memo keeps what was typed.
    const Case cases[] = {
        {"", "请输入正确的SQL语法!", MessageKind::Dialog},
        {"   \n ", "find4: CommandText does not return a result set.", MessageKind::System},
        {"selec 姓名 from 数据库", "near \"selec\": syntax error.", MessageKind::System},
        {"select nocolumn from 数据库", "no such column: nocolumn.", MessageKind::System},
    };
    for (const Case& c : cases) {
        messages.clear();
        typedStatement(c.memo);
        ASSERT_EQ(messages.shown().size(), 1u) << c.memo;
        EXPECT_EQ(messages.shown()[0].text, QString::fromStdString(c.message));
        EXPECT_EQ(statementMemo->toPlainText(), QString::fromStdString(c.memo));
    }
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(FindWindowTest, AStatementWithoutRowsIsCarriedOutThenReported)
{
    // The update is carried out even though it reports that it returns no result set. After it,
    // sqlSearch is closed, its grid is empty, and the memo still holds the statement.
    typedStatement("update 数据库 set 性别='男' where 姓名='赵五'");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("find4: CommandText does not return a result set."));
    EXPECT_FALSE(data->sqlSearch.active());
    EXPECT_EQ(statementResultsGrid->model()->rowCount(), 0);
    EXPECT_FALSE(statementMemo->toPlainText().isEmpty());
    data->contacts.refresh();
    // The select reads the changed row back through sqlSearch, which shows that the update was
    // stored.
    typedStatement("select 性别 from 数据库 where 姓名='赵五'");
    EXPECT_EQ(data->sqlSearch.fieldByName("性别").asString(), "男");
}

TEST_F(FindWindowTest, TabTextsAndRowsAreKeptAcrossCloseAndShow)
{
    // Closing the window keeps its state. The chosen page, both typed texts and the three rows of
    // the range grid are there again when the window is brought to the front. The value is typed
    // after the search because the search empties the edit.
    pages->setCurrentWidget(rangePage);
    rangeSearch("QQ", "138");
    valueEdit->setText(QStringLiteral("12"));
    statementMemo->setPlainText(QStringLiteral("select 1"));
    findWindow->bringToFront();
    findWindow->close();
    findWindow->bringToFront();
    EXPECT_EQ(pages->currentWidget(), rangePage);
    EXPECT_EQ(valueEdit->text(), QStringLiteral("12"));
    EXPECT_EQ(statementMemo->toPlainText(), QStringLiteral("select 1"));
    EXPECT_EQ(rangeResultsGrid->model()->rowCount(), 3);
    findWindow->close();
}

namespace {

// Rows named so on the database file, read through a connection of its own: what any other
// program sees.
int storedContacts(const char* path, const std::string& name)
{
    // Each call opens a separate connection through selectValue. When no value comes back the
    // count is -1, so a failed read cannot pass a check for 0 or for 1.
    return std::stoi(selectValue(path, "SELECT count(*) FROM 数据库 WHERE 姓名=?", {name}).value_or("-1"));
}

} // namespace

// Whatever is typed, the connection stays in autocommit on the one database file in its
// rollback journal: a contact confirmed afterwards is in the file at once and in a backup.
TEST_F(FindWindowTest, NoTypedStatementKeepsLaterContactsFromTheFileOrTheBackup)
{
    // backUp writes backup/back.mdb, so its folder is made first.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("backup")));
    const char* const statementsStoreAtOnce =
        "BEGIN, COMMIT and ROLLBACK are not allowed: every change is stored at once.";
    const char* const savepointsStoreAtOnce =
        "SAVEPOINT, RELEASE and ROLLBACK TO are not allowed: every change is stored at once.";
    struct Case {
        std::string statement;
        std::string message; // the error box; empty: the statement gives rows
    };
    // Each kind of refused statement has its own message. An empty message marks a statement that
    // gives rows, so sqlSearch must be open after it. create table and drop table run and report
    // only that they return no rows; a check after the loop shows that the drop was carried out.
    // The loop runs every case in turn on the same connection.
    const Case cases[] = {
        {"begin", statementsStoreAtOnce},
        {"begin immediate transaction", statementsStoreAtOnce},
        {"savepoint s", savepointsStoreAtOnce},
        {"pragma journal_mode=wal", "PRAGMA journal_mode cannot be set: the connection keeps its settings."},
        {"pragma journal_mode=off", "PRAGMA journal_mode cannot be set: the connection keeps its settings."},
        {"pragma synchronous=off", "PRAGMA synchronous cannot be set: the connection keeps its settings."},
        {"pragma main.locking_mode=exclusive", "PRAGMA locking_mode cannot be set: the connection keeps its settings."},
        {"pragma query_only=1", "PRAGMA query_only cannot be set: the connection keeps its settings."},
        {"pragma writable_schema=on", "PRAGMA writable_schema cannot be set: the connection keeps its settings."},
        {"attach database 'other.mdb' as x",
         "ATTACH and DETACH are not allowed: statements work on the open database alone."},
        {"select hex(fts3_tokenizer('simple'))", "The function fts3_tokenizer is not allowed."},
        {"select fts3_tokenizer('evil', x'4141414141414141')", "The function fts3_tokenizer is not allowed."},
        {"create virtual table t using fts3(tokenize=evil)", "unknown tokenizer: evil."},
        // Reading settings and ordinary statements go on as typed.
        {"pragma journal_mode", ""},
        {"pragma table_info(数据库)", ""},
        {"create table 备忘(x)", "find4: CommandText does not return a result set."},
        {"drop table 备忘", "find4: CommandText does not return a result set."},
    };
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        messages.clear();
        typedStatement(c.statement);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_TRUE(data->sqlSearch.active());
        } else {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, QString::fromStdString(c.message));
        }

        // After every statement a contact with a new name (新1, 新2, …) is posted through the
        // contacts query. It must be visible at once to a separate connection, which holds only if
        // no transaction was left open.
        const std::string name = "新" + std::to_string(++added);
        Query& contacts = data->contacts;
        contacts.insert();
        contacts.fieldByName("姓名").setAsString(name);
        contacts.post();
        EXPECT_EQ(storedContacts("lib/user.mdb", name), 1) << "another program sees the contact";

        messages.clear();
        // The backup must also hold the contact just posted, so each case is checked through the
        // backup path as well.
        mainWindow->backUp();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("恭喜您!数据库备份成功"));
        EXPECT_EQ(storedContacts("backup/back.mdb", name), 1) << "the backup alone holds the contact";
    }
    // After all the cases, the connection is in autocommit and no attached file exists. With no
    // -wal file beside the book, the journal mode was never switched to write-ahead logging.
    EXPECT_NE(sqlite3_get_autocommit(data->connection.handle()), 0);
    EXPECT_FALSE(QFile::exists(QStringLiteral("other.mdb")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("lib/user.mdb-wal")));
    // sqlSearch is reopened here directly, without the memo, to confirm that the table made by the
    // create case is gone.
    data->sqlSearch.close();
    data->sqlSearch.sql().clear();
    data->sqlSearch.sql().add("select name from pragma_table_list where name='备忘'");
    data->sqlSearch.open();
    EXPECT_TRUE(data->sqlSearch.isEmpty());
}

// A statement without end is stopped by Escape or by closing the window; the result shows
// nothing of it, the memo keeps the statement, and the window answers meanwhile.
TEST_F(FindWindowTest, ARunawayStatementStopsOnEscapeOrClose)
{
    // The recursive query has no end condition, so it never finishes on its own. It is stopped in
    // two ways: an Escape key sent to the memo, and closing the window.
    const std::string runaway = "with recursive c(x) as (select 1 union all select x+1 from c) select x from c";
    const std::function<void()> stops[] = {[this] {
                                               QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                               QApplication::sendEvent(statementMemo, &escape);
                                           },
                                           [this] { findWindow->close(); }};
    for (const auto& stop : stops) {
        // The window is shown again each round because the second way of stopping closes it.
        findWindow->show();
        messages.clear();
        bool timerRan = false;
        // The timer fires 300 ms into the run while typedStatement is still inside the click. It
        // can fire only if the window keeps the event loop turning during the statement; timerRan
        // proves that it did.
        QTimer::singleShot(300, [&] {
            timerRan = true;
            stop();
        });
        typedStatement(runaway);
        EXPECT_TRUE(timerRan);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.toStdString(), "The statement was stopped before it ended.");
        EXPECT_FALSE(data->sqlSearch.active());
        EXPECT_EQ(statementMemo->toPlainText(), QString::fromStdString(runaway));
    }
}
