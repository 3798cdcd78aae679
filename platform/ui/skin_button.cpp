/*
 * Paints its own button face and takes over Space, Return and Enter. keyPressEvent records which
 * of these keys went down while the button had the focus and shows the button pressed.
 * keyReleaseEvent clicks only when that same key comes up, and focusOutEvent drops the record so
 * that a key still held cannot click after the focus has moved.
 */
#include "platform/ui/skin_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

bool isPressingKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

SkinButton::SkinButton(QWidget* parent) : SkinButton(QString(), parent) {}

SkinButton::SkinButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Enter presses the focused button only, never a dialog's default one.
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
}

void SkinButton::keyPressEvent(QKeyEvent* event)
{
    if (!isPressingKey(event->key())) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Auto-repeats, and a second pressing key pressed while the first is held, are ignored, so the
    // first key alone owns the press.
    if (!event->isAutoRepeat() && keyDown_ == 0) {
        keyDown_ = event->key();
        setDown(true);
    }
    // Accepting the event without passing it on keeps QPushButton's own Space handling from
    // pressing the button a second way.
    event->accept();
}

void SkinButton::keyReleaseEvent(QKeyEvent* event)
{
    if (!isPressingKey(event->key())) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A key that went down elsewhere finds keyDown_ at 0, which no key code equals, so it is
    // swallowed without a click.
    if (event->isAutoRepeat() || event->key() != keyDown_)
        return;
    keyDown_ = 0;
    setDown(false);
    click();
}

void SkinButton::focusOutEvent(QFocusEvent* event)
{
    if (keyDown_ != 0) {
        keyDown_ = 0;
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}

void SkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = isEnabled();
    // A checked button is drawn sunken, like one held down.
    const bool down = isDown() || isChecked();
    const bool hover = enabled && underMouse();

    QLinearGradient face(edge.topLeft(), edge.bottomLeft());
    QColor frame(0, 60, 116);
    if (!enabled) {
        face.setColorAt(0, QColor(245, 244, 234));
        face.setColorAt(1, QColor(245, 244, 234));
        frame = QColor(201, 199, 186);
    } else if (down) {
        face.setColorAt(0, QColor(209, 204, 193));
        face.setColorAt(0.2, QColor(226, 225, 218));
        face.setColorAt(1, QColor(238, 237, 232));
    } else {
        face.setColorAt(0, QColor(255, 255, 255));
        face.setColorAt(0.75, QColor(240, 240, 234));
        face.setColorAt(1, QColor(214, 208, 197));
    }
    painter.setPen(QPen(frame, 1));
    painter.setBrush(face);
    painter.drawRoundedRect(edge, 3, 3);

    // The inner ring: orange under the mouse, blue when it has the focus.
    if (enabled && !down && (hover || hasFocus())) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(hover ? QColor(248, 179, 48) : QColor(137, 173, 228), 2));
        painter.drawRoundedRect(edge.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect textBox = rect().adjusted(3, 2, -3, -2);
    // The caption shifts one pixel right and down while the button is pressed.
    if (down)
        textBox.translate(1, 1);
    painter.setFont(font());
    painter.setPen(enabled ? palette().color(QPalette::ButtonText) : QColor(161, 161, 146));
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus() && enabled) {
        QPen dotted(QColor(0, 0, 0), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}
