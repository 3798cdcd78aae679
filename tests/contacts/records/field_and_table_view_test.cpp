#include "record_windows_fixture.h"

#include "platform/image/picture.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_image.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"
#include "support/find_control.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace tolvane;

namespace {

QByteArray redBitmapBehindHeader()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray bitmap = bitmapFileBytes(picture);
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

class FieldAndTableViewTest : public RecordWindowsTest {
protected:
    void SetUp() override { start({{"甲", encodeDateTime(1975, 3, 4), redBitmapBehindHeader()}, {"乙"}, {"丙"}}); }

    int gridRow() { return control<DBGrid>(tableView, "grid")->currentIndex().row(); }
};

TEST_F(FieldAndTableViewTest, PhotoBehindTheHeaderFillsThePhotoArea)
{
    fieldView->bringToFront();
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("甲"));
    EXPECT_EQ(control<DBImage>(fieldView, "photoView")->picture().size(), QSize(40, 30));
    const QImage shown = control<DBImage>(fieldView, "photoView")->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(265, 295));
    for (const QPoint at : {QPoint(6, 6), QPoint(132, 147), QPoint(258, 288)})
        EXPECT_EQ(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();

    // A contact without a photo shows none.
    control<SkinButton>(fieldView, "nextButton")->click();
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("乙"));
    EXPECT_TRUE(control<DBImage>(fieldView, "photoView")->picture().isNull());
}

TEST_F(FieldAndTableViewTest, GridFollowsTheEditorAndAChosenRowShowsEverywhere)
{
    tableView->bringToFront();
    EXPECT_EQ(gridRow(), 0);
    control<SkinButton>(contactEditor, "lastButton")->click(); // 未 条 in the editor
    EXPECT_EQ(gridRow(), 2);
    control<SkinButton>(contactEditor, "priorButton")->click(); // 上一条
    EXPECT_EQ(gridRow(), 1);

    const QAbstractItemModel* model = control<DBGrid>(tableView, "grid")->model();
    control<DBGrid>(tableView, "grid")->setCurrentIndex(model->index(2, 0)); // a row chosen in the grid
    EXPECT_EQ(currentName(), "丙");
    EXPECT_EQ(control<DBEdit>(contactEditor, "nameEdit")->text(), QStringLiteral("丙"));
    control<SkinButton>(tableView, "fieldViewButton")->click(); // 以字段显示
    EXPECT_FALSE(tableView->isVisible());
    EXPECT_TRUE(fieldView->isVisible());
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("丙"));

    // Typing into the grid changes nothing.
    tableView->bringToFront();
    control<DBGrid>(tableView, "grid")->setFocus();
    QTest::keyClicks(control<DBGrid>(tableView, "grid"), QStringLiteral("x"));
    QTest::keyClick(control<DBGrid>(tableView, "grid"), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(records().state(), DataSetState::Browse);
}

// The rows the grid highlights.
std::vector<int> highlightedRows(const DBGrid* grid)
{
    std::vector<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    return rows;
}

TEST_F(FieldAndTableViewTest, HighlightMarksTheClickedRecordAfterAnEmptyNewRecordIsDropped)
{
    // An empty new record left open in the editor stands as a row of its own, before 甲.
    contactEditor->bringToFront();
    control<SkinButton>(contactEditor, "addButton")->click(); // 添 加, nothing typed
    contactEditor->close();
    tableView->bringToFront();
    DBGrid* grid = control<DBGrid>(tableView, "grid");
    ASSERT_EQ(grid->model()->rowCount(), 4);
    ASSERT_EQ(gridRow(), 0);

    // A click on 乙, two rows below it: the new record is given up, the rows below it move up,
    // and the indicator, the highlight and the other windows all stand on 乙.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(currentName(), "乙");
    EXPECT_EQ(records().state(), DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(gridRow(), 1);
    EXPECT_EQ(highlightedRows(grid), std::vector<int>{1});
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("▶"));
    EXPECT_EQ(control<DBEdit>(contactEditor, "nameEdit")->text(), QStringLiteral("乙"));
    EXPECT_EQ(storedCount(), 3);
}

TEST_F(FieldAndTableViewTest, TableViewFromAModalFieldViewLeavesOnlyTheTableViewOpen)
{
    bool switched = false;
    QTimer::singleShot(0, fieldView, [&] {
        control<SkinButton>(fieldView, "tableViewButton")->click(); // 以表格式显示
        switched = true;
    });
    fieldView->showModal(); // returns once the field view has closed
    ASSERT_TRUE(switched);
    EXPECT_FALSE(fieldView->isVisible());
    EXPECT_TRUE(tableView->isVisible());
    EXPECT_EQ(tableView->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FieldAndTableViewTest, FindOpensModallyAndIsRefusedWhileVisible)
{
    records().next();
    bool wasModal = false;
    QTimer::singleShot(0, findWindow, [&] {
        wasModal = findWindow->isVisible() && findWindow->isModal();
        findWindow->close();
    });
    control<SkinButton>(fieldView, "findButton")->click(); // 查 找
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(findWindow->isVisible());
    EXPECT_EQ(currentName(), "乙");

    findWindow->bringToFront(); // as the main window's side bar does
    for (QAbstractButton* find :
         {control<QAbstractButton>(fieldView, "findButton"), control<QAbstractButton>(tableView, "findButton")}) {
        messages.clear();
        find->click();
        EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("Cannot make a visible window modal.")});
        EXPECT_TRUE(findWindow->isVisible());
        EXPECT_FALSE(findWindow->isModal());
    }
}

TEST_F(FieldAndTableViewTest, RightColumnTakesTypingOnlyWhileTheEditorHoldsARecordOpen)
{
    fieldView->bringToFront();
    type(control<DBEdit>(fieldView, "genderEdit"), QStringLiteral("男"));
    type(control<DBEdit>(fieldView, "nameEdit"), QStringLiteral("x"));
    EXPECT_EQ(control<DBEdit>(fieldView, "genderEdit")->text(), QString());
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("甲"));

    contactEditor->enableEdit();
    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改 in the editor
    type(control<DBEdit>(fieldView, "nameEdit"), QStringLiteral("x"));
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("甲"));
    type(control<DBEdit>(fieldView, "genderEdit"), QStringLiteral("男"));
    EXPECT_EQ(control<DBEdit>(fieldView, "genderEdit")->text(), QStringLiteral("男"));
    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
    EXPECT_EQ(storedText("甲", "性别"), "男");
    EXPECT_EQ(control<DBEdit>(contactEditor, "genderEdit")->text(), QStringLiteral("男"));

    // 图像放大 and 打 印 do nothing.
    for (QAbstractButton* idle :
         {control<QAbstractButton>(fieldView, "enlargeButton"), control<QAbstractButton>(fieldView, "printButton"),
          control<QAbstractButton>(tableView, "printButton")})
        idle->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(currentName(), "甲");
    EXPECT_TRUE(fieldView->isVisible());
    EXPECT_FALSE(tableView->isVisible());
}

TEST_F(FieldAndTableViewTest, BothShowTheirCaptionSizesFramesAndEveryColumn)
{
    EXPECT_EQ(fieldView->caption(), QStringLiteral("数据库浏览系统!"));
    EXPECT_EQ(fieldView->size(), QSize(800, 612));
    EXPECT_EQ(fieldView->maximumSize(), QSize(800, 612));
    EXPECT_EQ(fieldView->minimumSize(), QSize(150, 50));
    EXPECT_EQ(control<QGroupBox>(fieldView, "detailsBox")->size(), QSize(745, 396));
    EXPECT_EQ(control<QGroupBox>(fieldView, "photoBox")->size(), QSize(265, 339));
    EXPECT_EQ(control<DBImage>(fieldView, "photoView")->size(), QSize(265, 295));
    EXPECT_EQ(control<QGroupBox>(fieldView, "photoBox")->title(), QStringLiteral("图片信息"));
    for (DBEdit* control : {control<DBEdit>(fieldView, "nameEdit"), control<DBEdit>(fieldView, "mobileEdit")})
        EXPECT_TRUE(control->readOnly());
    for (DBEdit* control : {control<DBEdit>(fieldView, "genderEdit"), control<DBEdit>(fieldView, "emailEdit")})
        EXPECT_FALSE(control->readOnly());

    EXPECT_EQ(tableView->caption(), QStringLiteral("数据库浏览系统!"));
    EXPECT_EQ(tableView->size(), QSize(800, 600));
    EXPECT_EQ(tableView->maximumSize(), QSize(800, 600));
    EXPECT_EQ(control<DBGrid>(tableView, "grid")->size(), QSize(785, 441));
    EXPECT_EQ(control<SkinButton>(tableView, "printButton")->text(), QStringLiteral("打 印"));
    EXPECT_EQ(control<SkinButton>(fieldView, "printButton")->text(), QStringLiteral("打  印"));

    const std::vector<TitleButton> buttons{TitleButton::ControlBox, TitleButton::Close, TitleButton::Minimize};
    for (SkinFrame* frame : {control<SkinFrame>(fieldView, "frame"), control<SkinFrame>(tableView, "frame")}) {
        EXPECT_EQ(frame->titleBarButtons(), buttons);
        EXPECT_EQ(frame->uiStyle(), UIStyle::WinXP);
        EXPECT_EQ(frame->caption(), QStringLiteral("数据库浏览系统!"));
    }
    // The grid: one column per field, titled with the field name.
    const QAbstractItemModel* model = control<DBGrid>(tableView, "grid")->model();
    ASSERT_EQ(model->columnCount(), 17);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    EXPECT_EQ(model->headerData(16, Qt::Horizontal).toString(), QStringLiteral("备注"));
    EXPECT_EQ(model->rowCount(), 3);
}

// The field view shows the photo of the contact whose details it shows, or none: never the photo
// of another contact that took the row key after this one was deleted elsewhere.
TEST_F(RecordWindowsTest, FieldViewNeverShowsAnotherContactsPhoto)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    start({{"甲"}, {"乙", std::nullopt, bitmapFileBytes(red)}});
    standOn("乙");
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray bluePhoto = bitmapFileBytes(blue);
    SqliteFile db("lib/user.mdb", SQLITE_OPEN_READWRITE);
    db.exec("DELETE FROM 数据库 WHERE 姓名='乙'");
    db.run("INSERT INTO 数据库 (姓名, 照片) VALUES ('丁', ?)", {SqlBlob{bluePhoto.toStdString()}});

    fieldView->bringToFront();
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("乙"));
    EXPECT_TRUE(control<DBImage>(fieldView, "photoView")->picture().isNull());
}

// The program's own change of another column, through the editor or a typed statement, leaves
// the contact its photo and remarks in the field view and the grid; a contact deleted and its
// key taken by a new one shows none of the newcomer's.
TEST_F(RecordWindowsTest, OwnChangesOfAnotherColumnKeepThePhotoAndRemarks)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    start({{"甲"}, {"乙", std::nullopt, bitmapFileBytes(red)}});
    execSql("lib/user.mdb", "UPDATE 数据库 SET 备注 = '高中同学' WHERE 姓名 = '乙'", SQLITE_OPEN_READWRITE);
    records().refresh();
    contactEditor->bringToFront();
    standOn("乙");
    contactEditor->enableEdit();                               // as the main window's 修改 command does
    control<SkinButton>(contactEditor, "editButton")->click(); // 修 改
    control<DBEdit>(contactEditor, "mobileEdit")->selectAll();
    type(control<DBEdit>(contactEditor, "mobileEdit"), QStringLiteral("139"));
    control<SkinButton>(contactEditor, "okButton")->click(); // 确 定
    control<SkinMemo>(findWindow, "statementMemo")->setPlainText(QStringLiteral("update 数据库 set 血型 = 'AB'"));
    control<SkinButton>(findWindow, "runStatementButton")->click();

    EXPECT_EQ(control<DBMemo>(contactEditor, "remarksMemo")->toPlainText(), QStringLiteral("高中同学"));
    fieldView->bringToFront();
    EXPECT_EQ(control<DBImage>(fieldView, "photoView")->picture().size(), QSize(40, 30));
    const QAbstractItemModel* model = control<DBGrid>(tableView, "grid")->model();
    EXPECT_EQ(model->data(model->index(1, 16)).toString(), QStringLiteral("高中同学"));

    // 乙 deleted elsewhere and its key taken by 丙 through this program: none of 丙's shows for 乙.
    execSql("lib/user.mdb", "DELETE FROM 数据库 WHERE 姓名 = '乙'", SQLITE_OPEN_READWRITE);
    Query& sqlSearch = data->sqlSearch;
    control<SkinMemo>(findWindow, "statementMemo")
        ->setPlainText(QStringLiteral("insert into 数据库 (姓名, 照片, 备注) values ('丙', x'00', '别人')"));
    control<SkinButton>(findWindow, "runStatementButton")->click();
    ASSERT_FALSE(sqlSearch.active());
    ASSERT_EQ(selectRows("lib/user.mdb", "SELECT rowid FROM 数据库 WHERE 姓名 = '丙'"), (SqlRows{{"2"}}));
    standOn("甲");
    standOn("乙");
    fieldView->bringToFront();
    EXPECT_EQ(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("乙"));
    EXPECT_TRUE(control<DBImage>(fieldView, "photoView")->picture().isNull());
    contactEditor->bringToFront();
    EXPECT_EQ(control<DBMemo>(contactEditor, "remarksMemo")->toPlainText(), QString());
}

// Another program renamed 姓名: 刷 新 says so in the error box and no contact reads "姓名" as its
// name.
TEST_F(RecordWindowsTest, RefreshAfterTheNameColumnWasRenamedElsewhereIsAnError)
{
    start({{"甲"}, {"乙"}});
    execSql("lib/user.mdb", "ALTER TABLE 数据库 RENAME COLUMN 姓名 TO 名字", SQLITE_OPEN_READWRITE);
    fieldView->bringToFront();
    control<SkinButton>(fieldView, "refreshButton")->click(); // 刷 新
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("no such column: 姓名")));
    EXPECT_NE(control<DBEdit>(fieldView, "nameEdit")->text(), QStringLiteral("姓名"));
    const QAbstractItemModel* model = control<DBGrid>(tableView, "grid")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_NE(model->data(model->index(row, 0)).toString(), QStringLiteral("姓名"));
}

} // namespace
