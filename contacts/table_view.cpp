/*
 * Shows the shared contacts dataset in a grid, with record navigation and buttons for refresh,
 * find and switching to the field view. The grid and the navigator both use data_.contactsSource,
 * so moving in either changes the same current record. The windows it opens come from the windows_
 * set it was given.
 */
#include "contacts/table_view.h"

#include "contacts/contacts_data.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/record_windows.h"
#include "contacts/window_frame.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

namespace tolvane {

namespace {

const QString kCaption = QStringLiteral("数据库浏览系统!");

} // namespace

TableView::TableView(ContactsData& contactsData, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(contactsData), windows_(windows)
{
    // Both the grid and the navigator use this source; binding both keeps the grid's row and the
    // navigator's record the same.
    DataSource* records = &data_.contactsSource;
    navigator_.setDataSource(records);

    frame_ = makeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 600);
    resize(800, 600);
    move(-1, -3);

    grid_ = new DBGrid(frame_);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setGeometry(7, 28, 785, 441);
    grid_->setDataSource(records);

    // Every control in the bottom row shares this top, and the print button sits 40 below it.
    constexpr int rowTop = 490;
    recordBar_ = new RecordBar(frame_, QPoint(7, rowTop), 90, navigator_, data_.contacts);
    refreshButton_ = makeButton(frame_, QStringLiteral("refreshButton"), QStringLiteral("刷 新"), QPoint(367, rowTop));
    findButton_ = makeButton(frame_, QStringLiteral("findButton"), QStringLiteral("查 询"), QPoint(457, rowTop));
    fieldViewButton_ =
        makeButton(frame_, QStringLiteral("fieldViewButton"), QStringLiteral("以字段显示"), QPoint(712, rowTop));
    printButton_ = makeButton(frame_, QStringLiteral("printButton"), QStringLiteral("打 印"), QPoint(712, rowTop + 40));

    // Each handler runs through onClick, which connects the click to the member function.
    onClick(refreshButton_, this, &TableView::refreshContacts);
    onClick(findButton_, this, &TableView::openFindWindow);
    onClick(fieldViewButton_, this, &TableView::showFieldView);
}

void TableView::refreshContacts()
{
    // The navigator's refresh acts on the shared dataset, so the grid and the other windows that
    // use it see the re-read rows.
    navigator_.refresh();
}

void TableView::openFindWindow()
{
    // Opened modally: the table view waits until the find window closes.
    windows_.findWindow->showModal();
}

// 以字段显示: this window is only ever shown without modality, so it hides at once.
void TableView::showFieldView()
{
    close();
    windows_.fieldView->bringToFront();
}

} // namespace tolvane
