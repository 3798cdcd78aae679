// Paints every picture of the suite and writes them under the given folder:
//   make-assets <output-folder> [--sheet <file.png>]
// The pictures are committed beside this source; after a change, run it on assets/pictures
// and commit what it wrote. Everything is drawn from shapes and gradients with fixed
// numbers, so the output is the same on every run. --sheet also writes a contact sheet of
// the written files (small pictures enlarged) for looking them over; it is not an asset.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace {

// The WinXP frame of the suite: its border blue and its warm beige.
const QColor kXpBlue(0, 44, 200);
const QColor kBeige(239, 235, 222);
const QColor kInk(40, 56, 104);
const QString kTitleFont = QStringLiteral("WenQuanYi Micro Hei");

// ---------------------------------------------------------------------------------------
// Small drawing helpers. Glyphs are drawn in a design square of 16 (or 32) units that the
// caller scales; at 16 pixels one unit is one pixel and edges lie on half units, so they
// stay sharp at the tool-bar size.

QImage canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    // 96 dots per inch, as the pictures are laid out in pixels at that density.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return img;
}

void smooth(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

// Outline width in design units: one pixel at the tool-bar size, a little heavier when a
// glyph is drawn large, never so heavy that it turns into a cartoon.
qreal hair(const QPainter& p)
{
    const QTransform t = p.worldTransform();
    const qreal s = std::hypot(t.m11(), t.m12());
    return std::clamp(s * 0.5, 1.0, 3.0) / s;
}

QPen outline(const QPainter& p, const QColor& c)
{
    return QPen(c, hair(p), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient vgrad(qreal top, qreal bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

QLinearGradient grad(QPointF from, QPointF to, const QColor& a, const QColor& b)
{
    QLinearGradient g(from, to);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A shiny sphere-like fill: light upper left, deep lower right.
QRadialGradient ball(QPointF centre, qreal radius, const QColor& light, const QColor& mid, const QColor& deep)
{
    QRadialGradient g(centre, radius, centre - QPointF(radius * 0.35, radius * 0.45));
    g.setColorAt(0, light);
    g.setColorAt(0.55, mid);
    g.setColorAt(1, deep);
    return g;
}

void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& edge)
{
    p.setPen(outline(p, edge));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath stroked(const QPainterPath& centre, qreal width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(centre).simplified();
}

// A person seen from the front: shoulders, then the head over them.
void person(QPainter& p, QPointF head, qreal r, qreal halfWidth, qreal bottom, const QColor& shirt,
            const QColor& shirtDark)
{
    const qreal top = head.y() + r * 0.8;
    QPainterPath body;
    body.moveTo(head.x() - halfWidth, bottom);
    body.lineTo(head.x() - halfWidth, top + halfWidth * 0.55);
    body.cubicTo(head.x() - halfWidth, top - halfWidth * 0.2, head.x() + halfWidth, top - halfWidth * 0.2,
                 head.x() + halfWidth, top + halfWidth * 0.55);
    body.lineTo(head.x() + halfWidth, bottom);
    body.closeSubpath();
    shape(p, body, grad({head.x() - halfWidth, top}, {head.x() + halfWidth, bottom}, shirt, shirtDark), kInk);
    QPainterPath face;
    face.addEllipse(head, r, r);
    shape(p, face, ball(head, r * 1.4, QColor(255, 236, 214), QColor(250, 206, 160), QColor(214, 150, 100)), kInk);
}

// ---------------------------------------------------------------------------------------
// Glyphs in the 16-unit square.

// An address card: a person on the left, text lines on the right. With room for a badge
// it is smaller and keeps to the upper left.
void card(QPainter& p, bool roomForBadge)
{
    const QRectF r = roomForBadge ? QRectF(0.5, 1.5, 13, 10) : QRectF(0.5, 2.5, 15, 11);
    shape(p, rounded(r, 1.5), vgrad(r.top(), r.bottom(), Qt::white, QColor(220, 228, 244)), kInk);
    p.save();
    p.setClipPath(rounded(r, 1.5));
    person(p, {r.left() + 3.5, r.top() + 3.6}, 1.6, 2.6, r.bottom(), QColor(90, 150, 240), QColor(20, 70, 180));
    p.restore();
    p.setPen(QPen(QColor(120, 140, 185), hair(p), Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + 3 + 2 * i;
        p.drawLine(QPointF(r.left() + 7, y), QPointF(r.right() - 1.5 - (i == 2 ? 2 : 0), y));
    }
}

void badgePlus(QPainter& p)
{
    QPainterPath v;
    v.addRect(QRectF(10.5, 8.5, 3, 7));
    QPainterPath h;
    h.addRect(QRectF(8.5, 10.5, 7, 3));
    shape(p, v.united(h), vgrad(8.5, 15.5, QColor(140, 230, 100), QColor(30, 150, 30)), QColor(15, 90, 15));
}

void badgeCross(QPainter& p)
{
    QPainterPath lines;
    lines.moveTo(9.8, 9.8);
    lines.lineTo(14.2, 14.2);
    lines.moveTo(14.2, 9.8);
    lines.lineTo(9.8, 14.2);
    shape(p, stroked(lines, 2.8), vgrad(8.5, 15.5, QColor(255, 110, 90), QColor(185, 20, 10)), QColor(110, 0, 0));
}

void badgePencil(QPainter& p)
{
    p.save();
    p.translate(5.2, 15.6);
    p.rotate(-45);
    const qreal w = 1.9;
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(3, -w);
    tip.lineTo(3, w);
    tip.closeSubpath();
    shape(p, tip, QColor(245, 215, 165), kInk);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(1.2, -0.8);
    lead.lineTo(1.2, 0.8);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(lead);
    shape(p, rounded(QRectF(3, -w, 7.4, 2 * w), 0.2), grad({0, -w}, {0, w}, QColor(255, 235, 80), QColor(235, 130, 0)),
          kInk);
    shape(p, rounded(QRectF(10.4, -w, 1.1, 2 * w), 0.2), QColor(190, 195, 205), kInk);
    shape(p, rounded(QRectF(11.5, -w, 1.8, 2 * w), 0.7), QColor(245, 120, 145), kInk);
    p.restore();
}

// A magnifying glass with its lens at centre c, radius r, handle towards the lower right.
void magnifier(QPainter& p, QPointF c, qreal r, qreal handleEnd)
{
    const qreal d = r / std::numbers::sqrt2;
    p.setPen(QPen(QColor(50, 30, 15), r * 0.62 + hair(p), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(d, d), QPointF(handleEnd, handleEnd));
    p.setPen(QPen(QColor(150, 95, 45), r * 0.62 - hair(p), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(d * 1.15, d * 1.15), QPointF(handleEnd, handleEnd));
    QPainterPath lens;
    lens.addEllipse(c, r, r);
    p.setPen(QPen(QColor(70, 80, 100), r * 0.32));
    p.setBrush(ball(c, r * 1.3, QColor(250, 253, 255, 235), QColor(200, 225, 250, 200), QColor(130, 175, 230, 200)));
    p.drawPath(lens);
    p.setPen(QPen(Qt::white, r * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r * 0.62, c.y() - r * 0.62, r * 1.24, r * 1.24), 100 * 16, 60 * 16);
}

// A sheet of paper with a folded corner and a few lines of text.
void page(QPainter& p, const QRectF& r, int lines)
{
    const qreal fold = 3;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    shape(p, sheet, vgrad(r.top(), r.bottom(), Qt::white, QColor(222, 228, 240)), kInk);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    shape(p, corner, QColor(200, 208, 225), kInk);
    p.setPen(QPen(QColor(130, 145, 180), hair(p), Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 4 + 2 * i;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2 - (i % 2), y));
    }
}

void glyphPreview(QPainter& p)
{
    page(p, QRectF(1.5, 0.5, 10, 14), 4);
    magnifier(p, {9.5, 9.5}, 3.3, 14.6);
}

void glyphPrinter(QPainter& p)
{
    shape(p, rounded(QRectF(3.5, 0.5, 9, 6), 0.3), Qt::white, kInk);
    shape(p, rounded(QRectF(0.5, 5.5, 15, 7), 1.5), vgrad(5.5, 12.5, QColor(240, 238, 230), QColor(160, 156, 145)),
          QColor(60, 60, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 200, 60));
    p.drawRect(QRectF(12, 7, 2, 1.5));
    shape(p, rounded(QRectF(3.5, 10.5, 9, 5), 0.3), vgrad(10.5, 15.5, Qt::white, QColor(226, 232, 244)), kInk);
    p.setPen(QPen(QColor(130, 145, 180), hair(p), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(5, 13), QPointF(11, 13));
}

void glyphAddRecord(QPainter& p)
{
    card(p, true);
    badgePlus(p);
}

void glyphDeleteRecord(QPainter& p)
{
    card(p, true);
    badgeCross(p);
}

void glyphEditRecord(QPainter& p)
{
    card(p, true);
    badgePencil(p);
}

void glyphFind(QPainter& p)
{
    magnifier(p, {6.5, 6.5}, 4.6, 14.6);
}

// An open book: two pages over a blue cover.
void glyphBrowse(QPainter& p)
{
    shape(p, rounded(QRectF(0.5, 3.5, 15, 11.5), 1), vgrad(3.5, 15, QColor(60, 110, 220), QColor(0, 44, 160)),
          QColor(0, 30, 110));
    for (const int side : {-1, 1}) {
        const auto x = [side](qreal dx) { return 8 + side * dx; };
        QPainterPath leaf;
        leaf.moveTo(x(0), 4);
        leaf.quadTo(x(3.5), 1.6, x(6.5), 2.5);
        leaf.lineTo(x(6.5), 13);
        leaf.quadTo(x(3.5), 12.2, x(0), 14);
        leaf.closeSubpath();
        shape(p, leaf, grad({x(0), 0}, {x(6.5), 0}, QColor(215, 222, 238), Qt::white), kInk);
        p.setPen(QPen(QColor(130, 145, 185), hair(p), Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 5.5 + 2 * i;
            p.drawLine(QPointF(x(1.5), y), QPointF(x(5), y - 0.4));
        }
    }
}

void glyphUsers(QPainter& p)
{
    person(p, {11, 3.8}, 2.3, 4, 13.5, QColor(120, 210, 110), QColor(30, 130, 40));
    person(p, {6, 6.3}, 2.5, 4.5, 15.5, QColor(100, 160, 245), QColor(15, 60, 170));
}

void glyphKey(QPainter& p)
{
    p.save();
    p.translate(4.5, 4.5);
    p.rotate(45);
    QPainterPath key;
    key.addEllipse(QPointF(0, 0), 3.7, 3.7);
    QPainterPath shaft;
    shaft.addRect(QRectF(2.8, -1.2, 10, 2.4));
    shaft.addRect(QRectF(8.2, 0.6, 1.9, 2.9));
    shaft.addRect(QRectF(10.9, 0.6, 1.9, 2.4));
    key = key.united(shaft);
    QPainterPath hole;
    hole.addEllipse(QPointF(-0.9, 0), 1.4, 1.4);
    key = key.subtracted(hole);
    shape(p, key, grad({-3, -3}, {6, 6}, QColor(255, 238, 120), QColor(200, 135, 0)), QColor(95, 55, 0));
    p.restore();
}

void glyphNotepad(QPainter& p)
{
    QPainterPath paper;
    paper.addRect(QRectF(2.5, 2.5, 11, 13));
    shape(p, paper, vgrad(2.5, 15.5, QColor(255, 252, 215), QColor(245, 232, 170)), kInk);
    p.setPen(QPen(QColor(120, 160, 225), hair(p), Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(4, 7.5 + 2 * i), QPointF(12, 7.5 + 2 * i));
    QPainterPath band;
    band.addRect(QRectF(2.5, 2.5, 11, 3));
    shape(p, band, vgrad(2.5, 5.5, QColor(90, 140, 230), QColor(20, 60, 170)), kInk);
    p.setPen(QPen(QColor(95, 100, 115), hair(p), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(4.5 + 2 * i, 1), QPointF(4.5 + 2 * i, 3.8));
}

void glyphCalculator(QPainter& p)
{
    shape(p, rounded(QRectF(2.5, 0.5, 11, 15), 1.5),
          grad({2.5, 0}, {13.5, 15}, QColor(215, 220, 232), QColor(120, 126, 145)), QColor(45, 50, 66));
    shape(p, rounded(QRectF(4.5, 2.5, 7, 3), 0.3), vgrad(2.5, 5.5, QColor(215, 240, 200), QColor(170, 205, 160)),
          QColor(60, 80, 60));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 2 && col == 2;
            p.setBrush(equals ? QColor(240, 130, 40) : QColor(70, 76, 94));
            p.drawRect(QRectF(4 + 3 * col, 7 + 3 * row, 2, 2));
        }
    }
}

QRadialGradient xpBlueBall(QPointF c, qreal r)
{
    return ball(c, r * 1.25, QColor(170, 210, 255), QColor(45, 110, 230), QColor(0, 44, 160));
}

void glyphHelp(QPainter& p)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(8, 8), 7.5, 7.5);
    shape(p, disc, xpBlueBall({8, 8}, 7.5), QColor(0, 34, 130));
    QPainterPath mark;
    mark.arcMoveTo(QRectF(5.6, 3.4, 4.8, 4.8), 165);
    mark.arcTo(QRectF(5.6, 3.4, 4.8, 4.8), 165, -215);
    mark.lineTo(8, 8.9);
    mark.lineTo(8, 9.6);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.3), 1.15, 1.15);
}

// A speech bubble with an "i": the about box, a different outline from help's disc.
void glyphAbout(QPainter& p)
{
    QPainterPath bubble = rounded(QRectF(0.5, 0.5, 15, 11.5), 3.5);
    QPainterPath tail;
    tail.moveTo(3.5, 10);
    tail.lineTo(3.5, 15.5);
    tail.lineTo(8.5, 10);
    tail.closeSubpath();
    shape(p, bubble.united(tail), xpBlueBall({8, 6}, 7.5), QColor(0, 34, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 3.3), 1.15, 1.15);
    p.drawRect(QRectF(7, 5.2, 2, 4.8));
}

void glyphMail(QPainter& p)
{
    shape(p, rounded(QRectF(0.5, 3.5, 15, 9), 0.5), vgrad(3.5, 12.5, Qt::white, QColor(238, 230, 200)),
          QColor(80, 84, 110));
    p.setPen(QPen(QColor(150, 150, 165), hair(p), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 12), QPointF(6.2, 7.6));
    p.drawLine(QPointF(15, 12), QPointF(9.8, 7.6));
    p.setPen(outline(p, QColor(80, 84, 110)));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{0.8, 3.8}, {8, 9.2}, {15.2, 3.8}}));
}

void glyphHome(QPainter& p)
{
    shape(p, rounded(QRectF(11, 1.5, 2.5, 4.5), 0.2), QColor(170, 70, 50), QColor(90, 20, 10));
    QPainterPath walls;
    walls.addRect(QRectF(2.5, 7.5, 11, 8));
    shape(p, walls, vgrad(7.5, 15.5, QColor(255, 250, 236), QColor(222, 210, 180)), kInk);
    QPainterPath roof;
    roof.moveTo(0.5, 8.5);
    roof.lineTo(8, 1);
    roof.lineTo(15.5, 8.5);
    roof.closeSubpath();
    shape(p, roof, vgrad(1, 8.5, QColor(245, 110, 70), QColor(175, 40, 20)), QColor(100, 15, 5));
    QPainterPath door;
    door.addRect(QRectF(4.5, 10.5, 3, 5));
    shape(p, door, vgrad(10.5, 15.5, QColor(170, 105, 50), QColor(110, 60, 25)), QColor(70, 35, 10));
    QPainterPath window;
    window.addRect(QRectF(9.5, 10, 2.5, 2.5));
    shape(p, window, vgrad(10, 12.5, QColor(210, 235, 255), QColor(90, 150, 230)), kInk);
}

// An open door: a doorway full of warm light with the leaf swung inwards on its right
// hinge; the way out.
void glyphDoor(QPainter& p)
{
    QPainterPath doorway;
    doorway.addRect(QRectF(2.5, 0.5, 11, 15));
    shape(p, doorway, vgrad(0.5, 15.5, QColor(255, 252, 220), QColor(255, 205, 100)), QColor(80, 48, 18));
    QPainterPath leaf;
    leaf.moveTo(13.5, 0.5);
    leaf.lineTo(8.5, 2.5);
    leaf.lineTo(8.5, 14);
    leaf.lineTo(13.5, 15.5);
    leaf.closeSubpath();
    shape(p, leaf, grad({8.5, 0}, {13.5, 0}, QColor(120, 70, 30), QColor(185, 120, 60)), QColor(80, 48, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 60));
    p.drawEllipse(QPointF(9.9, 8.4), 0.8, 0.8);
}

void glyphStart(QPainter& p)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(8, 8), 7.5, 7.5);
    shape(p, disc, ball({8, 8}, 9.4, QColor(185, 245, 150), QColor(60, 175, 45), QColor(15, 105, 20)),
          QColor(10, 75, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{6, 4.3}, {12, 8}, {6, 11.7}}));
}

// A die; its pips sit on whole units so that at 16 pixels each is a round 2 x 2 dot.
void die(QPainter& p, const QRectF& r, const std::vector<QPointF>& pips, const QColor& pip)
{
    shape(p, rounded(r, 2), grad(r.topLeft(), r.bottomRight(), Qt::white, QColor(205, 208, 224)), kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    for (const QPointF& at : pips)
        p.drawEllipse(at, 1.1, 1.1);
}

// Two dice, one behind the other: the random draw.
void glyphDice(QPainter& p)
{
    die(p, QRectF(5.5, 0.5, 10, 10), {{8, 3}, {13, 8}}, QColor(205, 30, 30));
    die(p, QRectF(0.5, 4.5, 11, 11), {{3, 7}, {9, 7}, {6, 10}, {3, 13}, {9, 13}}, QColor(20, 40, 110));
}

// A crystal ball on a golden foot.
void glyphCrystalBall(QPainter& p)
{
    QPainterPath foot;
    foot.moveTo(4, 11.5);
    foot.lineTo(12, 11.5);
    foot.lineTo(13.5, 15.5);
    foot.lineTo(2.5, 15.5);
    foot.closeSubpath();
    shape(p, foot, vgrad(11.5, 15.5, QColor(255, 225, 110), QColor(185, 120, 20)), QColor(100, 60, 0));
    QPainterPath globe;
    globe.addEllipse(QPointF(8, 7), 6, 6);
    shape(p, globe, ball({8, 7}, 7.5, QColor(250, 240, 255), QColor(160, 110, 240), QColor(55, 20, 120)),
          QColor(40, 10, 85));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(5.8, 4.8), 1.3, 1);
}

// ---------------------------------------------------------------------------------------
// Glyphs in the 32-unit square: the program icons.

// An address book: blue cover with rings, index tabs and a name label.
void glyphAddressBook(QPainter& p)
{
    const QColor tabs[] = {{230, 60, 50}, {250, 170, 40}, {70, 180, 60}, {60, 160, 230}};
    for (int i = 0; i < 4; ++i)
        shape(p, rounded(QRectF(25.5, 4.5 + 6 * i, 5, 4.5), 1), tabs[i], kInk);
    shape(p, rounded(QRectF(7.5, 3.5, 20, 27), 1.5), QColor(250, 250, 245), kInk);
    shape(p, rounded(QRectF(5.5, 1.5, 21, 27.5), 2),
          grad({5.5, 1.5}, {26.5, 29}, QColor(80, 140, 245), QColor(0, 44, 170)), QColor(0, 28, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 20, 90, 90));
    p.drawRect(QRectF(6, 2, 3.5, 26.5));
    for (int i = 0; i < 4; ++i)
        shape(p, rounded(QRectF(2.5, 5 + 6 * i, 7, 2.4), 1.2),
              vgrad(5 + 6 * i, 7.4 + 6 * i, QColor(245, 245, 250), QColor(130, 135, 150)), QColor(50, 55, 70));
    const QRectF label(12.5, 6.5, 11, 13);
    shape(p, rounded(label, 1.5), vgrad(label.top(), label.bottom(), Qt::white, QColor(222, 230, 246)),
          QColor(0, 28, 110));
    p.save();
    p.setClipPath(rounded(label, 1.5));
    person(p, {18, 10.8}, 2.3, 4, label.bottom(), QColor(100, 160, 245), QColor(15, 60, 170));
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 150), hair(p), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 23.5), QPointF(23, 23.5));
    p.drawLine(QPointF(13, 25.8), QPointF(20, 25.8));
}

// A database drum with a green turning-back arrow: restoring a copy.
void glyphRestore(QPainter& p)
{
    const QRectF topRim(3.5, 2.5, 21, 8);
    const QRectF bottomRim(3.5, 20.5, 21, 8);
    QPainterPath drum;
    drum.moveTo(3.5, 6.5);
    drum.lineTo(3.5, 24.5);
    drum.arcTo(bottomRim, 180, 180);
    drum.lineTo(24.5, 6.5);
    drum.arcTo(topRim, 0, 180);
    drum.closeSubpath();
    QLinearGradient side(3.5, 0, 24.5, 0);
    side.setColorAt(0, QColor(110, 130, 170));
    side.setColorAt(0.35, QColor(230, 238, 250));
    side.setColorAt(0.75, QColor(140, 160, 200));
    side.setColorAt(1, QColor(70, 90, 135));
    shape(p, drum, side, QColor(30, 40, 75));
    p.setPen(outline(p, QColor(30, 40, 75)));
    p.setBrush(Qt::NoBrush);
    for (const qreal y : {8.5, 14.5}) {
        QPainterPath band;
        band.arcMoveTo(QRectF(3.5, y, 21, 8), 180);
        band.arcTo(QRectF(3.5, y, 21, 8), 180, 180);
        p.drawPath(band);
    }
    QPainterPath lid;
    lid.addEllipse(topRim);
    shape(p, lid, vgrad(2.5, 10.5, QColor(245, 248, 255), QColor(175, 195, 225)), QColor(30, 40, 75));

    // A U-turn arrow coming back down: the copy going back, with a white rim that parts
    // it from the drum.
    const QPointF c(23.5, 21.5);
    const qreal r = 4.5;
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.moveTo(c.x() + r, c.y() + 4.5);
    arc.lineTo(c.x() + r, c.y());
    arc.arcTo(ring, 0, 180);
    arc.lineTo(c.x() - r, c.y() + 1.5);
    const QPointF end(c.x() - r, c.y() + 1.5);
    QPainterPath head;
    head.moveTo(end + QPointF(0, 5));
    head.lineTo(end + QPointF(-3.8, 0));
    head.lineTo(end + QPointF(3.8, 0));
    head.closeSubpath();
    const QPainterPath arrow = stroked(arc, 3.4).united(head);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    shape(p, arrow, grad(c - QPointF(r, r), c + QPointF(r, r), QColor(110, 220, 80), QColor(10, 120, 20)),
          QColor(0, 70, 0));
}

// ---------------------------------------------------------------------------------------
// Composition helpers for the larger pictures.

using Glyph = std::function<void(QPainter&)>;

// A glyph drawn on its own, transparent, units x units design square scaled to size.
QImage glyphImage(const Glyph& glyph, int units, int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    smooth(p);
    p.scale(qreal(size) / units, qreal(size) / units);
    glyph(p);
    return img;
}

// A soft shadow: the picture's coverage, blurred (two box passes each way) and tinted.
QImage softShadow(const QImage& src, int radius, const QColor& tint)
{
    const int pad = 2 * radius;
    const int w = src.width() + 2 * pad;
    const int h = src.height() + 2 * pad;
    std::vector<int> a(size_t(w) * size_t(h), 0);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            a[size_t(y + pad) * size_t(w) + size_t(x + pad)] = qAlpha(src.pixel(x, y));
    std::vector<int> tmp(a.size());
    const auto pass = [&](bool horizontal) {
        const int len = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            const auto at = [&](int i) -> int& {
                return horizontal ? a[size_t(l) * size_t(w) + size_t(i)] : a[size_t(i) * size_t(w) + size_t(l)];
            };
            for (int i = 0; i < len; ++i) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += (i + k >= 0 && i + k < len) ? at(i + k) : 0;
                tmp[size_t(i)] = sum / (2 * radius + 1);
            }
            for (int i = 0; i < len; ++i)
                at(i) = tmp[size_t(i)];
        }
    };
    for (int i = 0; i < 2; ++i) {
        pass(true);
        pass(false);
    }
    QImage out = canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int alpha = a[size_t(y) * size_t(w) + size_t(x)] * tint.alpha() / 255;
            out.setPixelColor(x, y, QColor(tint.red(), tint.green(), tint.blue(), alpha));
        }
    return out;
}

// Draws a glyph image with a soft shadow below and right of it.
void withShadow(QPainter& p, const QImage& glyph, QPointF at, int radius, QPointF offset, int shadowAlpha = 110)
{
    const QImage shadow = softShadow(glyph, radius, QColor(0, 10, 40, shadowAlpha));
    p.drawImage(at + offset - QPointF(2 * radius, 2 * radius), shadow);
    p.drawImage(at, glyph);
}

// A small fixed pseudo-random sequence for the star field (same stars on every run).
struct Lcg {
    std::uint32_t state;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// The blue of the XP welcome screen with a glow in its upper left, as used behind the
// splash and the login banner.
void welcomeBlue(QPainter& p, const QRectF& r)
{
    p.fillRect(r, vgrad(r.top(), r.bottom(), QColor(92, 128, 222), QColor(62, 104, 208)));
    QRadialGradient glow(r.topLeft() + QPointF(r.width() * 0.22, r.height() * 0.12), r.width() * 0.55);
    glow.setColorAt(0, QColor(190, 215, 255, 190));
    glow.setColorAt(0.5, QColor(150, 185, 250, 70));
    glow.setColorAt(1, QColor(120, 160, 240, 0));
    p.fillRect(r, glow);
}

// A thin line that is bright in the middle and fades out at both ends.
void fadingLine(QPainter& p, qreal y, qreal height, qreal width, const QColor& c)
{
    QLinearGradient g(0, 0, width, 0);
    QColor clear = c;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(0.3, c);
    g.setColorAt(0.7, c);
    g.setColorAt(1, clear);
    p.fillRect(QRectF(0, y, width, height), g);
}

QFont titleFont(int pixels)
{
    QFont f(kTitleFont);
    f.setPixelSize(pixels);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------------------------------
// The pictures.

QImage toolPicture(const Glyph& glyph)
{
    return glyphImage(glyph, 16, 16);
}

// The splash of the contacts book. The window shows 535 x 352 of it, so nothing that
// matters lies in the last columns and row.
QImage splash()
{
    QImage img = canvas(538, 353, kBeige);
    QPainter p(&img);
    smooth(p);
    const int w = img.width();
    p.fillRect(QRectF(0, 0, w, 46), vgrad(0, 46, QColor(0, 40, 150), QColor(0, 52, 180)));
    welcomeBlue(p, QRectF(0, 46, w, 252));
    fadingLine(p, 46, 2, w, QColor(160, 195, 255));
    fadingLine(p, 298, 2, w, QColor(255, 170, 70));
    p.fillRect(QRectF(0, 300, w, 53), vgrad(300, 353, QColor(0, 52, 180), QColor(0, 40, 150)));

    const QImage book = glyphImage(glyphAddressBook, 32, 168);
    withShadow(p, book, {48, 88}, 6, {6, 7});

    const QString title = QStringLiteral("Velmi通讯录");
    int px = 60;
    while (px > 20 && QFontMetricsF(titleFont(px)).horizontalAdvance(title) > 280)
        --px;
    const QFont font = titleFont(px);
    const QFontMetricsF fm(font);
    const qreal x = 240;
    const qreal baseline = 172 + fm.ascent() / 2 - fm.descent() / 2;
    QPainterPath text;
    text.addText(x, baseline, font, title);
    const QRectF box = text.boundingRect().adjusted(-2, -2, 2, 2);
    QImage glyphs = canvas(int(std::ceil(box.width())), int(std::ceil(box.height())));
    {
        QPainter tp(&glyphs);
        smooth(tp);
        tp.translate(-box.topLeft());
        tp.fillPath(text, vgrad(box.top(), box.bottom(), Qt::white, QColor(214, 228, 255)));
    }
    withShadow(p, glyphs, box.topLeft(), 3, {2, 3}, 150);
    QLinearGradient rule(x, 0, x + 280, 0);
    rule.setColorAt(0, QColor(255, 255, 255, 210));
    rule.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(x, baseline + fm.descent() + 10, 280, 2), rule);
    return img;
}

// The login banner: a user with a key beside a fan of address cards. The window stretches
// it to 301 x 121, so it holds no fine detail that would suffer from that.
QImage banner()
{
    QImage img = canvas(358, 135, kBeige);
    QPainter p(&img);
    smooth(p);
    welcomeBlue(p, QRectF(0, 0, 358, 127));
    fadingLine(p, 127, 2, 358, QColor(255, 170, 70));
    p.fillRect(QRectF(0, 129, 358, 6), QColor(0, 48, 165));

    const QImage users = glyphImage(glyphUsers, 16, 88);
    withShadow(p, users, {34, 18}, 5, {4, 5});
    const QImage key = glyphImage(glyphKey, 16, 52);
    withShadow(p, key, {100, 62}, 4, {3, 4});

    const QImage cardImage = glyphImage([](QPainter& cp) { card(cp, false); }, 16, 96);
    const QPointF centre(262, 70);
    for (const qreal angle : {-14.0, -2.0, 10.0}) {
        QImage turned = canvas(140, 140);
        {
            QPainter tp(&turned);
            smooth(tp);
            tp.translate(70, 70);
            tp.rotate(angle);
            tp.drawImage(QPointF(-48, -48), cardImage);
        }
        withShadow(p, turned, centre - QPointF(70, 70) + QPointF(angle * 2.2, 0), 4, {3, 4});
    }
    return img;
}

// The main window's background, stretched to whatever the pane measures: only broad, soft
// shapes, so any stretch looks right.
QImage background()
{
    const int w = 800;
    const int h = 600;
    QImage img = canvas(w, h, kBeige);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), grad({0, 0}, {qreal(w), qreal(h)}, QColor(222, 232, 250), kBeige));
    const auto wave = [&](qreal y0, qreal y1, qreal lift, const QColor& c) {
        QPainterPath band;
        band.moveTo(0, y0);
        band.cubicTo(w * 0.35, y0 - lift, w * 0.6, y1 + lift, w, y1);
        band.lineTo(w, h);
        band.lineTo(0, h);
        band.closeSubpath();
        p.fillPath(band, c);
    };
    wave(300, 380, 120, QColor(255, 255, 255, 70));
    wave(380, 430, 90, QColor(150, 180, 235, 45));
    wave(470, 500, 70, QColor(255, 255, 255, 80));
    QRadialGradient glow(QPointF(180, 120), 420);
    glow.setColorAt(0, QColor(255, 255, 255, 120));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);
    p.setOpacity(0.09);
    p.drawImage(QPointF(500, 290), glyphImage(glyphAddressBook, 32, 260));
    return img;
}

// A side-bar picture: the glyph on a light rounded tile over the frame's beige.
QImage sideTile(const Glyph& glyph)
{
    QImage img = canvas(50, 52, kBeige);
    QPainter p(&img);
    smooth(p);
    const QRectF tile(2.5, 2.5, 44, 46);
    QPainterPath body = rounded(tile, 7);
    p.fillPath(body.translated(1, 1.5), QColor(0, 20, 80, 45));
    p.setPen(QPen(QColor(0, 44, 200, 150), 1));
    p.setBrush(vgrad(tile.top(), tile.bottom(), Qt::white, QColor(208, 222, 248)));
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(tile.adjusted(1, 1, -1, -1), 6));
    p.drawImage(QPointF(7, 8), glyphImage(glyph, 16, 36));
    return img;
}

// The game's about-box picture: a crystal ball under a night sky.
QImage aboutPicture()
{
    const int w = 217;
    const int h = 185;
    QImage img = canvas(w, h, Qt::black);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), vgrad(0, h, QColor(18, 10, 58), QColor(92, 44, 140)));
    Lcg lcg{20240611u};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF at(lcg.next() * w, lcg.next() * h * 0.7);
        const qreal r = 0.4 + lcg.next() * 0.9;
        p.setBrush(QColor(255, 250, 230, 120 + int(lcg.next() * 135)));
        p.drawEllipse(at, r, r);
    }
    QPainterPath moon;
    moon.addEllipse(QPointF(180, 34), 17, 17);
    QPainterPath bite;
    bite.addEllipse(QPointF(188, 28), 15, 15);
    p.fillPath(moon.subtracted(bite), QColor(255, 240, 180));

    const QPointF c(108, 84);
    const qreal r = 56;
    QRadialGradient halo(c, r * 1.6);
    halo.setColorAt(0.55, QColor(190, 150, 255, 120));
    halo.setColorAt(1, QColor(190, 150, 255, 0));
    p.fillRect(img.rect(), halo);

    QPainterPath stand;
    stand.moveTo(c.x() - 34, c.y() + r - 8);
    stand.lineTo(c.x() + 34, c.y() + r - 8);
    stand.cubicTo(c.x() + 40, c.y() + r + 14, c.x() + 58, c.y() + r + 26, c.x() + 62, c.y() + r + 34);
    stand.lineTo(c.x() - 62, c.y() + r + 34);
    stand.cubicTo(c.x() - 58, c.y() + r + 26, c.x() - 40, c.y() + r + 14, c.x() - 34, c.y() + r - 8);
    stand.closeSubpath();
    QLinearGradient gold(c.x() - 62, 0, c.x() + 62, 0);
    gold.setColorAt(0, QColor(150, 95, 10));
    gold.setColorAt(0.35, QColor(255, 230, 120));
    gold.setColorAt(0.6, QColor(220, 160, 40));
    gold.setColorAt(1, QColor(120, 70, 0));
    p.setPen(QPen(QColor(90, 50, 0), 1.5));
    p.setBrush(gold);
    p.drawPath(stand);

    QPainterPath globe;
    globe.addEllipse(c, r, r);
    p.setPen(QPen(QColor(40, 15, 90), 1.5));
    p.setBrush(ball(c, r * 1.25, QColor(250, 245, 255), QColor(165, 120, 245), QColor(50, 20, 115)));
    p.drawPath(globe);
    p.save();
    p.setClipPath(globe);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QRadialGradient mist(c + QPointF(-14 + 16 * i, 12 - 9 * i), 26);
        mist.setColorAt(0, QColor(255, 200, 255, 90));
        mist.setColorAt(1, QColor(255, 200, 255, 0));
        p.setBrush(mist);
        p.drawEllipse(c + QPointF(-14 + 16 * i, 12 - 9 * i), 30, 18);
    }
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(c + QPointF(-22, -28), 12, 7);
    p.setBrush(QColor(255, 255, 255, 230));
    const auto sparkle = [&](QPointF at, qreal s) {
        QPainterPath star;
        star.moveTo(at + QPointF(0, -s));
        star.quadTo(at, at + QPointF(s, 0));
        star.quadTo(at, at + QPointF(0, s));
        star.quadTo(at, at + QPointF(-s, 0));
        star.quadTo(at, at + QPointF(0, -s));
        p.drawPath(star);
    };
    sparkle(c + QPointF(18, -6), 7);
    sparkle(c + QPointF(-6, 20), 4);
    sparkle(QPointF(36, 40), 5);
    p.end();
    // Opaque: written without an alpha channel.
    return img.convertToFormat(QImage::Format_RGB32);
}

// The restore utility's icon in 256 colours: the most used colours of the drawing form the
// palette and every other colour takes its nearest entry.
QImage with256Colours(const QImage& src)
{
    const QImage argb = src.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> uses;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            QRgb c = argb.pixel(x, y);
            if (qAlpha(c) == 0)
                c = 0;
            ++uses[c];
        }
    std::vector<std::pair<QRgb, int>> ranked(uses.begin(), uses.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QList<QRgb> palette;
    for (const auto& [colour, count] : ranked) {
        if (palette.size() == 256)
            break;
        palette.append(colour);
    }
    const auto distance = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b);
        const int dg = qGreen(a) - qGreen(b);
        const int db = qBlue(a) - qBlue(b);
        const int da = qAlpha(a) - qAlpha(b);
        return 2 * dr * dr + 4 * dg * dg + db * db + 3 * da * da;
    };
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    out.setDotsPerMeterX(argb.dotsPerMeterX());
    out.setDotsPerMeterY(argb.dotsPerMeterY());
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            QRgb c = argb.pixel(x, y);
            if (qAlpha(c) == 0)
                c = 0;
            int best = 0;
            for (int i = 1; i < palette.size(); ++i)
                if (distance(c, palette[i]) < distance(c, palette[best]))
                    best = i;
            out.setPixel(x, y, uint(best));
        }
    return out;
}

// ---------------------------------------------------------------------------------------

struct Output {
    QString root;
    QStringList written;

    bool write(const QString& name, const QImage& img)
    {
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        const bool jpeg = name.endsWith(QLatin1String(".jpg"));
        QImageWriter writer(path, jpeg ? "jpeg" : "png");
        if (jpeg) {
            // Small pictures get a higher quality: at 50 x 52 every block shows.
            writer.setQuality(img.width() * img.height() < 10000 ? 96 : 92);
        }
        const QImage out = jpeg ? img.convertToFormat(QImage::Format_RGB32) : img;
        if (!writer.write(out)) {
            std::fprintf(stderr, "make-assets: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            return false;
        }
        written.append(name);
        return true;
    }
};

// The contact sheet: every written file as read back, small ones enlarged without
// smoothing so their pixels can be judged.
bool writeSheet(const Output& out, const QString& file)
{
    struct Cell {
        QString name;
        QImage img;
        int zoom;
    };
    std::vector<Cell> cells;
    for (const QString& name : out.written) {
        QImage img(out.root + QLatin1Char('/') + name);
        const int zoom = img.width() <= 16 ? 6 : img.width() <= 32 ? 3 : img.width() <= 64 ? 2 : 1;
        cells.push_back({name, img, zoom});
    }
    const int width = 1200;
    const int label = 16;
    int x = 10;
    int y = 10;
    int rowHeight = 0;
    std::vector<QPoint> places;
    for (const Cell& c : cells) {
        const int cw = std::max(c.img.width() * c.zoom, 90);
        const int ch = c.img.height() * c.zoom + label;
        if (x + cw > width - 10) {
            x = 10;
            y += rowHeight + 12;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += cw + 12;
        rowHeight = std::max(rowHeight, ch);
    }
    QImage sheet = canvas(width, y + rowHeight + 10, kBeige);
    QPainter p(&sheet);
    p.setFont(titleFont(10));
    p.setPen(kInk);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        const QPoint at = places[i];
        p.fillRect(QRect(at, c.img.size() * c.zoom), QColor(255, 255, 255));
        p.drawImage(QRect(at, c.img.size() * c.zoom), c.img);
        p.drawText(at + QPoint(0, c.img.height() * c.zoom + 12), c.name);
    }
    p.end();
    return sheet.save(file);
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts are only rendered with a platform plugin; offscreen needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (!(args.size() == 2 || (args.size() == 4 && args[2] == QLatin1String("--sheet")))) {
        std::fprintf(stderr, "usage: make-assets <output-folder> [--sheet <file.png>]\n");
        return 2;
    }
    // Another font would silently change the splash; refuse rather than draw it wrong.
    if (QFontInfo(titleFont(20)).family() != kTitleFont) {
        std::fprintf(stderr, "make-assets: font %s is missing (fonts-wqy-microhei)\n", qPrintable(kTitleFont));
        return 1;
    }

    Output out{args[1], {}};
    bool ok = true;

    // The contacts book. Tool-bar pictures by their image-list index.
    ok &= out.write(QStringLiteral("contacts/splash.jpg"), splash());
    ok &= out.write(QStringLiteral("contacts/banner.jpg"), banner());
    ok &= out.write(QStringLiteral("contacts/background.jpg"), background());
    // Top to bottom: add, edit, browse, find, print, help, exit.
    const Glyph side[] = {glyphAddRecord, glyphEditRecord, glyphBrowse, glyphFind, glyphPrinter, glyphHelp, glyphDoor};
    for (int i = 0; i < 7; ++i)
        ok &= out.write(QStringLiteral("contacts/side%1.jpg").arg(i + 1), sideTile(side[i]));
    const Glyph tools[] = {
        glyphPreview,      // 0 print preview
        glyphPrinter,      // 1 print
        glyphAddRecord,    // 2 add record
        glyphDeleteRecord, // 3 delete record
        glyphEditRecord,   // 4 edit record
        glyphFind,         // 5 find
        glyphBrowse,       // 6 browse
        glyphUsers,        // 7 users
        glyphKey,          // 8 password
        glyphNotepad,      // 9 notepad
        glyphCalculator,   // 10 calculator
        glyphHelp,         // 11 help
        glyphAbout,        // 12 about
        glyphMail,         // 13 mail
        glyphHome,         // 14 home page
        glyphDoor,         // 15 exit (open door)
    };
    for (int i = 0; i < 16; ++i)
        ok &= out.write(QStringLiteral("contacts/tool%1.png").arg(i, 2, 10, QLatin1Char('0')), toolPicture(tools[i]));
    ok &= out.write(QStringLiteral("contacts/app.png"), glyphImage(glyphAddressBook, 32, 32));

    // The restore utility.
    ok &= out.write(QStringLiteral("restore/app.png"), with256Colours(glyphImage(glyphRestore, 32, 32)));

    // The fortune-teller game. Tool pictures by their image-list index.
    const Glyph game[] = {
        glyphStart, // 0 start
        glyphDoor,  // 1 exit
        glyphAbout, // 2 about
        glyphMail,  // 3 mail
        glyphHelp,  // 4 help
        glyphHome,  // 5 home page
        glyphDice,  // 6 random draw
    };
    for (int i = 0; i < 7; ++i)
        ok &= out.write(QStringLiteral("fortune/tool%1.png").arg(i), toolPicture(game[i]));
    ok &= out.write(QStringLiteral("fortune/about.png"), aboutPicture());
    ok &= out.write(QStringLiteral("fortune/app.png"), toolPicture(glyphCrystalBall));

    if (ok && args.size() == 4)
        ok = writeSheet(out, args[3]);
    return ok ? 0 : 1;
}
