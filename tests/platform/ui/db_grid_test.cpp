/*
 * Checks that a DBGrid bound to the contacts query through a DataSource mirrors that query and
 * drives it. SetUp seeds five contacts, opens the data, turns autoEdit off, then binds and shows
 * the grid, and every test starts from that state. The tests cover several areas: columns taken
 * from the fields, the current row and its header indicator following the cursor, clicks and keys
 * moving the cursor, and typing that never edits. The rest cover how an open row is finished
 * before another is chosen, a refused post, and a hidden grid catching up when it is shown.
 */
#include "platform/data/data_fixture.h"
#include "platform/data/data_source.h"
#include "platform/ui/db_grid.h"

#include "support/scripted_messages.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Five contacts in the grid of the contacts query, behind a data source that starts no edit.
class DBGridTest : public ContactsFixture {
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        addContacts({"甲", "乙", "丙", "丁", "戊"});
        openSystem();
        // autoEdit is turned off before the grid is bound, so touching the grid never opens a row
        // by itself; TypingAndCtrlDeleteChangeNothing expects the state to stay Browse.
        source.autoEdit = false;
        grid.resize(785, 441);
        grid.setDataSource(&source);
        grid.show();
    }

    // Gives -1 when the grid has no current index, which is what the hidden-grid test expects.
    int gridRow() const { return grid.currentIndex().row(); }
    // Reads the display text through the model, so during an edit it shows the buffered, unposted
    // field value.
    QString cell(int row, int column) const { return grid.model()->index(row, column).data().toString(); }
    // The vertical header text marks the row: "▶" for the current browsed row, "I" while it is
    // edited, "*" on an inserted row, and empty for the others.
    QString indicator(int row) const { return grid.model()->headerData(row, Qt::Vertical).toString(); }

    void click(int row, int column)
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport rather than to
        // the grid widget itself.
        const QRect cellRect = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect.center());
    }

    // Declared before grid, so the grid is destroyed first while its data source still exists.
    DataSource source{&contacts};
    DBGrid grid;
};

} // namespace

TEST_F(DBGridTest, OneColumnPerFieldTitledWithItsName)
{
    const QAbstractItemModel* model = grid.model();
    ASSERT_EQ(model->columnCount(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString().toStdString(), contacts.fieldByIndex(i).fieldName());
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), QStringLiteral("备注"));
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(cell(2, 0), QStringLiteral("丙"));

    // The columns come from the fields, so after every row is deleted and the query reopened, all
    // 17 columns and their headers are still there, with no rows.
    exec("DELETE FROM 数据库");
    contacts.close();
    contacts.open();
    EXPECT_EQ(model->columnCount(), 17);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
}

TEST_F(DBGridTest, FollowsTheQueryAndShowsTheRecordIndicator)
{
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(indicator(0), QStringLiteral("▶"));
    contacts.next();
    EXPECT_EQ(gridRow(), 1);
    EXPECT_EQ(indicator(1), QStringLiteral("▶"));
    EXPECT_EQ(indicator(0), QStringLiteral(""));
    contacts.last();
    EXPECT_EQ(gridRow(), 4);

    contacts.edit();
    EXPECT_EQ(indicator(4), QStringLiteral("I"));
    contacts.fieldByName("姓名").setAsString("戊改");
    EXPECT_EQ(cell(4, 0), QStringLiteral("戊改"));
    contacts.cancel();
    EXPECT_EQ(cell(4, 0), QStringLiteral("戊"));

    // The new row is inserted at the cursor: the count goes from 5 to 6, and the new row takes row
    // 4 with "*", pushing 戊 down to row 5.
    contacts.insert();
    EXPECT_EQ(grid.model()->rowCount(), 6);
    EXPECT_EQ(gridRow(), 4);
    EXPECT_EQ(indicator(4), QStringLiteral("*"));
    contacts.cancel();
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(indicator(4), QStringLiteral("▶"));

    // Removing the last contact at row 4 leaves four rows, and the cursor lands on the new last
    // one, row 3.
    contacts.remove();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(gridRow(), 3);
    exec("UPDATE 数据库 SET 姓名='丁丁' WHERE 姓名='丁'");
    contacts.refresh();
    EXPECT_EQ(cell(3, 0), QStringLiteral("丁丁"));
    EXPECT_EQ(gridRow(), 3);
}

TEST_F(DBGridTest, ClickAndKeysMoveTheQuery)
{
    // Grid rows start at 0 and recNo starts at 1, so row 2 is record 3.
    click(2, 3);
    EXPECT_EQ(contacts.recNo(), 3);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 3));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(contacts.recNo(), 4);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(contacts.recNo(), 4);
    EXPECT_EQ(grid.currentIndex().column(), 4);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(contacts.recNo(), 1);
    EXPECT_FALSE(contacts.bof()); // a grid move clears the flags as a step does

    // Tab on the last cell does not wrap round to the first contact.
    grid.setCurrentIndex(grid.model()->index(4, 16));
    // Makes the last cell of the last row current; the Tab after it must leave the cursor on
    // record 5.
    ASSERT_EQ(contacts.recNo(), 5);
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(contacts.recNo(), 5);
}

TEST_F(DBGridTest, TypingAndCtrlDeleteChangeNothing)
{
    contacts.next();
    for (auto key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2, Qt::Key_Return})
        QTest::keyClick(&grid, key, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    for (const QChar c : QStringLiteral("戊 x")) {
        // Key_unknown with text delivers plain characters, including CJK and a space, as typed
        // input that has no key code.
        QTest::sendKeyEvent(QTest::Press, &grid, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &grid, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 0)).center());
    QTest::keyClicks(&grid, QStringLiteral("abc"));
    EXPECT_EQ(contacts.state(), DataSetState::Browse);
    EXPECT_EQ(contacts.recNo(), 2);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(count("姓名='乙'"), 1);
    EXPECT_EQ(cell(1, 0), QStringLiteral("乙"));
}

TEST_F(DBGridTest, ChoosingARowFinishesTheOpenRowFirst)
{
    // A changed row is posted, then the clicked row becomes current.
    contacts.edit();
    contacts.fieldByName("姓名").setAsString("甲改");
    click(3, 0);
    EXPECT_EQ(count("姓名='甲改'"), 1);
    EXPECT_EQ(contacts.recNo(), 4);

    // An unchanged new row is given up: the clicked contact is the one chosen, although the
    // rows under the new one move up when it goes.
    contacts.first();
    contacts.insert();
    // With the new row at row 0, row 3 shows 丙 (new, 甲, 乙, 丙). Once the unchanged row is dropped,
    // 丙 moves back to row 2, and that is the row the grid must report.
    click(3, 0);
    EXPECT_EQ(contacts.state(), DataSetState::Browse);
    EXPECT_EQ(name(), "丙");
    EXPECT_EQ(gridRow(), 2);
}

TEST_F(DBGridTest, ARefusedPostReachesTheErrorBoxAndTheGridStays)
{
    ScriptedMessages messages;
    contacts.edit();
    contacts.fieldByName("性别").setAsString("太长的性别值"); // the column takes 4 characters
    click(3, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("性别"))) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(contacts.state(), DataSetState::Edit);
    EXPECT_EQ(contacts.recNo(), 1);
    // Runs pending events first, so the checks also cover anything the grid queues after the
    // refused move.
    QTest::qWait(1);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(0, 0)));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.model()->index(3, 0)));
}

TEST_F(DBGridTest, AHiddenGridFollowsTheQueryOnlyWhenShownAgain)
{
    grid.hide();
    contacts.last();
    exec("UPDATE 数据库 SET 姓名='戊戊' WHERE 姓名='戊'");
    contacts.refresh();
    EXPECT_EQ(gridRow(), -1); // neither laid out nor moved while hidden
    // The grid keeps the five rows it last showed. On show it catches up with the move to the last
    // row and with the refreshed text.
    EXPECT_EQ(grid.model()->rowCount(), 5);
    grid.show();
    EXPECT_EQ(gridRow(), 4);
    EXPECT_EQ(indicator(4), QStringLiteral("▶"));
    EXPECT_EQ(cell(4, 0), QStringLiteral("戊戊"));
}
