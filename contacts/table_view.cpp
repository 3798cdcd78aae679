#include "contacts/table_view.h"

#include "contacts/contacts_data.h"
#include "contacts/field_view.h"
#include "contacts/find_window.h"
#include "contacts/record_windows.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

namespace tolvane {

namespace {

const QString kCaption = QStringLiteral("数据库浏览系统!");

} // namespace

TableView::TableView(ContactsData& data, const ContactsWindows& windows, QWidget* parent)
    : Form(parent), data_(data), windows_(windows)
{
    DataSource* records = &data_.contactsSource;
    navigator.setDataSource(records);

    frame = makeRecordWindowFrame(this, kCaption);
    setMinimumSize(150, 50);
    setMaximumSize(800, 600);
    resize(800, 600);
    move(-1, -3);

    grid = new DBGrid(frame);
    grid->setGeometry(7, 28, 785, 441);
    grid->setDataSource(records);

    const auto button = [&](const QString& caption, int left, int top) {
        auto* control = new SkinButton(caption, frame);
        control->setGeometry(left, top, 80, 27);
        return control;
    };
    constexpr int rowTop = 490;
    firstButton = button(QStringLiteral("首 条"), 7, rowTop);
    priorButton = button(QStringLiteral("上一条"), 97, rowTop);
    nextButton = button(QStringLiteral("下一条"), 187, rowTop);
    lastButton = button(QStringLiteral("未 条"), 277, rowTop);
    refreshButton = button(QStringLiteral("刷 新"), 367, rowTop);
    findButton = button(QStringLiteral("查 询"), 457, rowTop);
    findButton->setObjectName(QStringLiteral("findButton"));
    fieldViewButton = button(QStringLiteral("以字段显示"), 712, rowTop);
    printButton = button(QStringLiteral("打 印"), 712, rowTop + 40);

    onClick(firstButton, this, &TableView::goToFirst);
    onClick(priorButton, this, &TableView::goToPrior);
    onClick(nextButton, this, &TableView::goToNext);
    onClick(lastButton, this, &TableView::goToLast);
    onClick(refreshButton, this, &TableView::refreshContacts);
    onClick(findButton, this, &TableView::openFindWindow);
    onClick(fieldViewButton, this, &TableView::showFieldView);
}

void TableView::goToFirst()
{
    navigator.first();
}

void TableView::goToPrior()
{
    priorWithWrap(navigator, data_.contacts);
}

void TableView::goToNext()
{
    nextWithWrap(navigator, data_.contacts);
}

void TableView::goToLast()
{
    navigator.last();
}

void TableView::refreshContacts()
{
    navigator.refresh();
}

void TableView::openFindWindow()
{
    windows_.findWindow->showModal();
}

// 以字段显示: this window is only ever shown without modality, so it hides at once.
void TableView::showFieldView()
{
    close();
    windows_.fieldView->bringToFront();
}

} // namespace tolvane
