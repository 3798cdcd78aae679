/*
 * Builds the table view: a grid and a DBNavigator bound to the main window's contactsSource, the
 * same source the field view uses, so both views share the current record. The record buttons go
 * through the navigator, or through PriorWithWrap and NextWithWrap for prior and next. 以字段显示
 * switches back to the field view, and the find button opens the shared find window. The
 * constructor and destructor keep main_find2 pointing at the live instance.
 */
#include "contacts/main_find2.h"

#include "contacts/main_brow.h"
#include "contacts/main_find.h"
#include "contacts/main_window.h"
#include "contacts/record_windows.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

namespace tolvane {

Tmain_find2* main_find2 = nullptr;

namespace {

const QString kCaption = QStringLiteral("数据库浏览系统!");

} // namespace

Tmain_find2::Tmain_find2(QWidget* parent) : Form(parent)
{
    main_find2 = this;
    // A missing main window leaves the grid and navigator with a null source instead of
    // dereferencing it.
    DataSource* records = mainWindow ? &mainWindow->contactsSource : nullptr;
    DBNavigator1.dataSource = records;

    suiForm1 = MakeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 600);
    resize(800, 600);
    move(-1, -3);

    DBGrid1 = new DBGrid(suiForm1);
    DBGrid1->setGeometry(7, 28, 785, 441);
    DBGrid1->setDataSource(records);

    const auto button = [&](const QString& caption, int left, int top) {
        auto* control = new SkinButton(caption, suiForm1);
        control->setGeometry(left, top, 80, 27);
        return control;
    };
    // The button row at y 490 sits below the grid, which ends at 28 + 441 = 469.
    constexpr int rowTop = 490;
    suiButton1 = button(QStringLiteral("首 条"), 7, rowTop);
    suiButton2 = button(QStringLiteral("上一条"), 97, rowTop);
    suiButton3 = button(QStringLiteral("下一条"), 187, rowTop);
    suiButton4 = button(QStringLiteral("未 条"), 277, rowTop);
    suiButton5 = button(QStringLiteral("刷 新"), 367, rowTop);
    suiButton6 = button(QStringLiteral("查 询"), 457, rowTop);
    suiButton7 = button(QStringLiteral("以字段显示"), 712, rowTop);
    suiButton8 = button(QStringLiteral("打 印"), 712, rowTop + 40);

    onClick(suiButton1, this, &Tmain_find2::suiButton1Click);
    onClick(suiButton2, this, &Tmain_find2::suiButton2Click);
    onClick(suiButton3, this, &Tmain_find2::suiButton3Click);
    onClick(suiButton4, this, &Tmain_find2::suiButton4Click);
    onClick(suiButton5, this, &Tmain_find2::suiButton5Click);
    onClick(suiButton6, this, &Tmain_find2::suiButton6Click);
    // suiButton8 (打印) gets no handler.
    onClick(suiButton7, this, &Tmain_find2::suiButton7Click);
}

Tmain_find2::~Tmain_find2()
{
    if (main_find2 == this)
        main_find2 = nullptr;
}

void Tmain_find2::suiButton1Click()
{
    DBNavigator1.btnClick(nbFirst);
}

void Tmain_find2::suiButton2Click()
{
    // This is the same prior helper the field view uses, with the same contacts dataset.
    PriorWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_find2::suiButton3Click()
{
    NextWithWrap(DBNavigator1, mainWindow->contacts);
}

void Tmain_find2::suiButton4Click()
{
    DBNavigator1.btnClick(nbLast);
}

void Tmain_find2::suiButton5Click()
{
    DBNavigator1.btnClick(nbRefresh);
}

void Tmain_find2::suiButton6Click()
{
    // The find window is shared with the field view, and this call opens it modally.
    main_find->showModal();
}

// 以字段显示: this window is only ever shown without modality, so it hides at once.
void Tmain_find2::suiButton7Click()
{
    // main_brow is used without a check, so the field view must already have been constructed.
    close();
    main_brow->bringToFront();
}

} // namespace tolvane
