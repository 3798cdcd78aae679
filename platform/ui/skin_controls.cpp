/*
 * Gives Qt's line edit, plain text edit, list, combo box, group box and radio button a fixed look
 * from shared colour constants. The edits, the list and the group box get it from Qt style sheets,
 * rebuilt by an applyLook step whenever a colour, height or mask setting changes. The combo box
 * sizes its parts by style sheet but paints them itself, and the radio button paints its round
 * mark while leaving the caption and the focus frame to the style. SkinMemo holds its sheet back
 * until it is polished, hooking the Polish event for that.
 */
#include "platform/ui/skin_controls.h"

#include "platform/error.h"
#include "platform/ui/skin_style.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace {

// The WinXP control colours.
const QColor kEditBorder(127, 157, 185);
const QColor kSelection(49, 106, 197);
const QColor kDisabledFace(235, 235, 228);
const QColor kDisabledText(161, 161, 146);

} // namespace

// ---- SkinEdit

SkinEdit::SkinEdit(QWidget* parent) : QLineEdit(parent), borderColor_(kEditBorder)
{
    applyLook();
}

void SkinEdit::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    applyLook();
}

void SkinEdit::setPasswordChar(QChar passwordChar)
{
    passwordChar_ = passwordChar;
    applyLook();
}

void SkinEdit::applyLook()
{
    // Qt masks a password with its style's character; the style sheet names ours. A polished
    // edit takes a new style sheet at once (an unpolished one only stores it, keeping the old
    // character until something else restyles it).
    ensurePolished();
    QString mask;
    // The property takes the character's Unicode code as a number, so '*' is written as 42; a mask
    // delay of 0 masks each typed character at once.
    if (!passwordChar_.isNull())
        mask = QStringLiteral(" lineedit-password-character: %1; lineedit-password-mask-delay: 0;")
                   .arg(passwordChar_.unicode());
    setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; background: white; padding: 0px 1px;"
                       " selection-background-color: %2; selection-color: white;%3 }"
                       "QLineEdit:disabled { background: %4; color: %5; }")
            .arg(cssColor(borderColor_), cssColor(kSelection), mask, cssColor(kDisabledFace), cssColor(kDisabledText)));
    // The echo mode follows the character, so setting a null character shows the plain text again.
    setEchoMode(passwordChar_.isNull() ? Normal : Password);
}

// ---- SkinMemo

SkinMemo::SkinMemo(QWidget* parent) : QPlainTextEdit(parent), borderColor_(kEditBorder)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(WidgetWidth);
    // Before the memo is polished this returns at once; the Polish event handled in event() then
    // applies the sheet, including any border colour set meanwhile.
    applyLook();
}

void SkinMemo::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    applyLook();
}

void SkinMemo::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? WidgetWidth : NoWrap);
}

QStringList SkinMemo::lines() const
{
    const QString text = toPlainText();
    // Splitting an empty text would yield one empty line, hence the check; a text ending in a
    // newline, such as a, newline, b, newline, gives three entries, the last one empty.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void SkinMemo::setLines(const QStringList& lines)
{
    // Joining with single newlines makes setLines(lines()) give back the same text.
    setPlainText(lines.join(QLatin1Char('\n')));
}

void SkinMemo::applyLook()
{
    // Qt puts back, whenever a style sheet is replaced, the font it saw when the first sheet met
    // a polished memo; a sheet replaced before that would bring back the application's font
    // instead of the window's. So the sheet is first set once the memo is polished.
    if (!testAttribute(Qt::WA_WState_Polished))
        return;
    setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: white;"
                       " selection-background-color: %2; selection-color: white; }"
                       "QPlainTextEdit:disabled { background: %3; color: %4; }")
            .arg(cssColor(borderColor_), cssColor(kSelection), cssColor(kDisabledFace), cssColor(kDisabledText)));
}

bool SkinMemo::event(QEvent* event)
{
    // The base class handles the event first, and Qt marks the widget polished before it sends
    // Polish, so the test in applyLook passes here.
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Polish)
        applyLook();
    return handled;
}

// ---- SkinListBox

SkinListBox::SkinListBox(QWidget* parent) : QListWidget(parent), borderColor_(kEditBorder), color_(Qt::white)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyLook();
}

void SkinListBox::setBorderColor(const QColor& color)
{
    borderColor_ = color;
    applyLook();
}

void SkinListBox::setColor(const QColor& color)
{
    color_ = color;
    applyLook();
}

void SkinListBox::setItemHeight(int height)
{
    // Zero or negative heights become 1, so the sheet never gets a height of 0px or less.
    itemHeight_ = std::max(1, height);
    applyLook();
}

QString SkinListBox::itemText(int index) const
{
    // A negative index, such as -1 when nothing is selected, is turned away before item() is
    // asked; it and any index at or past count() end in the throw, for example index 7 of 5
    // entries gives "List index out of bounds (7)".
    const QListWidgetItem* entry = index >= 0 ? item(index) : nullptr;
    if (!entry)
        throw Error("List index out of bounds (" + std::to_string(index) + ")", "EStringListError");
    return entry->text();
}

void SkinListBox::applyLook()
{
    // Each arg call fills the lowest remaining % markers: the two-string call takes %1 and %2, the
    // height then takes %3 and the selection colour %4.
    setStyleSheet(QStringLiteral("QListWidget { border: 1px solid %1; background: %2; outline: none; }"
                                 "QListWidget::item { height: %3px; border: none; padding: 0px 2px; }"
                                 "QListWidget::item:selected { background: %4; color: white; }")
                      .arg(cssColor(borderColor_), cssColor(color_))
                      .arg(itemHeight_)
                      .arg(cssColor(kSelection)));
}

// ---- SkinComboBox

SkinComboBox::SkinComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    // The sheet sizes the parts (so the edit field sits right); paintEvent draws them.
    setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; background: white; padding: 0px 2px; }"
                                 "QComboBox::drop-down { width: 17px; border: none; margin: 1px; }"
                                 "QComboBox:disabled { background: %2; color: %3; }")
                      .arg(cssColor(kEditBorder), cssColor(kDisabledFace), cssColor(kDisabledText)));
}

void SkinComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    // The whole control is painted here rather than by the style; the editable text comes from the
    // combo box's own line edit child, drawn over this.
    painter.fillRect(rect(), enabled ? QColor(Qt::white) : kDisabledFace);
    painter.setPen(kEditBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The arrow area is asked of the style with the current option, so it follows the drop-down
    // width that the style sheet sets.
    const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    // The pressed look comes from the sunken state that initStyleOption puts into the option.
    const bool down = option.state & QStyle::State_Sunken;
    const bool hover = enabled && underMouse();
    QLinearGradient face(button.topLeft(), button.bottomLeft());
    face.setColorAt(0, !enabled ? kDisabledFace : hover ? QColor(223, 235, 255) : QColor(193, 212, 250));
    face.setColorAt(1, !enabled ? kDisabledFace : down ? QColor(120, 152, 230) : QColor(160, 186, 242));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(enabled ? QColor(178, 200, 245) : QColor(202, 200, 187));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);

    // The drop-down arrow.
    const QPointF c = QRectF(button).center();
    // Three points make a chevron 7 pixels wide, running from 1.5 pixels above the button's centre
    // to 2 below it.
    const QPointF arrow[] = {{c.x() - 3.5, c.y() - 1.5}, {c.x(), c.y() + 2}, {c.x() + 3.5, c.y() - 1.5}};
    painter.setPen(QPen(enabled ? QColor(77, 97, 133) : kDisabledText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(arrow, 3);
}

// ---- SkinGroupBox

SkinGroupBox::SkinGroupBox(QWidget* parent) : SkinGroupBox(QString(), parent) {}

SkinGroupBox::SkinGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    // The top margin leaves room for the title, which is placed in the margin area, 8 pixels in
    // from the left.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid rgb(208, 208, 191); border-radius: 4px;"
                                 " margin-top: 7px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                                 " left: 8px; padding: 0px 2px; color: rgb(0, 70, 213); }"));
}

// ---- SkinRadioButton

SkinRadioButton::SkinRadioButton(QWidget* parent) : SkinRadioButton(QString(), parent) {}

SkinRadioButton::SkinRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    // Hover events make the widget repaint as the mouse enters and leaves, which the hover ring
    // drawn in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

void SkinRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // The round mark in the WinXP look; the caption and the focus frame as the style draws them.
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // The mark is at most 13 pixels across: a 16 x 16 indicator gives side 13 and a 12 x 12
    // circle, whose half-pixel offset puts the 1-pixel pen on pixel centres.
    const int side = std::min({indicator.width(), indicator.height(), 13});
    const QRectF circle(indicator.left() + 0.5, indicator.center().y() - side / 2.0 + 0.5, side - 1, side - 1);
    const bool enabled = isEnabled();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient face(circle.topLeft(), circle.bottomRight());
    face.setColorAt(0, enabled ? QColor(220, 220, 215) : kDisabledFace);
    face.setColorAt(1, enabled ? QColor(255, 255, 255) : kDisabledFace);
    painter.setPen(QPen(enabled ? QColor(28, 81, 128) : QColor(202, 200, 187), 1));
    painter.setBrush(face);
    painter.drawEllipse(circle);
    if (enabled && underMouse() && !isDown()) {
        painter.setPen(QPen(QColor(248, 179, 48), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (isChecked()) {
        // The centre dot has radius side / 4.5, about 2.9 for side 13, and its gradient centre
        // sits one pixel up and to the left.
        QRadialGradient dot(circle.center() - QPointF(1, 1), side / 3.0);
        dot.setColorAt(0, enabled ? QColor(85, 214, 85) : kDisabledText);
        dot.setColorAt(1, enabled ? QColor(33, 161, 33) : kDisabledText);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(circle.center(), side / 4.5, side / 4.5);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    style()->drawControl(QStyle::CE_RadioButtonLabel, &label, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        // QStyleOptionFocusRect is a different option type, so only the shared QStyleOption part,
        // such as state, palette and direction, is copied from the button's option.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
