#include "contacts/record_windows.h"

#include "contacts/window_frame.h"

#include "platform/data/db_navigator.h"
#include "platform/data/query.h"
#include "platform/ui/message_box.h"
#include "platform/ui/skin_frame.h"

#include <QLabel>

namespace tolvane {

void priorWithWrap(DBNavigator& navigator, Query& records)
{
    const bool atBeginning = records.bof();
    if (atBeginning) {
        messageDlg(kFirstRecordWrapText, MessageType::Information, {MessageButton::Ok});
        records.last();
        return;
    }
    navigator.prior();
}

void nextWithWrap(DBNavigator& navigator, Query& records)
{
    const bool atEnd = records.eof();
    if (atEnd) {
        messageDlg(kLastRecordWrapText, MessageType::Information, {MessageButton::Ok});
        records.first();
        return;
    }
    navigator.next();
}

SkinFrame* makeRecordWindowFrame(QWidget* window, const QString& caption)
{
    window->setWindowTitle(caption);
    window->setFont(dialogFont());
    return makeDialogFrame(window, caption);
}

QLabel* labelLeftOf(QWidget* control, const QString& caption, int gap)
{
    auto* label = new QLabel(caption, control->parentWidget());
    label->adjustSize();
    const QRect place = control->geometry();
    label->move(place.left() - gap - label->width(), place.top() + (place.height() - label->height()) / 2);
    return label;
}

} // namespace tolvane
