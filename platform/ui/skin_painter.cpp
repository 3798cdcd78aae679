/*
 * Draws a skinned title bar's background and its buttons from a SkinStyle's colours and shapes.
 * paintTitleButton picks the button's two face colours (faceOf), turns them into a vertical
 * gradient shaded for the hover or pressed state (faceBrush), outlines the button in the style's
 * shape, and then passes the same brush to paintGlyph, so the restore glyph can blank part of
 * itself in the button's own face. Both public functions save and restore the painter, so the
 * pens, brushes and render hints they set do not reach the caller.
 */
#include "platform/ui/skin_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// ControlBox and Custom fall through to the shared buttonFace; only close, maximise and minimise
// can have faces of their own.
const SkinFace& faceOf(TitleButton button, const SkinStyle& look)
{
    switch (button) {
    case TitleButton::Close: return look.closeFace;
    case TitleButton::Maximize: return look.maximizeFace;
    case TitleButton::Minimize: return look.minimizeFace;
    case TitleButton::ControlBox:
    case TitleButton::Custom: break;
    }
    return look.buttonFace;
}

// Hover lightens both ends by 18%. Pressed swaps the ends and darkens the new top by 12%. The
// gradient runs from the top to the bottom of box, whatever its width.
QBrush faceBrush(const QRectF& box, const SkinFace& face, TitleButtonState state)
{
    QColor top = face.top;
    QColor bottom = face.bottom;
    if (state == TitleButtonState::Hover) {
        top = top.lighter(118);
        bottom = bottom.lighter(118);
    } else if (state == TitleButtonState::Pressed) {
        // Pressed looks sunk: the light end goes to the bottom.
        std::swap(top, bottom);
        top = top.darker(112);
    }
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void paintGlyph(QPainter& painter, const QRect& box, TitleButton button, bool maximized, const SkinStyle& look,
                const QBrush& face)
{
    const bool round = look.buttonShape == TitleButtonShape::Circle;
    // Glyphs are laid out on a 16-pixel box; a round button keeps them a little smaller.
    const int inset = round ? 5 : 4;
    const QRect inner = box.adjusted(inset, inset, -inset, -inset);
    QPen pen(look.glyph, round ? 1.5 : 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);

    switch (button) {
    case TitleButton::Close: {
        painter.setRenderHint(QPainter::Antialiasing, true);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Moving the ends half a pixel inward puts them on the centres of inner's corner pixels,
        // so the round caps do not spill outside inner.
        const QRectF x = QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawLine(x.topLeft(), x.bottomRight());
        painter.drawLine(x.topRight(), x.bottomLeft());
        break;
    }
    case TitleButton::Maximize: {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen thin(look.glyph, 1);
        if (!maximized) {
            // A 1-pixel pen's drawRect covers width + 1 columns, so the rectangle is shrunk by one
            // to stay inside inner. The 2-row fill of width + 1 then thickens the whole top edge
            // into a caption bar.
            const QRect frame = inner.adjusted(0, 0, -1, -1);
            painter.setPen(thin);
            painter.drawRect(frame);
            painter.fillRect(QRect(frame.left(), frame.top(), frame.width() + 1, 2), look.glyph);
        } else {
            // Two windows, the front one covering the back one's corner.
            const int side = inner.width() - 3;
            const QRect back(inner.left() + 3, inner.top(), side, side - 1);
            const QRect front(inner.left(), inner.top() + 3, side, side - 1);
            painter.setPen(thin);
            painter.drawRect(back);
            painter.fillRect(QRect(back.left(), back.top(), back.width() + 1, 2), look.glyph);
            painter.fillRect(front.adjusted(0, 0, 1, 1), face);
            painter.drawRect(front);
            painter.fillRect(QRect(front.left(), front.top(), front.width() + 1, 2), look.glyph);
        }
        break;
    }
    case TitleButton::Minimize:
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The bar spans three quarters of inner (6 of 8 pixels). It is 3 rows tall, or 2 on round
        // buttons, and ends on inner's last row.
        painter.fillRect(QRect(inner.left(), inner.bottom() - 2, inner.width() * 3 / 4, round ? 2 : 3), look.glyph);
        break;
    case TitleButton::ControlBox: {
        // A small menu arrow: the button opens the window's menu.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.glyph);
        const QPointF c = QRectF(box).center();
        // A downward triangle 8 pixels wide and 4.5 tall, centred on the whole box rather than on
        // inner.
        const QPointF points[] = {{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 2.5}};
        painter.drawPolygon(points, 3);
        break;
    }
    case TitleButton::Custom:
        // A custom button shows no picture of its own.
        break;
    }
}

} // namespace

void paintTitleBar(QPainter& painter, const QRect& bar, const SkinStyle& look)
{
    painter.save();
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    // The style's stops are laid from the bar's top (0) to its bottom (1).
    gradient.setStops(look.titleGradient);
    painter.fillRect(bar, gradient);
    painter.setPen(look.titleHighlight);
    // The highlight sits on the bar's second row, one pixel short of each end.
    painter.drawLine(bar.left() + 1, bar.top() + 1, bar.right() - 1, bar.top() + 1);
    painter.restore();
}

void paintTitleButton(QPainter& painter, const QRect& box, TitleButton button, TitleButtonState state, bool maximized,
                      const SkinStyle& look)
{
    painter.save();
    // The half-pixel inset puts an antialiased 1-pixel outline on whole pixels inside box.
    const QRectF edge = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    const QBrush face = faceBrush(edge, faceOf(button, look), state);
    painter.setPen(QPen(look.buttonFrame, 1));
    painter.setBrush(face);
    switch (look.buttonShape) {
    case TitleButtonShape::RoundedSquare:
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(edge, 3, 3);
        break;
    case TitleButtonShape::Circle:
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The circle is inset one more pixel each way than the rounded square.
        painter.drawEllipse(edge.adjusted(1, 1, -1, -1));
        break;
    case TitleButtonShape::Square:
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The integer box minus one keeps the 1-pixel outline within box, as drawRect covers width
        // + 1 columns.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    }
    paintGlyph(painter, box, button, maximized, look, face);
    painter.restore();
}
