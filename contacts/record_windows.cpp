/*
 * Builds the record buttons and the window dressing that the contact windows share. RecordBar
 * places four buttons in a row on its parent and sends First and Last to the navigator. Prior and
 * Next check the dataset's BOF or EOF first and, at an end, show a notice and jump to the other
 * end. The free functions dress a window in its skinned frame and make a data-bound edit whose
 * label labelLeftOf places to its left.
 */
#include "contacts/record_windows.h"

#include "contacts/database/contacts_columns.h"
#include "contacts/window_frame.h"

#include "platform/data/db_navigator.h"
#include "platform/data/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/guarded_click.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_frame.h"

#include <QLabel>

namespace tolvane {

RecordBar::RecordBar(QWidget* parent, QPoint first, int spacing, DBNavigator& navigator, Query& records)
    : QObject(parent), navigator_(navigator), records_(records)
{
    setObjectName(QStringLiteral("recordBar"));
    // Each button sits index times spacing to the right of first. With first at (10, 300) and
    // spacing 80, 上一条 sits at (90, 300) and 未 条 at (250, 300).
    const auto place = [&](int index) { return first + QPoint(index * spacing, 0); };
    firstButton_ = makeButton(parent, QStringLiteral("firstButton"), QStringLiteral("首 条"), place(0));
    priorButton_ = makeButton(parent, QStringLiteral("priorButton"), QStringLiteral("上一条"), place(1));
    nextButton_ = makeButton(parent, QStringLiteral("nextButton"), QStringLiteral("下一条"), place(2));
    lastButton_ = makeButton(parent, QStringLiteral("lastButton"), QStringLiteral("未 条"), place(3));
    onClick(firstButton_, this, &RecordBar::goToFirst);
    onClick(priorButton_, this, &RecordBar::goToPrior);
    onClick(nextButton_, this, &RecordBar::goToNext);
    onClick(lastButton_, this, &RecordBar::goToLast);
}

std::array<QWidget*, 4> RecordBar::tabOrder() const
{
    return {firstButton_, priorButton_, nextButton_, lastButton_};
}

void RecordBar::goToFirst()
{
    navigator_.first();
}

void RecordBar::goToPrior()
{
    const bool atBeginning = records_.bof();
    if (atBeginning) {
        messageDlg(kFirstRecordWrapText, MessageType::Information, {MessageButton::Ok});
        // The wrap moves the dataset directly, not through the navigator, and returns, so one
        // press makes exactly one move.
        records_.last();
        return;
    }
    navigator_.prior();
}

void RecordBar::goToNext()
{
    const bool atEnd = records_.eof();
    if (atEnd) {
        messageDlg(kLastRecordWrapText, MessageType::Information, {MessageButton::Ok});
        records_.first();
        return;
    }
    navigator_.next();
}

void RecordBar::goToLast()
{
    navigator_.last();
}

SkinFrame* makeRecordWindowFrame(QWidget* window, const QString& caption)
{
    window->setWindowTitle(caption);
    window->setFont(dialogFont());
    SkinFrame* frame = makeDialogFrame(window, caption);
    frame->setObjectName(QStringLiteral("frame"));
    return frame;
}

DBEdit* makeContactEdit(QWidget* parent, const QString& name, const QString& label, DataSource* source,
                        const TableColumn& column, const QRect& place, bool readOnly)
{
    auto* control = new DBEdit(parent);
    control->setObjectName(name);
    control->setGeometry(place);
    control->setDataSource(source);
    control->setDataField(QString::fromUtf8(column.name));
    control->setReadOnly(readOnly);
    // The label is placed only after the geometry and binding are set, since labelLeftOf reads the
    // control's geometry.
    labelLeftOf(control, label);
    return control;
}

QLabel* labelLeftOf(QWidget* control, const QString& caption, int gap)
{
    auto* label = new QLabel(caption, control->parentWidget());
    // adjustSize comes first so that the width and height used below fit the caption.
    label->adjustSize();
    const QRect place = control->geometry();
    // With the control at (100, 50) sized 120×20, a 40×16 label and a gap of 4, the label goes to
    // (56, 52). An odd height difference rounds the centring down.
    label->move(place.left() - gap - label->width(), place.top() + (place.height() - label->height()) / 2);
    return label;
}

} // namespace tolvane
