/*
 * Builds the widgets that the account, password and find dialogs share. Each maker creates its
 * widget under the given parent, sets its object name, place and look, and returns it for the
 * caller to keep. The fixed frame is made by makeDialogFrame and then handed to fixDialogBorder.
 */
#include "contacts/dialog_parts.h"

#include "contacts/window_frame.h"
#include "platform/ui/skin_button.h"
#include "platform/ui/skin_controls.h"
#include "platform/ui/skin_frame.h"

#include <QFrame>
#include <QLabel>

namespace tolvane {

SkinFrame* makeFixedDialogFrame(QWidget* window, const QString& caption)
{
    SkinFrame* frame = makeDialogFrame(window, caption);
    frame->setObjectName(QStringLiteral("frame"));
    // Runs only once the frame exists and carries its object name, so the border setting applies
    // to a finished frame.
    fixDialogBorder(window, frame);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

SkinButton* makeDialogButton(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    SkinButton* button = makeButton(parent, name, caption, QPoint(left, top));
    // Set after makeButton returns, so this 12-pixel font replaces whatever font the button was
    // made with.
    button->setFont(dialogFont(12));
    return button;
}

SkinEdit* makePasswordEdit(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* edit = new SkinEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setPasswordChar(u'*');
    edit->setBorderColor(QColor(104, 104, 104));
    return edit;
}

SkinListBox* makeAccountList(QWidget* parent, const QRect& geometry, std::optional<QColor> color)
{
    auto* list = new SkinListBox(parent);
    list->setObjectName(QStringLiteral("accountList"));
    list->setGeometry(geometry);
    // Before the font: a later style change would hand the font on to the list's viewport too.
    if (color)
        list->setColor(*color);
    list->setBorderColor(QColor(104, 104, 104));
    list->setItemHeight(16);
    list->setFont(dialogFont(13, true));
    // Without sorting, names stay in the order they are added, which keeps the table's order.
    list->setSortingEnabled(false);
    return list;
}

QFrame* makeEntryPanel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setFont(dialogFont(12));
    // Stays hidden until its dialog shows it over the account list for typing.
    panel->hide();
    return panel;
}

} // namespace tolvane
