/*
 * Builds the find window: three tabs inside a dialog frame, each holding a grid bound to its own
 * search source on the main window (name, range and SQL). Search results therefore live in those
 * queries and never in contacts. Only the range and SQL buttons are connected. The range search
 * picks the kRangeSearches row whose item matches the combo text, rebuilds rangeSearch from it and
 * opens it. The SQL search runs the memo's text through sqlSearch. The constructor dereferences
 * mainWindow without a check, so the main window must exist first.
 */
#include "contacts/main_find.h"

#include "contacts/main_window.h"
#include "contacts/window_frame.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace tolvane {

Tmain_find* main_find = nullptr;

namespace {

// The range searches, one per item of the combo box, in the box's order.
struct RangeSearch {
    // item is the combo text to match, statement is the query text, and lower and upper are the
    // names of its two parameters.
    const char* item;
    const char* statement;
    const char* lower;
    const char* upper;
};

// Rows are matched by text, not position, so a combo item with no row here runs no search.
const RangeSearch kRangeSearches[] = {
    {"QQ", "select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)", "n1", "n2"},
    {"家庭电话", "select * from 数据库 where (家庭电话>=:b1) and (家庭电话<=:b2)", "b1", "b2"},
    {"工作电话", "select * from 数据库 where (工作电话>=:c1) and (工作电话<=:c2)", "c1", "c2"},
    {"手机", "select * from 数据库 where (手机>=:d1) and (手机<=:d2)", "d1", "d2"},
};

// adjustSize sizes the label to its caption, so only the top-left corner is fixed.
QLabel* label(const QString& caption, QWidget* parent, int left, int top)
{
    auto* l = new QLabel(caption, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

// Every grid starts at y 104, below the 90-high group box that sits at y 6 on each tab.
DBGrid* grid(DataSource* source, QWidget* page)
{
    auto* g = new DBGrid(page);
    g->setDataSource(source);
    g->setGeometry(6, 104, 775, 436);
    return g;
}

} // namespace

Tmain_find::Tmain_find(QWidget* parent) : Form(parent)
{
    main_find = this;
    setCaption("数据库查询系统!");
    setGeometry(2, 4, 799, 603);

    suiForm1 = makeDialogFrame(this, "数据库查询系统!");
    setMinimumSize(150, 50);
    setMaximumSize(800, 603);

    PageControl1 = new QTabWidget(suiForm1);
    PageControl1->setDocumentMode(true);
    // Flat tab buttons rather than folder tabs.
    PageControl1->setStyleSheet(
        "QTabBar::tab { border: 1px solid transparent; padding: 3px 10px; margin: 2px; background: transparent; }"
        "QTabBar::tab:selected { border: 1px solid #7f9db9; background: #ffffff; }"
        "QTabBar::tab:hover { border: 1px solid #a0b8d8; }");
    // The tab widget is inset 2 pixels on each side of the frame's client area.
    const QRect client = suiForm1->clientRect();
    PageControl1->setGeometry(client.adjusted(2, 2, -2, -2));

    // 一般查询: its controls have no action and its grid's query is never opened.
    TabSheet1 = new QWidget;
    suiGroupBox1 = new SkinGroupBox("按姓名查询", TabSheet1);
    suiGroupBox1->setGeometry(6, 6, 775, 90);
    Label1 = label("请输入查询的姓名:", suiGroupBox1, 24, 40);
    suiEdit1 = new SkinEdit(suiGroupBox1);
    suiEdit1->setMaxLength(8);
    suiEdit1->setGeometry(140, 36, 121, 21);
    Panel1 = new QFrame(suiGroupBox1);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(290, 28, 241, 37);
    suiRadioButton1 = new SkinRadioButton("严格查询", Panel1);
    suiRadioButton1->setGeometry(16, 9, 90, 19);
    // 严格查询 starts checked; with no handler on this tab, the choice is never read.
    suiRadioButton1->setChecked(true);
    suiRadioButton2 = new SkinRadioButton("模糊查询", Panel1);
    suiRadioButton2->setGeometry(128, 9, 90, 19);
    suiButton1 = new SkinButton("开始查询", suiGroupBox1);
    suiButton1->setGeometry(576, 34, 80, 27);
    DBGrid1 = grid(&mainWindow->nameSearchSource, TabSheet1);
    PageControl1->addTab(TabSheet1, "一般查询");

    TabSheet3 = new QWidget;
    suiGroupBox3 = new SkinGroupBox("自定义查询方式", TabSheet3);
    suiGroupBox3->setGeometry(6, 6, 775, 90);
    Label6 = label("查询类型:", suiGroupBox3, 24, 40);
    suiComboBox1 = new SkinComboBox(suiGroupBox3);
    suiComboBox1->addItems({"QQ", "家庭电话", "工作电话", "手机"});
    suiComboBox1->setEditText("QQ");
    suiComboBox1->setGeometry(96, 36, 121, 21);
    Label7 = label("查询数值:", suiGroupBox3, 250, 40);
    suiEdit6 = new SkinEdit(suiGroupBox3);
    suiEdit6->setMaxLength(20);
    suiEdit6->setGeometry(322, 36, 161, 21);
    suiButton2 = new SkinButton("查 询", suiGroupBox3);
    suiButton2->setGeometry(576, 34, 80, 27);
    DBGrid3 = grid(&mainWindow->rangeSearchSource, TabSheet3);
    PageControl1->addTab(TabSheet3, "自定义查询");

    TabSheet4 = new QWidget;
    suiGroupBox4 = new SkinGroupBox("SQL语言查询", TabSheet4);
    suiGroupBox4->setGeometry(6, 6, 775, 90);
    Label8 = label("请输入你的SQL语法:", suiGroupBox4, 16, 22);
    suiMemo1 = new SkinMemo(suiGroupBox4);
    suiMemo1->setGeometry(130, 20, 425, 56);
    suiMemo1->setWordWrap(true);
    suiButton3 = new SkinButton("查 询", suiGroupBox4);
    suiButton3->setGeometry(576, 34, 80, 27);
    DBGrid4 = grid(&mainWindow->sqlSearchSource, TabSheet4);
    PageControl1->addTab(TabSheet4, "SQL语言查询");

    // The window opens on the SQL tab, not the first tab.
    PageControl1->setCurrentWidget(TabSheet4);

    // suiButton1 on 一般查询 is left without a handler.
    onClick(suiButton2, this, &Tmain_find::suiButton2Click);
    onClick(suiButton3, this, &Tmain_find::suiButton3Click);
}

// Each of the four tests runs; the items differ, so at most one search runs. The bounds are
// text, so the column is compared in text order: "138" finds 1380 to 1389.
void Tmain_find::suiButton2Click()
{
    Query& find3 = mainWindow->rangeSearch;
    for (const RangeSearch& search : kRangeSearches) {
        if (suiComboBox1->currentText() != QString::fromUtf8(search.item))
            continue;
        // The query is closed before its text and parameters change, and reopened only once both
        // bounds are set.
        find3.close();
        find3.sql().clear();
        find3.sql().add(search.statement);
        // An empty edit gives the bounds "0" and "9".
        find3.paramByName(search.lower).setValue((suiEdit6->text() + "0").toStdString());
        find3.paramByName(search.upper).setValue((suiEdit6->text() + "9").toStdString());
        find3.open();
    }
    // The typed value is cleared even when no item matched and nothing ran.
    suiEdit6->clear();
}

// The typed statement runs as typed: that is this tab's job. The memo is emptied only after
// the statement ran, so a failed one can be corrected.
void Tmain_find::suiButton3Click()
{
    const QString text = suiMemo1->toPlainText();
    // On empty input the previous statement and its results stay as they were.
    if (text.isEmpty()) {
        messageDlg("请输入正确的SQL语法!", mtError, {mbOK});
        return;
    }
    Query& find4 = mainWindow->sqlSearch;
    // The query is closed first, so the new text replaces the old one instead of being added to
    // it.
    find4.close();
    find4.sql().clear();
    find4.sql().add(text.toStdString());
    find4.open();
    suiMemo1->clear();
}

} // namespace tolvane
